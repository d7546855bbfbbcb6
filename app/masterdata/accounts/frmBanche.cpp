#include "frmBanche.h"

#include <Globals.h>
#include <NewRecordEditor.h>
#include <VbNumbers.h>
#include <WindowRegistry.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kContattoBanca = QStringLiteral("ContattoBanca");
// The contacts of the bank category that the user may see; values GrpBanca and the user.
const QString kVisible = QStringLiteral("C.FK_CATEGORIA = ? AND (C.FK_Utente = ? OR C.Privato = 0)");
const QString kListFrom = QStringLiteral("Contatti C LEFT JOIN Banche B ON B.FK_CONTATTO = C.RID");
const QString kListColumns =
    QStringLiteral("C.RID, B.RID AS RIDBANCA, B.AGENZIA, B.IBAN, B.ABI, B.CAB, B.CIN, B.CC, B.PERSONALE, C.NUMERO, "
                   "C.DENOMINAZIONE, C.INDIRIZZO, C.CAP, C.CITTA, C.PROVINCIA, C.TELEFONO, C.FAX");
const QString kSearchColumns =
    QStringLiteral("SELECT C.RID, C.NUMERO AS Codice, C.DENOMINAZIONE AS Descrizione, C.Indirizzo, B.Agenzia FROM ");

// The same condition as text, for the search dialog's statements, which travel as text.
QString visibleText()
{
    return QStringLiteral("C.FK_CATEGORIA = ") + QString::number(GrpBanca) + QStringLiteral(" AND (C.FK_Utente = ") +
           QString::number(IDUtenteCorrente) + QStringLiteral(" OR C.Privato = 0)");
}

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

frmBanche::frmBanche(QWidget *parent) : RecordFormBase(parent)
{
    setObjectName(QStringLiteral("frmBanche"));
    resize(8970 / 15, 5580 / 15);
    lblRID()->setObjectName(QStringLiteral("lblRIDContatto"));
    buildLayout();
    declareFields();
    setTable(QStringLiteral("Banche"));
    setKeySource(QStringLiteral("Contatti C"), kVisible, QStringLiteral("C."));
    setKeyOrder(QStringLiteral("C.NUMERO"));

    m_contatto = new NewRecordEditor(this);
    connect(m_contatto, &NewRecordEditor::editorClosed, this, &frmBanche::mFrmContatto_evtUnloadWithRecord);
    connect(cmdSfoglia_1, &QPushButton::clicked, this, &frmBanche::cmdSfoglia1_Click);
    connect(cmdZoom, &QPushButton::clicked, this, &frmBanche::cmdZoom_Click);
}

