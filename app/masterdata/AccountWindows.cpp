#include "AccountWindows.h"

#include "accounts/frmBanche.h"
#include "accounts/frmPagamenti.h"
#include "accounts/frmPianoConti.h"

#include <WindowRegistry.h>

// The menu opens the chart and the banks as their shared instance; an invoice opens a
// bank window of its own, so the menu's is never handed to it.
void registerAccountWindows()
{
    auto &registry = WindowRegistry::instance();
    registry.registerWindow(
        QStringLiteral("frmPagamenti"), [] { return new frmPagamenti; }, WindowRegistry::Role::RecordWindow);
    registry.registerWindow(
        QStringLiteral("frmPianoConti"), [] { return new frmPianoConti; }, WindowRegistry::Role::RecordWindow);
    registry.registerWindow(
        QStringLiteral("frmBanche"), [] { return new frmBanche; }, WindowRegistry::Role::RecordWindow);
}
