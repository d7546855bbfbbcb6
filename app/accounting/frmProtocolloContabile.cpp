/*
 * Edits the received documents of one register year, one entry at a time in number order.
 * RecordFormBase drives the work: declareFields ties columns to controls, and the overrides add
 * what the base does not know, namely the job, one lookup backed by two columns, and the image
 * panel. beforeOpen has to set m_year before the list is read, since the key list, the browse
 * search and the number search bind it. A save copies the values it needs, lets the base write the
 * row and then, for types 1 and 2, hands the copy to generaPrimaNota.
 */
#include "frmProtocolloContabile.h"

#include "ProtocolloContabileImmagine.h"

#include <CAdoSqlServer.h>
#include <COptionButton.h>
#include <CTextBox.h>
#include <Dialect.h>
#include <Folders.h>
#include <Formatting.h>
#include <Globals.h>
#include <LookupField.h>
#include <Lookups.h>
#include <Numbering.h>
#include <RecordNumberField.h>
#include <SqlConditions.h>
#include <VbDates.h>
#include <VbNumbers.h>
#include <WindowRegistry.h>

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kName = QStringLiteral("frmProtocolloContabile");
// The entry with its job; the counterpart is joined by its lookup.
const QString kFrom = QStringLiteral("ProtocolloContabile PC LEFT JOIN Gare G ON PC.FK_GARA = G.RID "
                                     "LEFT JOIN LavoriPrivati L ON PC.FK_LAVORO = L.RID");
const QString kAmountFormat = QStringLiteral("###,##0.00");
// The position is the type's value: fillTipo gives each item its index as data, missingFields asks
// for an amount from position 1 on and saveRecord makes a journal entry for 1 and 2. Reordering
// the names would break those tests.
const QString kTipi[] = {QStringLiteral("DDT"), QStringLiteral("FATTURA"), QStringLiteral("NOTA CREDITO")};

QString textOf(const AdoRecordset &row, const QString &column)
{
    // No row, an unknown column and Null all end as empty text, so a misspelt column name shows a
    // blank instead of failing.
    const int index = row ? row->fieldIndex(column) : -1;
    const QVariant value = index < 0 ? QVariant() : row->value(index);
    return value.isNull() ? QString() : value.toString();
}

qint32 numberOf(const AdoRecordset &row, const QString &column)
{
    const QString text = textOf(row, column);
    return zelmor::vb::IsNumeric(text) ? zelmor::vb::CLng(text) : 0;
}

QLineEdit *lineEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QLabel *nameLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QPushButton *browseButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedWidth(28);
    return button;
}

} // namespace

frmProtocolloContabile::frmProtocolloContabile(QWidget *parent) : RecordFormBase(parent)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Protocollo Contabile - Documenti Ricevuti"));
    resize(8595 / 15, 5475 / 15);
    buildLayout();
    declareFields();
    setTable(QStringLiteral("ProtocolloContabile"));
    setKeySource(kFrom, {}, QStringLiteral("PC."));
    setKeyOrder(QStringLiteral("PC.Numero"));
    setCaption({QStringLiteral("Protocollo Contabile")});
    setDeleteReadsKeys(true);
    fitDesignToFields();
}

frmProtocolloContabile::~frmProtocolloContabile() = default;

