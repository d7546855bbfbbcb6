#include "frmBanche.h"

#include <CharacterCap.h>
#include <Dialogs.h>
#include <Globals.h>
#include <NewRecordEditor.h>
#include <SqlConditions.h>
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
const QString kListFrom = QStringLiteral("Contatti C LEFT JOIN Banche B ON B.FK_CONTATTO = C.RID");
const QString kSearchColumns =
    QStringLiteral("SELECT C.RID, C.NUMERO AS Codice, C.DENOMINAZIONE AS Descrizione, C.Indirizzo, B.Agenzia FROM ");

// The contacts of the bank category that the user may see.
BoundSql visibleBanks()
{
    const BoundSql visible = visibleContacts(QStringLiteral("C"));
    SqlValues values{GrpBanca};
    values << visible.values;
    return {QStringLiteral("C.FK_CATEGORIA = ? AND ") + visible.sql, values};
}

// A search over the source with the visible banks and the condition added.
BrowseRequest bankSearch(const QString &from, const QString &condition)
{
    const BoundSql visible = visibleBanks();
    BrowseRequest request;
    request.sql = kSearchColumns + from + QStringLiteral(" WHERE ") + visible.sql + condition +
                  QStringLiteral(" ORDER BY C.DENOMINAZIONE");
    request.values = visible.values;
    request.showNew = true;
    request.filterColumn = 2;
    return request;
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
    setKeySource(kListFrom, QStringLiteral("C."), visibleBanks);
    setKeyOrder(QStringLiteral("C.NUMERO"));
    // Of two bank rows the first entered.
    setRowOrder(QStringLiteral("B.RID"));
    setCaption({QStringLiteral("Banca"), QStringLiteral("Banca: "), QStringLiteral("DENOMINAZIONE")});
    setDeleteReadsKeys(true);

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
        kt::setCharacterCap(edit, maxLength);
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

// The bank row's columns, then the contact's, read only. The agency and the IBAN are
// found by their beginning, the codes and the account number as typed.
void frmBanche::declareFields()
{
    fields().text(QStringLiteral("B.AGENZIA"), QStringLiteral("Agenzia"), txtAgenzia).mandatory().findable();
    fields().text(QStringLiteral("B.IBAN"), QStringLiteral("IBAN"), txtIBAN).mandatory().findable();
    fields().text(QStringLiteral("B.ABI"), QStringLiteral("ABI"), txtABI).findable().exactMatch();
    fields().text(QStringLiteral("B.CAB"), QStringLiteral("CAB"), txtCAB).findable().exactMatch();
    fields().upperText(QStringLiteral("B.CIN"), QStringLiteral("CIN"), txtCIN).findable().exactMatch();
    fields().upperText(QStringLiteral("B.CC"), QStringLiteral("C/C"), txtCC).findable().exactMatch();
    fields().flag(QStringLiteral("B.PERSONALE"), QStringLiteral("Personale"), chkPersonale, 1);
    fields()
        .value(QStringLiteral("B.FK_CONTATTO"), QStringLiteral("Contatto"), [this] { return QVariant(shownRID()); })
        .insertOnly();
    fields().value(QStringLiteral("B.RID AS RIDBANCA"), QStringLiteral("Banca")).readOnly();
    for (const auto &[column, label] : contactLabels())
        fields().value(QStringLiteral("C.") + column, column).readOnly();
}

std::vector<std::pair<QString, QLabel *>> frmBanche::contactLabels() const
{
    return {{QStringLiteral("NUMERO"), lblCodice},       {QStringLiteral("DENOMINAZIONE"), lblDescrizione},
            {QStringLiteral("INDIRIZZO"), lblIndirizzo}, {QStringLiteral("CAP"), lblCAP},
            {QStringLiteral("CITTA"), lblCitta},         {QStringLiteral("PROVINCIA"), lblProvincia},
            {QStringLiteral("TELEFONO"), lblTelefono},   {QStringLiteral("FAX"), lblFAX}};
}

// Without the bank category a saved bank would vanish from the list: the window says
// so and stays read-only until the option is set.
bool frmBanche::startMe(const OpenRequest &request)
{
    m_key = request.key;
    setWritingLocked(GrpBanca <= 0);
    if (GrpBanca <= 0)
        zelmor::ui::MsgBox(QStringLiteral("Impostare la categoria delle banche in Opzioni > Global."),
                           zelmor::ui::vbInformation);
    return start(QStringLiteral("frmBanche"), request);
}

void frmBanche::clearFields()
{
    RecordFormBase::clearFields();
    for (const auto &[column, label] : contactLabels())
        label->clear();
    lblRIDBanca->setText(QStringLiteral("-1"));
}

void frmBanche::showRow(const AdoRecordset &row)
{
    RecordFormBase::showRow(row);
    lblRIDBanca->setText(textOf(row->value(QStringLiteral("RIDBANCA"))));
    for (const auto &[column, label] : contactLabels())
        label->setText(textOf(row->value(column)));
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
    const qint32 bank = bankRID();
    if (bank <= 0) {
        const BoundSql insert = fields().insert(table());
        return mAdo->getIDByInsert(insert.sql, insert.values, label("saveRecord"), QStringLiteral("RID"), table()) > 0
                   ? rid
                   : 0;
    }
    const BoundSql update = fields().update(table(), bank);
    return mAdo->executeSQL(update.sql, update.values, label("saveRecord")) ? rid : 0;
}

// Only the bank row goes: the contact stays in the list, without bank details.
bool frmBanche::deleteRecord()
{
    if (!canDelete())
        return false;
    if (bankRID() <= 0)
        return true;
    return RecordFormBase::deleteRecord();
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
    return bankSearch(QStringLiteral("Banche B INNER JOIN Contatti C ON B.FK_CONTATTO = C.RID"), {});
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
        const qint32 chosen = runBrowseDialog(bankSearch(
            kListFrom, QStringLiteral(" AND NOT EXISTS (SELECT RID FROM Banche WHERE Banche.FK_CONTATTO = C.RID)")));
        if (chosen > 0)
            enterContact(chosen);
        else if (chosen == -1)
            chooseNew();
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
        const BoundSql visible = visibleContacts();
        QStringList columns;
        for (const auto &[column, label] : contactLabels())
            columns << column;
        SqlValues values{contact};
        values << visible.values;
        const AdoRecordset rs =
            mAdo->getNewRecordset(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                                      QStringLiteral(" FROM Contatti WHERE RID = ? AND ") + visible.sql,
                                  values, label("setInfoContatto"));
        if (!rs || rs->eof())
            return false;
        for (const auto &[column, label] : contactLabels())
            label->setText(textOf(rs->value(column)));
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
