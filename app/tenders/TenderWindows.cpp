#include "TenderWindows.h"

#include "frmGare.h"
#include "frmListaDocumentazione.h"
#include "frmPolizzeFidejussorie.h"

#include <WindowRegistry.h>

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
}
