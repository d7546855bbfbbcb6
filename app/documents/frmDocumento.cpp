/*
 * Connects the document window to RecordFormBase: the constructor builds the widgets, declares the
 * database fields and restricts the records to one type and year. startMe passes the request to
 * the base, and beforeOpen sets the type, year and posting reason that the key source, the
 * numbering and the search read later. Values without a widget, such as the delivery details and
 * the totals, live in members that the field getters read. showRow and clearFields keep the
 * delivery details and the entry's ID in step with the document shown. Mode changes switch line
 * editing on and off, and eventFilter handles keys for the line entry and the fixed type box
 * before the base does.
 */
#include "frmDocumento.h"

#include <CAdoSqlServer.h>
#include <CCheckBox.h>
#include <CTextBox.h>
#include <ChildGrid.h>
#include <ChildList.h>
#include <ComboHelpers.h>
#include <DocumentNumbering.h>
#include <DatePicker.h>
#include <Globals.h>
#include <LookupField.h>
#include <Numbering.h>
#include <OptionsNotices.h>
#include <PrimaNotaLookups.h>
#include <RecordNumberField.h>
#include <ScanHandOff.h>
#include <Settings.h>
#include <SqlConditions.h>
#include <VbDates.h>
#include <VbFormat.h>
#include <VbNumbers.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using zelmor::settings::GetSetting;
using zelmor::settings::SaveSetting;

namespace {

const QString kRights = QStringLiteral("frmDocumento");
// The inner joins leave out a header whose type or contact does not exist. The aliases T and TD
// are used again in the conditions and the read-only fields below.
const QString kSource = QStringLiteral("TestataDocumenti T INNER JOIN TipoDocumenti TD ON T.FK_TipoDocumento = TD.RID "
                                       "INNER JOIN Contatti C ON T.FK_Contatto = C.RID");
const QString kOptions = QStringLiteral("Options");
const QString kPrevDoc = QStringLiteral("PrevDoc");

// The delivery details of the header (the delivery box edits them) and what a cleared
// document holds.
struct DeliveryColumn {
    const char *column;
    // Chooses the conversion in showRow, and in clearedDelivery the typed null of the dates.
    FieldKind kind;
};
// This table drives the registration in declareFields, the reset in clearFields and the reading in
// showRow. A new text or date column needs only a row here for these; another kind also needs its
// own cleared value in clearedDelivery.
const DeliveryColumn kDelivery[] = {
    {"Consegna", FieldKind::Integer}, {"DataConsegna", FieldKind::Date}, {"Presso", FieldKind::Text},
    {"Via", FieldKind::Text},         {"Citta", FieldKind::Text},        {"Provincia", FieldKind::Text},
    {"CAP", FieldKind::Text},         {"Telefono", FieldKind::Text},     {"FAX", FieldKind::Text},
    {"Penale", FieldKind::Money},     {"DataRitiro", FieldKind::Date},   {"Incaricato", FieldKind::Text},
    {"Notifica", FieldKind::Flag},
};

// A cleared document has -1 for no carriage chosen, a zero penalty, no notification, null dates
// and empty texts.
QVariant clearedDelivery(const DeliveryColumn &column)
{
    const QString name = QLatin1String(column.column);
    if (name == QLatin1String("Consegna"))
        return -1;
    if (name == QLatin1String("Penale"))
        return zelmor::vb::Money().toVariant();
    if (name == QLatin1String("Notifica"))
        return 0;
    if (column.kind == FieldKind::Date)
        return nullOf(FieldKind::Date);
    return QString();
}

// The year of a list as the element lists and the searches give it: four digits.
QString yearText(qint32 year)
{
    // Pads with zeros: 2024 gives "2024" and 987 gives "0987".
    return zelmor::vb::Format(year, QStringLiteral("0000"));
}

} // namespace

