/*
 * Edits invoices made of a TestataDocumenti header, a single CorpoDocumenti line and, when the
 * document type has a reason, a linked journal entry with its due dates. The record base drives
 * the window: the declared fields carry the header, while the overrides here read, check and write
 * the line and the entry. beforeOpen sets the type, reason and year that the key list, the
 * numbering and the searches then use. Job, amounts and VAT feed calcolaTotaleFattura, and the
 * total labels it fills are the figures that are stored and posted. A save recalculates, asks its
 * questions, then writes the line before the entry. While code fills the window a LoadingGuard
 * keeps the change handlers quiet.
 */
#include "frmFatture.h"

#include "AccountingSearches.h"

#include <CAdoSqlServer.h>
#include <CFunctions.h>
#include <CTextBox.h>
#include <Dialogs.h>
#include <DocumentNumbering.h>
#include <DocumentTypePick.h>
#include <Folders.h>
#include <Formatting.h>
#include <Globals.h>
#include <LookupField.h>
#include <LookupRow.h>
#include <Lookups.h>
#include <NewRecordEditor.h>
#include <PrimaNota.h>
#include <PrimaNotaLookups.h>
#include <RecordNumberField.h>
#include <ReportLists.h>
#include <Scadenze.h>
#include <ScadenzePiano.h>
#include <SqlText.h>
#include <SqlConditions.h>
#include <VbDates.h>
#include <VbFormat.h>
#include <VbNumbers.h>
#include <WindowNotices.h>
#include <WindowRegistry.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using zelmor::vb::Money;

namespace {

const QString kRights = QStringLiteral("frmFatture");
// The inner joins leave out a header without a type or a contact, while the left join keeps types
// without a reason. The aliases TD and CA are relied on by the key order, the key statement and
// the GeneraScadenze field.
const QString kSource = QStringLiteral("TestataDocumenti TD INNER JOIN TipoDocumenti TDOC ON TD.FK_TipoDocumento = "
                                       "TDOC.RID INNER JOIN Contatti C ON TD.FK_Contatto = C.RID LEFT JOIN Causali CA "
                                       "ON TDOC.FK_Causale = CA.RID");
// The pattern is in VB notation, comma for thousands and point for decimals, whereas kZero is the
// finished text with a decimal comma.
const QString kAmountFormat = QStringLiteral("###,##0.00");
const QString kZero = QStringLiteral("0,00");
// The printing function of the document types' reports.
constexpr qint16 kReportFunction = 3;

// Turns a database null into empty text, so the boxes can take the result directly.
QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

QString amountText(Money amount)
{
    return formattaImporto(amount.toVariant(), 2);
}

} // namespace

frmFatture::frmFatture(QWidget *parent) : RecordFormBase(parent)
{
    setObjectName(QStringLiteral("frmFatture"));
    // The size is given in twips at 15 to the pixel: 8160 / 15 is 544 and 8295 / 15 is 553.
    resize(8160 / 15, 8295 / 15);
    m_year = QString::number(AnnoCorrente);
    m_editor = new NewRecordEditor(this);
    // The widgets must exist before declareFields, which hands their pointers to the field list.
    buildLayout();
    declareFields();
    setTable(QStringLiteral("TestataDocumenti"));
    // Several of the joined tables have a RID, so the key columns need the TD. prefix to stay
    // unambiguous.
    setKeySource(kSource, {}, QStringLiteral("TD."));
    setKeyOrder(QStringLiteral("TD.Numero"));
    fitDesignToFields();

    for (QLineEdit *amount : {txtImpLavori, txtImpPenale})
        addLeaveCheck(
            amount,
            [this, amount] {
                // The box is tidied and the totals follow at once. The check returns true whatever
                // was typed, so it does not object to the text.
                amountLeft(amount);
                return true;
            },
            true);
    // The totals, posting and due dates follow the line as it stands at the save.
    addSaveStep(SaveStage::Check, [this](qint32) {
        calcolaTotaleFattura();
        return true;
    });
    addSaveStep(SaveStage::Confirm, [this](qint32 rid) { return getNewNumeroConfirm(rid); });
    addSaveStep(SaveStage::Confirm, [this](qint32 rid) {
        // Starts at true on each save, so an earlier No does not carry over. A new invoice, one
        // without a reason and one that already has its entry pass without the question.
        m_postExisting = true;
        if (rid <= 0 || m_causale <= 0 || m_primaNota > 0)
            return true;
        // No does not stop the save: the step still returns true, and postInvoice then skips the
        // entry because m_postExisting is false.
        m_postExisting = zelmor::ui::MsgBox(QStringLiteral("Il documento presenta una Causale che richiede l'emissione di "
                                                           "un movimento di prima nota non presente.\n"
                                                           "Si desidera generare il movimento di Prima Nota?"),
                                            zelmor::ui::vbYesNo + zelmor::ui::vbExclamation) == zelmor::ui::vbYes;
        return true;
    });
}

frmFatture::~frmFatture() = default;

