/*
 * Runs the window that shows and edits one public work of the table Gare. The constructor builds
 * the controls first, because the fields, the blanks and the signals refer to them by pointer or
 * object name; after that the base class handles the declared fields, and the overrides here add
 * what depends on them. The award option steers the rest: turning one on leads through optionOn to
 * the confirmation, then to the panels of the first page, then to the work pages. showRow
 * remembers the loaded option, which is the one a refused change goes back to.
 */
#include "frmGare.h"

#include "AwardState.h"

#include <CAdoSqlServer.h>
#include <CComboBox.h>
#include <CDTPicker.h>
#include <COptionButton.h>
#include <CTextBox.h>
#include <ChildGrid.h>
#include <DatePicker.h>
#include <Globals.h>
#include <LookupField.h>
#include <RecordNumberField.h>
#include <SqlConditions.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

const QString kRights = QStringLiteral("frmGare");

// Option codes in the order of the buttons.
enum Stato { Esperire, AggiudicazioneSi, AggiudicazioneNo, Esperita, NonEsperita, Esclusa, Ultimata };

// Pages 10 to 15 as an awarded state appends them again.
struct WorkPage {
    const char *caption;
    const char *key;
    const char *toolTip;
    // The frame the page shows, which is not its position: Documenti lands at position 12 but
    // shows frame 8.
    int frame;
};
// Array order is page order: ctrlStatoGara appends the entries after the nine standing pages, so
// they take positions 9 to 14.
const WorkPage kWorkPages[] = {{"D.P.&R.", "documrealizzaz", "Documenti da produrre per la realizzazione", 6},
                               {"Prgt.Esecutiva", "prgtEsecutiva", "Progettazione Esecutiva", 12},
                               {"Programma Lavori", "progLavori", "Programma Lavori", 10},
                               {"Documenti", "Documenti", "Documenti allegati alla gara", 8},
                               {"Subappalto", "Subappalto", "Subappalto", 13},
                               {"Annotazioni", "Annotazioni", "Annotazioni", 15}};
// Positions 0 to 8 stay in every award state; the six work pages bring the count to 15.
// ctrlStatoGara compares the page count with this number to tell whether the work pages are there,
// so it must change together with the pages built.
constexpr int kStandingPages = 9;

// The tables of a tender's lists, emptied with it.
const char *const kChildTables[] = {"AllegatiGare",
                                    "ImpreseATIGare",
                                    "CategorieRichiesteGare",
                                    "DocumentazioneRitiratiGare",
                                    "DocumentazioneGareAfter",
                                    "DocumentazioneGare",
                                    "GareFasiOperative",
                                    "GareSubAppalto",
                                    "TipiProgettiEsecGare",
                                    "TipiProgettiPreGare"};

const QString kAmount = QStringLiteral("#,##0.00");
// Three decimals for percentages against two for amounts. The null texts in declareFields, 0,000
// and 0,00, are written by hand to match these patterns.
const QString kPercent = QStringLiteral("#,##0.000");

} // namespace

frmGare::frmGare(QWidget *parent) : PagedRecordForm(QStringLiteral("tbsGare"), parent)
{
    setObjectName(QStringLiteral("frmGare"));
    buildPages();
    declareFields();
    connectNewEditors();
    connectAmounts();
    setTable(QStringLiteral("Gare"));
    setKeySource(QStringLiteral("Gare G"), QString(), QStringLiteral("G."));
    setKeyOrder(QStringLiteral("G.Numero"));
    setCaption({QStringLiteral("Lavoro Pubblico"), QStringLiteral("Lavoro Pubblico: "), QStringLiteral("Oggetto"), 30,
                QStringLiteral(" ..."), false, true});
    setRemoteStartsNew(true);
    setDeleteReadsKeys(true);
    // AwardState takes the list of buttons by value, so buildPages must have filled it by now. It
    // must also exist before the signals are connected, because optionOn reaches ctrlStatoGara,
    // which dereferences m_award.
    m_award = std::make_unique<AwardState>(m_stato);
    // Built on "Da esperire" with its fifteen pages: the state of each row decides them.
    m_stato.at(Esperire)->setChecked(true);
    for (QRadioButton *option : std::as_const(m_stato))
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            // A change of option toggles two buttons, one off and one on. Acting on the one that
            // goes on runs optionOn once per change.
            if (on)
                optionOn();
        });
    // Ties each obligation to its date picker. The lambda keeps the bare pointer to the picker's
    // name, which stays valid because it points to a string literal.
    for (const auto &[box, date] :
         {std::pair{"chkSopralluogo", "dtpDataSopralluogo"}, std::pair{"chkPresaVisione", "dtpDataPresaVisione"}}) {
        auto *check = findChild<QCheckBox *>(QLatin1String(box));
        connect(check, &QCheckBox::toggled, this, [this, check, date] { visitChecked(check, date); });
    }
    // Watching the first option is enough: the list depends only on whether that one is on, and
    // toggled fires both when it goes on and when it goes off.
    connect(m_subappalto.first(), &QRadioButton::toggled, this, [this] {
        if (currentFrame() == 13)
            pageShown(13);
    });
    fillGridCombos();
    collectBlanks();
    resize(600, 503);
    setContentSize(QSize(601, 493));
}

