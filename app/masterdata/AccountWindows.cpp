#include "AccountWindows.h"

#include "accounts/frmPagamenti.h"

#include <WindowRegistry.h>

void registerAccountWindows()
{
    auto &registry = WindowRegistry::instance();
    registry.registerWindow(
        QStringLiteral("frmPagamenti"), [] { return new frmPagamenti; }, WindowRegistry::Role::RecordWindow);
}
