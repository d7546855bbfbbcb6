#include "FleetWindows.h"

#include "frmInterventiTemporali.h"
#include "frmMovimentazioneVeicoli.h"
#include "frmVeicoli.h"

#include <WindowRegistry.h>

void registerFleetWindows()
{
    auto &registry = WindowRegistry::instance();
    const QString type = QStringLiteral("frmVeicoli");
    if (!registry.isRegistered(type))
        registry.registerWindow(
            type, [] { return new frmVeicoli; }, WindowRegistry::Role::RecordWindow);
    const QString trips = QStringLiteral("frmMovimentazioneVeicoli");
    if (!registry.isRegistered(trips))
        registry.registerWindow(
            trips, [] { return new frmMovimentazioneVeicoli; }, WindowRegistry::Role::RecordWindow);
    const QString executions = QStringLiteral("frmInterventiTemporali");
    if (!registry.isRegistered(executions))
        registry.registerWindow(
            executions, [] { return new frmInterventiTemporali; }, WindowRegistry::Role::RecordWindow);
}
