// The lookups of the protocol register: the correspondents' nations, the two job
// references and the entries of button 0, and the direction layout.

#include "frmProtocollo.h"

#include <Dialect.h>
#include <Globals.h>
#include <LookupField.h>
#include <Lookups.h>
#include <NewRecordEditor.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kBlockNames[] = {QStringLiteral("Mittente"), QStringLiteral("Destinatario1"),
                               QStringLiteral("Destinatario2"), QStringLiteral("Destinatario3")};

} // namespace

void frmProtocollo::connectLookups()
{
    m_frmSimpleForm = new NewRecordEditor(this);
    for (int n = 0; n < 4; ++n) {
        LookupField *nation = new LookupField(m_nations[n], m_nationNames[n], cmdSfoglia[1 + n], validaNazione, [] {
            BrowseRequest request;
            request.sql = QStringLiteral("SELECT RID, CODICE, Descrizione FROM Nazioni");
            request.showNew = true;
            return request;
        });
        // A stored Null nation reads as no nation.
        nation->setNullTag(QStringLiteral("-1"));
        m_nationLookups[n] = nation;
        connect(nation, &LookupField::newRequested, this, [this, n] {
            OpenRequest request;
            request.key = QStringLiteral("Nazione") + kBlockNames[n];
            request.caption = request.table = QStringLiteral("Nazioni");
            request.keepCase = false;
            m_frmSimpleForm->open(QStringLiteral("frmSimpleForm"), request, m_nationLookups[n]);
        });
    }
    for (int i = 0; i < 2; ++i) {
        QRadioButton *publicWork = optLavPubblico[i];
        const auto validator = [publicWork](QString &code, QString &description, qint32 &id) {
            if (publicWork->isChecked())
                validaGara(code, description, id);
            else
                validaLavoroPrivato(code, description, id);
        };
        m_jobs[i] = new LookupField(txtGara[i], lblGara[i], cmdSfoglia[7 + i], validator,
                                    [this, i] { return jobSearch(i); });
        // A new choice of kind drops the reference of the other kind.
        for (QRadioButton *kind : {optLavPubblico[i], optLavPrivato[i]})
            connect(kind, &QRadioButton::toggled, this, [this, i](bool on) {
                if (on)
                    m_jobs[i]->clear();
            });
    }
    // After the subject comes the correspondent of the direction.
    addLeaveCheck(
        txtOggetto,
        [this] {
            (optUscita->isChecked() ? m_names[1] : m_names[0])->setFocus(Qt::OtherFocusReason);
            return true;
        },
        false);
    connect(optArrivo, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            directionClicked(1);
    });
    connect(optUscita, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            directionClicked(2);
    });
}

BrowseRequest frmProtocollo::jobSearch(int reference) const
{
    const auto dialect = zelmor::ado::Dialect::forServerType(mAdo ? mAdo->TipoServer() : 1);
    BrowseRequest request;
    // "¥" is the browse dialog's comma inside a column; line breaks show as blanks.
    request.sql = QString::fromUtf8("SELECT RID, NUMERO, REPLACE(REPLACE(OGGETTO¥ %1¥ %2)¥ %3¥ %2) AS OGGETTO FROM %4")
                      .arg(dialect.charFn(13), dialect.charFn(32), dialect.charFn(10),
                           optLavPubblico[reference]->isChecked() ? QStringLiteral("Gare")
                                                                  : QStringLiteral("LavoriPrivati"));
    return request;
}

BrowseRequest frmProtocollo::browseRequest() const
{
    BrowseRequest request;
    request.sql = QStringLiteral("SELECT RID AS \"RID\", Numero AS \"Numero\", Oggetto AS \"Oggetto\", DataOra AS \"Data\", "
                                 "Mittente AS \"Mittente\", Destinatario1 AS \"Destinatario\", "
                                 "Destinatario2 AS \"Destinatario CC\", Destinatario3 AS \"Destinatario BCC\" "
                                 "FROM Protocollo WHERE Anno = ? AND Tipo = ? ORDER BY Numero");
    request.values = {int(m_anno), int(m_tipo)};
    return request;
}

void frmProtocollo::getDatiGara(qint32 rid)
{
    if (rid > 0)
        m_jobs[0]->showRecordID(rid);
}

void frmProtocollo::directionClicked(qint16 tipo)
{
    if (tipo == 1)
        for (int n = 1; n < 4; ++n)
            emptyBlock(n);
    else
        emptyBlock(0);
    setFramesByTipo();
}

void frmProtocollo::emptyBlock(int number)
{
    const QString &block = kBlockNames[number];
    for (const char *prefix : {"txt", "txtIndirizzo", "txtCAP", "txtCitta", "txtProv"})
        if (auto *box = findChild<QLineEdit *>(QLatin1String(prefix) + block))
            box->clear();
    if (number == 1)
        txtEmail->clear();
    clearBlock(number);
}
