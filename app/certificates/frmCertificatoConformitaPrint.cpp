// The certificate's print (the report chosen in cmbReport, with the certificate's bar
// code) and its copy into a new certificate window.

#include "frmCertificatoConformita.h"

#include <BarCode.h>
#include <CFunctions.h>
#include <Dialogs.h>
#include <Folders.h>
#include <Globals.h>
#include <LookupField.h>
#include <ReportLists.h>
#include <WindowRegistry.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

void frmCertificatoConformita::initReport()
{
    cmbReport->clear();
    fillCmbReport(4, cmbReport);
    if (cmbReport->count() > 0)
        cmbReport->setCurrentIndex(0);
}

void frmCertificatoConformita::printRecord()
{
    if (!canPrint()) {
        CFunctions::instance().msgNoAble();
        return;
    }
    if (cmbReport->currentIndex() < 0) {
        zelmor::ui::MsgBox(QStringLiteral("Selezionare un report di stampa!"), zelmor::ui::vbInformation);
        cmbReport->setFocus();
        return;
    }
    const qint32 rid = shownRID();
    const QString info = QStringLiteral("Certificato di Conformità: ") + txtNumero->text() + QStringLiteral(" - ") +
                         m_anagrafe->label()->text().left(40);
    if (!setBarCodeToPrint(QStringLiteral("CRT-") + QString::number(rid), rid, info, QString()))
        return;
    OpenRequest request;
    request.text = folderPath(PathReports) + u'/' + cmbReport->currentText();
    request.selection = QStringLiteral("{CertificatoConformita.RID}=%1 AND {ReportAddInformation.UtenteID}=%2")
                            .arg(rid)
                            .arg(IDUtenteCorrente);
    request.caption = QStringLiteral("Stampa Certificato di conformità");
    WindowRegistry::instance().open(QStringLiteral("frmPreview"), WindowRegistry::New, request);
}