// Defined here, where AwardState is a complete type: the header only declares the class, and the
// unique_ptr to it cannot be destroyed without its definition.
frmGare::~frmGare() = default;

void frmGare::declareFields()
{
    RecordField &numero =
        fields()
            .integer(QStringLiteral("Numero"), QStringLiteral("Progressivo"), txtNumero, QStringLiteral("0000"))
            .key();
    m_numero = new RecordNumberField(
        *this, numero,
        {QStringLiteral("Gare"), 2,
         QStringLiteral("Attenzione! Il Progressivo scelto è gia' utilizzato in un'altro lavoro pubblico.\n"
                        "Digitare un nuovo progressivo oppure lasciare vuoto il campo per assegnare "
                        "automaticamente il primo progressivo disponibile.")});
    fields().text(QStringLiteral("Oggetto"), QStringLiteral("Oggetto"), txtOggetto).mandatory();
    // Column names shared by the joins below: the code tables are read by Codice and Descrizione,
    // the contacts behind Ente and Impresa by Numero and Denominazione.
    const QString code = QStringLiteral("Codice");
    const QString description = QStringLiteral("Descrizione");
    const QString number = QStringLiteral("Numero");
    const QString name = QStringLiteral("Denominazione");
    fields()
        .lookup(QStringLiteral("FK_TipoGara"), QStringLiteral("Tipo Gara"), m_tipoGara)
        .joins(QStringLiteral("TipoGare TG"), code, description, {}, QStringLiteral("TipoGara"))
        .mandatory();
    fields()
        .lookup(QStringLiteral("FK_CriterioAggiudicazione"), QStringLiteral("Criterio di Aggiudicazione"), m_criterio)
        .joins(QStringLiteral("CriteriAggiudicazione CA"), code, description, {},
               QStringLiteral("CriterioAggiudicazione"))
        .mandatory();
    // Another user's private contact shows neither number nor name; its ID stays.
    fields()
        .lookup(QStringLiteral("FK_Ente"), QStringLiteral("Ente"), m_ente)
        .joins(QStringLiteral("Contatti E"), number, name, visibleContacts, QStringLiteral("Ente"))
        .mandatory();
    fields()
        .lookup(QStringLiteral("FK_Regione"), QStringLiteral("Regione"), m_regione)
        .joins(QStringLiteral("Regioni R"), code, description, {}, QStringLiteral("Regione"))
        .mandatory();
    fields()
        .lookup(QStringLiteral("FK_Provincia"), QStringLiteral("Provincia"), m_provincia)
        .joins(QStringLiteral("Province P"), code, description, {}, QStringLiteral("Provincia"))
        .mandatory();
    fields().dateTime(QStringLiteral("DataScadenza"), QStringLiteral("Data scadenza"), dtpDataScedenza);
    fields().dateTime(QStringLiteral("DataAperturaPlichi"), QStringLiteral("Data apertura plichi"),
                      findChild<DatePicker *>(QStringLiteral("dtpDataAperturaPlichi")));
    fields().options(QStringLiteral("Aggiudicata"), QStringLiteral("Stato"), m_stato, 0, 0);
    fields().options(QStringLiteral("OpereSubappalto"), QStringLiteral("Subappalto"), m_subappalto, 1, 1);
    // The one lookup that is not mandatory: ctrlPannelliAggiudicazione empties it in every state
    // but "Non Aggiudicata", so a tender must be able to do without it.
    fields()
        .lookup(QStringLiteral("FK_Impresa"), QStringLiteral("Impresa"), m_impresa)
        .joins(QStringLiteral("Contatti I"), number, name, visibleContacts, QStringLiteral("Impresa"));

    // Editors are found by object name, so the names below must match those given when the pages
    // are built; a wrong one yields null at run time and no compile error.
    const auto box = [this](const char *widget) { return findChild<QCheckBox *>(QLatin1String(widget)); };
    const auto edit = [this](const char *widget) { return findChild<QLineEdit *>(QLatin1String(widget)); };
    const auto date = [this](const char *widget) { return findChild<DatePicker *>(QLatin1String(widget)); };
    const auto flag = [&](const char *column, const char *widget) {
        fields().flag(QLatin1String(column), QLatin1String(column), box(widget), 1);
    };
    // The input type is a parameter because the amounts differ: the first four below use
    // tfNumberDecForced, the last four tfNumberDec. Those last four are also the ones
    // collectBlanks leaves empty on a new tender instead of at 0,00.
    const auto amount = [&](const char *column, const char *widget, eTypeFormat input) {
        fields()
            .money(QLatin1String(column), QLatin1String(column), edit(widget))
            .format(kAmount)
            .nullText(QStringLiteral("0,00"))
            .inputType(input);
    };
    const auto percent = [&](const char *column, const char *widget) {
        fields()
            .number(QLatin1String(column), QLatin1String(column), edit(widget), kPercent)
            .nullText(QStringLiteral("0,000"))
            .inputType(tfNumberDecForced);
    };
    const auto day = [&](const char *column, const char *widget) {
        fields().date(QLatin1String(column), QLatin1String(column), date(widget));
    };
    // Hands back the declared field, so that a single line can add an option to it, such as
    // noTabSend for the long notes.
    const auto text = [&](const char *column, QWidget *widget) {
        return &fields().text(QLatin1String(column), QLatin1String(column), widget);
    };
    flag("Sopralluogo", "chkSopralluogo");
    flag("PresaVisione", "chkPresaVisione");
    flag("ATI", "chkATI");
    flag("RitiroLista", "chkRitiroLista");
    day("DataSopralluogo", "dtpDataSopralluogo");
    day("DataPresaVisione", "dtpDataPresaVisione");
    text("IndirizzoSopralluogo", edit("txtIndirizzoSopralluogo"));
    text("IndirizzoPresaVisione", edit("txtIndirizzoPresaVisione"));
    percent("RibassoImpresa", "txtRibassoImpresa");
    text("Motivazione", txtMotivazione)->noTabSend();
    amount("ImportoLavori", "txtImportoComplessivo", tfNumberDecForced);
    amount("ImportoRibasso", "txtImportoRibasso", tfNumberDecForced);
    amount("ImportoOneri", "txtImportoOneri", tfNumberDecForced);
    amount("ImportoEconomie", "txtImportoEconomie", tfNumberDecForced);
    percent("Ribasso", "txtPercRibasso");
    fields()
        .integer(QStringLiteral("TempoPrevisto"), QStringLiteral("TempoPrevisto"), edit("txtTempoPrevisto"),
                 QStringLiteral("#,##0"))
        .nullText(QStringLiteral("0"))
        .inputType(tfNumberIntForced);
    day("DataInvio", "dtpDataInvioPlichi");
    day("DataUltimazione", "dtpDataUltimazione");
    day("DataStipulaContratto", "dtpDataStipulaContratto");
    day("DataInizioLavori", "dtpDataInizioLavori");
    text("Metodo", edit("txtMetodoConsegna"));
    percent("SogliaAnomalia", "txtSogliaAnomalia");
    text("Annotazioni", txtAnnotazioni)->noTabSend();
    text("NoteFinali", txtNoteFinali)->wrapped(false);
    text("NoteRitiroDocumenti", txtNoteRitiroDocumenti)->noTabSend();
    flag("CHKCORPO", "chkCorpo");
    flag("CHKMISURA", "chkMisura");
    amount("ImportoCorpo", "txtImportoCorpo", tfNumberDec);
    amount("ImportoMisura", "txtImportoMisura", tfNumberDec);
    amount("ImportoRibassoCalcolato", "txtImportoRibassoCalcolato", tfNumberDec);
    amount("RaggiungimentoSAL", "txtRaggiungimentoSAL", tfNumberDec);
}

