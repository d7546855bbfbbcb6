/*
 * Makes the tender window openable by its type name; a repeated call finds the name registered and
 * changes nothing.
 */
#include "TenderWindows.h"

#include "frmGare.h"

#include <WindowRegistry.h>

void registerTenderWindows()
{
    auto &registry = WindowRegistry::instance();
    const QString type = QStringLiteral("frmGare");
    if (!registry.isRegistered(type))
        registry.registerWindow(
            type, [] { return new frmGare; }, WindowRegistry::Role::RecordWindow);
}