void frmProtocolloContabile::buildLayout()
{
    fraMain()->setTitle(QStringLiteral("Protocollo Contabile"));
    auto *outer = new QHBoxLayout(fraMain());
    auto *form = new QFormLayout;
    outer->addLayout(form, 1);

    txtNumero = lineEdit(fraMain(), "txtNumero");
    form->addRow(QStringLiteral("Prog. Interno"), txtNumero);
    txtDataProtocollo = lineEdit(fraMain(), "txtDataProtocollo");
    form->addRow(QStringLiteral("Data Protocollo"), txtDataProtocollo);

    txtContropartita = lineEdit(fraMain(), "txtContropartita");
    lblContropartita = nameLabel(fraMain(), "lblContropartita");
    auto *cmdContropartita = browseButton(fraMain(), "cmdSfoglia_1");
    auto *counterpart = new QHBoxLayout;
    counterpart->addWidget(txtContropartita);
    counterpart->addWidget(cmdContropartita);
    counterpart->addWidget(lblContropartita, 1);
    form->addRow(QStringLiteral("Contropartita"), counterpart);

    optLavPubblico = new QRadioButton(QStringLiteral("Lav. Pubblico"), fraMain());
    optLavPubblico->setObjectName(QStringLiteral("optLavPubblico"));
    optLavPrivato = new QRadioButton(QStringLiteral("Lav. Privato"), fraMain());
    optLavPrivato->setObjectName(QStringLiteral("optLavPrivato"));
    auto *kinds = new QHBoxLayout;
    kinds->addWidget(optLavPubblico);
    kinds->addWidget(optLavPrivato);
    kinds->addStretch(1);
    form->addRow(QString(), kinds);
    txtRiferimento = lineEdit(fraMain(), "txtRiferimento");
    lblRiferimento = nameLabel(fraMain(), "lblRiferimento");
    auto *cmdRiferimento = browseButton(fraMain(), "cmdSfoglia_2");
    auto *job = new QHBoxLayout;
    job->addWidget(txtRiferimento);
    job->addWidget(cmdRiferimento);
    job->addWidget(lblRiferimento, 1);
    form->addRow(QStringLiteral("Riferimento"), job);

    cmbTipo = new QComboBox(fraMain());
    cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
    form->addRow(QStringLiteral("Tipo"), cmbTipo);
    txtDataDocumento = lineEdit(fraMain(), "txtDataDocumento");
    form->addRow(QStringLiteral("Data Documento"), txtDataDocumento);
    txtNumeroDocumento = lineEdit(fraMain(), "txtNumeroDocumento");
    form->addRow(QStringLiteral("Numero Documento"), txtNumeroDocumento);
    txtImporto = lineEdit(fraMain(), "txtImporto");
    txtImporto->setAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("Importo"), txtImporto);
    lblDocumento = nameLabel(fraMain(), "lblDocumento");
    form->addRow(QStringLiteral("Documento"), lblDocumento);

    m_contropartita = new LookupField(txtContropartita, lblContropartita, cmdContropartita, validaContatto, [] {
        const BoundSql visible = visibleContacts();
        BrowseRequest request;
        request.sql = QStringLiteral("SELECT RID, Numero, Denominazione FROM Contatti WHERE ") + visible.sql +
                      QStringLiteral(" ORDER BY Denominazione");
        request.values = visible.values;
        request.filterColumn = 2;
        return request;
    });
    // The table is chosen when a code is checked, not here: the lambda asks the button each time,
    // so the same number is looked up as a public or a private job as the option then stands.
    QRadioButton *publicWork = optLavPubblico;
    m_riferimento = new LookupField(
        txtRiferimento, lblRiferimento, cmdRiferimento,
        [publicWork](QString &code, QString &description, qint32 &id) {
            if (publicWork->isChecked())
                validaGara(code, description, id);
            else
                validaLavoroPrivato(code, description, id);
        },
        [this] { return jobSearch(); });
    // The clicked signal is not raised by setChecked, so clearFields and showRow can set the
    // option without rechecking the job.
    for (QRadioButton *kind : {optLavPubblico, optLavPrivato})
        connect(kind, &QRadioButton::clicked, this, &frmProtocolloContabile::optionClicked);

    m_immagine = new ProtocolloContabileImmagine(*this, fraMain());
    outer->addWidget(m_immagine->panel());
    fillTipo();
}

void frmProtocolloContabile::fillTipo()
{
    // This runs from the constructor and again from beforeOpen, so the old items go first;
    // otherwise the three types would be listed twice.
    cmbTipo->clear();
    for (int i = 0; i < 3; ++i)
        cmbTipo->addItem(kTipi[i], i);
}