// The in-cell lists of the categories grid, once for the window.
void frmGare::fillGridCombos()
{
    const QStringList kinds{QStringLiteral("PREV"), QStringLiteral("SCO.SUB"), QStringLiteral("ESEGnoSUB"),
                            QStringLiteral("ATI")};
    // The item data is the position in the list, so the order fixes the codes: PREV is 0, SCO.SUB
    // 1, ESEGnoSUB 2, ATI 3. A new kind belongs at the end, or the codes after it shift.
    for (int i = 0; i < kinds.size(); ++i)
        cmbGrid->addItem(kinds.at(i), i);
    const QStringList classes{QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"), QStringLiteral("IV"),
                              QStringLiteral("V"), QStringLiteral("VI"), QStringLiteral("VII"), QStringLiteral("VIII")};
    // Classes count from 1, unlike the kinds above: III sits at index 2 and carries 3, VIII
    // carries 8.
    for (int i = 0; i < classes.size(); ++i)
        cmbGridClassifica->addItem(classes.at(i), i + 1);
}

bool frmGare::startMe(const OpenRequest &request)
{
    return start(kRights, request);
}

void frmGare::beforeOpen(const OpenRequest &request)
{
    Q_UNUSED(request)
    initReport();
}

bool frmGare::findRecord(bool bFilterMode)
{
    Q_UNUSED(bFilterMode)
    return false;
}

