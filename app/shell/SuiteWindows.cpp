#include "SuiteWindows.h"

#include "MainMenuCommands.h"

#include <ContactWindows.h>
#include <ElementListRegistration.h>
#include <FrameworkWindows.h>
#include <frmRicerca.h>

void registerSuiteWindows()
{
    MainMenuCommands::registerShellWindows();
    registerFrameworkWindows();
    registerContactWindows();
    frmRicerca::installAsBrowseDialog();
    registerElementListFillers();
}
