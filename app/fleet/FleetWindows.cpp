#include "FleetWindows.h"

#include "frmDettagliRiepilogoVeicoli.h"
#include "frmRiepilogoVeicoli.h"
#include "frmVeicoli.h"

#include <WindowRegistry.h>

void registerFleetWindows()
{
    auto &registry = WindowRegistry::instance();
    const QString type = QStringLiteral("frmVeicoli");
    if (!registry.isRegistered(type))
        registry.registerWindow(
            type, [] { return new frmVeicoli; }, WindowRegistry::Role::RecordWindow);
    registry.registerOnce(QStringLiteral("frmRiepilogoVeicoli"), [] { return new frmRiepilogoVeicoli; });
    registry.registerOnce(QStringLiteral("frmDettagliRiepilogoVeicoli"), [] { return new frmDettagliRiepilogoVeicoli; });
}
