/*
 * Registers a factory for the contact window under the key "frmContatti"; a repeated call finds
 * the key and changes nothing.
 */
#include "ContactWindows.h"

#include "frmContatti.h"

#include <WindowRegistry.h>

void registerContactWindows()
{
    auto &registry = WindowRegistry::instance();
    const QString type = QStringLiteral("frmContatti");
    if (!registry.isRegistered(type))
        registry.registerWindow(type, [] { return new frmContatti; }, WindowRegistry::Role::RecordWindow);
}
