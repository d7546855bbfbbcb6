/*
 * Checks that the current document has a stored RID, then lets the user pick a type from a list
 * filtered by form kind.
 */
#include "DocumentTypePick.h"

#include "frmElenco.h"

#include <Dialogs.h>
#include <SqlText.h>

bool documentSavedForGeneration(qint32 shownRID)
{
    if (shownRID > 0)
        return true;
    zelmor::ui::MsgBox(QStringLiteral("Per attivare la generazione automatica di un nuovo documento è necessario "
                                      "salvare il documento corrente."),
                       zelmor::ui::vbInformation);
    return false;
}

QString pickDocumentType(QWidget *parent, int formKind)
{
    frmElenco picker(parent);
    QString sql = QStringLiteral("SELECT RID, DESCRIZIONE FROM TIPODOCUMENTI WHERE TIPOFORM = ? ORDER BY DESCRIZIONE");
    QString caption = QStringLiteral("Seleziona il documento");
    QString key = QStringLiteral("RID");
    bool simple = true;
    picker.startMe(sql, caption, key, simple, {formKind});
    // Only the part before the first marker is kept, trimmed; with no selection, value(0) yields
    // an empty text instead of failing.
    return picker.selectedValues.split(zelmor::sqlMarker()).value(0).trimmed();
}
