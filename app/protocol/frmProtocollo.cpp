/*
 * Edits the entries of a mail register, one window for one direction (1 incoming, 2 outgoing) and,
 * as a rule, one year. The constructor declares the columns and how their values are read, and
 * PagedRecordForm is given the joined tables and a condition to list and save them. beforeOpen
 * fixes the year, the direction and, when opened on an entry, m_single, and the key statements are
 * built from these three. References to nations and jobs are kept as IDs in the tags of text
 * boxes, so display and saving must agree on them. Refreshing, searching or choosing a year ends
 * the single-entry state.
 */
#include "frmProtocollo.h"

#include <CAdoSqlServer.h>
#include <CFunctions.h>
#include <COptionButton.h>
#include <CSecurity.h>
#include <CTextBox.h>
#include <DatePicker.h>
#include <Folders.h>
#include <Globals.h>
#include <LookupField.h>
#include <Numbering.h>
#include <RecordNumberField.h>
#include <SqlConditions.h>
#include <VbDates.h>
#include <VbFormat.h>
#include <VbNumbers.h>
#include <WindowRegistry.h>

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>

namespace {

const QString kName = QStringLiteral("frmProtocollo");
// The correspondents' blocks: the sender and the three recipients.
const QString kBlocks[] = {QStringLiteral("Mittente"), QStringLiteral("Destinatario1"), QStringLiteral("Destinatario2"),
                           QStringLiteral("Destinatario3")};

// The entry with its nations, its operator and its four job references.
const QString kFrom = QStringLiteral("Protocollo p LEFT JOIN Nazioni nm ON p.FK_NazioneMittente = nm.RID "
                                     "LEFT JOIN Nazioni nd1 ON p.FK_NazioneDestinatario1 = nd1.RID "
                                     "LEFT JOIN Nazioni nd2 ON p.FK_NazioneDestinatario2 = nd2.RID "
                                     "LEFT JOIN Nazioni nd3 ON p.FK_NazioneDestinatario3 = nd3.RID "
                                     "LEFT JOIN Utente u ON p.FK_Utente = u.RID "
                                     "LEFT JOIN Gare g ON p.FK_Gara = g.RID "
                                     "LEFT JOIN LavoriPrivati lp ON p.FK_LavoroPrivato = lp.RID "
                                     "LEFT JOIN Gare g2 ON p.FK_Gara2 = g2.RID "
                                     "LEFT JOIN LavoriPrivati lp2 ON p.FK_LavoroPrivato2 = lp2.RID");

// No row, an unknown column and a Null value all give an empty string, so callers need no checks
// of their own but cannot tell these cases apart.
QString textOf(const AdoRecordset &row, const QString &column)
{
    const int index = row ? row->fieldIndex(column) : -1;
    const QVariant value = index < 0 ? QVariant() : row->value(index);
    return value.isNull() ? QString() : value.toString();
}

// Gives 0 for missing, Null and non-numeric values, which the callers take as no reference.
qint32 numberOf(const AdoRecordset &row, const QString &column)
{
    const QString text = textOf(row, column);
    return zelmor::vb::IsNumeric(text) ? zelmor::vb::CLng(text) : 0;
}

// Reads the ID that a box carries in its tag property. An empty or non-numeric tag counts as 0 and
// so as no ID.
QVariant tagId(const QWidget *box)
{
    const QString tag = box->property("tag").toString().trimmed();
    return idOrNull(zelmor::vb::IsNumeric(tag) ? zelmor::vb::CLng(tag) : 0);
}

void setTag(QWidget *box, const QString &tag)
{
    box->setProperty("tag", tag);
}

void check(QRadioButton *button)
{
    if (button)
        button->setChecked(true);
}

} // namespace

frmProtocollo::frmProtocollo(QWidget *parent) : PagedRecordForm(QStringLiteral("tbsProtocollo"), parent)
{
    setObjectName(kName);
    resize(598, 482);
    // The order matters: declareFields looks boxes up by object name and copies widget and lookup
    // pointers into the declarations, so these must exist before it runs.
    buildPages();
    connectLookups();
    declareFields();
    setTable(QStringLiteral("Protocollo"));
    // The condition is passed as a function because the year, the direction and m_single change
    // while the window lives.
    setKeySource(kFrom, QStringLiteral("p."), [this] { return listCondition(); });
    setKeyOrder(QStringLiteral("p.Numero"));
    setCaption({QStringLiteral("Protocollo")});
    setDeleteReadsKeys(true);
    // activated comes from the user's choice and not from setCurrentIndex, so filling the box in
    // setComboAnni does not start a reload.
    if (cmbAnno)
        connect(cmbAnno, &QComboBox::activated, this, &frmProtocollo::chooseYear);
}