frmDocumento::frmDocumento(QWidget *parent) : RecordFormBase(parent)
{
    setObjectName(QStringLiteral("frmDocumento"));
    resize(960, 720);
    // The widgets come first, because declareFields binds to them and finds several by object
    // name.
    buildLayout();
    buildLines();
    declareFields();
    connectReferences();
    setTable(QStringLiteral("TestataDocumenti"));
    // The condition is a function, not a fixed text, because type and year are still unset here;
    // beforeOpen supplies them before the first list is read.
    setKeySource(kSource, QStringLiteral("T."), [this] {
        if (m_readsAnyYear)
            return BoundSql{QStringLiteral("T.FK_TipoDocumento = ?"), {m_docTypeID}};
        return BoundSql{QStringLiteral("T.FK_TipoDocumento = ? AND T.Anno = ?"), {m_docTypeID, m_annoDocumenti}};
    });
    setKeyOrder(QStringLiteral("T.Numero"));
    setCaption({QStringLiteral("Documenti"), QStringLiteral("Documenti: "), QStringLiteral("DescTipo")});
    setCloseQuestion(QStringLiteral("Annullare le modifiche al Documento corrente?"));
    connect(&OptionsNotices::instance(), &OptionsNotices::optionsSaved, this,
            &frmDocumento::m_frmOpzioni_evtOpzioniModificate);
    // Restores the choice that unloadForm saved; with nothing saved the box stays unticked.
    chkPreview->setChecked(GetSetting(APP_TITLE, kOptions, kPrevDoc, QStringLiteral("0")) == QLatin1String("1"));
    // This label shows the accounting year, which can differ from the listed year in
    // m_annoDocumenti.
    lblAnno->setText(QString::number(AnnoCorrente));
    lblAllegato->setProperty("tag", AllegatiDocumenti);
    m_scan = new ScanHandOff([this](const QString &file) { addFileToDocumento(file); }, this);
    connect(cmdAllegato, &QPushButton::clicked, this, [this] { cmdAllegato_Click(); });
}

// Defined here because the header only forward declares CTextBox and CCheckBox, and the unique_ptr
// members need the complete types to delete them.
frmDocumento::~frmDocumento() = default;

