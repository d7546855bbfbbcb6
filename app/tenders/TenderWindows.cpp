#include "TenderWindows.h"

#include "frmGare.h"
#include "frmListaDocumentazione.h"
#include "frmPolizzeFidejussorie.h"
#include "frmVariabiliModello.h"

#include <ContractData.h>

#include <WindowRegistry.h>

#include <QPointer>

void registerTenderWindows()
{
    auto &registry = WindowRegistry::instance();
    registry.registerOnce(
        QStringLiteral("frmGare"), [] { return new frmGare; }, WindowRegistry::Role::RecordWindow);
    registry.registerOnce(QStringLiteral("frmListaDocumentazione"), [] { return new frmListaDocumentazione; });
    registry.registerOnce(QStringLiteral("frmListaDocumentazioneAfter"),
                          [] { return new frmListaDocumentazione(frmListaDocumentazione::Editor::After); });
    registry.registerOnce(
        QStringLiteral("frmPolizzeFidejussorie"), [] { return new frmPolizzeFidejussorie; },
        WindowRegistry::Role::RecordWindow);
    registry.registerOnce(QStringLiteral("frmVariabiliModello"), [] { return new frmVariabiliModello; });
    // The contract functions fill a new window, opened in the main window's area.
    setModelVariablesFactory([] {
        QPointer<QWidget> made;
        WindowRegistry::instance().open(QStringLiteral("frmVariabiliModello"), WindowRegistry::New, {},
                                        [&made](QWidget *window) { made = window; });
        return made.data();
    });
}
