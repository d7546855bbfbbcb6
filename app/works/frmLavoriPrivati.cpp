/*
 * Edits one private work on tabbed pages whose set depends on whether the work is reliable and on
 * its award state. The constructor builds the widgets, binds them to columns and only then
 * connects the options. Loading a record runs clearFields, then showRow or modeChanged; in
 * between, m_awardShownPending holds back the signals of the changing widgets, and showAwardState
 * lays out pages and panels once at the end. A choice by the user goes through
 * aggiudicazioneChanged, which asks AwardState for confirmation before it resets fields and
 * changes pages.
 */
#include "frmLavoriPrivati.h"

#include <AwardState.h>
#include <CAdoSqlServer.h>
#include <ChildGrid.h>
#include <ChildList.h>
#include <DatePicker.h>
#include <Globals.h>
#include <LinkedRecordLists.h>
#include <LookupField.h>
#include <Dialogs.h>
#include <RecordNumberField.h>
#include <SqlConditions.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

const QString kRights = QStringLiteral("frmLavoriPrivati");

// Option codes in the order of the buttons.
enum Stato { Esperire, AggiudicazioneSi, AggiudicazioneNo, Esperita, NonEsperito, Escluso, Ultimato };


// One tab: its caption with the shortcut letter, the key by which it is found and removed, its
// tooltip and the number of the frame it shows. That number is what pageShown and pageFocusField
// receive, not the tab's position.
struct PageDesign {
    const char *caption;
    const char *key;
    const char *toolTip;
    int frame;
};

// The offer pages (after "&Generale") and the contract pages, in tab order.
const PageDesign kOfferPages[] = {
    {"&D.D.P. Off.", "doddaprodurre", "Documentazione da produrre per l'offerta", 1},
    {"Altr&o", "altreinformazioni", "Altre informazioni", 2},
    {"&Prgt. Preliminare", "prgpreliminare", "Progettazione preliminare", 9},
    {"&Allegati", "allegati", "Allegati", 3},
    {"&Protocollo", "protocollo", "Protocollo", 12},
    {"&Documenti", "documenti", "Documenti", 10},
};
// The keys must differ from those of the offer pages, because eliminaTabs removes by key while the
// offer pages may be there too. Frame numbers are likewise used once each over both tables.
const PageDesign kContractPages[] = {
    {"&Contratto", "contratto", "Contratto", 6},
    {"&D.D.P. Lav.", "docdaprodurrelavoro", "Documentazione da produrre per il lavoro", 7},
    {"&Prgt. Esecutiva", "prgesecutiva", "Progettazione esecutiva", 8},
    {"&Programma Lavori", "faseoperativa", "Programma Lavori", 5},
    {"&Subappalto", "subappalto", "Subappalto", 4},
    {"&Annotazioni", "annotazioni", "Annotazioni", 11},
};

const QString kAmount = QStringLiteral("#,##0.00");

} // namespace

