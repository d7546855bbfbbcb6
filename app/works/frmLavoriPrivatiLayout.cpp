// The frames of the private-work window and the controls of the record on them: the
// general page with the state panels, the offer and the contract frames, the notes.

#include "frmLavoriPrivati.h"

#include <DatePicker.h>
#include <FormRows.h>
#include <LookupField.h>
#include <LookupRow.h>
#include <Lookups.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The frames by index with their titles.
const char *const kFrames[] = {"Generale",
                               "Documentazione da produrre per l'offerta",
                               "Altre informazioni",
                               "Allegati",
                               "Subappalto",
                               "Programma Lavori",
                               "Contratto",
                               "Documentazione da produrre per il lavoro",
                               "Progettazione esecutiva",
                               "Progettazione preliminare",
                               "Documenti",
                               "Annotazioni",
                               "Protocollo"};

// The subcontracting options (1 to 3).
const char *const kSubappalto[][2] = {{"optNessuna", "Nessuna"}, {"optTotale", "Totale"}, {"optParziale", "Parziale"}};

} // namespace

// The row comes from addLineRow and the box is returned, since callers such as buildContract and
// buildFasi keep the pointer to read, lock or focus it later. The name is read as Latin-1, so it
// has to stay plain ASCII.
QLineEdit *frmLavoriPrivati::line(QFormLayout *layout, const char *name, const QString &caption)
{
    return addLineRow(layout, QLatin1String(name), caption);
}

// Makes a labelled date row with day, month and year in that order. Several callers drop the
// returned pointer, as for dtpFineLavori; the object name is then the way left to reach that box.
DatePicker *frmLavoriPrivati::picker(QFormLayout *layout, const char *name, const QString &caption)
{
    return addDateRow(layout, QLatin1String(name), caption, QStringLiteral("dd/MM/yyyy"));
}

// The number browse does two jobs: it ends the name of the search button and it is the element
// handed to lookupSearch. "Regione" with 7 gives txtRegione, lblRegione and cmdSfoglia_7, and its
// search runs lookupSearch(7). Changing the number therefore changes both the button's name and
// what it searches.
LookupField *frmLavoriPrivati::lookupRow(QFormLayout *layout, const QString &name, const QString &caption, int browse,
                                         std::function<void(QString &, QString &, qint32 &)> validator)
{
    LookupRowSpec design{caption, QStringLiteral("txt") + name, QStringLiteral("lbl") + name,
                       QStringLiteral("cmdSfoglia_") + QString::number(browse)};
    design.ownWidget = true;
    // browse is captured by value because the search runs long after this call has returned.
    return addLookupRow(layout, design, std::move(validator), [this, browse] { return lookupSearch(browse); }).field;
}

// Has to run before buildLists. The lists take up what is built here: the layouts of frames 0 and
// 4, the panel pctAggiudicata and the option buttons in m_subappalto.
void frmLavoriPrivati::buildFrames()
{
    // A frame's number is its place in kFrames, and the builders use bare numbers, for example
    // frame(6) for "Contratto". A title put in the middle would shift the pages after it. The 13
    // titles also match the 13 places of m_focusOnPage.
    for (int n = 0; n < int(std::size(kFrames)); ++n)
        frame(n, QString::fromUtf8(kFrames[n]));
    buildGenerale();
    buildOffer();
    buildContract();
}

