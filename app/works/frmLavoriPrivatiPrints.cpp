// The prints of the private-work window: the job sheet (the record print, function 6 in
// cmbReport) and the work programme (cmdAction_24, function 7 in cmbPrgLavReport), each
// through a new report preview on the shown work.

#include "frmLavoriPrivati.h"

#include <ChildGrid.h>
#include <ChildList.h>
#include <Dialogs.h>
#include <Folders.h>
#include <Globals.h>
#include <OpenRequest.h>
#include <PlatformError.h>
#include <ReportLists.h>
#include <SafePath.h>
#include <WindowRegistry.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>

// The base class prepares the opening first; the report boxes are then filled before either print
// can read them.
void frmLavoriPrivati::beforeOpen(const OpenRequest &request)
{
    PagedRecordForm::beforeOpen(request);
    initReport();
}

// Both boxes are emptied first, so a second start lists each report once.
void frmLavoriPrivati::initReport()
{
    guarded("initReport", [&] {
        cmbReport->clear();
        cmbPrgLavReport->clear();
        fillCmbReport(6, cmbReport);
        fillCmbPrgLavReport(7, cmbPrgLavReport);
        // An empty box gets index -1, which both print methods test before they open a preview.
        for (QComboBox *box : {cmbReport, cmbPrgLavReport})
            box->setCurrentIndex(box->count() > 0 ? 0 : -1);
        return true;
    });
}

// Takes the report's name within the reports folder and a selection formula that limits it to one
// work. It can throw, so both callers run it inside guarded.
void frmLavoriPrivati::openPreview(const QString &report, const QString &selection, const QString &caption)
{
    OpenRequest request;
    // An empty result means no usable path came back, and the error is raised before a preview
    // window is opened.
    request.text = zelmor::office::safeJoin(folderPath(PathReports), report);
    if (request.text.isEmpty())
        throw zelmor::PlatformError(75, QStringLiteral("Errore di accesso al percorso/file: ") + report, objectName());
    request.selection = selection;
    request.caption = caption;
    WindowRegistry::instance().open(QStringLiteral("frmPreview"), WindowRegistry::New, request);
}

// Returns false from the guarded step whenever no preview was requested.
void frmLavoriPrivati::printRecord()
{
    guarded("printRecord", [&] {
        if (!canPrint())
            return false;
        if (cmbReport->currentIndex() < 0) {
            zelmor::ui::MsgBox(QStringLiteral("Selezionare un report di stampa!"), zelmor::ui::vbInformation);
            cmbReport->setFocus();
            return false;
        }
        // The formula uses the key of the shown work: RID 12 gives {LavoriPrivati.RID}=12.
        openPreview(cmbReport->currentText(), QStringLiteral("{LavoriPrivati.RID}=") + QString::number(shownRID()),
                    QStringLiteral("Stampa lavoro"));
        return true;
    });
}

void frmLavoriPrivati::printProgrammaLavori()
{
    guarded("printProgrammaLavori", [&] {
        if (!canPrint())
            return false;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The destructor runs on every way out, including the early return and an exception from
        // openPreview. Qt stacks override cursors, so each one set needs exactly one restore.
        const struct Restore {
            ~Restore() { QApplication::restoreOverrideCursor(); }
        } restore;
        // A grid with one row or none counts as having nothing to print, so the programme needs at
        // least two rows as well as a chosen report.
        if (cmbPrgLavReport->currentIndex() < 0 || m_lists[1]->grid()->rows() <= 1) {
            zelmor::ui::MsgBox(QStringLiteral("Non ci sono informazioni pronte per la stampa"),
                               zelmor::ui::vbInformation);
            return false;
        }
        openPreview(cmbPrgLavReport->currentText(),
                    QStringLiteral("{LavoriPrivati.RID}= ") + QString::number(shownRID()),
                    QStringLiteral("Programma Lavori"));
        return true;
    });
}