void frmFatture::buildLayout()
{
    auto *outer = new QVBoxLayout(fraMain());
    auto *form = new QFormLayout;
    outer->addLayout(form);
    auto line = [this](const char *name) {
        auto *edit = new QLineEdit(fraMain());
        edit->setObjectName(QLatin1String(name));
        return edit;
    };
    // The search is built when the user asks for it, not here: lookupSearch needs m_tipo, which
    // beforeOpen sets after the constructor has run.
    auto search = [this](int index) { return [this, index] { return lookupSearch(index); }; };
    txtProgressivo = line("txtProgressivo");
    txtData = line("txtData");
    form->addRow(QStringLiteral("Progressivo"), txtProgressivo);
    form->addRow(QStringLiteral("Data"), txtData);
    m_contropartita = addLookupRow(form,
                                   {QStringLiteral("Contropartita"), QStringLiteral("txtContropartita"),
                                    QStringLiteral("lblContropartita"), QStringLiteral("cmdSfoglia_1")},
                                   validaContatto, search(1))
                          .field;
    m_contropartita->setCodeFormat(LookupField::digits(QStringLiteral("0000")));

    optGara = new QRadioButton(QStringLiteral("Lavoro Pubblico"), fraMain());
    optGara->setObjectName(QStringLiteral("optGara"));
    optLavoro = new QRadioButton(QStringLiteral("Lavoro Privato"), fraMain());
    optLavoro->setObjectName(QStringLiteral("optLavoro"));
    auto *options = new QHBoxLayout;
    options->addWidget(optGara);
    options->addWidget(optLavoro);
    options->addStretch();
    form->addRow(QString(), options);
    m_jobPanels = new QStackedWidget(fraMain());
    // Builds one page of the job stack with a single lookup row. Pages are numbered in the order
    // of these calls.
    auto panel = [this](const char *name, const QString &caption, const char *box, const char *label,
                        const char *button, LookupField::Validator validator, LookupField::Search find) {
        auto *widget = new QWidget(m_jobPanels);
        widget->setObjectName(QLatin1String(name));
        auto *layout = new QFormLayout(widget);
        layout->setContentsMargins(0, 0, 0, 0);
        m_jobPanels->addWidget(widget);
        return addLookupRow(layout, {caption, QLatin1String(box), QLatin1String(label), QLatin1String(button)},
                            std::move(validator), std::move(find))
            .field;
    };
    // Gara is created first and so is page 0, Lavoro is page 1. clearFields, showRow and
    // optionClicked select the pages by these numbers, so the two calls must keep their order.
    m_gara = panel("pctGara", QStringLiteral("Gara"), "txtGara", "lblGara", "cmdSfoglia_3", validaGara, search(3));
    m_lavoro = panel("pctLavoro", QStringLiteral("Lavoro"), "txtLavoro", "lblLavoro", "cmdSfoglia_2",
                     validaLavoroPrivato, search(2));
    form->addRow(m_jobPanels);
    // A change of choice toggles both buttons, one off and one on. Reacting to the one switched on
    // runs optionClicked once per change.
    connect(optGara, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optionClicked(false);
    });
    connect(optLavoro, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optionClicked(true);
    });
    // The kind travels with its field and tells getInfoLavoro which table to read: 0 for Gare, 1
    // for LavoriPrivati.
    for (auto [field, kind] : {std::pair{m_gara, 0}, std::pair{m_lavoro, 1}})
        connect(field, &LookupField::checked, this, [this, field = field, kind = kind] {
            // While a record loads or is just being viewed, the job must not replace the
            // description and amount stored with the invoice.
            if (loading() || !isEditing())
                return;
            // An emptied code clears the description and the amounts. An id of zero or less is
            // passed on as 0, and without a matching row getInfoLavoro leaves the boxes as they
            // are.
            if (field->box()->text().trimmed().isEmpty())
                clearImporti();
            else
                getInfoLavoro(kind, field->id() > 0 ? field->id() : 0);
        });

    m_banca = addLookupRow(form,
                           {QStringLiteral("Banca"), QStringLiteral("txtBanca"), QStringLiteral("lblBanca"),
                            QStringLiteral("cmdSfoglia_4")},
                           validaContatto, search(4))
                  .field;
    m_pagamento = addLookupRow(form,
                               {QStringLiteral("Pagamento"), QStringLiteral("txtPagamento"),
                                QStringLiteral("lblPagamento"), QStringLiteral("cmdSfoglia_6")},
                               validaPagamento, search(6))
                      .field;
    txtDescrizione = line("txtDescrizione");
    form->addRow(QStringLiteral("Descrizione"), txtDescrizione);
    txtImpLavori = line("txtImpLavori");
    txtImpLavori->setAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("Importo Lavori"), txtImpLavori);
    m_iva = addLookupRow(form,
                         {QStringLiteral("Iva"), QStringLiteral("txtIVA"), QStringLiteral("lblIVA"),
                          QStringLiteral("cmdSfoglia_5")},
                         [this](QString &code, QString &description, qint32 &id) {
                             // validaIVA also returns the rate, for which the lookup has no place.
                             // It is kept in the label's tag property, where calcolaTotaleFattura
                             // reads it, so code that sets the VAT without this validator must set
                             // the tag too.
                             Money rate;
                             validaIVA(code, description, id, rate);
                             lblIVA->setProperty("tag", id > 0 ? rate.toDouble() : 0.0);
                         },
                         search(5))
                .field;
    // The validator above writes through this member, so it must be set before the first VAT code
    // is checked.
    lblIVA = m_iva->label();
    connect(m_iva, &LookupField::checked, this, [this] {
        if (!loading() && isEditing())
            calcolaTotaleFattura();
    });
    txtImpPenale = line("txtImpPenale");
    txtImpPenale->setAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("Importo panale"), txtImpPenale);
    chkIvaEsig = new QCheckBox(QStringLiteral("I.V.A. ad esigibilità differita"), fraMain());
    chkIvaEsig->setObjectName(QStringLiteral("chkIvaEsig"));
    form->addRow(QString(), chkIvaEsig);
    txtNote = new QPlainTextEdit(fraMain());
    txtNote->setObjectName(QStringLiteral("txtNote"));
    txtNote->setMaximumHeight(60);
    form->addRow(QStringLiteral("Note"), txtNote);

    auto *totals = new QGridLayout;
    const std::pair<const char *, const char *> names[] = {{"lblTotaleImponibile", "Totale Imponibile"},
                                                           {"lblTotaleIva", "Totale Iva"},
                                                           {"lblTotaleLordo", "Totale Lordo"},
                                                           {"lblPenale", "Penale"},
                                                           {"lblTotaleFattura", "Totale Fattura"}};
    // Names and targets are paired by position: the entry at index 2 names lblTotaleLordo and must
    // point to that member. Both lists and the loop's count change together.
    QLabel **targets[] = {&lblTotaleImponibile, &lblTotaleIva, &lblTotaleLordo, &lblPenale, &lblTotaleFattura};
    for (int i = 0; i < 5; ++i) {
        auto *value = new QLabel(kZero, fraMain());
        value->setObjectName(QLatin1String(names[i].first));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totals->addWidget(new QLabel(QString::fromUtf8(names[i].second), fraMain()), i, 0);
        totals->addWidget(value, i, 1);
        *targets[i] = value;
    }
    outer->addLayout(totals);
    lblRidDettaglio = new QLabel(QStringLiteral("-1"), fraMain());
    lblRidDettaglio->setObjectName(QStringLiteral("lblRidDettaglio"));
    lblRidDettaglio->hide();

    auto *bottom = new QHBoxLayout;
    cmbReport = new QComboBox(this);
    cmbReport->setObjectName(QStringLiteral("cmbReport"));
    cmdWizard = new QPushButton(QStringLiteral("Genera documento"), this);
    cmdWizard->setObjectName(QStringLiteral("cmdWizard"));
    connect(cmdWizard, &QPushButton::clicked, this, &frmFatture::cmdWizard_Click);
    bottom->addWidget(new QLabel(QStringLiteral("Report"), this));
    bottom->addWidget(cmbReport, 1);
    bottom->addWidget(cmdWizard);
    outer->addLayout(bottom);

    connect(m_contropartita, &LookupField::newRequested, this, [this] {
        OpenRequest request;
        request.key = QStringLiteral("Contropartita");
        m_editor->open(QStringLiteral("frmContatti"), request, m_contropartita);
    });
    connect(m_iva, &LookupField::newRequested, this, [this] {
        OpenRequest request;
        request.key = QStringLiteral("Iva");
        m_editor->open(QStringLiteral("frmIVA"), request, m_iva);
    });
    connect(m_pagamento, &LookupField::newRequested, this, [this] {
        OpenRequest request;
        request.key = QStringLiteral("Pagamento");
        m_editor->open(QStringLiteral("frmPagamenti"), request, m_pagamento);
    });
    // The bank does not go through m_editor like the other lookups: its editor reports a contact's
    // id through BankNotices when it closes.
    connect(m_banca, &LookupField::newRequested, this, &frmFatture::openBankEditor);
}

