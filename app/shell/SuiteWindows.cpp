#include "SuiteWindows.h"

#include "MainMenuCommands.h"

#include <ContactWindows.h>
#include <DocumentWindows.h>
#include <ElementListRegistration.h>
#include <FrameworkWindows.h>
#include <MasterDataWindows.h>
#include <frmRicerca.h>

void registerSuiteWindows()
{
    MainMenuCommands::registerShellWindows();
    registerFrameworkWindows();
    registerContactWindows();
    registerDocumentWindows();
    registerMasterDataWindows();
    frmRicerca::installAsBrowseDialog();
    registerElementListFillers();
}
