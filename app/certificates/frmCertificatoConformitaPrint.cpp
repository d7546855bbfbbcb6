// The certificate's print (the report chosen in cmbReport, with the certificate's bar
// code) and its copy into a new certificate window.

#include "frmCertificatoConformita.h"

#include "CertificatePrint.h"

#include <CFunctions.h>
#include <LookupField.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <RecordFields.h>

void frmCertificatoConformita::initReport()
{
    initCertificateReports(4, cmbReport);
}

void frmCertificatoConformita::printRecord()
{
    if (!canPrint()) {
        CFunctions::instance().msgNoAble();
        return;
    }
    const qint32 rid = shownRID();
    printCertificate(cmbReport, QStringLiteral("CRT-") + QString::number(rid), rid,
                     QStringLiteral("Certificato di Conformità: ") + txtNumero->text() + QStringLiteral(" - ") +
                         m_anagrafe->label()->text().left(40),
                     QStringLiteral("CertificatoConformita"), QStringLiteral("Stampa Certificato di conformità"));
}

void frmCertificatoConformita::cmdWizard_Click()
{
    if (!confirmCertificateCopy(canWrite(), shownRID()))
        return;
    if (auto *copy = qobject_cast<frmCertificatoConformita *>(openNewCertificate(objectName())))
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