void frmDocumento::declareFields()
{
    RecordField &numero = fields().integer(QStringLiteral("Numero"), QStringLiteral("Numero"), txtNumero).key();
    RecordNumberField::Settings numbering{QStringLiteral("TestataDocumenti"), 0, QString()};
    numbering.placeholder = QStringLiteral("(automatico)");
    numbering.blankIsMissing = true;
    // The number is drawn for the document's own date, not for today or the listed year.
    numbering.draw = [this] {
        return getNewNumeroByNumeratore(m_docTypeID, documentDate().date(), label("getNewNumeroByNumeratore"));
    };
    // A number being drawn belongs to the year of the document date; other uses stay in the listed
    // year. With 2023 listed and a date of 5 January 2024, Draw looks in "2024" and the rest in
    // "2023". Without a date, Draw uses the listed year too.
    numbering.scope = [this](RecordNumberField::Use use) {
        const QVariant day = dtpDataDocumento->value();
        const QString year =
            use == RecordNumberField::Use::Draw && !day.isNull() ? yearText(zelmor::vb::Year(day)) : m_annoDocumenti;
        return BoundSql{QStringLiteral("FK_TipoDocumento = ? AND Anno = ?"), {m_docTypeID, year}};
    };
    m_numero = new RecordNumberField(*this, numero, numbering);
    // The type is written when the document is inserted and left alone by later updates.
    fields()
        .value(QStringLiteral("FK_TipoDocumento"), QStringLiteral("Tipo"), [this] { return QVariant(m_docTypeID); })
        .insertOnly();
    // The year is derived from the date at each save. Changing the date from 2023 to 2024
    // therefore moves the document out of a 2023 list, the case rowStatement provides for.
    fields().value(QStringLiteral("Anno"), QStringLiteral("Anno"), [this] {
        const QVariant day = dtpDataDocumento->value();
        return QVariant(day.isNull() ? m_annoDocumenti : yearText(zelmor::vb::Year(day)));
    });
    fields().date(QStringLiteral("Data"), QStringLiteral("Data"), dtpDataDocumento).mandatory();
    const QString number = QStringLiteral("Numero");
    const QString name = QStringLiteral("Denominazione");
    fields()
        .lookup(QStringLiteral("FK_Contatto"), QStringLiteral("Anagrafica"), m_anagrafe)
        .joins(QStringLiteral("Contatti ca"), number, name, visibleContacts);
    fields().flag(QStringLiteral("Fornitura"), QStringLiteral("Fornitura"), chkFornitura, 1);
    fields().flag(QStringLiteral("Posa"), QStringLiteral("Posa"), chkPosa, 1);
    fields().flag(QStringLiteral("Disdetto"), QStringLiteral("Disdetto"), chkDisdetto, 1);
    // The widget is found by its object name, so the names here must match those given in the
    // layout. The column name also serves as the caption.
    const auto text = [this](const char *column, const char *widget) {
        fields().text(QLatin1String(column), QLatin1String(column), findChild<QLineEdit *>(QLatin1String(widget)));
    };
    text("NumRifInterno", "txtRifNumInterno");
    text("NumRifEsterno", "txtRifNumEsterno");
    fields().date(QStringLiteral("DataRifInterno"), QStringLiteral("Data Rif. Interno"), dtpRifDataInterno);
    fields().date(QStringLiteral("DataRifEsterno"), QStringLiteral("Data Rif. Esterno"), dtpRifDataEsterno);
    text("Oggetto", "txtOggetto");
    text("Referente", "txtReferente");
    text("ReferenteEst", "txtReferenteEst");
    fields()
        .lookup(QStringLiteral("FK_Cantiere"), QStringLiteral("Cantiere"), m_cantiere)
        .joins(QStringLiteral("Cantieri ct"));
    fields().date(QStringLiteral("DataScadenza"), QStringLiteral("Scadenza"), dtpDataScadenza);
    fields()
        .lookup(QStringLiteral("FK_Pagamento"), QStringLiteral("Pagamento"), m_pagamento)
        .joins(QStringLiteral("Pagamenti pg"));
    fields()
        .lookup(QStringLiteral("FK_Banca"), QStringLiteral("Banca"), m_banca)
        .joins(QStringLiteral("Contatti cb"), number, name, visibleContacts);
    fields()
        .lookup(QStringLiteral("FK_BancaAppoggio"), QStringLiteral("Banca d'appoggio"), m_bancaAppoggio)
        .joins(QStringLiteral("Contatti cba"), number, name, visibleContacts);
    // The tender button comes first and the job button second, the same order as kinds 0 and 1 in
    // showJobKind.
    fields().options(QStringLiteral("RifAppalto"), QStringLiteral("Riferimento"), {optGara, optLavoro}, 0, 0);
    fields().options(QStringLiteral("RifAppalto2"), QStringLiteral("Riferimento 2"), {optGara2, optLavoro2}, 0, 0);
    const QString oggetto = QStringLiteral("Oggetto");
    // Both reference pairs read the same two tables, so each join needs a distinct alias: g1 and
    // lp1 for the first, g2 and lp2 for the second.
    fields()
        .lookup(QStringLiteral("FK_RifGara"), QStringLiteral("Gara"), m_rifGara)
        .joins(QStringLiteral("Gare g1"), number, oggetto);
    fields()
        .lookup(QStringLiteral("FK_RifLavoriPrivati"), QStringLiteral("Lavoro privato"), m_rifLavoriPrivati)
        .joins(QStringLiteral("LavoriPrivati lp1"), number, oggetto);
    fields()
        .lookup(QStringLiteral("FK_RifGara2"), QStringLiteral("Gara 2"), m_rifGara2)
        .joins(QStringLiteral("Gare g2"), number, oggetto);
    fields()
        .lookup(QStringLiteral("FK_RifLavoriPrivati2"), QStringLiteral("Lavoro privato 2"), m_rifLavoriPrivati2)
        .joins(QStringLiteral("LavoriPrivati lp2"), number, oggetto);
    for (const DeliveryColumn &column : kDelivery) {
        const QString name = QLatin1String(column.column);
        // Filled already here, so the getters find a value for each column even before the first
        // clearFields.
        m_delivery.insert(name, clearedDelivery(column));
        // The name is captured by value because the getter runs long after the loop variable is
        // gone.
        fields().value(name, name, [this, name] { return m_delivery.value(name); });
    }
    // The totals are saved from the Money members, not from the formatted text of the labels.
    fields().value(QStringLiteral("TotaleImponibile"), QStringLiteral("Totale Imponibile"),
                   [this] { return m_imponibile.toVariant(); });
    fields().value(QStringLiteral("TotaleIva"), QStringLiteral("Totale IVA"),
                   [this] { return m_totaleIva.toVariant(); });
    // These three are read with the row but never written by the fields: DescTipo feeds the window
    // caption, and showRow uses the other two.
    fields().value(QStringLiteral("TD.Descrizione AS DescTipo"), QStringLiteral("Tipo")).readOnly();
    fields().value(QStringLiteral("T.FK_PrimaNota"), QStringLiteral("Prima nota")).readOnly();
    fields().value(QStringLiteral("T.PathAllegato"), QStringLiteral("Allegato")).readOnly();
    addSaveStep(SaveStage::Confirm, [this](qint32 rid) { return confirmPosting(rid); });
}

