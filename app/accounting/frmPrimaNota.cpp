/*
 * Edits journal entries: a header row in PrimaNota, up to four account amounts as its lines, and
 * the due dates that follow from the payment terms. The constructor builds the widgets, binds them
 * to columns and registers the checks; RecordFormBase then drives loading and saving through the
 * overridden methods. The working year set in beforeOpen limits the list, while the entry's own
 * date decides the year its number belongs to. Amount changes refresh the balance state in
 * m_unbalanced, which a save asks about before going on. An entry can also be prefilled from an
 * accounting protocol through generaDaProtocolloContabile.
 */
#include "frmPrimaNota.h"

#include "AccountingSearches.h"

#include <CAdoSqlServer.h>
#include <CFunctions.h>
#include <CTextBox.h>
#include <Dialogs.h>
#include <Formatting.h>
#include <Globals.h>
#include <LookupField.h>
#include <PrimaNota.h>
#include <RecordNumberField.h>
#include <Scadenze.h>
#include <SqlConditions.h>
#include <VbDates.h>
#include <VbNumbers.h>

#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using zelmor::vb::Money;

namespace {

const QString kRights = QStringLiteral("frmPrimaNota");
// The aliases pn and ca are used again in the key order, the key statement and the GeneraScadenze
// column, so they must change together. Being an inner join, it lists only entries whose reason
// exists in Causali.
const QString kSource = QStringLiteral("PrimaNota pn INNER JOIN Causali ca ON pn.FK_Causale = ca.RID");
const QString kAmountFormat = QStringLiteral("###,##0.00");

} // namespace

frmPrimaNota::frmPrimaNota(QWidget *parent) : RecordFormBase(parent)
{
    setObjectName(QStringLiteral("frmPrimaNota"));
    resize(9360 / 15, 7200 / 15);
    // The widgets must exist before declareFields binds columns to them, and the leave checks
    // below need them too.
    buildLayout();
    declareFields();
    setTable(QStringLiteral("PrimaNota"));
    // The prefix ties the key columns to PrimaNota; Causali has a RID as well, so a bare name
    // would be ambiguous in the join.
    setKeySource(kSource, {}, QStringLiteral("pn."));
    setKeyOrder(QStringLiteral("pn.Progressivo"));
    setCaption({QStringLiteral("Prima Nota")});
    fitDesignToFields();

    // Leaving the amount carries it into single-account sides; a save does it first too.
    addLeaveCheck(
        txtImporto,
        [this] {
            // The order matters: riportaImporto may change the sides, and the balance check has to
            // judge the amounts after that.
            riportaImporto();
            controllaQuadratura();
            return true;
        },
        true);
    for (const Slot &slot : m_slots)
        addLeaveCheck(
            slot.amount,
            [this] {
                controllaQuadratura();
                return true;
            },
            true);
    // Recomputes the balance in the Check stage, so that the question in the Confirm stage rests
    // on the amounts about to be saved. This step itself lets the save go on whatever the result.
    addSaveStep(SaveStage::Check, [this](qint32) {
        controllaQuadratura();
        return true;
    });
    addSaveStep(SaveStage::Confirm, [this](qint32) {
        // An imbalance is a warning, not a bar: a balanced entry passes without a question, and an
        // unbalanced one is saved if the user answers Yes.
        if (!m_unbalanced)
            return true;
        return zelmor::ui::MsgBox(QStringLiteral("Attenzione! C'è un errore nella quadratura degli importi.\n"
                                                 "Si desidera Continuare?"),
                                  zelmor::ui::vbYesNo + zelmor::ui::vbExclamation) == zelmor::ui::vbYes;
    });
}

frmPrimaNota::~frmPrimaNota() = default;

