#include "SuiteWindows.h"

#include "MainMenuCommands.h"

#include <ContactWindows.h>
#include <ElementListRegistration.h>
#include <FleetWindows.h>
#include <FrameworkWindows.h>
#include <MasterDataWindows.h>
#include <frmRicerca.h>

void registerSuiteWindows()
{
    MainMenuCommands::registerShellWindows();
    registerFrameworkWindows();
    registerContactWindows();
    registerMasterDataWindows();
    registerFleetWindows();
    frmRicerca::installAsBrowseDialog();
    registerElementListFillers();
}