// A document of the type is read by its ID whatever its year: one saved into another
// year than the list's is shown (and printed) after the save.
BoundSql frmDocumento::rowStatement(qint32 rid) const
{
    // The base builds its statement through the condition set in the constructor, which tests this
    // flag. It must be up for this call alone: left up, the list would show documents of every
    // year. It is mutable because this method is const.
    m_readsAnyYear = true;
    const BoundSql row = RecordFormBase::rowStatement(rid);
    m_readsAnyYear = false;
    return row;
}

bool frmDocumento::startMe(const OpenRequest &request)
{
    return start(kRights, request);
}

// The type, the year, the type's posting reason and the documents' year label, before
// the first list is read.
void frmDocumento::beforeOpen(const OpenRequest &request)
{
    // The box must be filled before findText can find the type. The match ignores case, and an
    // unknown type leaves nothing selected.
    fillTipi();
    cmbTipo->setCurrentIndex(cmbTipo->findText(request.documentType, Qt::MatchFixedString));
    m_docTypeID = getIDTipoDoc(request.documentType);
    const QString node = request.nodeText.trimmed();
    // A positive year in the request wins, then a node text of four numeric characters, then the
    // accounting year. With year 0, the node " 2021 " gives "2021", while "Ordini" falls through
    // to the accounting year.
    if (request.year > 0)
        m_annoDocumenti = yearText(request.year);
    else if (node.size() == 4 && zelmor::vb::IsNumeric(node))
        m_annoDocumenti = node;
    else
        m_annoDocumenti = yearText(AnnoCorrente);
    // Each lookup depends on the one before: without a type there is no reason (0), and without a
    // reason no due dates are generated and nothing is queried.
    m_causaleID = m_docTypeID > 0 ? getCausaleByDocumento(m_docTypeID) : 0;
    m_generaScadenze = m_causaleID > 0 && getGeneraScadenze(m_causaleID);
}

void frmDocumento::fillTipi()
{
    cmbTipo->clear();
    QString sql = QStringLiteral("SELECT RID, DESCRIZIONE FROM TIPODOCUMENTI");
    fillComboBox(sql, cmbTipo);
}

