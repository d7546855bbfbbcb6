/*
 * Ties the names of the two certificate windows to factories in the window registry, both as
 * record windows; the test before each registration lets a repeated call leave existing entries as
 * they are.
 */
#include "CertificateWindows.h"

#include "frmCertificatoConformita.h"
#include "frmPorteTagliaFuoco.h"

#include <WindowRegistry.h>

void registerCertificateWindows()
{
    auto &registry = WindowRegistry::instance();
    const QString type = QStringLiteral("frmCertificatoConformita");
    if (!registry.isRegistered(type))
        registry.registerWindow(
            type, [] { return new frmCertificatoConformita; }, WindowRegistry::Role::RecordWindow);
    const QString doors = QStringLiteral("frmPorteTagliaFuoco");
    if (!registry.isRegistered(doors))
        registry.registerWindow(
            doors, [] { return new frmPorteTagliaFuoco; }, WindowRegistry::Role::RecordWindow);
}