bool frmGare::newRecord()
{
    // When the base class refuses the new record, the checklist must not be added to whatever is
    // still shown.
    if (!PagedRecordForm::newRecord())
        return false;
    aggiungiDocumentiGare();
    // Matches the pages to the option now on, so that work pages left from an awarded tender shown
    // before do not stay.
    ctrlStatoGara();
    return true;
}

void frmGare::printRecord()
{
    if (!canPrint())
        return;
    // The record print comes with the tender's reports.
}

int frmGare::statoAggiudicazione() const
{
    // Read from the buttons at each call, so during an edit it gives the option on at that moment,
    // not the remembered one.
    return m_award->shown();
}

// The blanks of a new tender beyond the declared fields, found once.
void frmGare::collectBlanks()
{
    // A name without a widget gives a null entry. clearFields passes over it among the texts,
    // because both casts fail, but it uses the lists, views, grids and options collected below
    // directly, so their names must exist.
    const auto found = [this](const char *name) { return findChild<QWidget *>(QLatin1String(name)); };
    for (const char *name : {"txtImportoCorpo", "txtImportoMisura", "txtImportoRibassoCalcolato",
                             "txtRaggiungimentoSAL", "lblMaxSAL", "lblDataPrevistaFineLavori"})
        m_blanks.push_back({found(name), QString()});
    for (const char *name : {"txtSogliaAnomalia", "lblTotProgettiPre", "lblTotProgettiEsec", "lbltotlavorisubappaltati",
                             "txtImportoProgettistaPrgPre", "txtImportoProgettistaPrgEsec"})
        m_blanks.push_back({found(name), QStringLiteral("0,00")});
    for (const char *name : {"lstDocumentazione", "lstDocumentazioneRitirata", "lstDocumentazioneAfter"})
        m_lists.push_back(findChild<QListWidget *>(QLatin1String(name)));
    for (const char *name : {"lswDocumenti", "lswContatti", "lswProtocollo"})
        m_views.push_back(findChild<QTreeWidget *>(QLatin1String(name)));
    for (const char *name :
         {"flxFaseOperativa", "flxTipoProgettiPre", "flxTipoProgettiEsec", "flxOpereSubappalto", "flxCategorie"})
        m_grids.push_back(findChild<ChildGrid *>(QLatin1String(name)));
    for (const char *name : {"optPRInternoPre", "optPRInternoEsec"})
        m_inside.push_back(findChild<QRadioButton *>(QLatin1String(name)));
}

void frmGare::clearFields()
{
    PagedRecordForm::clearFields();
    // The due date starts at today, midnight. It is set after the base call because it is a
    // declared field too, and clearing those would undo it.
    dtpDataScedenza->setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    for (const auto &[widget, text] : m_blanks) {
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            edit->setText(text);
        else if (auto *label = qobject_cast<QLabel *>(widget))
            label->setText(text);
    }
    for (QListWidget *list : m_lists)
        list->clear();
    for (QTreeWidget *view : m_views)
        view->clear();
    // Row 0 is the heading, so a grid with one row is empty.
    for (ChildGrid *grid : m_grids)
        grid->setRows(1);
    for (QRadioButton *option : m_inside)
        option->setChecked(true);
    lblProtocollo->setText(QStringLiteral("N/D"));
    lblProtocollo->setProperty("tag", QStringLiteral("-1"));
    flxOpereSubappalto->hide();
    // Called directly because setting an option that is already on emits no toggled signal: a
    // blank tender after another one in "Da esperire" would otherwise keep the panels as they
    // were.
    ctrlPannelliAggiudicazione();
}

