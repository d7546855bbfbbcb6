#include "SuiteWindows.h"

#include "MainMenuCommands.h"

#include <ElementListRegistration.h>
#include <FrameworkWindows.h>
#include <frmRicerca.h>

void registerSuiteWindows()
{
    MainMenuCommands::registerShellWindows();
    registerFrameworkWindows();
    frmRicerca::installAsBrowseDialog();
    registerElementListFillers();
}