void frmFatture::declareFields()
{
    RecordField &numero =
        fields().integer(QStringLiteral("Numero"), QStringLiteral("Progressivo"), txtProgressivo, QStringLiteral("0000"));
    RecordNumberField::Settings numbering;
    numbering.table = QStringLiteral("TestataDocumenti");
    // The lambda reads the type and the date when a number is drawn, so a date changed after the
    // window opened counts.
    numbering.draw = [this] {
        return getNewNumeroByNumeratore(m_tipo, zelmor::vb::CDate(txtData->text()).date(),
                                        label("getNewNumeroByNumeratore"));
    };
    // A drawn number belongs to the year of the document's date, any other use to the window's
    // year. With the window on 2023 and a date in 2024, the draw looks among the numbers of 2024.
    numbering.scope = [this](RecordNumberField::Use use) {
        return BoundSql{QStringLiteral("FK_TipoDocumento = ? AND Anno = ?"),
                        {m_tipo, use == RecordNumberField::Use::Draw ? dateYear() : m_year}};
    };
    numbering.leaveBeforeSave = true;
    m_numero = new RecordNumberField(*this, numero, numbering);

    fields().value(QStringLiteral("FK_TipoDocumento"), QStringLiteral("Tipo"), [this] { return QVariant(m_tipo); });
    fields().date(QStringLiteral("Data"), QStringLiteral("Data"), txtData);
    // Anno is derived from the date box, so the stored year cannot differ from the year of the
    // date on the form.
    fields().value(QStringLiteral("Anno"), QStringLiteral("Anno"), [this] { return QVariant(dateYear()); });
    fields()
        .lookup(QStringLiteral("FK_Contatto"), QStringLiteral("Contropartita"), m_contropartita)
        .joins(QStringLiteral("Contatti cp"), QStringLiteral("Numero"), QStringLiteral("Denominazione"),
               visibleContacts);
    fields().options(QStringLiteral("RifAppalto"), QStringLiteral("Riferimento"), {optGara, optLavoro}, 0, 0);
    fields()
        .lookup(QStringLiteral("FK_RifLavoriPrivati"), QStringLiteral("Lavoro"), m_lavoro)
        .joins(QStringLiteral("LavoriPrivati lp"), QStringLiteral("Numero"), QStringLiteral("Oggetto"));
    fields()
        .lookup(QStringLiteral("FK_RifGara"), QStringLiteral("Gara"), m_gara)
        .joins(QStringLiteral("Gare g"), QStringLiteral("Numero"), QStringLiteral("Oggetto"));
    fields()
        .lookup(QStringLiteral("FK_BancaAppoggio"), QStringLiteral("Banca"), m_banca)
        .joins(QStringLiteral("Contatti cb"), QStringLiteral("Numero"), QStringLiteral("Denominazione"),
               visibleContacts);
    // A penalty that is null in the database is shown as 0,00 and not as an empty box.
    fields()
        .money(QStringLiteral("ImportoPenale"), QStringLiteral("Importo panale"), txtImpPenale)
        .format(kAmountFormat)
        .nullText(kZero);
    fields()
        .lookup(QStringLiteral("FK_Pagamento"), QStringLiteral("Pagamento"), m_pagamento)
        .joins(QStringLiteral("Pagamenti pg"), QStringLiteral("CODICE"), QStringLiteral("DESCRIZIONE"));
    // The stored totals are read back from the labels. They are therefore right only if
    // calcolaTotaleFattura has run on the current amounts, which the Check step added in the
    // constructor ensures.
    fields().value(QStringLiteral("TotaleImponibile"), QStringLiteral("Totale Imponibile"),
                   [this] { return moneyOf(lblTotaleImponibile->text()).toVariant(); });
    fields().value(QStringLiteral("TotaleIva"), QStringLiteral("Totale Iva"),
                   [this] { return moneyOf(lblTotaleIva->text()).toVariant(); });
    fields().flag(QStringLiteral("IVAESIG"), QStringLiteral("I.V.A. ad esigibilità differita"), chkIvaEsig, 1);
    fields().text(QStringLiteral("Annotazioni"), QStringLiteral("Note"), txtNote).wrapped(false);
    // Read with the record but not written with the fields: postInvoice and deleteDetails change
    // this column with their own statements.
    fields().value(QStringLiteral("FK_PrimaNota"), QStringLiteral("Prima Nota")).readOnly();
    // This column comes from the reason joined in kSource, not from the invoice table, so it can
    // only be read.
    fields().value(QStringLiteral("CA.GENERASCADENZE AS GeneraScadenze"), QStringLiteral("Genera Scadenze")).readOnly();
}