frmProtocollo::~frmProtocollo() = default;

void frmProtocollo::declareFields()
{
    RecordField &numero =
        fields()
            .integer(QStringLiteral("Numero"), QStringLiteral("Numero Prot."), txtNumero, QStringLiteral("0000000"))
            .key()
            .inputType(tfTelephon);
    // A new entry is numbered in the year of its date; a typed number looks up the
    // entry of the window's year and direction.
    RecordNumberField::Settings numbering;
    numbering.table = QStringLiteral("Protocollo");
    // The year is read when the number is drawn, not when the field is declared: in a window
    // showing 2023, an entry dated in 2024 takes its number from the counter of 2024.
    numbering.draw = [this] {
        return getNewNumeratoreAnnuale(qint16(zelmor::vb::Year(dtpData->value())), m_tipo,
                                       label("getNewNumeroProtocollo"));
    };
    // Tells within which entries a number is looked for. A drawn number belongs to the year of the
    // entry's date, while other uses search the year the window shows.
    numbering.scope = [this](RecordNumberField::Use use) {
        const int year = use == RecordNumberField::Use::Draw ? zelmor::vb::Year(dtpData->value()) : int(m_anno);
        return BoundSql{QStringLiteral("Anno = ? AND Tipo = ?"), {year, int(m_tipo)}};
    };
    m_numero = new RecordNumberField(*this, numero, numbering);
    // Marked insertOnly so that correcting the date later does not move an entry out of the year
    // in which it was numbered.
    fields()
        .value(QStringLiteral("Anno"), QStringLiteral("Anno"),
               [this] { return QVariant(zelmor::vb::Year(dtpData->value())); })
        .insertOnly();
    fields().text(QStringLiteral("Oggetto"), QStringLiteral("Oggetto"), txtOggetto);
    // Taken from the option buttons and not from m_tipo; missingFields reports the case where
    // neither is chosen.
    fields().value(QStringLiteral("Tipo"), QStringLiteral("Tipo"), [this] { return QVariant(int(chosenDirection())); });
    fields().date(QStringLiteral("DataOra"), QStringLiteral("Data Protocollo"), dtpData);
    declareCorrespondent(QStringLiteral("Mittente"), QStringLiteral("nm"));
    declareCorrespondent(QStringLiteral("Destinatario1"), QStringLiteral("nd1"));
    fields().text(QStringLiteral("EmailDestinatario1"), QStringLiteral("E-Mail"), txtEmail);
    declareCorrespondent(QStringLiteral("Destinatario2"), QStringLiteral("nd2"));
    declareCorrespondent(QStringLiteral("Destinatario3"), QStringLiteral("nd3"));
    fields().text(QStringLiteral("ProtRicevuto"), QStringLiteral("Numero Protocollo Mittente"), txtNumProtMittente);
    fields().date(QStringLiteral("DataRicevuto"), QStringLiteral("Data Protocollo Mittente"), dtpDataProtMittente);
    // The last saver and the time of the save, on every save.
    fields().value(QStringLiteral("FK_Utente"), QStringLiteral("Utente"), [] { return QVariant(IDUtenteCorrente); });
    fields().value(QStringLiteral("DataModifica"), QStringLiteral("Data Modifica"),
                   [] { return QVariant(zelmor::vb::Now()); });
    fields().text(QStringLiteral("Annotazioni"), QStringLiteral("Annotazioni"), txtAnnotazioni).wrapped(false);
    declareJobReference(QString());
    declareJobReference(QStringLiteral("2"));
    // Has no function to read a value from the window: it comes with the row from the joined user
    // table, and showRow puts it in lblOperatore.
    fields().value(QStringLiteral("u.Descrizione AS Operatore"), QStringLiteral("Operatore")).readOnly();
}

