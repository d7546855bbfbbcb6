/*
 * Registers a factory for each of eight fleet windows under its type name, so that other code can
 * open a window by that text without including its header. The factories only run when a window is
 * wanted. The names must match what callers pass to the registry: the details window, for one,
 * opens frmMovimentazioneVeicoli and frmInterventiTemporali this way.
 */
#include "FleetWindows.h"

#include "frmDettagliRiepilogoVeicoli.h"
#include "frmRiepilogoVeicoli.h"
#include "frmCisterne.h"
#include "frmGestioneCisterne.h"
#include "frmInterventiTemporali.h"
#include "frmMovimentazioneVeicoli.h"
#include "frmStatoCisterne.h"
#include "frmVeicoli.h"

#include <WindowRegistry.h>

void registerFleetWindows()
{
    auto &registry = WindowRegistry::instance();
    const QString type = QStringLiteral("frmVeicoli");
    // The check lets this function run again without registering a type twice; registerOnce serves
    // the same end where no role has to be given.
    if (!registry.isRegistered(type))
        registry.registerWindow(
            type, [] { return new frmVeicoli; }, WindowRegistry::Role::RecordWindow);
    registry.registerOnce(QStringLiteral("frmRiepilogoVeicoli"), [] { return new frmRiepilogoVeicoli; });
    const QString trips = QStringLiteral("frmMovimentazioneVeicoli");
    if (!registry.isRegistered(trips))
        registry.registerWindow(
            trips, [] { return new frmMovimentazioneVeicoli; }, WindowRegistry::Role::RecordWindow);
    const QString executions = QStringLiteral("frmInterventiTemporali");
    if (!registry.isRegistered(executions))
        registry.registerWindow(
            executions, [] { return new frmInterventiTemporali; }, WindowRegistry::Role::RecordWindow);
    const QString tanks = QStringLiteral("frmCisterne");
    if (!registry.isRegistered(tanks))
        registry.registerWindow(
            tanks, [] { return new frmCisterne; }, WindowRegistry::Role::RecordWindow);
    const QString loads = QStringLiteral("frmGestioneCisterne");
    if (!registry.isRegistered(loads))
        registry.registerWindow(
            loads, [] { return new frmGestioneCisterne; }, WindowRegistry::Role::RecordWindow);
    const QString status = QStringLiteral("frmStatoCisterne");
    // No role is passed, so this window takes the registry's default and not RecordWindow.
    if (!registry.isRegistered(status))
        registry.registerWindow(status, [] { return new frmStatoCisterne; });
    registry.registerOnce(QStringLiteral("frmDettagliRiepilogoVeicoli"), [] { return new frmDettagliRiepilogoVeicoli; });
}