bool frmFatture::startMe(const OpenRequest &request)
{
    if (!start(kRights, request))
        return false;
    // A date outside the window's year is reported but does not stop the opening. The test on the
    // date comes first, because without a valid one dateYear is empty and would differ from every
    // year.
    if (zelmor::vb::IsDate(txtData->text()) && dateYear() != m_year)
        zelmor::ui::MsgBox(QStringLiteral("Attenzione si è riscontrata un'incongruenza tra l'anno della fattura e "
                                          "l'anno impostato: \n[Strumenti -> Opzioni -> Contabilità: ") +
                               m_year + QStringLiteral("]\nImpostare il giusto valore per continuare"),
                           zelmor::ui::vbInformation);
    return true;
}

void frmFatture::beforeOpen(const OpenRequest &request)
{
    m_typeDescription = request.documentType;
    // The type's id must be known before the rest: the reason, the report and the key statement
    // are all looked up by m_tipo.
    m_tipo = getIDTipoDoc(m_typeDescription);
    m_causale = getCausaleByDocumento(m_tipo);
    // A request without a year, or with zero or less, falls back to the accounting year in use.
    m_year = QString::number(request.year > 0 ? request.year : AnnoCorrente);
    fraMain()->setTitle(m_typeDescription);
    setCaption({m_typeDescription});
    setWindowTitle(m_typeDescription);
    fillReportList();
}

// Refills the report list and selects the report set for the document type. If that report is not
// in the list, the selection made by the filling stays.
void frmFatture::fillReportList()
{
    cmbReport->clear();
    fillCmbReportItemData(kReportFunction, cmbReport);
    m_report = getNomeReportByTipoDocumento(m_tipo, true);
    const int index = cmbReport->findText(m_report);
    if (index >= 0)
        cmbReport->setCurrentIndex(index);
}

bool frmFatture::findRecord(bool bFilterMode)
{
    Q_UNUSED(bFilterMode)
    return false;
}

// Limits the records the window moves through to its own type and year. The order by number
// matches the key order given in the constructor.
BoundSql frmFatture::keyStatement() const
{
    return {QStringLiteral("SELECT TD.RID FROM ") + kSource +
                QStringLiteral(" WHERE TD.FK_TipoDocumento = ? AND TD.Anno = ? ORDER BY TD.Numero"),
            {m_tipo, m_year}};
}

// Returns text because the year is compared with m_year and bound as text. It is padded to four
// digits, so the year 987 becomes 0987, and it is empty when the box holds no valid date.
QString frmFatture::dateYear() const
{
    const QDateTime date = zelmor::vb::IsDate(txtData->text()) ? zelmor::vb::CDate(txtData->text()) : QDateTime();
    return date.isValid() ? QStringLiteral("%1").arg(date.date().year(), 4, 10, QLatin1Char('0')) : QString();
}

// Blank or non-numeric text counts as zero, so the totals can be worked out while an amount is
// still incomplete.
Money frmFatture::moneyOf(const QString &text) const
{
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && zelmor::vb::IsNumeric(trimmed) ? Money::fromText(trimmed) : Money();
}

void frmFatture::clearFields()
{
    // Checking optGara and clearing the lookups fire the same signals as the user does. The guard
    // keeps the handlers from reading a job or recalculating halfway through.
    const LoadingGuard guard(*this);
    RecordFormBase::clearFields();
    txtData->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    m_iva->clear();
    // The rate lives in the tag and not in the lookup, so it is reset together with the code.
    // Otherwise the next calculation could use the rate of the previous invoice.
    lblIVA->setProperty("tag", 0.0);
    clearImporti();
    optGara->setChecked(true);
    m_jobPanels->setCurrentIndex(0);
    lblRidDettaglio->setText(QStringLiteral("-1"));
    // Means that no entry is linked. The code tests for an id above zero, so -1 here and the 0
    // that showRow sets for a null have the same effect.
    m_primaNota = -1;
    m_generaScadenze = false;
    m_year = QString::number(AnnoCorrente);
}

void frmFatture::showRow(const AdoRecordset &row)
{
    {
        // The guard covers both the header and the line: without it, filling the job lookup could
        // replace the stored description and amount with those of the job. It ends with the block,
        // before the totals are worked out.
        const LoadingGuard guard(*this);
        RecordFormBase::showRow(row);
        // The page is set here as well because a radio button that already has the right state
        // sends no signal, and optionClicked then does not run.
        m_jobPanels->setCurrentIndex(optLavoro->isChecked() ? 1 : 0);
        const QVariant entry = row->value(QStringLiteral("FK_PrimaNota"));
        m_primaNota = entry.isNull() ? 0 : zelmor::vb::CLng(entry);
        m_generaScadenze = getChekByBool(row->value(QStringLiteral("GeneraScadenze"))) > 0;
        txtImpPenale->setText(formattaImporto(row->value(QStringLiteral("ImportoPenale")), 2));

        // The left join keeps a line whose VAT code no longer exists. The first row by position is
        // shown, in keeping with saveDettagli, which writes a single line.
        const AdoRecordset line = mAdo->getNewRecordset(
            QStringLiteral("SELECT d.RID, d.FK_TestataDocumento, d.FK_Articolo, d.Codice, d.Descrizione, d.FK_IVA, "
                           "i.Codice as CODIVA, i.Descrizione as DESCIVA, i.Valore as VALIVA, d.Quantita, d.Prezzo, "
                           "d.Importo, d.Pos FROM CorpoDocumenti d LEFT JOIN IVA i ON d.FK_IVA = i.RID "
                           "WHERE d.FK_TestataDocumento = ? ORDER BY d.Pos, d.RID"),
            {shownRID()}, label("showDettagli"));
        if (line && !line->eof()) {
            lblRidDettaglio->setText(textOf(line->value(QStringLiteral("RID"))));
            txtDescrizione->setText(textOf(line->value(QStringLiteral("Descrizione"))));
            m_iva->setFromRow(line->value(QStringLiteral("CODIVA")), line->value(QStringLiteral("DESCIVA")),
                              line->value(QStringLiteral("FK_IVA")));
            const QVariant rate = line->value(QStringLiteral("VALIVA"));
            // The rate arrives in the same row as the code and goes straight to the tag, so the
            // totals need no further query.
            lblIVA->setProperty("tag", rate.isNull() ? 0.0 : Money::fromSql(rate).toDouble());
            // The price serves as the amount because saveDettagli stores a quantity of 1 and the
            // same figure in Prezzo and Importo.
            txtImpLavori->setText(formattaImporto(line->value(QStringLiteral("Prezzo")), 2));
        }
    }
    // The totals shown are worked out again from the line and the penalty, not taken from the
    // stored header columns. Both boxes must be filled by now.
    calcolaTotaleFattura();
    // Number 12 of 2024 gives a title ending in 0012/2024 followed by the counterpart's name.
    setWindowTitle(m_typeDescription + QStringLiteral(": ") +
                   zelmor::vb::Format(row->value(QStringLiteral("Numero")), QStringLiteral("0000")) + u'/' +
                   dateYear() + u'-' + m_contropartita->label()->text());
}

