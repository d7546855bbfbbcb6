// The tender's prints: the report choosers filled when the window opens, the record
// print with its bar code "PRG-" and the report file chosen in a list.

#include "frmGare.h"

#include <BarCode.h>
#include <Dialogs.h>
#include <Folders.h>
#include <Globals.h>
#include <ReportLists.h>
#include <SafePath.h>
#include <WindowRegistry.h>

#include <QComboBox>
#include <QLineEdit>

namespace {

// Emptied first: a second start of the shared window lists each report once.
void fillReports(qint16 function, QComboBox *reports, void (*fill)(qint16, QComboBox *))
{
    reports->clear();
    fill(function, reports);
    // An empty box stays at index -1, which printRecord takes as no report chosen.
    if (reports->count() > 0)
        reports->setCurrentIndex(0);
}

} // namespace

// Run it once the form's boxes exist and before any print, since the record print takes its report
// from cmbReport.
void frmGare::initReport()
{
    guarded("initReport", [&] {
        fillReports(2, findChild<QComboBox *>(QStringLiteral("cmbReport")), fillCmbReport);
        fillReports(10, findChild<QComboBox *>(QStringLiteral("cmbPrgLavReport")), fillCmbPrgLavReport);
        return true;
    });
}

// An empty result means that the name was refused and the user already told, so the caller just
// stops.
QString frmGare::reportFile(const QComboBox *reports) const
{
    const QString path = zelmor::office::safeJoin(folderPath(PathReports), reports->currentText());
    if (path.isEmpty())
        zelmor::ui::MsgBox(QStringLiteral("Nome del report non valido: ") + reports->currentText(),
                           zelmor::ui::vbExclamation, MSG_TITLE);
    return path;
}

void frmGare::printRecord()
{
    if (!canPrint())
        return;
    guarded("printRecord", [&] {
        auto *reports = findChild<QComboBox *>(QStringLiteral("cmbReport"));
        if (reports->currentIndex() < 0) {
            zelmor::ui::MsgBox(QStringLiteral("Selezionare un report di stampa!"), zelmor::ui::vbInformation,
                               MSG_TITLE);
            reports->setFocus();
            return false;
        }
        // Read once, so that bar code and report selection name the same record: RID 57 gives
        // "PRG-57" and {Gare.RID}=57.
        const qint32 rid = shownRID();
        const QString path = reportFile(reports);
        if (path.isEmpty())
            return false;
        // The bar code is set before the preview opens, and a failure here ends the print without
        // a preview. Only the subject is cut to 40 characters, not the number before it.
        if (!setBarCodeToPrint(QStringLiteral("PRG-") + QString::number(rid), rid,
                               QStringLiteral("Gara: ") + txtNumero->text() + QStringLiteral(" - ") +
                                   txtOggetto->text().left(40),
                               QString()))
            return false;
        OpenRequest request;
        request.text = path;
        request.selection = QStringLiteral("{Gare.RID}=") + QString::number(rid);
        request.caption = QStringLiteral("Stampa Lavoro Pubblico");
        return WindowRegistry::instance().open(QStringLiteral("frmPreview"), WindowRegistry::New, request);
    });
}
