// The searches of the certificate window besides the certificate search: the client
// (with a new client in the address book), the component type and the brand.

#include "frmCertificatoConformita.h"

#include <BrowseDialog.h>
#include <CAdoSqlServer.h>
#include <Globals.h>
#include <LookupField.h>
#include <NewRecordEditor.h>
#include <SqlConditions.h>

#include <QLineEdit>

namespace {

const QString kAnagrafe = QStringLiteral("Anagrafe");

} // namespace

// Built at each opening: the user is read then.
BrowseRequest frmCertificatoConformita::lookupSearch(int index) const
{
    BrowseRequest request;
    switch (index) {
    case 1: {
        const BoundSql visible = visibleContacts();
        request.sql = QStringLiteral("SELECT RID, Numero as Progressivo, Denominazione FROM Contatti WHERE ") +
                      visible.sql + QStringLiteral(" ORDER BY Denominazione");
        request.values = visible.values;
        request.showNew = true;
        break;
    }
    case 2:
        // Each stored type once, keyed by its first row (the dialog's keys are whole
        // numbers); the empty code column is a literal of markers.
        request.sql = QString::fromUtf8("SELECT RID, ¤¤ as Codice, TipoComponente AS Descrizione FROM "
                                        "CertificatoConformitaDettagli WHERE RID IN (SELECT MIN(RID) FROM "
                                        "CertificatoConformitaDettagli GROUP BY TipoComponente) ORDER BY "
                                        "TipoComponente");
        break;
    case 3:
        request.sql = QStringLiteral("SELECT RID, Codice, Descrizione FROM Marche");
        break;
    default:
        break;
    }
    return request;
}

// Searches 1 and 3 are their lookups' (button and F3), search 0 the base's; search 2
// fills the free-text type.
void frmCertificatoConformita::cmdSfoglia_Click(int index)
{
    switch (index) {
    case 0:
        RecordFormBase::cmdSfoglia_Click(0);
        return;
    case 1:
        m_anagrafe->openSearch();
        return;
    case 3:
        m_marca->openSearch();
        return;
    default:
        break;
    }
    guarded("cmdSfoglia_Click", [&] {
        if (index != 2 || !isEditing())
            return true;
        const qint32 chosen = runBrowseDialog(lookupSearch(2));
        if (chosen <= 0 || !mAdo)
            return true;
        const AdoRecordset rs = mAdo->getNewRecordset(
            QStringLiteral("SELECT TipoComponente FROM CertificatoConformitaDettagli WHERE RID = ?"), {chosen},
            label("cmdSfoglia_Click"));
        if (!rs || rs->eof())
            return true;
        // As the original took the type for the key, "0" and "-1" read as no choice.
        const QString type = rs->value(0).toString();
        if (type != QLatin1String("-1") && type != QLatin1String("0"))
            txtTipoComponente->setText(type);
        return true;
    });
}

void frmCertificatoConformita::connectLookups()
{
    m_frmContatti = new NewRecordEditor(this);
    connect(m_anagrafe, &LookupField::newRequested, this, [this] {
        OpenRequest request;
        request.key = kAnagrafe;
        m_frmContatti->open(QStringLiteral("frmContatti"), request);
    });
    connect(m_frmContatti, &NewRecordEditor::recordCreated, this,
            [this](const QString &key, qint32 id, qint32, bool sameEntry) {
                if (sameEntry)
                    m_frmContatti_evtUnloadWithRecord(key, id);
            });
}

// The address book saved a new client while this window still edits the same entry.
void frmCertificatoConformita::m_frmContatti_evtUnloadWithRecord(const QString &key, qint32 id)
{
    guarded("m_frmContatti_evtUnloadWithRecord", [&] {
        if (id > 0 && key == kAnagrafe)
            m_anagrafe->fillById(id);
        return true;
    });
}