void frmProtocolloContabile::declareFields()
{
    RecordField &numero =
        fields()
            .integer(QStringLiteral("Numero"), QStringLiteral("Prog. Interno"), txtNumero, QStringLiteral("0000000"))
            .key()
            .inputType(tfTelephon);
    // A new entry is numbered in the year of its protocol date; a typed number opens the
    // entry of the register year; an entry moved to another year takes that year's next.
    RecordNumberField::Settings numbering;
    numbering.table = QStringLiteral("ProtocolloContabile");
    numbering.draw = [this] {
        return getNewNumeratoreAnnuale(qint16(protocolYear()), 3, label("getNewNumeroProtocollo"));
    };
    // A drawn number belongs to the year of the typed date, any other use to the register year.
    // With register 2023 open and a protocol date in 2024, the draw looks at 2024 while a typed
    // number is sought in 2023.
    numbering.scope = [this](RecordNumberField::Use use) {
        const int year = use == RecordNumberField::Use::Draw ? protocolYear() : int(m_year);
        return BoundSql{QStringLiteral("Anno = ?"), {year}};
    };
    numbering.redraw = [this](qint32) { return storedYear() != protocolYear(); };
    m_numero = new RecordNumberField(*this, numero, numbering);
    // Anno has no control: it is derived from the protocol date whenever the field is read, so the
    // year and the date written by a save agree.
    fields().value(QStringLiteral("Anno"), QStringLiteral("Anno"), [this] { return QVariant(protocolYear()); });
    fields().date(QStringLiteral("DATAPROTOCOLLO"), QStringLiteral("Data Protocollo"), txtDataProtocollo);
    fields()
        .lookup(QStringLiteral("FK_CONTROPARTITA"), QStringLiteral("Contropartita"), m_contropartita)
        .joins(QStringLiteral("Contatti C"), QStringLiteral("Numero"), QStringLiteral("Denominazione"),
               visibleContacts);
    // The job: the option picks the column, the other is Null.
    fields().value(QStringLiteral("FK_GARA"), QStringLiteral("Gara"),
                   [this] { return idOrNull(optLavPubblico->isChecked() ? m_riferimento->id() : 0); });
    // For a private job with id 7, FK_GARA gets Null and FK_LAVORO gets 7; the public option
    // reverses this. Both read the one lookup, so a save does not set two jobs.
    fields().value(QStringLiteral("FK_LAVORO"), QStringLiteral("Lavoro"),
                   [this] { return idOrNull(optLavPubblico->isChecked() ? 0 : m_riferimento->id()); });
    // These columns are only loaded, for showRow to label the job. It reads them by alias, so the
    // spelling NUMALVORO must stay the same in both places.
    for (const QString &column : {QStringLiteral("G.NUMERO AS NUMGARA"), QStringLiteral("G.OGGETTO AS DESCGARA"),
                                  QStringLiteral("L.NUMERO AS NUMALVORO"), QStringLiteral("L.OGGETTO AS DESCLAVORO")})
        fields().value(column, QStringLiteral("Riferimento")).readOnly();
    fields().combo(QStringLiteral("Tipo"), QStringLiteral("Tipo"), cmbTipo);
    fields().date(QStringLiteral("DATADOCUMENTO"), QStringLiteral("Data Documento"), txtDataDocumento);
    fields().text(QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("Numero Documento"), txtNumeroDocumento);
    fields().money(QStringLiteral("IMPORTO"), QStringLiteral("Importo"), txtImporto).format(kAmountFormat);
    // A new entry has no image; the image steps write the name themselves.
    fields()
        .value(QStringLiteral("ALLEGATO"), QStringLiteral("Allegato"), [] { return QVariant(QString()); })
        .insertOnly();
}

void frmProtocolloContabile::initControlWrappers()
{
    releaseControlWrappers();
    for (QRadioButton *button : {optLavPubblico, optLavPrivato}) {
        auto wrapper = std::make_unique<COptionButton>();
        wrapper->setOptionButtonRef(button);
        m_wrappers.push_back(std::move(wrapper));
    }
    auto wrapper = std::make_unique<CTextBox>();
    wrapper->setTextBoxRef(txtRiferimento);
    wrapper->setTypeFormat(tfNumberInt);
    m_wrappers.push_back(std::move(wrapper));
}

void frmProtocolloContabile::releaseControlWrappers()
{
    m_wrappers.clear();
}

// --- opening and the list ---

bool frmProtocolloContabile::startMe(const OpenRequest &request)
{
    return start(kName, request);
}

void frmProtocolloContabile::beforeOpen(const OpenRequest &request)
{
    // Zero or a negative year in the request falls back to the current year of the system clock.
    m_year = request.year > 0 ? request.year : qint16(QDate::currentDate().year());
    fillTipo();
}

// The register year's entries; a row is read by its ID whatever its year, so a saved
// entry dated in another year is shown.
BoundSql frmProtocolloContabile::keyStatement() const
{
    return {QStringLiteral("SELECT PC.RID FROM ") + kFrom + QStringLiteral(" WHERE PC.ANNO = ? ORDER BY PC.Numero"),
            {int(m_year)}};
}

bool frmProtocolloContabile::findRecord(bool bFilterMode)
{
    Q_UNUSED(bFilterMode)
    return RecordFormBase::findRecord(false);
}