frmLavoriPrivati::frmLavoriPrivati(QWidget *parent) : PagedRecordForm(QStringLiteral("tbsLavori"), parent)
{
    setObjectName(QStringLiteral("frmLavoriPrivati"));
    // The widgets must exist before declareFields, which hands their pointers to the fields and
    // looks others up by object name.
    buildFrames();
    buildLists();
    buildAttachments();
    connectNewEditors();
    declareFields();
    setTable(QStringLiteral("LavoriPrivati"));
    // The alias LP must match the prefix given here and the one in the key order below.
    setKeySource(QStringLiteral("LavoriPrivati LP"), QString(), QStringLiteral("LP."));
    setKeyOrder(QStringLiteral("LP.RID"));
    setCaption({QStringLiteral("Lavori Privati"), QStringLiteral("Lavori Privati: "), QStringLiteral("Oggetto"), 50,
                QString(), false, false});
    setRemoteStartsNew(true);
    setDeleteReadsKeys(true);
    // The general page is added once and stays at position 0; caricaTab removes and adds pages
    // only after it.
    addPage(QStringLiteral("&Generale"), QStringLiteral("generale"), QStringLiteral("Informazioni generali"), 0);
    // Must exist before the options are connected, since their handler asks it for the remembered
    // state.
    m_award = std::make_unique<AwardState>(
        m_stato, QStringLiteral("Attenzione! Confermare la variazione per il lavoro selezionato?"));
    // A change of option toggles two buttons, the one going off and the one going on. Only the
    // latter is handled, so one choice gives one call.
    for (int code = 0; code < m_stato.size(); ++code)
        connect(m_stato.at(code), &QRadioButton::toggled, this, [this, code](bool on) {
            if (on)
                aggiudicazioneChanged(code);
        });
    connect(chkAffidabile, &QCheckBox::toggled, this, [this] { caricaTab(); });
    // A click in either direction puts the percentage back to 0,00. While a record loads, the text
    // is left alone so that the stored percentage survives.
    connect(chkPenale, &QCheckBox::toggled, this, [this](bool on) {
        txtPenale->setEnabled(on);
        if (!loading())
            txtPenale->setText(QStringLiteral("0,00"));
    });
    // Only switching the inspection off empties its date, and not during loading, when the stored
    // date may already be shown.
    connect(chkSopralluogo, &QCheckBox::toggled, this, [this](bool on) {
        dtpDataSopralluogo->setEnabled(on);
        if (!on && !loading())
            dtpDataSopralluogo->setValue(QVariant());
    });
    resize(687, 556);
}

frmLavoriPrivati::~frmLavoriPrivati() = default;

