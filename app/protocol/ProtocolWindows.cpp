/*
 * Registers a factory for the protocol window under its type name; calling it again changes
 * nothing, as a registered type is skipped.
 */
#include "ProtocolWindows.h"

#include "frmProtocollo.h"

#include <WindowRegistry.h>

void registerProtocolWindows()
{
    auto &registry = WindowRegistry::instance();
    const QString type = QStringLiteral("frmProtocollo");
    if (!registry.isRegistered(type))
        registry.registerWindow(
            type, [] { return new frmProtocollo; }, WindowRegistry::Role::RecordWindow);
}