void frmDocumento::clearFields()
{
    // The base clears first, so the defaults set below are not wiped again.
    RecordFormBase::clearFields();
    m_contatoreRighe = 0;
    lblAllegato->clear();
    // Stays disabled until showRow presents a stored document that a file can be attached to.
    cmdAllegato->setEnabled(false);
    lblRidArticolo->setText(QStringLiteral("-1"));
    // Since Anno follows the date, a new document left at this default is saved into today's year,
    // even when the window lists another.
    dtpDataDocumento->setValue(QDate::currentDate());
    optGara->setChecked(true);
    optGara2->setChecked(true);
    showJobKind(1, 0);
    showJobKind(2, 0);
    lblEsportazione->clear();
    for (const DeliveryColumn &column : kDelivery)
        m_delivery.insert(QLatin1String(column.column), clearedDelivery(column));
    // -1 means that no stored document is shown; showRow uses 0 for a stored one without an entry.
    m_primaNotaID = -1;
    clearEntry(false);
    // The totals are saved from members, so they are recomputed here along with the rest.
    calcolaTotali();
}

void frmDocumento::showRow(const AdoRecordset &row)
{
    // The base must fill the fields first: the option buttons read further down get their state
    // from it.
    RecordFormBase::showRow(row);
    const QString path = row->value(QStringLiteral("PathAllegato")).toString();
    lblAllegato->setText(path);
    cmdAllegato->setIcon(QIcon());
    // The same button scans when no file is attached and shows the file when there is one.
    cmdAllegato->setText(path.isEmpty() ? QStringLiteral("Scansiona") : QStringLiteral("Visualizza"));
    cmdAllegato->setEnabled(true);
    showJobKind(1, optLavoro->isChecked() ? 1 : 0);
    showJobKind(2, optLavoro2->isChecked() ? 1 : 0);
    // Brings each stored value to the type the getters and the delivery box expect. A Consegna
    // that is not numeric becomes 0, a flag of -1 or 5 becomes 1, a null text becomes empty and a
    // null date a typed null.
    for (const DeliveryColumn &column : kDelivery) {
        const QString name = QLatin1String(column.column);
        const QVariant stored = row->value(name);
        if (column.kind == FieldKind::Integer)
            m_delivery.insert(name, zelmor::vb::IsNumeric(stored) ? zelmor::vb::CLng(stored) : 0);
        else if (column.kind == FieldKind::Money)
            m_delivery.insert(name, zelmor::vb::Money::fromSql(stored).toVariant());
        else if (column.kind == FieldKind::Flag)
            m_delivery.insert(name, zelmor::vb::IsNumeric(stored) && zelmor::vb::CLng(stored) != 0 ? 1 : 0);
        else if (column.kind == FieldKind::Date)
            m_delivery.insert(name, stored.isNull() ? nullOf(FieldKind::Date) : stored);
        else
            m_delivery.insert(name, stored.isNull() ? QString() : stored.toString());
    }
    const QVariant primaNota = row->value(QStringLiteral("FK_PrimaNota"));
    m_primaNotaID = zelmor::vb::IsNumeric(primaNota) ? zelmor::vb::CLng(primaNota) : 0;
}

QWidget *frmDocumento::firstEditField() const
{
    return txtNumero;
}

// A stored document keeps its number; a new one shows the placeholder until the save.
void frmDocumento::lockKeyFields(bool locked)
{
    RecordFormBase::lockKeyFields(locked);
    txtNumero->setReadOnly(locked);
}

void frmDocumento::modeChanged(Mode mode)
{
    RecordFormBase::modeChanged(mode);
    // Any mode other than Browse counts as editing, for new and stored documents alike; the
    // buttons and the list have to switch together.
    if (mode == Mode::Browse)
        disabilitaDettagli();
    else
        abilitaDettagli();
    m_righe->setEditing(mode != Mode::Browse);
}