// The name, address, postcode, city and province of a block, its nation's ID from the
// nation field's tag, and the nation's code and description read with the row.
void frmProtocollo::declareCorrespondent(const QString &block, const QString &alias)
{
    // Finds a box by its name, for example txtCAPDestinatario1 from the prefix CAP and the block
    // Destinatario1. The boxes must bear exactly these names.
    const auto box = [this, &block](const QString &prefix) {
        return findChild<QLineEdit *>(QStringLiteral("txt") + prefix + block);
    };
    fields().text(block, block, box(QString()));
    fields().text(QStringLiteral("Indirizzo") + block, QStringLiteral("Indirizzo"), box(QStringLiteral("Indirizzo")));
    fields().text(QStringLiteral("CAP") + block, QStringLiteral("C.A.P."), box(QStringLiteral("CAP")));
    fields().text(QStringLiteral("Citta") + block, QStringLiteral("Città"), box(QStringLiteral("Citta")));
    // The one part whose box prefix differs from its column: ProvinciaMittente is edited in
    // txtProvMittente.
    fields().text(QStringLiteral("Provincia") + block, QStringLiteral("Prov."), box(QStringLiteral("Prov")));
    // The block's place in kBlocks is also its place in m_nationLookups. The search has no end of
    // its own, so the block must be one of the four names.
    int number = 0;
    while (kBlocks[number] != block)
        ++number;
    // The aliases end in the block's name because four nations are read in one row: the sender's
    // code comes as nm.Codice AS CodNazMittente.
    fields().lookup(QStringLiteral("FK_Nazione") + block, QStringLiteral("Nazione"), m_nationLookups[number],
                    alias + QStringLiteral(".Codice AS CodNaz") + block,
                    alias + QStringLiteral(".Descrizione AS DescNaz") + block);
}

// A job reference: the ID in the tag of txtGara goes to the tender or the private job
// by the option chosen, the other column Null.
void frmProtocollo::declareJobReference(const QString &suffix)
{
    const int i = suffix.isEmpty() ? 0 : 1;
    QRadioButton *publicWork = optLavPubblico[i];
    QLineEdit *reference = txtGara[i];
    // Both functions look at the option when the value is needed. With tag 57 and the public
    // option chosen, FK_Gara gets 57 and FK_LavoroPrivato Null; with the private option it is the
    // other way round.
    fields().value(QStringLiteral("FK_Gara") + suffix, QStringLiteral("Gara"),
                   [publicWork, reference] { return publicWork->isChecked() ? tagId(reference) : idOrNull(0); });
    fields().value(QStringLiteral("FK_LavoroPrivato") + suffix, QStringLiteral("Lavoro Privato"),
                   [publicWork, reference] { return publicWork->isChecked() ? idOrNull(0) : tagId(reference); });
    const QString tender = i == 0 ? QStringLiteral("g.") : QStringLiteral("g2.");
    const QString work = i == 0 ? QStringLiteral("lp.") : QStringLiteral("lp2.");
    // The suffix is added at the end of the text and so lands on the alias: g2.Numero AS NumGara
    // becomes NumGara2. This keeps the two references apart in one row, and showRow reads them
    // back by the same names.
    for (const QString &column :
         {tender + QStringLiteral("Numero AS NumGara"), tender + QStringLiteral("Oggetto AS OggettoGara"),
          work + QStringLiteral("Numero AS NumLavoro"), work + QStringLiteral("Oggetto AS OggettoLavoro")})
        fields().value(column + suffix, QStringLiteral("Lavoro")).readOnly();
}

void frmProtocollo::initControlWrappers()
{
    // Earlier wrappers go first, so that a second call does not wrap a control twice.
    releaseControlWrappers();
    for (QRadioButton *button : {optArrivo, optUscita}) {
        auto wrapper = std::make_unique<COptionButton>();
        wrapper->setOptionButtonRef(button);
        m_wrappers.push_back(std::move(wrapper));
    }
    for (QLineEdit *box : {txtGara[0], txtGara[1], m_nations[0], m_nations[1], m_nations[2], m_nations[3]}) {
        auto wrapper = std::make_unique<CTextBox>();
        wrapper->setTextBoxRef(box);
        m_wrappers.push_back(std::move(wrapper));
    }
}

void frmProtocollo::releaseControlWrappers()
{
    m_wrappers.clear();
}

// --- opening ---

