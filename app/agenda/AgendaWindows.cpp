/*
 * Gives the window registry a name and a factory for each agenda window, so callers open them by
 * name; frmAgenda alone is registered here with the RecordWindow role.
 */
#include "AgendaWindows.h"

#include "frmAgenda.h"
#include "frmAppuntamento.h"
#include "frmAttivitaPersonali.h"

#include <WindowRegistry.h>

void registerAgendaWindows()
{
    auto &registry = WindowRegistry::instance();
    registry.registerOnce(
        QStringLiteral("frmAgenda"), [] { return new frmAgenda; }, WindowRegistry::Role::RecordWindow);
    registry.registerOnce(QStringLiteral("frmAppuntamento"), [] { return new frmAppuntamento; });
    registry.registerOnce(QStringLiteral("frmAttivitaPersonali"), [] { return new frmAttivitaPersonali; });
}