void frmGare::showRow(const AdoRecordset &row)
{
    PagedRecordForm::showRow(row);
    // Must follow the base call, which sets the option from the row. Taken earlier, it would
    // remember the state of the record shown before, and a refused change would go back to that
    // one.
    m_award->rememberShown();
    calcolaMaxSAL();
    ctrlCorpoMisura();
    calcolaDataFineLavori();
    refreshDependents();
    getProtocollo(shownRID());
    // Loading another record does not change the page, so what pageShown derives from the record,
    // such as the subcontract list on frame 13, is worked out again here.
    pageShown(currentFrame());
    // Covers a row whose award option was on already: no toggled signal came from it, so the pages
    // are checked directly.
    ctrlStatoGara();
}

// The rows of the tender's lists go with it; their files stay on disk. A tender still
// named by protocol entries, documents or policies is refused by the schema.
bool frmGare::deleteDetails(qint32 rid)
{
    if (!mAdo)
        return false;
    // The first table that fails ends the loop with false. Only the table name is joined into the
    // statement, from the fixed list above; the tender's key is a bound parameter.
    for (const char *table : kChildTables) {
        if (!mAdo->executeSQL(QStringLiteral("DELETE FROM ") + QLatin1String(table) +
                                  QStringLiteral(" WHERE FK_Gara = ?"),
                              {rid}, QStringLiteral(".deleteRecord")))
            return false;
    }
    return true;
}

QString frmGare::deleteQuestion() const
{
    return QStringLiteral("Eliminare la Gara con progressivo Nr. ") + txtNumero->text() + u'?';
}

QWidget *frmGare::firstEditField() const
{
    return txtNumero;
}

void frmGare::pageShown(int n)
{
    if (n == 13) {
        // The first option means there is no list to show: while it is on, the grid and its zoom
        // button are both hidden.
        const bool works = !m_subappalto.first()->isChecked();
        flxOpereSubappalto->setVisible(works);
        if (cmdZoom[3])
            cmdZoom[3]->setVisible(works);
    }
}

QWidget *frmGare::pageFocusField(int n) const
{
    // While the first option is on, pageShown keeps the list of this frame hidden, so no field is
    // offered for the focus.
    if (n == 13 && m_subappalto.first()->isChecked())
        return nullptr;
    // m_focusOnPage has 17 entries, for frames 0 to 16; a number outside them gives null instead
    // of reading past the array.
    return n >= 0 && n < 17 ? m_focusOnPage[n] : nullptr;
}

// Every state but "Non Aggiudicata" hides the winning firm (and empties it) and shows
// the contract dates; the reason shows with "Non esperita" and "Esclusa".
void frmGare::ctrlPannelliAggiudicazione()
{
    // The question comes first, and only for a change made in edit; a load passes straight on. A
    // refusal puts the remembered option back before this call returns, so the options must be
    // read after it. Going from "Non Aggiudicata" to "Esperita" and answering No finds "Non
    // Aggiudicata" on again, and the firm is kept.
    if (isEditing() && !loading())
        manualChangeAggiudicazione();
    const bool nonAggiudicata = m_stato.at(AggiudicazioneNo)->isChecked();
    pctImpresa->setVisible(nonAggiudicata);
    cmdZoom[1]->setVisible(nonAggiudicata);
    pctDataStipula->setVisible(!nonAggiudicata);
    // Returning here is what keeps the winning firm; the other states go on to the clear below.
    if (nonAggiudicata) {
        pctMotivazione->hide();
        return;
    }
    m_impresa->clear();
    const bool reason = m_stato.at(NonEsperita)->isChecked() || m_stato.at(Esclusa)->isChecked();
    pctMotivazione->setVisible(reason);
    // The contract dates panel is visible too in these two states, so the reason is raised above
    // its sibling widgets.
    if (reason)
        pctMotivazione->raise();
}

void frmGare::optionOn()
{
    // This panel is set before the question is asked. On a refusal, turning the remembered option
    // back on runs this method again, and that inner run sets the panel to match.
    if (auto *ultimazione = findChild<QWidget *>(QStringLiteral("pctDataUltimazione")))
        ultimazione->setVisible(m_stato.at(Ultimata)->isChecked());
    // Must come before ctrlStatoGara, because the question is asked in here: the pages then follow
    // the option that was kept. Going from "Aggiudicata" to "Da esperire" and answering No leaves
    // all fifteen pages in place, with their contents.
    ctrlPannelliAggiudicazione();
    ctrlStatoGara();
}

