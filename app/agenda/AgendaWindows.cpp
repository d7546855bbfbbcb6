#include "AgendaWindows.h"

#include "frmAgenda.h"
#include "frmAppuntamento.h"
#include "frmAttivitaPersonali.h"
#include "frmChiamata.h"
#include "frmRegistroChiamate.h"
#include "frmStampaAgenda.h"

#include <WindowRegistry.h>

void registerAgendaWindows()
{
    auto &registry = WindowRegistry::instance();
    registry.registerOnce(
        QStringLiteral("frmAgenda"), [] { return new frmAgenda; }, WindowRegistry::Role::RecordWindow);
    registry.registerOnce(QStringLiteral("frmAppuntamento"), [] { return new frmAppuntamento; });
    registry.registerOnce(QStringLiteral("frmAttivitaPersonali"), [] { return new frmAttivitaPersonali; });
    registry.registerOnce(
        QStringLiteral("frmChiamata"), [] { return new frmChiamata; }, WindowRegistry::Role::RecordWindow);
    registry.registerOnce(QStringLiteral("frmRegistroChiamate"), [] { return new frmRegistroChiamate; });
    registry.registerOnce(QStringLiteral("frmStampaAgenda"), [] { return new frmStampaAgenda; });
}