bool frmProtocollo::startMe(const OpenRequest &request)
{
    if (!start(kName, request))
        return false;
    // A new entry for a tender: its subject, the focus on the sender.
    if (request.ownerRID > 0 && mode() == Mode::New) {
        // The option is set along with the tender's data because the ID in the tag is saved as a
        // tender only while the public option is chosen.
        check(optLavPubblico[0]);
        getDatiGara(request.ownerRID);
        txtOggetto->setText(request.subject);
        // Block 0 is the sender, the first of kBlocks.
        m_names[0]->setFocus();
    }
    return true;
}

void frmProtocollo::beforeOpen(const OpenRequest &request)
{
    // The year is taken from the request, or from today's date, at the first opening only. Later
    // openings keep the year the window has by then, such as one chosen in the year box.
    if (!m_loaded) {
        m_loaded = true;
        m_anno = request.year > 0 ? request.year : qint16(QDate::currentDate().year());
    }
    m_single = request.rid > 0 ? request.rid : 0;
    qint16 direction = qint16(request.kind);
    // A kind of -1 means that the caller does not know the direction: it is then read from the
    // entry, or is incoming when there is no entry.
    if (direction == -1)
        direction = request.rid > 0 ? getTipoProtocolloByRid(request.rid) : 1;
    setDirection(direction);
    // Comes after setDirection, because the years are read for the direction in m_tipo.
    setComboAnni(m_anno);
}

qint16 frmProtocollo::getTipoProtocolloByRid(qint32 rid) const
{
    const AdoRecordset rs = mAdo ? mAdo->getNewRecordset(QStringLiteral("SELECT Tipo FROM Protocollo WHERE RID = ?"),
                                                         {rid}, label("getTipoProtocolloByRid"))
                                 : nullptr;
    // Without a connection or a matching entry the direction falls back to incoming.
    return rs && !rs->eof() ? qint16(numberOf(rs, QStringLiteral("Tipo"))) : 1;
}

// The window never changes direction: the other option stays disabled.
void frmProtocollo::setDirection(qint16 tipo)
{
    m_tipo = tipo;
    for (QRadioButton *button : {optArrivo, optUscita}) {
        const bool exclusive = button->autoExclusive();
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusiveness
        // is lifted for the moment and then put back. Both buttons start out unchecked and
        // enabled, and stay so for a direction other than 1 or 2.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(exclusive);
        button->setEnabled(true);
    }
    if (tipo == 1) {
        optArrivo->setChecked(true);
        optUscita->setEnabled(false);
    } else if (tipo == 2) {
        optUscita->setChecked(true);
        optArrivo->setEnabled(false);
    }
    // Last, because the frames follow the state of the option buttons and not m_tipo.
    setFramesByTipo();
}

// Gives 1 for incoming, 2 for outgoing and 0 when neither option is checked.
qint16 frmProtocollo::chosenDirection() const
{
    return optArrivo->isChecked() ? 1 : (optUscita->isChecked() ? 2 : 0);
}

// Incoming mail shows the sender, outgoing mail the three recipients.
void frmProtocollo::setFramesByTipo()
{
    // With neither option checked the sender's frame shows, as for incoming mail.
    const bool outgoing = optUscita->isChecked();
    fraMittente->setVisible(!outgoing);
    tbsDetinatari->setVisible(outgoing);
    m_recipients->setVisible(outgoing);
}

// --- the list ---

// The year and direction; opened on an entry, that entry of the direction alone, whose
// row is read whatever its year (in remote mode every row so).
BoundSql frmProtocollo::listCondition() const
{
    if (m_single > 0 || isRemote())
        return {QStringLiteral("p.Tipo = ?"), {int(m_tipo)}};
    // The two placeholders take the values in the order keyValues gives them, year before
    // direction; changing one means changing the other.
    return {QStringLiteral("p.Anno = ? AND p.Tipo = ?"), keyValues()};
}

SqlValues frmProtocollo::keyValues() const
{
    return {int(m_anno), int(m_tipo)};
}

BoundSql frmProtocollo::keyStatement() const
{
    // Without a single entry the base class builds the usual list. Otherwise the list holds at
    // most one key, and none when the entry has the other direction.
    if (m_single <= 0)
        return PagedRecordForm::keyStatement();
    return {QStringLiteral("SELECT p.RID FROM ") + kFrom + QStringLiteral(" WHERE p.Tipo = ? AND p.RID = ?"),
            {int(m_tipo), m_single}};
}

