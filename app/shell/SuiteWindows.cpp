#include "SuiteWindows.h"

#include "MainMenuCommands.h"

#include <ElementListRegistration.h>
#include <WindowRegistry.h>
#include <frmActivePreview.h>
#include <frmElementList.h>
#include <frmRicerca.h>
#include <frmTrova.h>
#include <frmTrovaPlus.h>

namespace {

void registerOnce(const QString &type, WindowRegistry::Factory factory)
{
    auto &registry = WindowRegistry::instance();
    if (!registry.isRegistered(type))
        registry.registerWindow(type, std::move(factory));
}

} // namespace

void registerSuiteWindows()
{
    MainMenuCommands::registerShellWindows();
    registerOnce(QStringLiteral("frmElementList"), [] { return new frmElementList; });
    registerOnce(QStringLiteral("frmActivePreview"), [] { return new frmActivePreview; });
    // The two global searches of the tools toolbar, each one shared window.
    registerOnce(QStringLiteral("frmTrova"), [] { return new frmTrova; });
    registerOnce(QStringLiteral("frmTrovaPlus"), [] { return new frmTrovaPlus; });
    frmRicerca::installAsBrowseDialog();
    registerElementListFillers();
}