void frmLavoriPrivati::declareFields()
{
    // The reference is kept because the number helper below works on this same key field.
    RecordField &numero =
        fields()
            .integer(QStringLiteral("Numero"), QStringLiteral("Progressivo"), txtNumero, QStringLiteral("0000"))
            .key();
    m_numero = new RecordNumberField(
        *this, numero,
        {QStringLiteral("LavoriPrivati"), 10,
         QStringLiteral("Attenzione! Il Progressivo scelto è gia' utilizzato in un'altro lavoro privato.\n"
                        "Digitare un nuovo progressivo oppure lasciare vuoto il campo per assegnare "
                        "automaticamente il primo progressivo disponibile.")});
    // Contacts are shown by number and name, the code tables by code and description; the lookups
    // below share these column names.
    const QString code = QStringLiteral("Codice");
    const QString description = QStringLiteral("Descrizione");
    const QString number = QStringLiteral("Numero");
    const QString name = QStringLiteral("Denominazione");
    // Another user's private contact shows neither number nor name; its ID stays.
    fields()
        .lookup(QStringLiteral("FK_Cliente"), QStringLiteral("Cliente"), m_cliente)
        .joins(QStringLiteral("Contatti CC"), number, name, visibleContacts, QStringLiteral("Cliente"))
        .mandatory();
    // Contatti is joined three times in all, for client, contact person and company, so each join
    // needs its own alias (CC, CR, I). Pagamenti needs PP and PC for the same reason.
    fields()
        .lookup(QStringLiteral("FK_Referente"), QStringLiteral("Referente"), m_referente)
        .joins(QStringLiteral("Contatti CR"), number, name, visibleContacts, QStringLiteral("Referente"))
        .mandatory();
    fields()
        .lookup(QStringLiteral("FK_Regione"), QStringLiteral("Regione"), m_regione)
        .joins(QStringLiteral("Regioni R"), code, description, {}, QStringLiteral("Regione"))
        .mandatory();
    fields().text(QStringLiteral("Oggetto"), QStringLiteral("Oggetto"), txtOggettoLavoro);
    fields().flag(QStringLiteral("Affidabilita"), QStringLiteral("Affidabile"), chkAffidabile, 1);
    fields().flag(QStringLiteral("Penale"), QStringLiteral("Penale"), chkPenale, 1);
    fields()
        .number(QStringLiteral("PercentualePenale"), QStringLiteral("PercentualePenale"), txtPenale, kAmount)
        .nullText(QStringLiteral("0,00"))
        .inputType(tfNumberDecForced);
    fields().options(QStringLiteral("Aggiudicata"), QStringLiteral("Stato Offerta"), m_stato, 0, 0);
    fields()
        .lookup(QStringLiteral("FK_Impresa"), QStringLiteral("Impresa"), m_impresa)
        .joins(QStringLiteral("Contatti I"), number, name, visibleContacts, QStringLiteral("Impresa"));
    fields()
        .number(QStringLiteral("Ribasso"), QStringLiteral("Ribasso"), txtRibassoImpresa, QStringLiteral("#,##0.000"))
        .nullText(QStringLiteral("0,000"))
        .inputType(tfNumberDecForced);
    fields().flag(QStringLiteral("Sopralluogo"), QStringLiteral("Sopralluogo"), chkSopralluogo, 1);
    // Finds a picker by object name, so these strings must match the names the widgets were given.
    const auto date = [this](const char *widget) { return findChild<DatePicker *>(QLatin1String(widget)); };
    const auto day = [&](const char *column, const char *widget) {
        fields().date(QLatin1String(column), QLatin1String(column), date(widget));
    };
    day("DataScadenzaOfferta", "dtpDataScadenzaOfferta");
    day("DataSopralluogo", "dtpDataSopralluogo");
    day("DataUltimazione", "dtpDataUltimazione");
    day("DataConsegnaLavori", "dtpDataConsegnaLavori");
    day("DataDaEsperire", "dtpDataDaEsperire");
    // The widget's name does not follow the column's here, which is why day() takes both.
    day("DataPresentazOfferta", "dtpPresentazOfferta");
    fields()
        .lookup(QStringLiteral("FK_PagamentoP"), QStringLiteral("Pagamento previsto"), m_pagamentoP)
        .joins(QStringLiteral("Pagamenti PP"), code, description, {}, QStringLiteral("PagamentoP"));
    fields().options(QStringLiteral("OpereSubappalto"), QStringLiteral("Subappalto"), m_subappalto, 1, 1);
    // The offer's amounts stay empty on a new work and are stored Null when left so; a
    // stored Null shows empty too, so saving the work again keeps it Null.
    const auto amount = [&](const char *column, QLineEdit *edit, eTypeFormat input, const QString &null) {
        fields()
            .money(QLatin1String(column), QLatin1String(column), edit)
            .format(kAmount)
            .nullText(null)
            .inputType(input);
    };
    // Unlike the two amounts after it, this one shows 0,00 for a Null.
    amount("ImportoLavori", txtImportoLavoriContrattuali, tfNumberDecForced, QStringLiteral("0,00"));
    amount("ImportoLavoriDaPerizia", txtImportoLavoriDaPerizia, tfNumberDec, QString());
    amount("ImportoLavoriOfferto", txtImportoLavoriOfferto, tfNumberDec, QString());
    fields()
        .lookup(QStringLiteral("FK_PagamentoC"), QStringLiteral("Pagamento contrattuale"), m_pagamentoC)
        .joins(QStringLiteral("Pagamenti PC"), code, description, {}, QStringLiteral("PagamentoC"));
    fields()
        .integer(QStringLiteral("TempoPrevEsec"), QStringLiteral("TempoPrevEsec"),
                 findChild<QLineEdit *>(QStringLiteral("txtTempoPrevEsec")))
        .nullText(QStringLiteral("0"))
        .inputType(tfNumberIntForced);
    fields().combo(QStringLiteral("StatoLavori"), QStringLiteral("Stato Lavori"), cmbStatoLavori);
    day("DataInizio", "dtpInizioLavori");
    day("DataFine", "dtpFineLavori");
    day("DataInizioLavoriPres", "dtpInizioLavoriPres");
    fields()
        .lookup(QStringLiteral("FK_Tariffa"), QStringLiteral("Tariffa"), m_tariffa)
        .joins(QStringLiteral("Tariffe T"), code, description, {}, QStringLiteral("Tariffa"));
    fields().text(QStringLiteral("Annotazioni"), QStringLiteral("Annotazioni"), txtAnnotazioni).noTabSend();
}

