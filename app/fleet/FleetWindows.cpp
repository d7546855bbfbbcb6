#include "FleetWindows.h"

#include "frmVeicoli.h"

#include <WindowRegistry.h>

void registerFleetWindows()
{
    auto &registry = WindowRegistry::instance();
    const QString type = QStringLiteral("frmVeicoli");
    if (!registry.isRegistered(type))
        registry.registerWindow(
            type, [] { return new frmVeicoli; }, WindowRegistry::Role::RecordWindow);
}
