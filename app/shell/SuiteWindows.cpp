#include "SuiteWindows.h"

#include "MainMenuCommands.h"

#include <AgendaWindows.h>
#include <ContactWindows.h>
#include <ElementListRegistration.h>
#include <FrameworkWindows.h>
#include <MasterDataWindows.h>
#include <frmRicerca.h>

void registerSuiteWindows()
{
    MainMenuCommands::registerShellWindows();
    registerFrameworkWindows();
    registerContactWindows();
    registerMasterDataWindows();
    registerAgendaWindows();
    frmRicerca::installAsBrowseDialog();
    registerElementListFillers();
}