// --- totals and the job reference ---

void frmFatture::calcolaTotaleFattura()
{
    // The penalty comes off the gross and leaves the taxable amount and the VAT alone. With
    // 1.000,00 taxable, 220,00 of VAT and a penalty of 50,00, the gross is 1.220,00 and the
    // invoice total 1.170,00.
    guarded("calcolaTotaleFattura", [&] {
        // Without a VAT code there is no rate to apply, so the labels keep their figures.
        // missingFields refuses the save on the same condition, so such totals are not stored.
        if (m_iva->id() <= 0)
            return true;
        const Money imponibile = moneyOf(txtImpLavori->text());
        // The tag holds a plain double, which is turned back into Money so that the calculation
        // itself stays in fixed decimals.
        const Money rate = Money::fromDouble(lblIVA->property("tag").toDouble());
        const Money iva = zelmor::common::quotaPercentuale(imponibile, rate);
        const Money lordo = imponibile + iva;
        const Money penale = moneyOf(txtImpPenale->text());
        lblTotaleImponibile->setText(amountText(imponibile));
        lblTotaleIva->setText(amountText(iva));
        lblTotaleLordo->setText(amountText(lordo));
        lblPenale->setText(amountText(penale));
        lblTotaleFattura->setText(amountText(lordo - penale));
        return true;
    });
}

void frmFatture::clearImporti()
{
    // Used when the job reference is emptied or switched. The penalty goes too, and the labels are
    // set directly because calcolaTotaleFattura leaves them alone when no VAT code is chosen.
    txtDescrizione->clear();
    for (QLineEdit *edit : {txtImpLavori, txtImpPenale})
        edit->setText(kZero);
    for (QLabel *label : {lblTotaleImponibile, lblTotaleIva, lblTotaleLordo, lblPenale, lblTotaleFattura})
        label->setText(kZero);
}

// Tidies an amount when its box is left: blank becomes 0,00 and 12,5 becomes 12,50. Text that is
// not a number stays as typed, for the user to correct, and counts as zero in the totals.
void frmFatture::amountLeft(QLineEdit *edit)
{
    if (edit->text().trimmed().isEmpty())
        edit->setText(kZero);
    else if (zelmor::vb::IsNumeric(edit->text().trimmed()))
        edit->setText(amountText(moneyOf(edit->text())));
    calcolaTotaleFattura();
}

void frmFatture::getInfoLavoro(int kind, qint32 rid)
{
    guarded("getInfoLavoro", [&] {
        if (m_gara->id() < 0 && m_lavoro->id() < 0)
            return true;
        // A table name cannot be a bound value, so it is chosen between two fixed names. Both
        // tables offer the same two columns.
        const QString table = kind == 1 ? QStringLiteral("LavoriPrivati") : QStringLiteral("Gare");
        const AdoRecordset rs =
            mAdo->getNewRecordset(QStringLiteral("SELECT OGGETTO, IMPORTOLAVORI FROM ") + table +
                                      QStringLiteral(" WHERE RID = ?"),
                                  {rid}, label("getInfoLavoro"));
        // The columns are read by position, the subject first and the amount second. If the job is
        // not found, the description and the amount stay as they are.
        if (rs && !rs->eof()) {
            txtDescrizione->setText(textOf(rs->value(0)));
            txtImpLavori->setText(formattaImporto(rs->value(1), 2));
        }
        return true;
    });
}

void frmFatture::optionClicked(bool lavoro)
{
    // The page follows the button even while loading, so a record filled by code shows the right
    // lookup. What comes after is meant for a change made by the user.
    m_jobPanels->setCurrentIndex(lavoro ? 1 : 0);
    if (loading())
        return;
    LookupField *job = lavoro ? m_lavoro : m_gara;
    // With no job chosen on the new page there is nothing to take over, so the description and
    // amounts already typed are kept.
    if (job->id() <= 0)
        return;
    // The old figures go first, so that nothing of the previous job remains if the new one cannot
    // be read. The penalty is cleared with them.
    clearImporti();
    getInfoLavoro(lavoro ? 1 : 0, job->id());
    // Recalculates the totals from the amount just read, as if the user had left the box.
    amountLeft(txtImpLavori);
}

// --- saving ---

QString frmFatture::missingFields() const
{
    QString missing;
    // The number is checked on stored invoices alone, since a new one has its number drawn for it.
    // The invoice's own id is passed along so that it does not count as a duplicate of itself.
    if (shownRID() > 0) {
        const qint32 number = m_numero->typed();
        if (number <= 0)
            missing += QStringLiteral(" - Campo [Progressivo] Obbligatorio.\n");
        else if (numeroDocumentoInUso(m_tipo, dateYear(), number, shownRID(), label("controllaInserimento")))
            missing += QStringLiteral(" - Campo [Progressivo] già assegnato a un altro documento.\n");
    }
    // The numbering, the year and the posting all convert this text to a date, so it must be valid
    // before the save goes on.
    if (txtData->text().trimmed().isEmpty() || !zelmor::vb::IsDate(txtData->text()))
        missing += QStringLiteral(" - Campo [Data] Obbligatorio.\n");
    if (m_contropartita->id() <= 0)
        missing += QStringLiteral(" - Campo [Contropartita] Obbligatorio.\n");
    if (m_iva->id() <= 0)
        missing += QStringLiteral(" - Campo [Iva] Obbligatorio.\n");
    if (m_pagamento->id() <= 0)
        missing += QStringLiteral(" - Campo [Pagamento] Obbligatorio.\n");
    if (moneyOf(lblTotaleLordo->text()) <= Money())
        missing += QStringLiteral(" - Impossibile generare una Fattura con importo [Totale Fattura] pari a ") +
                   amountText(moneyOf(lblTotaleLordo->text())) + u'\n';
    return missing;
}

