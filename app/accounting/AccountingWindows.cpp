#include "AccountingWindows.h"

#include "frmEstrattoConto.h"
#include "frmPrimaNota.h"
#include "frmRicercaConto.h"

#include <WindowRegistry.h>

void registerAccountingWindows()
{
    auto &registry = WindowRegistry::instance();
    if (!registry.isRegistered(QStringLiteral("frmPrimaNota")))
        registry.registerWindow(
            QStringLiteral("frmPrimaNota"), [] { return new frmPrimaNota; }, WindowRegistry::Role::RecordWindow);
    if (!registry.isRegistered(QStringLiteral("frmEstrattoConto")))
        registry.registerWindow(QStringLiteral("frmEstrattoConto"), [] { return new frmEstrattoConto; });
    // A modal dialog, for the chart editor and the main menu alike.
    if (!registry.isRegistered(QStringLiteral("frmRicercaConto")))
        registry.registerWindow(QStringLiteral("frmRicercaConto"), [] { return new frmRicercaConto; });
}