void frmPrimaNota::buildLayout()
{
    fraMain()->setTitle(QStringLiteral("Prima Nota"));
    auto *outer = new QVBoxLayout(fraMain());
    auto *form = new QFormLayout;
    outer->addLayout(form);
    auto line = [this](const char *name) {
        auto *edit = new QLineEdit(fraMain());
        edit->setObjectName(QLatin1String(name));
        return edit;
    };
    txtProgressivo = line("txtProgressivo");
    dtpData = accountingDate("dtpData", fraMain());
    dtpDataValuta = accountingDate("dtpDataValuta", fraMain());
    txtCodicePartita = line("txtCodicePartita");
    form->addRow(QStringLiteral("Progressivo"), txtProgressivo);
    auto *dates = new QHBoxLayout;
    dates->addWidget(dtpData);
    dates->addWidget(new QLabel(QStringLiteral("Data Valuta"), fraMain()));
    dates->addWidget(dtpDataValuta);
    dates->addStretch();
    form->addRow(QStringLiteral("Data Operaz."), dates);
    form->addRow(QStringLiteral("Codice Partita"), txtCodicePartita);
    buildLookups(form);

    auto *details = new QGroupBox(QStringLiteral("Dettagli"), fraMain());
    details->setObjectName(QStringLiteral("fraDettagli"));
    auto *grid = new QGridLayout(details);
    grid->addWidget(new QLabel(QStringLiteral("Dare"), details), 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Avere"), details), 0, 2, 1, 2);
    // The order is fixed by the loop below, which takes the first two pairs as debit and the last
    // two as credit.
    const char *names[4][2] = {{"lblContoDare1", "txtDare1"},
                               {"lblContoDare2", "txtDare2"},
                               {"lblContoAvere1", "txtAvere1"},
                               {"lblContoAvere2", "txtAvere2"}};
    for (int i = 0; i < 4; ++i) {
        Slot &slot = m_slots[size_t(i)];
        slot.debit = i < 2;
        slot.label = new QLabel(details);
        slot.label->setObjectName(QLatin1String(names[i][0]));
        slot.amount = new QLineEdit(details);
        slot.amount->setObjectName(QLatin1String(names[i][1]));
        slot.amount->setAlignment(Qt::AlignRight);
        // Debit takes columns 0 and 1, credit columns 2 and 3, and i % 2 picks the row below the
        // headings. For i = 2 the slot is the first credit one, at row 1 with its label in column
        // 2; for i = 3 it moves to row 2.
        const int column = slot.debit ? 0 : 2;
        const int row = 1 + i % 2;
        grid->addWidget(slot.label, row, column);
        grid->addWidget(slot.amount, row, column + 1);
    }
    outer->addWidget(details);
}

// Binds each widget to its column and sets how the entry is numbered. The lambdas given here read
// the window when they are called, not now, so a date or protocol set later still counts.
void frmPrimaNota::declareFields()
{
    RecordField &numero = fields()
                              .integer(QStringLiteral("Progressivo"), QStringLiteral("Progressivo"), txtProgressivo,
                                       QStringLiteral("#,##0"))
                              .mandatory()
                              .key();
    RecordNumberField::Settings numbering;
    numbering.table = QStringLiteral("PrimaNota");
    numbering.draw = [this] { return getNewProgressivoPrimaNota(dtpData->date().startOfDay()); };
    // Numbers are unique within a year, and which year depends on the use. With 2023 as working
    // year and an entry dated 5 January 2024, drawing a number looks at 2024, while the other uses
    // stay within 2023.
    numbering.scope = [this](RecordNumberField::Use use) {
        const int year = use == RecordNumberField::Use::Draw ? dtpData->date().year() : m_year;
        return BoundSql{QStringLiteral("YEAR(Data) = ?"), {year}};
    };
    numbering.column = QStringLiteral("Progressivo");
    numbering.blankIsMissing = true;
    // An entry moved to another year takes that year's next number.
    numbering.redraw = [this](qint32) { return primaNotaCambiaAnno(storedDate(), dtpData->date().startOfDay()); };
    numbering.leaveBeforeSave = true;
    m_numero = new RecordNumberField(*this, numero, numbering);

    fields().date(QStringLiteral("Data"), QStringLiteral("Data Operaz."), dtpData);
    fields().date(QStringLiteral("DataValuta"), QStringLiteral("Data Valuta"), dtpDataValuta);
    // Causali is joined a second time here for code and description, under cc because kSource
    // already uses ca. Contatti likewise needs two aliases below, cp for the counterpart and cb
    // for the bank.
    fields()
        .lookup(QStringLiteral("FK_Causale"), QStringLiteral("Causale"), m_causale)
        .joins(QStringLiteral("Causali cc"), QStringLiteral("CODICE"), QStringLiteral("DESCRIZIONE"))
        .mandatory();
    fields()
        .lookup(QStringLiteral("FK_Contatto"), QStringLiteral("Contropartita"), m_contropartita)
        .joins(QStringLiteral("Contatti cp"), QStringLiteral("Numero"), QStringLiteral("Denominazione"),
               visibleContacts);
    fields()
        .lookup(QStringLiteral("FK_CANTIERE"), QStringLiteral("Cantiere"), m_cantiere)
        .joins(QStringLiteral("Cantieri ct"), QStringLiteral("CODICE"), QStringLiteral("DESCRIZIONE"));
    fields().text(QStringLiteral("CodicePartita"), QStringLiteral("Codice Partita"), txtCodicePartita);
    fields().text(QStringLiteral("Descrizione"), QStringLiteral("Descrizione"), txtDescrizione);
    fields().text(QStringLiteral("Riferimenti"), QStringLiteral("Riferimenti"), txtRiferimenti);
    fields().money(QStringLiteral("Importo"), QStringLiteral("Importo"), txtImporto).format(kAmountFormat).mandatory();
    fields()
        .lookup(QStringLiteral("FK_Pagamento"), QStringLiteral("Pagamento"), m_pagamento)
        .joins(QStringLiteral("Pagamenti pg"), QStringLiteral("CODICE"), QStringLiteral("DESCRIZIONE"));
    fields()
        .lookup(QStringLiteral("FK_Banca"), QStringLiteral("Banca"), m_banca)
        .joins(QStringLiteral("Contatti cb"), QStringLiteral("Numero"), QStringLiteral("Denominazione"),
               visibleContacts);
    // Written only when the entry is inserted. m_protocollo is filled by the generation alone and
    // not by showRow, so an update that wrote it would lose the stored link.
    fields()
        .value(QStringLiteral("FK_ProtocolloContabile"), QStringLiteral("Protocollo"),
               [this] { return idOrNull(m_protocollo); })
        .insertOnly();
    // Comes from the joined reason, not from PrimaNota, hence read-only. The alias is the name
    // under which showRow fetches it.
    fields().value(QStringLiteral("ca.GENERASCADENZE AS GeneraScadenze"), QStringLiteral("Genera Scadenze")).readOnly();
}

bool frmPrimaNota::startMe(const OpenRequest &request)
{
    return start(kRights, request);
}

// Sets the year before the list is read, since keyStatement and browseRequest bind it. A request
// without a positive year falls back to AnnoCorrente.
void frmPrimaNota::beforeOpen(const OpenRequest &request)
{
    m_year = request.year > 0 ? request.year : AnnoCorrente;
}

bool frmPrimaNota::findRecord(bool bFilterMode)
{
    m_filterMode = bFilterMode;
    return false;
}

// The working year's entries; a row is read by its ID whatever its year, so a saved
// entry dated in another year is shown.
BoundSql frmPrimaNota::keyStatement() const
{
    return {QStringLiteral("SELECT pn.RID FROM ") + kSource +
                QStringLiteral(" WHERE YEAR(pn.Data) = ? ORDER BY pn.Progressivo"),
            {int(m_year)}};
}

// The date the shown row was read with, whatever has been typed since; an invalid QVariant when no
// row is loaded.
QVariant frmPrimaNota::storedDate() const
{
    const AdoRecordset &row = currentRow();
    return row ? row->value(QStringLiteral("Data")) : QVariant();
}

// The base empties the bound fields first, then both dates are set to today. What the window keeps
// outside those fields is reset by hand: a protocol left over from a generated entry would
// otherwise be inserted with the next one.
void frmPrimaNota::clearFields()
{
    RecordFormBase::clearFields();
    dtpData->setDate(QDate::currentDate());
    dtpDataValuta->setDate(QDate::currentDate());
    m_marker = kNoMarker;
    m_protocollo = 0;
    m_generaScadenze = false;
    // Flag and error label go back together, so the imbalance of one entry is not shown or asked
    // about for the next.
    m_unbalanced = false;
    lblErrore->hide();
    pulisciConti();
}

// The base call has to come first, because it fills m_causale, whose ID is read right after it.
// The account lines are not part of the row and are loaded separately by the entry's ID.
void frmPrimaNota::showRow(const AdoRecordset &row)
{
    RecordFormBase::showRow(row);
    m_marker = m_causale->id();
    m_generaScadenze = getChekByBool(row->value(QStringLiteral("GeneraScadenze"))) != 0;
    showDettagli(shownRID());
    setWindowTitle(QStringLiteral("Prima Nota: N.") + formattaIntero(row->value(QStringLiteral("Progressivo"))) +
                   QStringLiteral(" del ") + formattaData(row->value(QStringLiteral("Data"))));
}

QString frmPrimaNota::missingFields() const
{
    QString missing = RecordFormBase::missingFields();
    // Payment terms become mandatory only when the reason generates due dates, so the field cannot
    // simply be declared mandatory like the reason or the amount. The text is added to whatever
    // the base already found missing.
    if (m_generaScadenze && m_pagamento->id() <= 0)
        missing += QStringLiteral(" - Campo [Pagamento] Obbligatorio.\n");
    return missing;
}

// The lines, then the due dates of the terms (none without terms), in the save's
// transaction.
bool frmPrimaNota::writeDetails(qint32 rid)
{
    // The due dates are not touched when the lines fail; the false result reports the failure to
    // the save.
    if (!saveDettagli(rid))
        return false;
    // Without terms the call below is still made, with -1 in place of an ID.
    const qint32 pagamento = m_pagamento->id() > 0 ? m_pagamento->id() : -1;
    const QString amount = txtImporto->text().trimmed();
    // The amount is taken from the box, and a text that is not numeric counts as zero instead of
    // failing in the conversion. The due dates are given the value date, not the operation date.
    const Money importo = zelmor::vb::IsNumeric(amount) ? Money::fromText(amount) : Money();
    return generaScadenzePagamento(rid, pagamento, importo, dtpDataValuta->date().startOfDay());
}

bool frmPrimaNota::deleteDetails(qint32 rid)
{
    // Removes the rows that point to the entry through FK_PrimaNota, due dates first. The chain
    // stops at the first failure, and without a connection nothing is run and the result is false.
    return mAdo &&
           mAdo->executeSQL(QStringLiteral("DELETE FROM Scadenze WHERE FK_PrimaNota = ?"), {rid},
                            label("deleteRecord")) &&
           mAdo->executeSQL(QStringLiteral("DELETE FROM PrimaNotaDettagli WHERE FK_PrimaNota = ?"), {rid},
                            label("deleteRecord"));
}

QString frmPrimaNota::deleteQuestion() const
{
    return QStringLiteral("Eliminare il record ") + txtProgressivo->text() + u'?';
}

QWidget *frmPrimaNota::firstEditField() const
{
    return txtProgressivo;
}

void frmPrimaNota::modeChanged(Mode mode)
{
    Q_UNUSED(mode)
    lockSlots();
}

// Attaches input formats: decimals for the four amounts, whole numbers for the counterpart's code.
// The wrappers have no parent and are kept in m_wrappers, so they last until
// releaseControlWrappers. A second call without a release in between would put another wrapper on
// each box.
void frmPrimaNota::initControlWrappers()
{
    const auto wrap = [this](QLineEdit *box, eTypeFormat format) {
        auto wrapper = std::make_unique<CTextBox>();
        wrapper->setTextBoxRef(box);
        wrapper->setTypeFormat(format);
        m_wrappers.push_back(std::move(wrapper));
    };
    for (const Slot &slot : m_slots)
        wrap(slot.amount, tfNumberDec);
    wrap(m_contropartita->box(), tfNumberInt);
}

void frmPrimaNota::releaseControlWrappers()
{
    m_wrappers.clear();
}

BrowseRequest frmPrimaNota::browseRequest() const
{
    BrowseRequest request;
    // Limited to the working year like the key statement, so the search offers entries of the same
    // year as the list.
    request.sql = QStringLiteral("SELECT RID, Progressivo, Descrizione FROM PrimaNota WHERE YEAR(Data) = ?");
    request.values = {int(m_year)};
    // 0 stands for no current row, as when a new entry has no ID yet.
    request.currentRID = shownRID() > 0 ? shownRID() : 0;
    return request;
}

QWidget *frmPrimaNota::browseKeyField() const
{
    return txtProgressivo;
}

// Steps 2 to 7 of the generation: the window holds the new entry the registry started.
void frmPrimaNota::generaDaProtocolloContabile(const QString &sDataOperazione, const QString &sDataValuta,
                                               qint32 lIDCausale, qint32 lIDContatto, const QString &sDescrizione,
                                               const QString &sRiferimenti, const QVariant &vIDProtocollo,
                                               Money cImporto)
{
    guarded("generaDaProtocolloContabile", [&] {
        // Only an entry being created may be filled; otherwise the values would overwrite the
        // fields of a stored one.
        if (mode() != Mode::New) {
            CFunctions::instance().msgNoAble();
            return false;
        }
        dtpData->setDate(zelmor::vb::CDate(sDataOperazione).date());
        dtpDataValuta->setDate(zelmor::vb::CDate(sDataValuta).date());
        // fillById sets the lookup, and leave then runs what normally follows when the user leaves
        // the field. Both lookups need the pair of calls, as setting the ID from code moves no
        // focus.
        m_contropartita->fillById(lIDContatto);
        m_contropartita->leave();
        m_causale->fillById(lIDCausale);
        m_causale->leave();
        txtDescrizione->setText(sDescrizione);
        txtRiferimenti->setText(sRiferimenti);
        // Kept until the insert, where the FK_ProtocolloContabile field picks it up. A null
        // protocol becomes 0, the same value clearFields sets.
        m_protocollo = vIDProtocollo.isNull() ? 0 : zelmor::vb::CLng(vIDProtocollo);
        txtImporto->setText(formattaImporto(cImporto.toVariant(), 2));
        // Setting the text does not by itself carry the amount into the accounts. With the focus
        // here, leaving the box or saving runs the leave check, which calls riportaImporto and
        // then tests the balance.
        txtImporto->setFocus();
        return true;
    });
}
