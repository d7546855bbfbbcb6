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
#include <QPointer>
#include <RecordFields.h>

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

void frmCertificatoConformita::cmdWizard_Click()
{
    if (!canWrite()) {
        CFunctions::instance().msgNoAble();
        return;
    }
    if (shownRID() <= 0) {
        zelmor::ui::MsgBox(QStringLiteral("Per attivare la generazione automatica di un nuovo documento è necessario "
                                          "salvare il documento corrente."),
                           zelmor::ui::vbInformation);
        return;
    }
    if (zelmor::ui::MsgBox(QStringLiteral("Generare una nuova copia del certificato corrente?"),
                           zelmor::ui::vbYesNo + zelmor::ui::vbQuestion) != zelmor::ui::vbYes)
        return;
    OpenRequest request;
    request.rid = -1;
    request.startNew = true;
    QPointer<QWidget> opened;
    if (!WindowRegistry::instance().open(objectName(), WindowRegistry::New, request,
                                         [&opened](QWidget *window) { opened = window; }))
        return;
    if (auto *copy = qobject_cast<frmCertificatoConformita *>(opened.data()))
        copy->generaCertificato(*this);
}

// The shown values of the source, edited ones too, with its date; the number stays to
// be drawn and nothing is written before this window saves.
void frmCertificatoConformita::generaCertificato(const frmCertificatoConformita &source)
{
    for (const RecordField &shown : source.fields().all()) {
        if (shown.column() == QLatin1String("Numero") || shown.column() == QLatin1String("FK_Anagrafe"))
            continue;
        if (RecordField *mine = fields().field(shown.column()))
            mine->show(shown.value());
    }
    const qint32 client = source.m_anagrafe->id();
    m_anagrafe->setFromRow(source.m_anagrafe->box()->text(), source.m_anagrafe->label()->text(),
                           client > 0 ? QVariant(client) : QVariant());
    copyDettagli(source);
}