// A new invoice dated before the latest of its type and year asks first.
bool frmFatture::getNewNumeroConfirm(qint32 rid)
{
    // An invoice already stored keeps its number, so its date is not compared with later ones.
    if (rid > 0)
        return true;
    const AdoRecordset rs = mAdo->getNewRecordset(
        QStringLiteral("SELECT MAX(Data) FROM TestataDocumenti WHERE ANNO = ? AND FK_TipoDocumento = ?"),
        {dateYear(), m_tipo}, label("getNewNumeroByNumeratore"));
    // A failed query refuses the save, since the order of the dates could not be checked.
    if (!rs)
        return false;
    // MAX over no rows still returns one row, holding a null: this is the first invoice of its
    // type in that year.
    if (rs->eof() || rs->value(0).isNull())
        return true;
    const QDate latest = zelmor::vb::CDate(rs->value(0)).date();
    // The same day passes without a question. With the latest invoice on 10 March, a new one dated
    // 10 March goes through and one dated 9 March asks.
    if (latest <= zelmor::vb::CDate(txtData->text()).date())
        return true;
    return zelmor::ui::MsgBox(QStringLiteral("Attenzione! La Data del documento selezionato è inferiore alla data "
                                             "dell'ultimo documento salvato.\nSi desidera continuare?"),
                              zelmor::ui::vbYesNo + zelmor::ui::vbExclamation) == zelmor::ui::vbYes;
}

// The header must already be stored, because postInvoice reads its number back by rid. If the line
// fails, no entry is posted.
bool frmFatture::writeDetails(qint32 rid)
{
    return saveDettagli(rid) && postInvoice(rid);
}

// The one line of the invoice, on the free-line article.
bool frmFatture::saveDettagli(qint32 rid)
{
    // The line carries its own copy of the article's code and unit. If the article, its code or
    // its unit is missing, the save fails here, before the old line is deleted.
    const AdoRecordset article =
        mAdo->getNewRecordset(QStringLiteral("SELECT CODICE, FK_UNITAMISURA FROM Articoli WHERE RID = ?"),
                              {RigaLibera}, label("getInfoRigaLibera"));
    if (!article || article->eof())
        return false;
    const QString code = textOf(article->value(0));
    const qint32 unit = article->value(1).isNull() ? 0 : zelmor::vb::CLng(article->value(1));
    if (code.isEmpty() || unit <= 0)
        return false;
    const Money amount = moneyOf(txtImpLavori->text());
    // The line is replaced, not updated, so it gets a new RID at each save and nothing should hold
    // on to the old one. Quantity and position are fixed at 1, which is why price and amount take
    // the same figure.
    return mAdo->executeSQL(QStringLiteral("DELETE FROM CorpoDocumenti WHERE FK_TestataDocumento = ?"), {rid},
                            label("saveDettagli")) &&
           mAdo->executeSQL(QStringLiteral("INSERT INTO CorpoDocumenti (FK_TestataDocumento, FK_Articolo, Codice, "
                                           "Descrizione, FK_UnitaMisura, FK_IVA, Quantita, Prezzo, Importo, Pos) "
                                           "VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, 1)"),
                            {rid, RigaLibera, code, txtDescrizione->text(), unit, m_iva->idValue(),
                             amount.toVariant(), amount.toVariant()},
                            label("saveDettagli"));
}

// The journal entry of the gross total and, when the reason asks, its due dates.
bool frmFatture::postInvoice(qint32 rid)
{
    // Cleared before the early returns, so a save that posts nothing does not offer the entry of
    // an earlier one.
    m_postedEntry = 0;
    // Nothing is posted when the document type has no reason, or when the user declined the entry
    // in the Confirm step.
    if (m_causale <= 0 || !m_postExisting)
        return true;
    // The number in the description comes from the stored header and not from the box, so it is
    // the one the invoice was really saved with.
    const AdoRecordset stored = mAdo->getNewRecordset(QStringLiteral("SELECT Numero FROM TestataDocumenti WHERE RID = ?"),
                                                      {rid}, label("saveRecord"));
    if (!stored || stored->eof())
        return false;
    const QDateTime date = zelmor::vb::CDate(txtData->text());
    const Money lordo = moneyOf(lblTotaleLordo->text());
    const QString description = QStringLiteral("Fattura Nr° ") + zelmor::vb::Format(stored->value(0), QStringLiteral("0000")) +
                                u'/' + dateYear() + u' ' + m_contropartita->label()->text();
    // The absence of an entry may be held as -1 or 0, and both become 0 here. An invoice that
    // already has an entry passes its id, so that the save works on that one.
    const qint32 current = m_primaNota > 0 ? m_primaNota : 0;
    const qint32 entry = salvaPrimaNota(current, m_causale, m_contropartita->id(), description, QString(), lordo, date,
                                        date, moneyOf(lblTotaleIva->text()), m_pagamento->id(), m_banca->id());
    if (entry <= 0)
        return false;
    // The link is written only when the entry's id has changed, which includes the first posting.
    // An entry kept under its old id needs no update.
    if (entry != current &&
        !mAdo->executeSQL(QStringLiteral("UPDATE TestataDocumenti SET FK_PrimaNota = ? WHERE RID = ?"), {entry, rid},
                          label("saveRecord")))
        return false;
    // Due dates are generated on the same gross total and date as the entry, and only for reasons
    // that ask for them. A failure here makes the whole save fail.
    if (getGeneraScadenze(m_causale) && !generaScadenzePagamento(entry, m_pagamento->id(), lordo, date))
        return false;
    // Only an entry that is new to the invoice is handed to saveRecord, so saving an invoice again
    // does not offer to open the entry it already had.
    m_postedEntry = entry != current ? entry : 0;
    m_postedDate = date;
    return true;
}

