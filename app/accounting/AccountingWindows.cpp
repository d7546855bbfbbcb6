#include "AccountingWindows.h"

#include "frmEstrattoConto.h"
#include "frmPartitario.h"
#include "frmFatture.h"
#include "frmPrimaNota.h"
#include "frmProtocolloContabile.h"
#include "frmTrovaProtocolloContabile.h"
#include "frmRicercaConto.h"
#include "frmRiepilogoScadenze.h"

#include <WindowRegistry.h>

void registerAccountingWindows()
{
    auto &registry = WindowRegistry::instance();
    if (!registry.isRegistered(QStringLiteral("frmPrimaNota")))
        registry.registerWindow(
            QStringLiteral("frmPrimaNota"), [] { return new frmPrimaNota; }, WindowRegistry::Role::RecordWindow);
    if (!registry.isRegistered(QStringLiteral("frmEstrattoConto")))
        registry.registerWindow(QStringLiteral("frmEstrattoConto"), [] { return new frmEstrattoConto; });
    if (!registry.isRegistered(QStringLiteral("frmPartitario")))
        registry.registerWindow(QStringLiteral("frmPartitario"), [] { return new frmPartitario; });
    // A modal dialog, for the chart editor and the main menu alike.
    if (!registry.isRegistered(QStringLiteral("frmRicercaConto")))
        registry.registerWindow(QStringLiteral("frmRicercaConto"), [] { return new frmRicercaConto; });
    // A new invoice window per opener; one due-date summary.
    registry.registerOnce(
        QStringLiteral("frmFatture"), [] { return new frmFatture; }, WindowRegistry::Role::RecordWindow);
    registry.registerOnce(QStringLiteral("frmRiepilogoScadenze"), [] { return new frmRiepilogoScadenze; });
    // One register for the menu and the toolbar, a new one per list row and search result.
    registry.registerOnce(
        QStringLiteral("frmProtocolloContabile"), [] { return new frmProtocolloContabile; },
        WindowRegistry::Role::RecordWindow);
    // One search, from the tools toolbar.
    registry.registerOnce(QStringLiteral("frmTrovaProtocolloContabile"), [] { return new frmTrovaProtocolloContabile; });
}