void frmDocumento::initControlWrappers()
{
    for (LookupField *lookup : {m_anagrafe, m_pagamento, m_banca, m_bancaAppoggio, m_cantiere, m_rifGara,
                                m_rifLavoriPrivati, m_rifGara2, m_rifLavoriPrivati2}) {
        auto wrapper = std::make_unique<CTextBox>();
        wrapper->setTextBoxRef(lookup->box());
        m_wrappers.push_back(std::move(wrapper));
    }
    for (QLineEdit *entry : {txtArticolo, txtDescArticolo, txtQta, txtPrezzo, txtIVA}) {
        auto wrapper = std::make_unique<CTextBox>();
        wrapper->setTextBoxRef(entry);
        // Quantity and price accept four decimals; article, description and VAT keep the wrapper's
        // default format.
        if (entry == txtQta || entry == txtPrezzo) {
            wrapper->setTypeFormat(tfNumberDec);
            wrapper->setDecimalPrecision(4);
        }
        m_wrappers.push_back(std::move(wrapper));
    }
    // Kept apart because m_wrappers holds text box wrappers only.
    m_addPrevWrapper = std::make_unique<CCheckBox>();
    m_addPrevWrapper->setCheckBoxRef(chkAddPrev);
    // The entry's own keys come before the wrappers' (the last filter installed runs first).
    for (QLineEdit *entry : {txtArticolo, txtQta, txtPrezzo}) {
        // Has to stay after the wrappers are created, as a wrapper attached later would get the
        // keys before entryKey. Removing the filter first leaves it installed once, at the front.
        entry->removeEventFilter(this);
        entry->installEventFilter(this);
    }
}

void frmDocumento::releaseControlWrappers()
{
    // Both holders are emptied, so a later initControlWrappers does not add a second set to the
    // same boxes.
    m_wrappers.clear();
    m_addPrevWrapper.reset();
}

// Search 0: the documents of the type in the year the window lists.
BrowseRequest frmDocumento::browseRequest() const
{
    BrowseRequest request;
    request.sql = QStringLiteral("SELECT TestataDocumenti.RID, TestataDocumenti.Numero as Num, Contatti.Denominazione, "
                                 "TestataDocumenti.Data FROM TestataDocumenti INNER JOIN Contatti ON "
                                 "TestataDocumenti.FK_Contatto = Contatti.RID WHERE TestataDocumenti.Anno = ? AND "
                                 "TestataDocumenti.FK_TipoDocumento = ? ORDER BY TestataDocumenti.Numero");
    // The order follows the question marks of this statement, year before type, the reverse of the
    // condition in the constructor.
    request.values = {m_annoDocumenti, m_docTypeID};
    return request;
}

QWidget *frmDocumento::browseKeyField() const
{
    return txtNumero;
}

void frmDocumento::unloadForm()
{
    // Written as "1" or "0", the form the constructor compares against.
    SaveSetting(APP_TITLE, kOptions, kPrevDoc, chkPreview->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmDocumento::m_frmOpzioni_evtOpzioniModificate()
{
    // m_annoDocumenti is left alone, so an open window goes on listing and numbering in the year
    // it was opened for.
    lblAnno->setText(QString::number(AnnoCorrente));
}

// The type box keeps the window's type: only F3 reaches it, and opens the picker.
bool frmDocumento::eventFilter(QObject *watched, QEvent *event)
{
    // Mouse and drag events of a scrolling list arrive at its viewport, while keys arrive at the
    // list itself, so the two are tested separately.
    if (watched == lswElenco->viewport() && transferEvent(event))
        return true;
    // A key that entryKey does not use goes on to the base at the end.
    if (event->type() == QEvent::KeyPress && watched != cmbTipo &&
        (watched == lswElenco || watched == txtArticolo || watched == txtQta || watched == txtPrezzo) &&
        entryKey(watched, static_cast<QKeyEvent *>(event)))
        return true;
    if (watched == cmbTipo) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            // Auto-repeat is ignored so that holding F3 down does not open the search again and
            // again.
            if (key->key() == Qt::Key_F3 && !key->isAutoRepeat())
                cmdSfoglia_Click(0);
            // All other key presses end here too, so letters and arrows cannot change the type.
            return true;
        }
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            // Clicks and the wheel would also change the selection. Painting and focus events pass
            // on, and setCurrentIndex in beforeOpen still works because it sends none of the
            // blocked events.
            return true;
        default:
            break;
        }
    }
    return RecordFormBase::eventFilter(watched, event);
}