bool frmFatture::saveRecord()
{
    // Must be read before the base saves, because a new invoice has its RID afterwards and would
    // look like an existing one.
    const bool inserted = shownRID() <= 0;
    m_postedEntry = 0;
    if (!RecordFormBase::saveRecord())
        return false;
    const qint32 entry = m_postedEntry;
    // The invoice is already stored at this point: the answers to the two questions, and the
    // outcome of the print, do not change the result.
    if (inserted && zelmor::ui::MsgBox(QStringLiteral("Stampare il Documento corrente?"),
                                       zelmor::ui::vbYesNo + zelmor::ui::vbQuestion) == zelmor::ui::vbYes)
        printRecord();
    if (entry > 0 && zelmor::ui::MsgBox(QStringLiteral("E' stato generato un movimento di Prima Nota.\n"
                                                       "Si desidera visualizzare la maschera del movimento "
                                                       "corrispondente?"),
                                        zelmor::ui::vbYesNo + zelmor::ui::vbQuestion) == zelmor::ui::vbYes) {
        apriMovimentoPrimaNota(entry, m_postedDate);
    }
    return true;
}

// The entry goes with its invoice; the header, deleted by the base after this, is
// first let go of it.
bool frmFatture::deleteDetails(qint32 rid)
{
    const QString where = label("deleteRecord");
    // The line goes first, whether or not the invoice has an entry.
    if (!mAdo->executeSQL(QStringLiteral("DELETE FROM CorpoDocumenti WHERE FK_TestataDocumento = ?"), {rid}, where))
        return false;
    // m_primaNota belongs to the invoice on screen, so rid must be that invoice. Without an entry,
    // removing the line is enough.
    if (m_primaNota <= 0)
        return true;
    // The rows that refer to the entry go before the entry itself: the due dates, the invoice's
    // link, the entry's details, then the entry. The chain stops at the first statement that
    // fails.
    return mAdo->executeSQL(QStringLiteral("DELETE FROM Scadenze WHERE FK_PrimaNota = ?"), {m_primaNota}, where) &&
           mAdo->executeSQL(QStringLiteral("UPDATE TestataDocumenti SET FK_PrimaNota = NULL WHERE RID = ?"), {rid},
                            where) &&
           mAdo->executeSQL(QStringLiteral("DELETE FROM PrimaNotaDettagli WHERE FK_PrimaNota = ?"), {m_primaNota},
                            where) &&
           mAdo->executeSQL(QStringLiteral("DELETE FROM PrimaNota WHERE RID = ?"), {m_primaNota}, where);
}

QString frmFatture::deleteQuestion() const
{
    return QStringLiteral("Eliminare la fattura con progressivo ") +
           zelmor::vb::Format(QVariant(m_numero->typed()), QStringLiteral("0000")) + u'?';
}

QString frmFatture::deleteConfirmation() const
{
    return QStringLiteral("Attenzione! La procedura è irreversibile.\nSiete sicuri di voler continuare?");
}

QWidget *frmFatture::firstEditField() const
{
    return txtProgressivo;
}

// The description, the amount and the VAT belong to the line and are not among the declared
// fields, so they are locked and unlocked here by hand.
void frmFatture::modeChanged(Mode mode)
{
    const bool browse = mode == Mode::Browse;
    txtDescrizione->setReadOnly(browse);
    txtImpLavori->setReadOnly(browse);
    m_iva->setLookupReadOnly(browse);
}

void frmFatture::initControlWrappers()
{
    // Each wrapper refers to a box it does not own, while m_wrappers owns the wrapper and keeps it
    // until releaseControlWrappers.
    const auto wrap = [this](QLineEdit *box, eTypeFormat format) {
        auto wrapper = std::make_unique<CTextBox>();
        wrapper->setTextBoxRef(box);
        wrapper->setTypeFormat(format);
        m_wrappers.push_back(std::move(wrapper));
    };
    wrap(txtImpLavori, tfNumberDec);
    wrap(m_contropartita->box(), tfNumberInt);
}

void frmFatture::releaseControlWrappers()
{
    m_wrappers.clear();
}

// --- searches ---

BrowseRequest frmFatture::browseRequest() const
{
    BrowseRequest request;
    // Lists the highest numbers first, the reverse of the order used to move through the records.
    // The two placeholders take the type and the year, in that order.
    request.sql = QStringLiteral("SELECT TD.RID, TD.Numero as Prog, C.Denominazione as Contropartita, TD.Data "
                                 "FROM TestataDocumenti TD INNER JOIN Contatti C ON TD.FK_Contatto = C.RID "
                                 "WHERE TD.FK_TIPODOCUMENTO = ? AND TD.ANNO = ? ORDER BY TD.Numero DESC");
    request.values = {m_tipo, m_year};
    request.currentRID = shownRID() > 0 ? shownRID() : 0;
    return request;
}

QWidget *frmFatture::browseKeyField() const
{
    return txtProgressivo;
}