bool frmLavoriPrivati::startMe(const OpenRequest &request)
{
    return start(kRights, request);
}

bool frmLavoriPrivati::findRecord(bool bFilterMode)
{
    Q_UNUSED(bFilterMode)
    return false;
}


// The option on screen. While a change awaits confirmation it can differ from the remembered one,
// which is the state the window holds.
int frmLavoriPrivati::statoAggiudicazione() const
{
    return m_award->shown();
}

void frmLavoriPrivati::clearFields()
{
    // Taken before anything is cleared, as laying the pages again can change the current one;
    // showRow goes back to it.
    m_frameBefore = currentFrame();
    // The panels and pages follow once the blank or the next row is there (showRow or
    // the mode that follows), not at each field the clearing and the row change.
    m_awardShownPending = true;
    {
        // The award options as a new work has them, whatever the previous work left.
        const LoadingGuard guard(*this);
        // The toggle reaches aggiudicazioneChanged, which returns at once because the pending flag
        // is set and the guard marks the form as loading. So no confirmation is asked.
        m_stato.at(Esperire)->setChecked(true);
        m_award->rememberShown();
    }
    // The amounts and the rebate of a blank are their fields' Null texts.
    PagedRecordForm::clearFields();
    // Looked up by its stored code 0, not by its position in the list.
    cmbStatoLavori->setCurrentIndex(cmbStatoLavori->findData(0));
    // Remembered once more, since the base class clears the fields, the options among them, after
    // the first time.
    m_award->rememberShown();
    m_linked->clear();
}

void frmLavoriPrivati::showRow(const AdoRecordset &row)
{
    PagedRecordForm::showRow(row);
    // A phase without end shows no days.
    ChildGrid *fasi = m_lists[1]->grid();
    // Row 0 is left alone, and an end column holding only blanks counts as empty.
    for (int r = 1; r < fasi->rows(); ++r)
        if (fasi->textMatrix(r, 5).trimmed().isEmpty())
            fasi->setTextMatrix(r, 6, QString());
    // The state just loaded becomes the held one before the pages are laid; pageShown also reads
    // it for the contract page.
    m_award->rememberShown();
    // The pages and panels of the stored state, whatever order the fields were shown in.
    showAwardState();
    // The page that was up stays up when the work has it; told again, its attachments
    // and linked lists are the new work's.
    if (m_frameBefore > 0)
        selectFrame(m_frameBefore);
    pageShown(currentFrame());
}

void frmLavoriPrivati::showAwardState()
{
    // Must be cleared first: the guard below marks the form as loading, and with the flag still
    // set caricaTab would return without laying any page.
    m_awardShownPending = false;
    // Under the guard, caricaTab does not force the option back to Esperire, and the fields just
    // loaded are not reset.
    const LoadingGuard guard(*this);
    caricaTab();
    ctrlPctAggiudicata(false);
    pctDataUltimazione->setVisible(m_award->isOn(AwardState::Ultimata));
}

void frmLavoriPrivati::modeChanged(Mode mode)
{
    // A blank record (new, or none in the list) shows its state with its mode.
    if (m_awardShownPending)
        showAwardState();
    PagedRecordForm::modeChanged(mode);
    // Comes after the base class has set the fields for the mode, so that the reliable flag has
    // the last word. The loop starts after Esperire, which does not depend on that flag.
    for (int option = AggiudicazioneSi; option <= Ultimato; ++option)
        m_stato.at(option)->setEnabled(chkAffidabile->isChecked());
}

bool frmLavoriPrivati::saveRecord()
{
    // The page is noted before saving and selected again only after success; when the save fails,
    // the form stays wherever the base class left it.
    const int frame = currentFrame();
    const bool saved = PagedRecordForm::saveRecord();
    if (saved)
        selectFrame(frame);
    return saved;
}

