#include "SuiteWindows.h"

#include "MainMenuCommands.h"

#include <CertificateWindows.h>
#include <ContactWindows.h>
#include <ElementListRegistration.h>
#include <FrameworkWindows.h>
#include <MasterDataWindows.h>
#include <TenderWindows.h>
#include <WorkWindows.h>
#include <ProtocolWindows.h>
#include <frmRicerca.h>

void registerSuiteWindows()
{
    MainMenuCommands::registerShellWindows();
    registerFrameworkWindows();
    registerContactWindows();
    registerCertificateWindows();
    registerMasterDataWindows();
    registerTenderWindows();
    registerWorkWindows();
    registerProtocolWindows();
    frmRicerca::installAsBrowseDialog();
    registerElementListFillers();
}