BrowseRequest frmFatture::lookupSearch(int index) const
{
    BrowseRequest request;
    // The states are read for each search but used by the job searches 2 and 3 alone. The other
    // cases replace the request's values, which must match the placeholders of their own
    // statement.
    const QList<qint32> states = getStatiDaAprire(m_tipo);
    QString inStates;
    for (qint32 state : states) {
        // Adds one placeholder per state, so three states give "?, ?, ?" with three values in the
        // same order.
        inStates += inStates.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        request.values << state;
    }
    // Without any state the condition is left out altogether, since an empty IN() is not valid
    // SQL, and the search then lists jobs of every state.
    const QString awarded = inStates.isEmpty() ? QString() : QStringLiteral("WHERE AGGIUDICATA IN(") + inStates + u')';
    switch (index) {
    case 1: {
        const BoundSql visible = visibleContacts(QStringLiteral("C"));
        request.sql = QStringLiteral("SELECT C.RID, C.NUMERO, C.DENOMINAZIONE, CT.DESCRIZIONE AS CATEGORIA, "
                                     "C.PartitaIVA AS \"Partita IVA\" FROM Contatti C LEFT JOIN CategorieContatti CT "
                                     "ON C.FK_Categoria = CT.RID WHERE ") +
                      visible.sql + QStringLiteral(" ORDER BY C.DENOMINAZIONE");
        // Assigned and not appended, which drops the states collected above: this statement has no
        // placeholders for them.
        request.values = visible.values;
        request.showNew = true;
        return request;
    }
    case 2:
        request.sql = QStringLiteral("SELECT LP.RID, LP.Numero, LP.Oggetto, CC.Denominazione as Cliente FROM "
                                     "LavoriPrivati LP LEFT JOIN Contatti CC ON LP.FK_CLIENTE = CC.RID ") +
                      awarded + QStringLiteral(" ORDER BY LP.Oggetto");
        request.showNew = true;
        return request;
    case 3:
        request.sql = QStringLiteral("SELECT G.RID, G.Numero, G.Oggetto, C.Denominazione as Ente FROM Gare G "
                                     "LEFT JOIN Contatti C ON G.FK_ENTE = C.RID ") +
                      awarded + QStringLiteral(" ORDER BY G.Oggetto");
        // Unlike the other searches, this one does not ask for the New button.
        return request;
    case 4:
        // The whole request is replaced here, values included, so the New flag has to be set after
        // it.
        request = bancaSearch();
        request.showNew = true;
        return request;
    case 5:
        request.sql = QStringLiteral("SELECT RID, CODICE, Descrizione FROM IVA");
        request.values = {};
        request.showNew = true;
        return request;
    // Serves the payment search, which asks with index 6.
    default:
        request.sql = QStringLiteral("SELECT RID, CODICE, Descrizione FROM Pagamenti");
        request.values = {};
        request.showNew = true;
        return request;
    }
}

// The bank editor opens on its first bank; the bank it shows when it closes becomes
// the invoice's.
void frmFatture::openBankEditor()
{
    OpenRequest request;
    request.key = QStringLiteral("Banca");
    // The registry hands the window over as a plain QWidget, so the cast finds out whether it can
    // report the bank. A window without BankNotices still opens but brings nothing back.
    WindowRegistry::instance().open(QStringLiteral("frmBanche"), WindowRegistry::New, request, [this](QWidget *window) {
        if (auto *notices = dynamic_cast<BankNotices *>(window))
            notices->onUnloadWithRecordContatto(this, [this](const QString &key, qint32 rid) {
                m_frmBanca_evtUnloadWithRecordContatto(key, rid);
            });
    });
}

// The editor is a separate window, so the invoice may have left edit mode by the time it closes.
// The bank is then ignored, as is a negative id.
void frmFatture::m_frmBanca_evtUnloadWithRecordContatto(const QString &sKey, qint32 lRID)
{
    Q_UNUSED(sKey)
    if (lRID >= 0 && isEditing())
        m_banca->fillById(lRID);
}

// --- print and generation ---

void frmFatture::printRecord()
{
    guarded("printRecord", [&] {
        if (!canPrint()) {
            CFunctions::instance().msgNoAble();
            return false;
        }
        OpenRequest request;
        request.text = folderPath(PathReports) + u'/' + cmbReport->currentText();
        // The report is given the id of the shown record and not the contents of the boxes, which
        // is why saveRecord prints after the base has saved.
        request.selection = QStringLiteral("{TestataDocumenti.RID}=") + QString::number(shownRID());
        request.caption = QStringLiteral("Stampa ") + m_typeDescription;
        WindowRegistry::instance().open(QStringLiteral("frmPreview"), WindowRegistry::New, request);
        return true;
    });
}

void frmFatture::cmdWizard_Click()
{
    // Generation starts from a stored invoice, so the id on screen is checked before a type is
    // asked for.
    if (documentSavedForGeneration(shownRID()))
        generaDocumento();
}

void frmFatture::generaDocumento()
{
    guarded("generaDocumento", [&] {
        if (!canWrite()) {
            CFunctions::instance().msgNoAble();
            return false;
        }
        const QString type = pickDocumentType(this, 1);
        // Leaving the choice of type without an answer is not an error: the method ends quietly
        // and opens nothing.
        if (type.isEmpty())
            return true;
        OpenRequest request;
        request.documentType = type;
        frmFatture *target = nullptr;
        // The callback stores the new window in a local variable, so it has to run before open
        // returns. If it does not, or the window is of another class, target stays null and the
        // generation stops.
        WindowRegistry::instance().open(QStringLiteral("frmFatture"), WindowRegistry::New, request,
                                        [&target](QWidget *window) { target = qobject_cast<frmFatture *>(window); });
        // The new record must be started before the copying, so that its blank values do not
        // overwrite what is copied.
        if (!target || !target->newRecord())
            return false;
        // The guard is on the target, not on this window. Without it, the copied options and
        // lookups could make the target read the job again and replace the copied amounts.
        const LoadingGuard guard(*target);
        target->m_contropartita->copyShown(*m_contropartita);
        // Switching the option also turns the target's page, because optionClicked does that
        // before it tests for loading.
        target->optGara->setChecked(optGara->isChecked());
        target->optLavoro->setChecked(optLavoro->isChecked());
        target->m_lavoro->copyShown(*m_lavoro);
        target->m_gara->copyShown(*m_gara);
        target->txtDescrizione->setText(txtDescrizione->text());
        target->m_banca->copyShown(*m_banca);
        target->m_pagamento->copyShown(*m_pagamento);
        target->txtImpLavori->setText(txtImpLavori->text());
        target->txtImpPenale->setText(txtImpPenale->text());
        target->m_iva->copyShown(*m_iva);
        // The rate is not part of the lookup, so it is copied beside it. Otherwise the target
        // would work out its totals at the rate left by clearFields.
        target->lblIVA->setProperty("tag", lblIVA->property("tag"));
        // The handlers that recalculate are quiet under the guard, so the totals are copied as
        // they stand and worked out again when the target is saved. Number, date and journal link
        // are not copied: the new invoice has its own.
        target->lblTotaleImponibile->setText(lblTotaleImponibile->text());
        target->lblTotaleIva->setText(lblTotaleIva->text());
        target->lblTotaleLordo->setText(lblTotaleLordo->text());
        target->lblPenale->setText(lblPenale->text());
        target->lblTotaleFattura->setText(lblTotaleFattura->text());
        target->txtNote->setPlainText(txtNote->toPlainText());
        return true;
    });
}
