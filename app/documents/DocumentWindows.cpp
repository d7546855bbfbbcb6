/*
 * Registers a factory that creates frmDocumento windows as record windows, and does nothing when
 * the registry already knows the type.
 */
#include "DocumentWindows.h"

#include "frmDocumento.h"

#include <WindowRegistry.h>

void registerDocumentWindows()
{
    auto &registry = WindowRegistry::instance();
    const QString type = QStringLiteral("frmDocumento");
    if (!registry.isRegistered(type))
        registry.registerWindow(
            type, [] { return new frmDocumento; }, WindowRegistry::Role::RecordWindow);
}