void frmProtocollo::refreshRecord()
{
    // Must be cleared before the base call, since keyStatement and listCondition would otherwise
    // still ask for the one entry.
    m_single = 0;
    PagedRecordForm::refreshRecord();
}

bool frmProtocollo::findRecord(bool bFilterMode)
{
    Q_UNUSED(bFilterMode)
    m_single = 0;
    // The caller's filter choice is not used: the search runs unfiltered, over the list and no
    // longer over a single entry.
    return PagedRecordForm::findRecord(false);
}

// --- display ---

void frmProtocollo::clearFields()
{
    PagedRecordForm::clearFields();
    // Today's date and not one in the window's year: in a window showing an earlier year, a new
    // entry is numbered in the current year unless the date is changed, and saveRecord handles
    // that case.
    dtpData->setValue(QDate::currentDate());
    // A blank form names the user at work; showRow replaces this with the operator stored in the
    // entry.
    lblOperatore->setText(mSec ? mSec->UserDescription() : QString());
    for (int n = 0; n < 4; ++n)
        clearBlock(n);
    for (int i = 0; i < 2; ++i) {
        m_jobs[i]->clear();
        // The public option is the default, so a reference picked without touching the options is
        // saved as a tender.
        check(optLavPubblico[i]);
    }
}

void frmProtocollo::clearBlock(int number)
{
    setTag(m_names[number], number <= 1 ? QString() : QStringLiteral("-1"));
    m_nationLookups[number]->clear();
}

void frmProtocollo::showRow(const AdoRecordset &row)
{
    const qint32 tipo = numberOf(row, QStringLiteral("Tipo"));
    // The buttons follow the row itself, as the direction to be saved and the frames shown are
    // both read from them. Another value leaves them as they are.
    if (tipo == 1)
        optArrivo->setChecked(true);
    else if (tipo == 2)
        optUscita->setChecked(true);
    PagedRecordForm::showRow(row);
    for (int n = 0; n < 2; ++n)
        setTag(m_names[n], textOf(row, kBlocks[n]));
    for (int i = 0; i < 2; ++i) {
        const QString suffix = i == 0 ? QString() : QStringLiteral("2");
        const qint32 tender = numberOf(row, QStringLiteral("FK_Gara") + suffix);
        const qint32 work = numberOf(row, QStringLiteral("FK_LavoroPrivato") + suffix);
        // Option and tag must both be restored here, because saving works the two job columns out
        // from them; without this, saving an untouched entry would change its reference. A tender
        // goes before a private job if a row holds both, and with neither this loop leaves the
        // controls alone.
        if (tender > 0) {
            check(optLavPubblico[i]);
            setTag(txtGara[i], QString::number(tender));
            txtGara[i]->setText(textOf(row, QStringLiteral("NumGara") + suffix));
            lblGara[i]->setText(textOf(row, QStringLiteral("OggettoGara") + suffix));
        } else if (work > 0) {
            check(optLavPrivato[i]);
            setTag(txtGara[i], QString::number(work));
            txtGara[i]->setText(textOf(row, QStringLiteral("NumLavoro") + suffix));
            lblGara[i]->setText(textOf(row, QStringLiteral("OggettoLavoro") + suffix));
        }
    }
    lblOperatore->setText(textOf(row, QStringLiteral("Operatore")));
    setFramesByTipo();
}

QWidget *frmProtocollo::firstEditField() const
{
    return txtNumero;
}

// --- saving and deleting ---

QString frmProtocollo::missingFields() const
{
    const qint16 direction = chosenDirection();
    const auto empty = [](const QLineEdit *box) { return box->text().trimmed().isEmpty(); };
    QString lines;
    // Each check adds a line, so the user sees all missing fields at once, and an empty string
    // from here means that nothing is missing. Spaces alone count as empty.
    if (direction == 0)
        lines += QStringLiteral(" - E' necessario selezionare [In Arrivo] oppure [In Uscita]!\n");
    if (txtOggetto->text().trimmed().isEmpty())
        lines += QStringLiteral(" - Campo [Oggetto] Obbligatorio.\n");
    if (direction == 1 && empty(m_names[0]))
        lines += QStringLiteral(" - Campo [Mittente] Obbligatorio.\n");
    // Of the three recipients only the first is required.
    if (direction == 2 && empty(m_names[1]))
        lines += QStringLiteral(" - Campo [Destinatario] Obbligatorio.\n");
    return lines + PagedRecordForm::missingFields();
}

