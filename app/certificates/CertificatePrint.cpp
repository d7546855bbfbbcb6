/*
 * Fills a report combo box, prints the chosen report and starts certificate copies, with windows
 * opened through WindowRegistry. Printing stores the bar code first, because the preview's
 * selection picks the user's row in ReportAddInformation. For a copy, confirmCertificateCopy asks
 * and openNewCertificate supplies the empty window.
 */
#include "CertificatePrint.h"

#include <BarCode.h>
#include <CFunctions.h>
#include <Dialogs.h>
#include <DocumentTypePick.h>
#include <Folders.h>
#include <Globals.h>
#include <OpenRequest.h>
#include <ReportLists.h>
#include <WindowRegistry.h>

#include <QComboBox>
#include <QPointer>
#include <QWidget>

void initCertificateReports(qint16 funzionalita, QComboBox *cmbReport)
{
    cmbReport->clear();
    fillCmbReport(funzionalita, cmbReport);
    if (cmbReport->count() > 0)
        cmbReport->setCurrentIndex(0);
}

void printCertificate(QComboBox *cmbReport, const QString &code, qint32 rid, const QString &info, const QString &table,
                      const QString &caption)
{
    if (cmbReport->currentIndex() < 0) {
        zelmor::ui::MsgBox(QStringLiteral("Selezionare un report di stampa!"), zelmor::ui::vbInformation);
        cmbReport->setFocus();
        return;
    }
    if (!setBarCodeToPrint(code, rid, info, QString()))
        return;
    OpenRequest request;
    request.text = folderPath(PathReports) + u'/' + cmbReport->currentText();
    // With table CertificatoConformita, rid 12 and user 3 this reads
    // {CertificatoConformita.RID}=12 AND {ReportAddInformation.UtenteID}=3.
    request.selection =
        QStringLiteral("{%1.RID}=%2 AND {ReportAddInformation.UtenteID}=%3").arg(table).arg(rid).arg(IDUtenteCorrente);
    request.caption = caption;
    WindowRegistry::instance().open(QStringLiteral("frmPreview"), WindowRegistry::New, request);
}

bool confirmCertificateCopy(bool canWrite, qint32 rid)
{
    // The question comes last, so nobody is asked about a copy that the rights or an unsaved
    // record rule out.
    if (!canWrite) {
        CFunctions::instance().msgNoAble();
        return false;
    }
    if (!documentSavedForGeneration(rid))
        return false;
    return zelmor::ui::MsgBox(QStringLiteral("Generare una nuova copia del certificato corrente?"),
                              zelmor::ui::vbYesNo + zelmor::ui::vbQuestion) == zelmor::ui::vbYes;
}

QWidget *openNewCertificate(const QString &type)
{
    OpenRequest request;
    request.rid = -1;
    request.startNew = true;
    // A QPointer turns null if the window is destroyed before the return, so the caller gets null
    // and no dangling pointer.
    QPointer<QWidget> opened;
    if (!WindowRegistry::instance().open(type, WindowRegistry::New, request,
                                         [&opened](QWidget *window) { opened = window; }))
        return nullptr;
    return opened.data();
}
