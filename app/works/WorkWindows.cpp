/*
 * Registers a factory for the private-work window under its type name; calling it again finds the
 * name and changes nothing.
 */
#include "WorkWindows.h"

#include "frmLavoriPrivati.h"

#include <WindowRegistry.h>

void registerWorkWindows()
{
    auto &registry = WindowRegistry::instance();
    const QString type = QStringLiteral("frmLavoriPrivati");
    if (!registry.isRegistered(type))
        registry.registerWindow(
            type, [] { return new frmLavoriPrivati; }, WindowRegistry::Role::RecordWindow);
}