qint32 frmProtocolloContabile::protocolYear() const
{
    // Text that is no date gives 0, a value the numbering and Anno would both receive;
    // missingFields reports that case as a missing protocol date.
    const QString typed = txtDataProtocollo->text().trimmed();
    return zelmor::vb::IsDate(typed) ? zelmor::vb::CDate(typed).date().year() : 0;
}

qint32 frmProtocolloContabile::storedYear() const
{
    const AdoRecordset &row = currentRow();
    return row ? numberOf(row, QStringLiteral("Anno")) : 0;
}

// --- display ---

void frmProtocolloContabile::clearFields()
{
    RecordFormBase::clearFields();
    // The date goes in after the base has cleared the fields, so that a new entry has a year for
    // its number from the start.
    txtDataProtocollo->setText(formattaData(zelmor::vb::Date()));
    m_riferimento->clear();
    optLavPubblico->setChecked(true);
    lblDocumento->clear();
    m_immagine->clear();
}

void frmProtocolloContabile::showRow(const AdoRecordset &row)
{
    RecordFormBase::showRow(row);
    const qint32 tender = numberOf(row, QStringLiteral("FK_GARA"));
    const qint32 work = numberOf(row, QStringLiteral("FK_LAVORO"));
    // The job is declared only as computed values, so it is filled here. Lookup and option are
    // reset first, so a row without a job keeps nothing of the one before. With FK_GARA Null and
    // FK_LAVORO 12, tender is 0 and work 12, and the private option is set. If both columns were
    // filled, the tender would win.
    m_riferimento->clear();
    optLavPubblico->setChecked(true);
    if (tender > 0) {
        m_riferimento->setFromRow(textOf(row, QStringLiteral("NUMGARA")), textOf(row, QStringLiteral("DESCGARA")),
                                  tender);
    } else if (work > 0) {
        optLavPrivato->setChecked(true);
        m_riferimento->setFromRow(textOf(row, QStringLiteral("NUMALVORO")), textOf(row, QStringLiteral("DESCLAVORO")),
                                  work);
    }
    lblDocumento->setText(textOf(row, QStringLiteral("ALLEGATO")));
    m_immagine->showPctAllegato();
}

void frmProtocolloContabile::modeChanged(Mode mode)
{
    const bool editing = mode != Mode::Browse;
    // The option buttons and the job lookup are handed to no field declaration, so their state has
    // to follow the mode here.
    for (QRadioButton *kind : {optLavPubblico, optLavPrivato})
        kind->setEnabled(editing);
    m_riferimento->setLookupReadOnly(!editing);
    m_immagine->modeChanged();
}

QWidget *frmProtocolloContabile::firstEditField() const
{
    return txtNumero;
}

void frmProtocolloContabile::optionClicked()
{
    // The same number means another job under the other option, so the field is put through
    // leave() again. The guard skips this in Browse and while a row is loading.
    if (isEditing() && !loading())
        m_riferimento->leave();
}

// --- the lookups ---

BrowseRequest frmProtocolloContabile::browseRequest() const
{
    BrowseRequest request;
    // The highest numbers come first here, while the window itself steps through them in ascending
    // order. The year condition matches the one in keyStatement, so the search offers entries of
    // the window's own list.
    request.sql = QStringLiteral("SELECT PC.RID, PC.Numero, C.Denominazione as Contropartita, PC.NumeroDocumento, "
                                 "PC.DataDocumento FROM ProtocolloContabile PC LEFT JOIN Contatti C ON "
                                 "PC.FK_CONTROPARTITA = C.RID WHERE PC.ANNO = ? ORDER BY PC.Numero DESC");
    request.values = {int(m_year)};
    request.filterColumn = 2;
    return request;
}

QWidget *frmProtocolloContabile::browseKeyField() const
{
    return txtNumero;
}

BrowseRequest frmProtocolloContabile::jobSearch() const
{
    // Without a connection, type 1 is assumed so that the text can still be built. The nested
    // REPLACE turns CR and LF each into a blank, so a CR LF pair shows as two blanks. The table
    // follows the option at the time of the search.
    const auto dialect = zelmor::ado::Dialect::forServerType(mAdo ? mAdo->TipoServer() : 1);
    BrowseRequest request;
    // "¥" is the browse dialog's comma inside a column; line breaks show as blanks.
    request.sql = QString::fromUtf8("SELECT RID, NUMERO, REPLACE(REPLACE(OGGETTO¥ %1¥ %2)¥ %3¥ %2) AS OGGETTO FROM %4")
                      .arg(dialect.charFn(13), dialect.charFn(32), dialect.charFn(10),
                           optLavPubblico->isChecked() ? QStringLiteral("Gare") : QStringLiteral("LavoriPrivati"));
    request.filterColumn = 2;
    return request;
}