// The attachment rows go with the work (their files stay on disk); the lists are its
// child tables. A work still named by a protocol entry or a document is refused by
// the schema.
bool frmLavoriPrivati::deleteDetails(qint32 rid)
{
    // Without a connection this gives false before any SQL runs. The record's ID is bound as a
    // parameter, not written into the statement.
    return mAdo && mAdo->executeSQL(QStringLiteral("DELETE FROM AllegatiLavori WHERE FK_LavoriPrivati = ?"), {rid},
                                    label("deleteRecord"));
}

QString frmLavoriPrivati::deleteQuestion() const
{
    return QStringLiteral("Eliminare il LavoroPrivato con progressivo ") + txtNumero->text() + u'?';
}

QWidget *frmLavoriPrivati::firstEditField() const
{
    return txtNumero;
}

// The contract page has a field to focus only while its label reads "Agg.", a text that pageShown
// copies from the remembered option. Frames run from 0 to 12; a number outside that range gives
// null.
QWidget *frmLavoriPrivati::pageFocusField(int n) const
{
    if (n == 6 && lblAggiudicata->text() != QLatin1String("Agg."))
        return nullptr;
    return n >= 0 && n < 13 ? m_focusOnPage[n] : nullptr;
}

void frmLavoriPrivati::pageShown(int n)
{
    // The attachments are read when their page comes up, not with the record, so showRow has to
    // call this again for a new work.
    if (n == 3)
        showAttachments();
    showLinked(n);
    if (n == 6) {
        // Uses the confirmed state, not the option being chosen, so the contract page never shows
        // a choice that may still be refused.
        const int confirmed = m_award->remembered();
        lblAggiudicata->setText(m_stato.at(confirmed)->text());
        pctAggiudicata->setVisible(confirmed == AggiudicazioneSi || confirmed == Ultimato);
    }
}

void frmLavoriPrivati::caricaTab()
{
    // While a record is being replaced, each flag or option that changes leads here; the pages
    // wait for showAwardState, when all values are in.
    if (m_awardShownPending && loading())
        return;
    const bool reliable = chkAffidabile->isChecked();
    // The pages are laid again only when the work needs others than those there.
    const int offer = reliable ? int(std::size(kOfferPages)) : 0;
    const bool contract = m_award->hasWorkPages();
    // The count alone is not enough: both tables have six pages, so a reliable work without
    // contract and an unreliable one with contract both have 7. The positions tell them apart.
    // With both groups there are 13 pages, the offer starting at 1 and the contract at 7.
    const bool laid = pageCount() == 1 + offer + (contract ? int(std::size(kContractPages)) : 0) &&
                      (!reliable || pagePosition(QLatin1String(kOfferPages[0].key)) == 1) &&
                      (!contract || pagePosition(QLatin1String(kContractPages[0].key)) == 1 + offer);
    if (!laid) {
        // Removes from the end, so the positions of the remaining pages do not shift, and stops at
        // the general page.
        while (pageCount() > 1)
            removePage(pageCount() - 1);
        if (reliable) {
            for (const PageDesign &p : kOfferPages)
                addPage(QString::fromUtf8(p.caption), QLatin1String(p.key), QString::fromUtf8(p.toolTip), p.frame);
        }
        // A stored awarded work keeps its contract pages, reliable or not.
        ctrlStatoLavoro();
    }
    for (int option = AggiudicazioneSi; option <= Ultimato; ++option)
        m_stato.at(option)->setEnabled(reliable);
    // When the user unticks the reliable flag, the work goes back to Esperire. This toggles the
    // option and so asks for confirmation; if that is refused, manualChangeAggiudicazione ticks
    // the flag again.
    if (!reliable && !loading() && !m_stato.at(Esperire)->isChecked())
        m_stato.at(Esperire)->setChecked(true);
}