// The entry's attachment rows go with it, in the delete's transaction; the files stay.
bool frmProtocollo::deleteDetails(qint32 rid)
{
    // Without a connection this gives false and runs nothing.
    return mAdo && mAdo->executeSQL(QStringLiteral("DELETE FROM ProtocolloDocumenti WHERE FK_Protocollo = ?"), {rid},
                                    label("deleteRecord"));
}

QString frmProtocollo::deleteQuestion() const
{
    return QStringLiteral("Eliminare il Protocollo ") + txtNumero->text() + QStringLiteral(" del ") +
           zelmor::vb::Format(dtpData->value(), QStringLiteral("dd/mm/yyyy")) + u'?';
}

bool frmProtocollo::saveRecord()
{
    // A new entry of another year is not in the year's list: its first entry shows.
    const bool elsewhere = mode() == Mode::New && zelmor::vb::Year(dtpData->value()) != m_anno;
    const bool saved = PagedRecordForm::saveRecord();
    // An ordinary save in the year's list needs no second reading. After saving the single entry
    // the window held, or a new one of another year, the list has to be read again: with 2023
    // shown, an entry dated 2024 is saved under 2024 and the list of 2023 comes back.
    if (!saved || isRemote() || (m_single <= 0 && !elsewhere))
        return saved;
    if (elsewhere)
        setShownRID(-1);
    // Also ends the single-entry state, so a window opened on one entry shows the whole year after
    // its save.
    refreshRecord();
    return saved;
}

// After a delete the year's list is read again, also when the window held one entry.
bool frmProtocollo::deleteRecord()
{
    // Cleared before the base call, because keyStatement tests m_single when the keys are read.
    // Where no delete can take place, the single entry is kept.
    if (canDelete() && shownRID() > 0 && !isRemote())
        m_single = 0;
    return PagedRecordForm::deleteRecord();
}

// --- printing and the year list ---

void frmProtocollo::printRecord()
{
    guarded("printRecord", [&] {
        if (!canPrint())
            return false;
        OpenRequest request;
        request.text = folderPath(PathReports) + QStringLiteral("/Protocollo.rpt");
        // Limits the report to the entry shown: for RID 42 the selection reads
        // {Protocollo.RID}=42.
        request.selection = QStringLiteral("{Protocollo.RID}=") + QString::number(shownRID());
        request.caption = QStringLiteral("Stampa Protocollo");
        WindowRegistry::instance().open(QStringLiteral("frmPreview"), WindowRegistry::New, request);
        return true;
    });
}

void frmProtocollo::setComboAnni(qint16 year)
{
    if (!cmbAnno)
        return;
    guarded("setComboAnni", [&] {
        // Clearing and filling the box changes its current item several times; the blocker keeps
        // these steps from its listeners.
        const QSignalBlocker quiet(cmbAnno);
        cmbAnno->clear();
        // The years come from the yearly counters of this direction and not from the entries, in
        // ascending order.
        const AdoRecordset rs =
            mAdo ? mAdo->getNewRecordset(
                       QStringLiteral("SELECT DISTINCT Anno FROM NumeratoriAnnuali WHERE Numeratore = ? ORDER BY Anno"),
                       {int(m_tipo)}, label("setComboAnni"))
                 : nullptr;
        int chosen = -1;
        for (; rs && !rs->eof(); rs->MoveNext()) {
            const qint32 listed = numberOf(rs, QStringLiteral("Anno"));
            // The count before the item is added is the index it will get: with 2022, 2023 and
            // 2024 listed and 2023 wanted, chosen becomes 1.
            if (listed == year)
                chosen = cmbAnno->count();
            cmbAnno->addItem(QString::number(listed));
        }
        if (chosen < 0)
            cmbAnno->addItem(QString::number(year));
        cmbAnno->setCurrentIndex(chosen);
        return true;
    });
}

void frmProtocollo::chooseYear(int index)
{
    const QString text = cmbAnno->itemText(index);
    // A text that is no number leaves the year and the list as they are.
    if (!zelmor::vb::IsNumeric(text))
        return;
    // Set before the refresh, which builds its condition from m_anno. Choosing a year also leaves
    // a single entry, as refreshRecord clears m_single.
    m_anno = qint16(zelmor::vb::CLng(text));
    refreshRecord();
}