// --- saving, deleting, printing ---

QString frmProtocolloContabile::missingFields() const
{
    // Each missing item adds a line; an empty result means nothing is missing. The counterpart is
    // tested by id, so text that did not resolve to a contact counts as missing.
    QString lines;
    const auto isDate = [](const QLineEdit *box) { return zelmor::vb::IsDate(box->text().trimmed()); };
    if (!isDate(txtDataProtocollo))
        lines += QStringLiteral(" - [Data Protocollo] Obbligatorio.\n");
    if (m_contropartita->id() <= 0)
        lines += QStringLiteral(" - [Contropartita] Obbligatorio.\n");
    if (cmbTipo->currentIndex() < 0)
        lines += QStringLiteral(" - [Tipo] Obbligatorio.\n");
    if (!isDate(txtDataDocumento))
        lines += QStringLiteral(" - [Data Documento] Obbligatorio.\n");
    if (txtNumeroDocumento->text().trimmed().isEmpty())
        lines += QStringLiteral(" - [Numero Documento] Obbligatorio.\n");
    // Position 0, DDT, may go without an amount; the two types that lead to a journal entry may
    // not. Only blankness is tested, so a typed 0 passes.
    if (cmbTipo->currentIndex() > 0 && txtImporto->text().trimmed().isEmpty())
        lines += QStringLiteral(" - [Importo] Obbligatorio.\n");
    return lines;
}

bool frmProtocolloContabile::newRecord()
{
    // The right is tested first, and without it the base method is not called at all. editRecord,
    // saveRecord and deleteRecord begin with such a test too.
    return canWrite() && RecordFormBase::newRecord();
}

bool frmProtocolloContabile::editRecord()
{
    return canWrite() && RecordFormBase::editRecord();
}

bool frmProtocolloContabile::saveRecord()
{
    if (!canWrite() || !isEditing())
        return false;
    // These values are copied before the base save, so generaPrimaNota gets what the user entered
    // even if the save changes the controls. The ID is read afterwards, because a new entry has
    // none until it is written.
    Saved saved;
    saved.tipo = qint16(cmbTipo->currentIndex());
    saved.dataProtocollo = txtDataProtocollo->text().trimmed();
    saved.dataDocumento = txtDataDocumento->text().trimmed();
    saved.numeroDocumento = txtNumeroDocumento->text();
    saved.contropartita = m_contropartita->id();
    if (!RecordFormBase::saveRecord())
        return false;
    saved.rid = shownRID();
    const QString amount = txtImporto->text().trimmed();
    saved.importo = zelmor::vb::IsNumeric(amount) ? zelmor::vb::Money::fromText(amount) : zelmor::vb::Money();
    // Reached only when the base save succeeded, for edits as well as new entries. A DDT makes no
    // journal entry. The protocol row is stored by now, so true is returned whatever
    // generaPrimaNota does.
    if (saved.tipo == 1 || saved.tipo == 2)
        generaPrimaNota(saved);
    return true;
}

QString frmProtocolloContabile::deleteQuestion() const
{
    return QStringLiteral("Eliminare il Protocollo Contabile ") + txtNumero->text() + QStringLiteral(" del ") +
           txtDataProtocollo->text() + u'?';
}

bool frmProtocolloContabile::deleteRecord()
{
    return canDelete() && RecordFormBase::deleteRecord();
}

void frmProtocolloContabile::printRecord()
{
    guarded("printRecord", [&] {
        // The report picks its row by stored ID, so an entry not yet saved has nothing to print
        // and stops here. For ID 42 the selection reads {ProtocolloContabile.RID}=42.
        if (!canPrint() || shownRID() <= 0)
            return false;
        OpenRequest request;
        request.text = folderPath(PathReports) + QStringLiteral("/ProtocolloContabile.rpt");
        request.selection = QStringLiteral("{ProtocolloContabile.RID}=") + QString::number(shownRID());
        request.caption = QStringLiteral("Stampa Protocollo Contabile");
        WindowRegistry::instance().open(QStringLiteral("frmPreview"), WindowRegistry::New, request);
        return true;
    });
}

void frmProtocolloContabile::unloadForm()
{
    // The image panel can leave a temporary file behind, and unloading the window is where it is
    // removed.
    m_immagine->removeTempFile();
}
