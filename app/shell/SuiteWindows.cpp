#include "SuiteWindows.h"

#include "MainMenuCommands.h"

#include <ElementListRegistration.h>
#include <FrameworkWindows.h>
#include <MasterDataWindows.h>
#include <frmRicerca.h>

void registerSuiteWindows()
{
    MainMenuCommands::registerShellWindows();
    registerFrameworkWindows();
    registerMasterDataWindows();
    frmRicerca::installAsBrowseDialog();
    registerElementListFillers();
}