void frmGare::manualChangeAggiudicazione()
{
    // The result is not needed: the caller reads the options again afterwards, whichever one was
    // kept.
    m_award->confirm(*this);
}

void frmGare::ctrlStatoGara()
{
    if (!m_award->hasWorkPages()) {
        // Goes from the last position down, so that a removal does not shift the pages still to be
        // removed: with 15 pages, positions 14 to 9 go and nine remain.
        if (pageCount() > kStandingPages)
            for (int position = pageCount() - 1; position >= kStandingPages; --position)
                removePage(position);
    } else if (pageCount() == kStandingPages) {
        // Reached only with the nine standing pages, so moving from "Aggiudicata" to "Ultimata",
        // both with 15 pages, does not append the work pages twice.
        for (const WorkPage &page : kWorkPages)
            addPage(QString::fromUtf8(page.caption), QLatin1String(page.key), QString::fromUtf8(page.toolTip),
                    page.frame);
    }
}

// The planned date shows while its obligation is ticked; unticked it holds no date.
void frmGare::visitChecked(QCheckBox *box, const char *date)
{
    auto *picker = findChild<DatePicker *>(QLatin1String(date));
    if (!box->isChecked())
        picker->setValue(QVariant());
    // Hiding the form row takes the picker's caption with it. Under a parent with another layout
    // the cast gives null and the visibility is left as it is.
    if (auto *form = qobject_cast<QFormLayout *>(picker->parentWidget()->layout()))
        form->setRowVisible(picker, box->isChecked());
}

void frmGare::initControlWrappers()
{
    // None of the controls wrapped in this method is declared in declareFields, so their wrappers
    // are made here. m_wrappers owns them until releaseControlWrappers.
    const auto text = [this](const char *name, eTypeFormat format, bool noTabSend = false, int precision = 0) {
        auto wrapper = std::make_unique<CTextBox>();
        wrapper->setTextBoxRef(findChild<QWidget *>(QLatin1String(name)));
        if (format != tfGeneral)
            wrapper->setTypeFormat(format);
        if (precision > 0)
            wrapper->setDecimalPrecision(qint16(precision));
        wrapper->setNoTabSend(noTabSend);
        m_wrappers.push_back(std::move(wrapper));
    };
    for (const char *name : {"txtNAddettiP", "txtNAddettiE", "txtQuantita"})
        text(name, tfNumberInt);
    for (const char *name : {"txtImportoProgettistaPrgPre", "txtImportoProgettistaPrgEsec", "txtImportoUnitario",
                             "txtImportoSubappaltato"})
        text(name, tfNumberDecForced);
    text("txtDescrizione", tfGeneral, true);
    for (const char *name :
         {"txtDescFaseOp", "txtTipoProgettoPre", "txtTipoProgettoEsec", "txtOpereDaSubappaltare", "txtGrid"})
        text(name, tfGeneral);
    for (const char *name : {"cmbReport", "cmbTipoSubAppalto", "cmbGrid", "cmbGridClassifica"}) {
        auto wrapper = std::make_unique<CComboBox>();
        wrapper->setComboBoxRef(findChild<QComboBox *>(QLatin1String(name)));
        m_wrappers.push_back(std::move(wrapper));
    }
    for (const char *name : {"dtpDataInizioFaseOp", "dtpDataFineFaseOp"}) {
        auto wrapper = std::make_unique<CDTPicker>();
        // The wrapper is given the editor inside the DatePicker, not the DatePicker itself.
        wrapper->setDTPickerRef(findChild<DatePicker *>(QLatin1String(name))->edit());
        m_wrappers.push_back(std::move(wrapper));
    }
    for (const char *name : {"optPREsternoPre", "optPRInternoPre", "optPREsternoEsec", "optPRInternoEsec"}) {
        auto wrapper = std::make_unique<COptionButton>();
        wrapper->setOptionButtonRef(findChild<QRadioButton *>(QLatin1String(name)));
        m_wrappers.push_back(std::move(wrapper));
    }
}

void frmGare::releaseControlWrappers()
{
    // Destroys the wrappers only; the controls they refer to are children of the window and live
    // on with it.
    m_wrappers.clear();
}