void frmLavoriPrivati::buildGenerale()
{
    QGroupBox *generale = frame(0);
    // This column is the layout that buildDocumenti later finds on frame 0 to add the client's
    // checklist buttons, so it has to be a box layout.
    auto *column = new QVBoxLayout(generale);
    // The base's browse searches the private works, in view too: the number's row lies
    // over the frame, above its fields, so it stays enabled in every mode.
    auto *numberRow = new QWidget;
    auto *numberLine = new QHBoxLayout(numberRow);
    numberLine->setContentsMargins(9, 0, 9, 0);
    txtNumero = new QLineEdit(numberRow);
    txtNumero->setObjectName(QStringLiteral("txtNumero"));
    numberLine->addWidget(new QLabel(QStringLiteral("Progressivo"), numberRow));
    numberLine->addWidget(txtNumero);
    // The base's own browse button joins the numbering of the lookups: 0 to 10 are lookup
    // searches, 11 and 12 the project types, 13 the search of the works themselves.
    cmdSfoglia()->setObjectName(QStringLiteral("cmdSfoglia_13"));
    cmdSfoglia()->setParent(numberRow);
    // setParent hides a widget in Qt, so the button would stay invisible in its new row without
    // this call.
    cmdSfoglia()->show();
    numberLine->addWidget(cmdSfoglia());
    numberLine->addStretch(1);
    addOverlay(0, numberRow, OverlaySize::Fixed);
    // addOverlay has given the row a parent by now. The row is taken out of the parent's layout
    // and put back at position 0, which brings it above the other contents; removeWidget leaves it
    // a child of the same parent. With another kind of layout it stays where addOverlay put it.
    if (auto *holder = qobject_cast<QVBoxLayout *>(numberRow->parentWidget()->layout())) {
        holder->removeWidget(numberRow);
        holder->insertWidget(0, numberRow);
    }
    m_focusOnPage[0] = txtNumero;

    auto *form = new QFormLayout;
    column->addLayout(form);
    m_cliente = lookupRow(form, QStringLiteral("Cliente"), QStringLiteral("Cliente Privato"), 0, validaContatto);
    m_referente = lookupRow(form, QStringLiteral("Referente"), QStringLiteral("Referente"), 1, validaContatto);
    m_regione = lookupRow(form, QStringLiteral("Regione"), QStringLiteral("Regione"), 7, validaRegione);
    // The number and the codes keep room for twenty characters in any font.
    for (const char *name : {"txtNumero", "txtCliente", "txtReferente", "txtRegione"}) {
        // findChild sees children of this window alone, so the loop has to follow both the lookup
        // rows and the addOverlay call that brought txtNumero into the window.
        auto *box = findChild<QLineEdit *>(QLatin1String(name));
        // Twenty average characters plus 12 pixels: with an average width of 7 pixels the box is
        // at least 152 wide.
        box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 20 + 12);
    }
    txtOggettoLavoro = line(form, "txtOggettoLavoro", QStringLiteral("Oggetto"));
    chkAffidabile = new QCheckBox(QStringLiteral("Affidabile"), generale);
    chkAffidabile->setObjectName(QStringLiteral("chkAffidabile"));
    form->addRow(QString(), chkAffidabile);

    const OptionGroup stato = addOptionGroup(generale, QStringLiteral("fraStato"), QStringLiteral("Stato Offerta:"),
                                             {{"optEsperire", "Da esperire"},
                                              {"optAggiudicazioneSi", "Agg."},
                                              {"optAggiudicazioneNo", "Non Agg."},
                                              {"optEsperita", "Esperito"},
                                              {"optNonEsperito", "Non esperito"},
                                              {"optEscluso", "Escluso"},
                                              {"optUltimato", "Ultimato"}},
                                             4);
    m_stato = stato.buttons;
    column->addWidget(stato.box);

    // Fields that come and go together get a widget of their own, so one call on the panel takes
    // the boxes away with their captions, as the hide() of pctDataUltimazione does below.
    const FormPanel esperitaPanel = addFormPanel(generale, QStringLiteral("pctEsperita"));
    pctEsperita = esperitaPanel.widget;
    QFormLayout *esperita = esperitaPanel.form;
    dtpDataDaEsperire = picker(esperita, "dtpDataDaEsperire", QStringLiteral("Data da esperire"));
    dtpPresentazOfferta = picker(esperita, "dtpPresentazOfferta", QStringLiteral("Data presentazione offerta"));
    column->addWidget(pctEsperita);

    auto *aggiudicazione = new QWidget(generale);
    pctAggiudicazioneSI = aggiudicazione;
    aggiudicazione->setObjectName(QStringLiteral("pctAggiudicazioneSI"));
    auto *statoLine = new QVBoxLayout(aggiudicazione);
    statoLine->setContentsMargins(0, 0, 0, 0);
    auto *fraStatoLavori = new QGroupBox(QStringLiteral("Stato Lavori"), aggiudicazione);
    auto *statoLavori = new QHBoxLayout(fraStatoLavori);
    cmbStatoLavori = new QComboBox(fraStatoLavori);
    cmbStatoLavori->setObjectName(QStringLiteral("cmbStatoLavori"));
    const QStringList states{QStringLiteral("------"), QStringLiteral("Cantierizzazione"),
                             QStringLiteral("In Esecuzione"), QStringLiteral("Completati")};
    // The position is stored as the item's data, so the code goes with the text: the dashes hold
    // 0, "Completati" holds 3. A new state belongs at the end, or the codes of those after it
    // change.
    for (int i = 0; i < states.size(); ++i)
        cmbStatoLavori->addItem(states.at(i), i);
    statoLavori->addWidget(cmbStatoLavori);
    statoLine->addWidget(fraStatoLavori);
    column->addWidget(aggiudicazione);

    const FormPanel impresaPanel = addFormPanel(generale, QStringLiteral("pctImpresa"));
    pctImpresa = impresaPanel.widget;
    QFormLayout *impresa = impresaPanel.form;
    m_impresa = lookupRow(impresa, QStringLiteral("Impresa"), QStringLiteral("Impresa agg."), 6, validaContatto);
    txtRibassoImpresa = line(impresa, "txtRibassoImpresa", QStringLiteral("Ribasso impresa aggiudicataria"));
    column->addWidget(pctImpresa);

    const FormPanel importiPanel = addFormPanel(generale, QStringLiteral("pctImporti"));
    pctImporti = importiPanel.widget;
    QFormLayout *importi = importiPanel.form;
    txtImportoLavoriDaPerizia = line(importi, "txtImportoLavoriDaPerizia", QStringLiteral("Importo lavori da perizia"));
    txtImportoLavoriOfferto = line(importi, "txtImportoLavoriOfferto", QStringLiteral("Importo lavori offerto"));
    column->addWidget(pctImporti);

    const FormPanel ultimazionePanel = addFormPanel(generale, QStringLiteral("pctDataUltimazione"));
    pctDataUltimazione = ultimazionePanel.widget;
    QFormLayout *ultimazione = ultimazionePanel.form;
    picker(ultimazione, "dtpDataUltimazione", QStringLiteral("Data ultimazione"));
    column->addWidget(pctDataUltimazione);
    // The completion date starts hidden, with its caption, until a state calls for it.
    pctDataUltimazione->hide();
    // This stretch has to remain the last item of the column: buildDocumenti inserts its group at
    // count() - 1, which is the place just above it.
    column->addStretch(1);
}