void frmLavoriPrivati::aggiungiTabs()
{
    // The first contract page stands for the whole group, as the six are added and removed
    // together. They go at the end, so the offer pages must already be there.
    if (pagePosition(QStringLiteral("contratto")) >= 0)
        return;
    for (const PageDesign &p : kContractPages)
        addPage(QString::fromUtf8(p.caption), QLatin1String(p.key), QString::fromUtf8(p.toolTip), p.frame);
}

// Also runs when no contract page is there, for instance on a change between two states without
// them.
void frmLavoriPrivati::eliminaTabs()
{
    for (const PageDesign &p : kContractPages)
        removePage(QLatin1String(p.key));
}

// Can be called repeatedly: pages already there are not added twice.
void frmLavoriPrivati::ctrlStatoLavoro()
{
    if (m_award->hasWorkPages())
        aggiungiTabs();
    else
        eliminaTabs();
}

void frmLavoriPrivati::aggiudicazioneChanged(int code)
{
    // The option changes that come with a record are not choices of the user, so they must neither
    // ask nor reset anything.
    if (m_awardShownPending && loading())
        return;
    pctDataUltimazione->setVisible(code == Ultimato);
    // The fields are reset only on a change from the state the window holds.
    const bool changed = code != m_award->remembered();
    // The comparison above comes first because confirming may replace the remembered state, after
    // which the change could no longer be seen. On a refusal, fields and pages stay as they are.
    if (!manualChangeAggiudicazione())
        return;
    ctrlPctAggiudicata(changed);
    ctrlStatoLavoro();
}

// True when the new state may take effect. On a refusal, a work whose held state is not Esperire
// must be reliable again, so the flag is ticked, which runs caricaTab and brings the offer pages
// back.
bool frmLavoriPrivati::manualChangeAggiudicazione()
{
    if (m_award->confirm(*this))
        return true;
    // Only a reliable work holds a state other than "Da esperire".
    if (m_award->remembered() != Esperire && !chkAffidabile->isChecked())
        chkAffidabile->setChecked(true);
    return false;
}

// Always fits the panels to the option shown, but clears fields only when resets is true and no
// record is loading. Loading therefore passes false and keeps the stored values.
void frmLavoriPrivati::ctrlPctAggiudicata(bool resets)
{
    const int code = statoAggiudicazione();
    pctEsperita->setVisible(code == Esperire);
    pctAggiudicazioneSI->setVisible(code == AggiudicazioneSi);
    pctImpresa->setVisible(code == AggiudicazioneNo);
    // The amounts panel shows for five of the seven states, all but Esperire and NonEsperito.
    pctImporti->setVisible(code != Esperire && code != NonEsperito);
    if (loading() || !resets)
        return;
    // An invalid QVariant empties a date picker. Two of the cases below need both dates emptied.
    const auto noDates = [this] {
        dtpDataDaEsperire->setValue(QVariant());
        dtpPresentazOfferta->setValue(QVariant());
    };
    switch (code) {
    // The company and its rebate are kept, since the company panel is the one shown in this state.
    case AggiudicazioneNo:
        noDates();
        txtImportoLavoriDaPerizia->setText(QStringLiteral("0,00"));
        txtImportoLavoriOfferto->setText(QStringLiteral("0,00"));
        break;
    // Back at the start, the company, the rebate and the two offer amounts go, while the two dates
    // stay.
    case Esperire:
        m_impresa->clear();
        txtRibassoImpresa->setText(QStringLiteral("0,00"));
        txtImportoLavoriDaPerizia->setText(QStringLiteral("0,00"));
        txtImportoLavoriOfferto->setText(QStringLiteral("0,00"));
        break;
    // The two offer amounts are kept here; what goes is the company, the rebate and the dates.
    case AggiudicazioneSi:
        m_impresa->clear();
        txtRibassoImpresa->setText(QStringLiteral("0,0"));
        noDates();
        break;
    // The other states change only which panels show and keep every value entered.
    default:
        break;
    }
}