void frmBanche::buildLayout()
{
    auto label = [](const char *name, QWidget *parent) {
        auto *l = new QLabel(parent);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto *contatto = new QWidget(picCont());
    auto *head = new QFormLayout(contatto);
    lblCodice = label("lblCodice", contatto);
    lblDescrizione = label("lblDescrizione", contatto);
    cmdZoom = new QPushButton(QStringLiteral("..."), contatto);
    cmdZoom->setObjectName(QStringLiteral("cmdZoom"));
    auto *name = new QHBoxLayout;
    name->addWidget(lblDescrizione, 1);
    name->addWidget(cmdZoom);
    head->addRow(QStringLiteral("Codice"), lblCodice);
    head->addRow(QStringLiteral("Descrizione"), name);

    auto *info = new QGroupBox(QStringLiteral("  Altre Informazioni  "), contatto);
    info->setObjectName(QStringLiteral("fraInfo"));
    auto *address = new QFormLayout(info);
    lblIndirizzo = label("lblIndirizzo", info);
    lblCAP = label("lblCAP", info);
    lblCitta = label("lblCitta", info);
    lblProvincia = label("lblProvincia", info);
    lblTelefono = label("lblTelefono", info);
    lblFAX = label("lblFAX", info);
    address->addRow(QStringLiteral("Indirizzo"), lblIndirizzo);
    address->addRow(QStringLiteral("C.A.P."), lblCAP);
    address->addRow(QStringLiteral("Città"), lblCitta);
    address->addRow(QStringLiteral("Prov."), lblProvincia);
    address->addRow(QStringLiteral("Teleono"), lblTelefono);
    address->addRow(QStringLiteral("Fax"), lblFAX);
    head->addRow(info);
    lblRIDBanca = label("lblRIDBanca", contatto);
    lblRIDBanca->hide();
    if (auto *content = qobject_cast<QVBoxLayout *>(picCont()->layout()))
        content->insertWidget(1, contatto);

    fraMain()->setTitle(QStringLiteral("Banca"));
    auto *form = new QFormLayout(fraMain());
    auto line = [this](const char *name, int maxLength) {
        auto *edit = new QLineEdit(fraMain());
        edit->setObjectName(QLatin1String(name));
        edit->setMaxLength(maxLength);
        return edit;
    };
    txtAgenzia = line("txtAgenzia", 255);
    txtIBAN = line("txtIBAN", 255);
    txtABI = line("txtABI", 5);
    txtCAB = line("txtCAB", 5);
    txtCIN = line("txtCIN", 5);
    txtCC = line("txtCC", 20);
    chkPersonale = new QCheckBox(QStringLiteral("Personale"), fraMain());
    chkPersonale->setObjectName(QStringLiteral("chkPersonale"));
    cmdSfoglia_1 = new QPushButton(QStringLiteral("..."), fraMain());
    cmdSfoglia_1->setObjectName(QStringLiteral("cmdSfoglia_1"));
    cmdSfoglia_1->setToolTip(QStringLiteral("Nuova Ricerca"));
    form->addRow(QString(), cmdSfoglia_1);
    form->addRow(QStringLiteral("Agenzia"), txtAgenzia);
    form->addRow(QStringLiteral("IBAN"), txtIBAN);
    form->addRow(QStringLiteral("ABI"), txtABI);
    form->addRow(QStringLiteral("CAB"), txtCAB);
    form->addRow(QStringLiteral("CIN"), txtCIN);
    form->addRow(QStringLiteral("C/C"), txtCC);
    form->addRow(chkPersonale);
    setTabOrder(txtAgenzia, txtIBAN);
    setTabOrder(txtIBAN, txtABI);
    setTabOrder(txtABI, txtCAB);
    setTabOrder(txtCAB, txtCIN);
    setTabOrder(txtCIN, txtCC);
}

void frmBanche::declareFields()
{
    fields().text(QStringLiteral("AGENZIA"), QStringLiteral("Agenzia"), txtAgenzia).mandatory().findable();
    fields().text(QStringLiteral("IBAN"), QStringLiteral("IBAN"), txtIBAN).mandatory().findable();
    fields().text(QStringLiteral("ABI"), QStringLiteral("ABI"), txtABI);
    fields().text(QStringLiteral("CAB"), QStringLiteral("CAB"), txtCAB);
    fields().upperText(QStringLiteral("CIN"), QStringLiteral("CIN"), txtCIN);
    fields().upperText(QStringLiteral("CC"), QStringLiteral("C/C"), txtCC);
    fields().flag(QStringLiteral("PERSONALE"), QStringLiteral("Personale"), chkPersonale, 1);
}

bool frmBanche::startMe(const OpenRequest &request)
{
    m_key = request.key;
    setWindowTitle(QStringLiteral("Banca"));
    return start(QStringLiteral("frmBanche"), request);
}

SqlValues frmBanche::keyValues() const
{
    return {GrpBanca, IDUtenteCorrente};
}

// The list with the typed criteria: agency and IBAN begin with the text, the codes and
// the account number equal it as typed.
BoundSql frmBanche::findStatement() const
{
    const BoundSql typed = fields().criteria(QStringLiteral("B."));
    QStringList conditions{kVisible};
    SqlValues values = keyValues();
    if (!typed.sql.isEmpty()) {
        conditions << typed.sql;
        values << typed.values;
    }
    for (const auto &[column, edit] : {std::pair{"B.ABI", txtABI}, std::pair{"B.CAB", txtCAB},
                                       std::pair{"B.CIN", txtCIN}, std::pair{"B.CC", txtCC}}) {
        if (edit->text().trimmed().isEmpty())
            continue;
        conditions << QLatin1String(column) + QStringLiteral(" = ?");
        values << edit->text();
    }
    if (conditions.size() == 1)
        return keyStatement();
    return {QStringLiteral("SELECT C.RID FROM ") + kListFrom + QStringLiteral(" WHERE ") +
                conditions.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY C.NUMERO"),
            values};
}

// The contact with its bank row; of two bank rows the first entered.
QString frmBanche::rowStatement() const
{
    return QStringLiteral("SELECT ") + kListColumns + QStringLiteral(" FROM ") + kListFrom +
           QStringLiteral(" WHERE C.RID = ? AND ") + kVisible + QStringLiteral(" ORDER BY B.RID");
}

SqlValues frmBanche::rowValues(qint32 rid) const
{
    return {rid, GrpBanca, IDUtenteCorrente};
}

void frmBanche::clearFields()
{
    RecordFormBase::clearFields();
    for (QLabel *label : {lblCodice, lblDescrizione, lblIndirizzo, lblCAP, lblCitta, lblProvincia, lblTelefono, lblFAX})
        label->clear();
    lblRIDBanca->setText(QStringLiteral("-1"));
    setWindowTitle(QStringLiteral("Banca"));
}

void frmBanche::showRow(const AdoRecordset &row)
{
    RecordFormBase::showRow(row);
    lblRIDBanca->setText(textOf(row->value(QStringLiteral("RIDBANCA"))));
    lblCodice->setText(textOf(row->value(QStringLiteral("NUMERO"))));
    lblDescrizione->setText(textOf(row->value(QStringLiteral("DENOMINAZIONE"))));
    lblIndirizzo->setText(textOf(row->value(QStringLiteral("INDIRIZZO"))));
    lblCAP->setText(textOf(row->value(QStringLiteral("CAP"))));
    lblCitta->setText(textOf(row->value(QStringLiteral("CITTA"))));
    lblProvincia->setText(textOf(row->value(QStringLiteral("PROVINCIA"))));
    lblTelefono->setText(textOf(row->value(QStringLiteral("TELEFONO"))));
    lblFAX->setText(textOf(row->value(QStringLiteral("FAX"))));
    setWindowTitle(QStringLiteral("Banca: ") + lblDescrizione->text());
}

QString frmBanche::missingFields() const
{
    QString missing;
    if (shownRID() <= 0)
        missing += QStringLiteral(" - Campo [Banca/Contatto] Obbligatorio.\n");
    return missing + RecordFormBase::missingFields();
}

qint32 frmBanche::bankRID() const
{
    return zelmor::vb::CLng(zelmor::vb::Val(lblRIDBanca->text()));
}

// The bank row of the contact shown: inserted without a stored bank row, else
// updated. The answer is the contact, the record the window moves over.
qint32 frmBanche::writeRecord(qint32 rid)
{
    if (!mAdo || rid <= 0)
        return 0;
    QStringList columns{QStringLiteral("FK_CONTATTO")};
    SqlValues values{rid};
    for (const RecordField &field : fields().all()) {
        columns << field.column();
        values << field.value();
    }
    const qint32 bank = bankRID();
    if (bank <= 0) {
        const QString insert = QStringLiteral("INSERT INTO Banche (") + columns.join(QStringLiteral(", ")) +
                               QStringLiteral(") VALUES (") +
                               QStringList(columns.size(), QStringLiteral("?")).join(u',') + u')';
        return mAdo->getIDByInsert(insert, values, label("saveRecord"), QStringLiteral("RID"),
                                   QStringLiteral("Banche")) > 0
                   ? rid
                   : 0;
    }
    const QString update = QStringLiteral("UPDATE Banche SET ") + columns.join(QStringLiteral(" = ?, ")) +
                           QStringLiteral(" = ? WHERE RID = ?");
    values << bank;
    return mAdo->executeSQL(update, values, label("saveRecord")) ? rid : 0;
}

// Only the bank row goes: the contact stays in the list, without bank details.
bool frmBanche::deleteRecord()
{
    if (!canDelete())
        return false;
    if (bankRID() <= 0)
        return true;
    if (!RecordFormBase::deleteRecord())
        return false;
    guarded("deleteRecord", [&] {
        if (readKeys() && gotoSpecID(-1))
            showData();
        switchNormal();
        return true;
    });
    return true;
}

bool frmBanche::deleteRow(qint32 rid)
{
    Q_UNUSED(rid)
    return mAdo &&
           mAdo->executeSQL(QStringLiteral("DELETE FROM Banche WHERE RID = ?"), {bankRID()}, label("deleteRecord"));
}

QString frmBanche::deleteQuestion() const
{
    return QStringLiteral("Eliminare i dettagli per la banca selezionata [") + lblDescrizione->text() +
           QStringLiteral("]?");
}

// With no contact listed there is nothing to go back to: the entry stays open.
bool frmBanche::annullaRecord()
{
    if (!isRemote() && recordKeys().empty())
        return false;
    return RecordFormBase::annullaRecord();
}

// The search over the stored bank rows (browse button 0 and F3 in view).
BrowseRequest frmBanche::browseRequest() const
{
    BrowseRequest request;
    request.sql = kSearchColumns + QStringLiteral("Banche B INNER JOIN Contatti C ON B.FK_CONTATTO = C.RID WHERE ") +
                  visibleText() + QStringLiteral(" ORDER BY C.DENOMINAZIONE");
    request.showNew = true;
    request.filterColumn = 2;
    return request;
}

void frmBanche::chooseNew()
{
    OpenRequest request;
    request.key = kContattoBanca;
    m_contatto->open(QStringLiteral("frmContatti"), request);
}

// The contacts of the bank category that have no bank row yet.
void frmBanche::cmdSfoglia1_Click()
{
    guarded("cmdSfoglia_Click", [&] {
        if (!isEditing())
            return false;
        BrowseRequest request;
        request.sql = kSearchColumns + kListFrom + QStringLiteral(" WHERE ") + visibleText() +
                      QStringLiteral(" AND NOT EXISTS (SELECT RID FROM Banche WHERE Banche.FK_CONTATTO = C.RID) "
                                     "ORDER BY C.DENOMINAZIONE");
        request.showNew = true;
        request.filterColumn = 2;
        const qint32 chosen = runBrowseDialog(request);
        if (chosen > 0)
            enterContact(chosen);
        return true;
    });
}

void frmBanche::cmdZoom_Click()
{
    guarded("cmdZoom_Click", [&] {
        if (shownRID() <= 0)
            return true;
        OpenRequest request;
        request.rid = shownRID();
        return WindowRegistry::instance().open(QStringLiteral("frmContatti"), WindowRegistry::New, request);
    });
}

// The address book closed: its new contact, if it saved one, is the contact of a
// bank row entered now; without one the entry has no contact. Without the write
// right the window stays as it was.
void frmBanche::mFrmContatto_evtUnloadWithRecord(const QString &sKey, qint32 lRID)
{
    guarded("mFrmContatto_evtUnloadWithRecord", [&] {
        if (!canWrite())
            return false;
        enterContact(sKey == kContattoBanca && lRID > 0 ? lRID : -1);
        return editRecord();
    });
}

void frmBanche::enterContact(qint32 contact)
{
    const LoadingGuard entering(*this);
    clearFields();
    lblPosition()->clear();
    setShownRID(contact > 0 ? contact : -1);
    if (contact > 0)
        setInfoContatto(contact);
}

bool frmBanche::setInfoContatto(qint32 contact)
{
    return guarded("setInfoContatto", [&] {
        if (!mAdo)
            return false;
        const AdoRecordset rs = mAdo->getNewRecordset(
            QStringLiteral("SELECT NUMERO, DENOMINAZIONE, INDIRIZZO, CAP, CITTA, PROVINCIA, TELEFONO, FAX FROM "
                           "Contatti WHERE RID = ? AND (FK_Utente = ? OR Privato = 0)"),
            {contact, IDUtenteCorrente}, label("setInfoContatto"));
        if (!rs || rs->eof())
            return false;
        const std::pair<QLabel *, int> shown[] = {{lblCodice, 0}, {lblDescrizione, 1}, {lblIndirizzo, 2}, {lblCAP, 3},
                                                  {lblCitta, 4},  {lblProvincia, 5},   {lblTelefono, 6},  {lblFAX, 7}};
        for (const auto &[target, column] : shown)
            target->setText(textOf(rs->value(column)));
        return true;
    });
}

void frmBanche::modeChanged(Mode mode)
{
    cmdSfoglia_1->setEnabled(mode != Mode::Browse);
}

// The contact goes back to the opener after the base's own event, unless the window
// shows a contact that has no bank row.
void frmBanche::closeEvent(QCloseEvent *event)
{
    RecordFormBase::closeEvent(event);
    if (m_unloadReported)
        return;
    m_unloadReported = true;
    if (!lblRIDBanca->text().isEmpty())
        emit evtUnloadWithRecordContatto(m_key, shownRID());
}