// Fills frame 2 alone. The other offer page, frame 1, is left without a layout here;
// buildDocumenti makes one when it adds the offer's checklist.
void frmLavoriPrivati::buildOffer()
{
    auto *altro = new QFormLayout(frame(2));
    chkSopralluogo = new QCheckBox(QStringLiteral("Richiesta Sopralluogo"), frame(2));
    chkSopralluogo->setObjectName(QStringLiteral("chkSopralluogo"));
    altro->addRow(QString(), chkSopralluogo);
    m_focusOnPage[2] = chkSopralluogo;
    dtpDataSopralluogo = picker(altro, "dtpDataSopralluogo", QStringLiteral("Data Sopralluogo"));
    picker(altro, "dtpDataScadenzaOfferta", QStringLiteral("Data scadenza offerta"));
    picker(altro, "dtpDataConsegnaLavori", QStringLiteral("Data prevista consegna lavori:"));
    // The expected payment uses element 3 and the contractual one in buildContract element 4: the
    // validator is the same, but the searches and the values stay apart.
    m_pagamentoP = lookupRow(altro, QStringLiteral("ModPagamento"), QStringLiteral("Modalità di pagamento previsto:"),
                             3, validaPagamento);
}

// Fills three frames: the contract (6), the subcontracting options (4) and the notes (11).
void frmLavoriPrivati::buildContract()
{
    QGroupBox *contratto = frame(6);
    auto *column = new QVBoxLayout(contratto);
    auto *statoLine = new QHBoxLayout;
    statoLine->addWidget(new QLabel(QStringLiteral("Stato:"), contratto));
    // The state label lies outside pctAggiudicata, so it can still be read when that panel is
    // hidden or locked.
    lblAggiudicata = new QLabel(contratto);
    lblAggiudicata->setObjectName(QStringLiteral("lblAggiudicata"));
    statoLine->addWidget(lblAggiudicata, 1);
    column->addLayout(statoLine);
    const FormPanel formPanel = addFormPanel(contratto, QStringLiteral("pctAggiudicata"));
    // buildSospensioni later appends the suspensions as a last row of this panel and looks for a
    // form layout on it.
    pctAggiudicata = formPanel.widget;
    QFormLayout *form = formPanel.form;
    column->addWidget(pctAggiudicata);
    txtImportoLavoriContrattuali =
        line(form, "txtImportoLavoriContrattuali", QStringLiteral("Importo lavori contrattuali"));
    m_focusOnPage[6] = txtImportoLavoriContrattuali;
    m_pagamentoC = lookupRow(form, QStringLiteral("ModPagamContrattuali"),
                             QStringLiteral("Modalità pagamento contrattuali"), 4, validaPagamento);
    picker(form, "dtpInizioLavori", QStringLiteral("Data inizio lavori"));
    picker(form, "dtpFineLavori", QStringLiteral("Data fine lavori"));
    picker(form, "dtpInizioLavoriPres", QStringLiteral("Data presunta inizio lavori"));
    line(form, "txtTempoPrevEsec", QStringLiteral("Tempo previsto per l'esecuzione (gg.)"));
    m_tariffa = lookupRow(form, QStringLiteral("TipoTariffa"), QStringLiteral("Tipo di tariffa"), 8, validaTariffa);
    chkPenale = new QCheckBox(QStringLiteral("Penale"), pctAggiudicata);
    chkPenale->setObjectName(QStringLiteral("chkPenale"));
    txtPenale = new QLineEdit(pctAggiudicata);
    txtPenale->setObjectName(QStringLiteral("txtPenale"));
    // Starts locked, in step with the tick beside it, which is off at the start.
    txtPenale->setEnabled(false);
    // The tick takes the place of the row's caption, so box and amount share one line.
    form->addRow(chkPenale, txtPenale);
    column->addStretch(1);

    // The options go straight on the page and not into the panel of the subcontracts, which
    // buildSubappalto adds below them. "Nessuna" disables that whole panel, and the user must
    // still be able to choose another option.
    auto *subColumn = new QVBoxLayout(frame(4));
    auto *sub = new QHBoxLayout;
    subColumn->addLayout(sub);
    // Radio buttons with the same parent exclude one another in Qt, so frame(4) as their parent
    // makes them one group. None is switched on here.
    for (const auto &option : kSubappalto) {
        auto *b = new QRadioButton(QString::fromUtf8(option[1]), frame(4));
        b->setObjectName(QLatin1String(option[0]));
        sub->addWidget(b);
        // The order counts: pctSubappaltoEnable takes the button at place 0 as "Nessuna".
        m_subappalto << b;
    }
    sub->addStretch(1);

    auto *notes = new QVBoxLayout(frame(11));
    txtAnnotazioni = new QPlainTextEdit(frame(11));
    txtAnnotazioni->setObjectName(QStringLiteral("txtAnnotazioni"));
    notes->addWidget(txtAnnotazioni);
    m_focusOnPage[11] = txtAnnotazioni;
}
