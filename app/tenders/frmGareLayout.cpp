// The pages of the tender window and every control on them: the fields in their
// frames, the lists, grids and button rows laid over the frames, the report bar under
// the tab strip.

#include "frmGare.h"

#include <ChildGrid.h>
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
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

// One entry ties a tab to the frame it shows. The frame number is independent of the tab order:
// "Importi" is the third tab but shows frame 16. The texts are read as UTF-8, the key as Latin-1.
struct PageDesign {
    const char *caption;
    const char *key;
    const char *toolTip;
    int frame;
    const char *frameTitle;
};

// The pages in tab order with their frames.
const PageDesign kPages[] = {
    {"&Generale", "generale", "Informazioni generali", 0, "Generale"},
    {"&Dettagli", "dettagli", "Dettagli", 1, "Dettagli"},
    {"&Importi", "importi", "Importi", 16, "Importi"},
    {"&Categorie", "categorie", "Categorie", 2, "Categorie"},
    {"&Allegati", "allegati", "Allegati del Progetto", 3, "Allegati"},
    {"&Protocollo", "protocollo", "Protocollo", 14, "Protocollo"},
    {"ATI", "ati", "ATI", 7, "Imprese ATI"},
    {"D.&P.P.", "documentazione", "Documentazione da produrre per partecipare alla gara", 4,
     "Documentazione da produrre per partecipare al lavoro"},
    {"D.R.&E.", "documritirata", "Documentazione ritirata dall'ente", 5, "Documentazione ritirata dall'Ente"},
    {"D.P.&R.", "documrealizzaz", "Documenti da produrre per la realizzazione", 6,
     "Documentazione da produrre per la realizzazione al lavoro"},
    {"Progettazione", "prgtEsecutiva", "Progettazione", 12, "Progettazione Esecutiva"},
    {"Programma Lavori", "progLavori", "Programma Lavori", 10, "Programma Lavori"},
    {"Documenti", "documenti", "Documenti allegati alla gara", 8, "Documenti allegati"},
    {"Subappalto", "subappalto", "Subappalto", 13, "Subappalto"},
    {"Annotazioni", "annotazioni", "Annotazioni", 15, "Annotazioni"},
};

// The subcontracting options (1 to 3).
const char *const kSubappalto[][2] = {{"optNessuna", "Nessuna"}, {"optTotale", "Totale"}, {"optParziale", "Parziale"}};

// A panel without margins holding a form.
QFormLayout *panel(QWidget *parent, const char *name, QWidget **made)
{
    // The form is returned for adding rows, while the widget comes back through the last
    // parameter, because the caller has to place it in its own layout.
    const FormPanel built = addFormPanel(parent, QLatin1String(name));
    *made = built.widget;
    return built.form;
}

// Two forms side by side on the widget.
std::pair<QFormLayout *, QFormLayout *> twoColumns(QWidget *parent)
{
    // Passing the widget to the constructor installs the layout on it, so the widget must not have
    // one already. The same stretch of 1 gives both columns an equal share of the width.
    auto *columns = new QHBoxLayout(parent);
    auto *left = new QFormLayout;
    auto *right = new QFormLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    return {left, right};
}

// The list is made without a parent; the caller hands it to addOverlay, which puts it in the
// window. Without root decoration the tree looks like a flat table.
QTreeWidget *listView(const char *name)
{
    auto *list = new QTreeWidget;
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    return list;
}

// This list has no parent either and is placed by the caller through addOverlay.
QListWidget *checkList(const char *name)
{
    auto *list = new QListWidget;
    list->setObjectName(QLatin1String(name));
    return list;
}

} // namespace

// The name is more than a label for the field: code such as connectAmounts finds the field by it,
// so renaming one here cuts that connection.
QLineEdit *frmGare::line(QFormLayout *layout, const char *name, const QString &caption)
{
    return addLineRow(layout, QLatin1String(name), caption);
}

DatePicker *frmGare::picker(QFormLayout *layout, const char *name, const QString &caption, bool withTime)
{
    return addDateRow(layout, QLatin1String(name), caption,
                      withTime ? QStringLiteral("dd/MM/yyyy HH:mm") : QStringLiteral("dd/MM/yyyy"));
}

// The name is copied into the object, so a caller may pass the text of a temporary string, as the
// loops over the numbered buttons do.
QPushButton *frmGare::button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// One number ties the parts together: with name "Ente" and browse 6 the row gets txtEnte, lblEnte
// and cmdSfoglia_6, the field is kept under m_lookups[6], and the button calls lookupSearch(6).
// The number must therefore be used for one row only, or the later row replaces the earlier one.
LookupField *frmGare::lookupRow(QFormLayout *layout, const QString &name, const QString &caption, int browse,
                                std::function<void(QString &, QString &, qint32 &)> validator, const char *zoom)
{
    LookupRowSpec design{caption, QStringLiteral("txt") + name, QStringLiteral("lbl") + name,
                       QStringLiteral("cmdSfoglia_") + QString::number(browse)};
    design.ownWidget = true;
    if (zoom)
        design.zoom = QLatin1String(zoom);
    // The search function keeps its own copy of browse, because it runs long after this method has
    // returned.
    const LookupRow row =
        addLookupRow(layout, design, std::move(validator), [this, browse] { return lookupSearch(browse); });
    m_lookups[browse] = row.field;
    if (row.zoom) {
        // The index is the part after the underscore: "cmdZoom_1" is stored as cmdZoom[1]. A name
        // without a number there would give 0 and take the place of cmdZoom_0.
        const int index = QString::fromLatin1(zoom).section(u'_', 1).toInt();
        cmdZoom[index] = row.zoom;
    }
    return row.field;
}

void frmGare::buildPages()
{
    // The frames are made with their titles before a builder runs, so the builders can fetch them
    // by number alone and in any order.
    for (const PageDesign &p : kPages)
        frame(p.frame, QString::fromUtf8(p.frameTitle));
    // Frames 9 and 11 belong to no entry of kPages and get no tab, but buildDettagli and
    // buildDesign still fill them, so they have to exist.
    frame(9, QStringLiteral("Annotazioni"));
    frame(11, QStringLiteral("Progettazione Preliminare"));
    buildGenerale();
    buildDettagli();
    buildImporti();
    buildLists();
    // The last two numbers are the first action button and the first search button. The
    // preliminary stage takes cmdAction_15 to 17 and cmdSfoglia_4 and 5, the executive one
    // cmdAction_18 to 20 and cmdSfoglia_8 and 9. The ranges must not overlap with those of the
    // other pages.
    buildDesign(11, QStringLiteral("Pre"), 15, 4);
    buildDesign(12, QStringLiteral("Esec"), 18, 8);
    buildSubappalto();
    // The tabs are added in the order of kPages, and each is linked to its frame by number.
    for (const PageDesign &p : kPages)
        addPage(QString::fromUtf8(p.caption), QLatin1String(p.key), QString::fromUtf8(p.toolTip), p.frame);

    // The report bar right under the tab strip; the frames take what the window gives.
    auto *content = qobject_cast<QVBoxLayout *>(picCont()->layout());
    auto *pctReport = new QWidget(picCont());
    pctReport->setObjectName(QStringLiteral("pctReport"));
    auto *bar = new QHBoxLayout(pctReport);
    bar->setContentsMargins(0, 0, 0, 0);
    auto *cmbReport = new QComboBox(pctReport);
    cmbReport->setObjectName(QStringLiteral("cmbReport"));
    bar->addWidget(cmbReport, 1);
    if (content) {
        // The bar goes directly behind the tab widget, wherever that stands in the layout. The
        // stretch lets the tabs take the spare height while the bar keeps its own.
        content->insertWidget(content->indexOf(fraMain()) + 1, pctReport);
        content->setStretchFactor(fraMain(), 1);
    }
}

void frmGare::buildGenerale()
{
    QGroupBox *generale = frame(0);
    const auto [left, right] = twoColumns(generale);

    // The number with the tender finder beside it lies over the frame: the finder
    // works in view too.
    auto *numberRow = new QWidget;
    auto *numberLine = new QHBoxLayout(numberRow);
    numberLine->setContentsMargins(9, 0, 9, 0);
    txtNumero = new QLineEdit(numberRow);
    txtNumero->setObjectName(QStringLiteral("txtNumero"));
    numberLine->addWidget(new QLabel(QStringLiteral("Progressivo"), numberRow));
    numberLine->addWidget(txtNumero);
    // The finder button already exists and is only moved here. Qt hides a widget when its parent
    // changes, so it has to be shown again explicitly.
    cmdSfoglia()->setParent(numberRow);
    cmdSfoglia()->show();
    numberLine->addWidget(cmdSfoglia());
    numberLine->addStretch(1);
    addOverlay(0, numberRow, OverlaySize::Fixed);
    // Above the frame's fields.
    if (auto *holder = qobject_cast<QVBoxLayout *>(numberRow->parentWidget()->layout())) {
        // addOverlay has just given the row its parent, so the layout can be reached only after
        // that call. Taking the row out and inserting it at 0 moves it to the top.
        holder->removeWidget(numberRow);
        holder->insertWidget(0, numberRow);
    }

    txtOggetto = new QLineEdit(generale);
    txtOggetto->setObjectName(QStringLiteral("txtOggetto"));
    left->addRow(QStringLiteral("Oggetto del lavoro"), txtOggetto);
    // Each lookup row gets its search number and the function that checks what was typed. The
    // field is also kept in a member, so it can be used without a search by name.
    m_tipoGara = lookupRow(left, QStringLiteral("TipoGara"), QStringLiteral("Tipo di Lavoro"), 1, validaTipoGara);
    m_criterio = lookupRow(left, QStringLiteral("CriterioAggiudicazione"), QStringLiteral("Criterio di Agg."), 3,
                           validaCriteriAggiudicazione);
    // The last argument adds a second button, kept as cmdZoom[0]; the rows without it have a
    // search button only.
    m_ente = lookupRow(left, QStringLiteral("Ente"), QStringLiteral("Ente"), 6, validaContatto, "cmdZoom_0");
    m_regione = lookupRow(left, QStringLiteral("Regione"), QStringLiteral("Regione"), 7, validaRegione);
    m_provincia = lookupRow(left, QStringLiteral("Provincia"), QStringLiteral("Prov."), 12, validaProvincia);
    // The deadline and the opening of the bids need the time of day as well, so both pickers use
    // the format with hours and minutes.
    dtpDataScedenza = picker(left, "dtpDataScedenza", QStringLiteral("Scadenza offerta"), true);
    picker(left, "dtpDataAperturaPlichi", QStringLiteral("Apertura plichi"), true);
    auto *chkATI = new QCheckBox(QStringLiteral("Istituire ATI"), generale);
    chkATI->setObjectName(QStringLiteral("chkATI"));
    left->addRow(QString(), chkATI);
    line(left, "txtTempoPrevisto", QStringLiteral("Tempi per l'esec. (gg)"));
    // The planned end is a label because it is calculated: calcolaDataFineLavori fills it from the
    // days above and the start of the works.
    lblDataPrevistaFineLavori = new QLabel(generale);
    lblDataPrevistaFineLavori->setObjectName(QStringLiteral("lblDataPrevistaFineLavori"));
    left->addRow(QStringLiteral("Fine lavori prevista"), lblDataPrevistaFineLavori);
    auto *protocollo = new QWidget(generale);
    auto *protocolloRow = new QHBoxLayout(protocollo);
    protocolloRow->setContentsMargins(0, 0, 0, 0);
    lblProtocollo = new QLabel(QStringLiteral("N/D"), protocollo);
    lblProtocollo->setObjectName(QStringLiteral("lblProtocollo"));
    // The protocol is not a lookup row, so its button is made and stored by hand. Index 2 is left
    // free by the lookup rows, which use 0, 1 and 3.
    cmdZoom[2] = button("cmdZoom_2", QStringLiteral("..."), protocollo);
    protocolloRow->addWidget(lblProtocollo, 1);
    protocolloRow->addWidget(cmdZoom[2]);
    left->addRow(QStringLiteral("Protocollo"), protocollo);

    const OptionGroup stato = addOptionGroup(generale, QStringLiteral("fraStato"), QStringLiteral("Stato:"),
                                             {{"optEsperire", "Da esperire"},
                                              {"optAggiudicazioneSi", "Aggiudicata"},
                                              {"optAggiudicazioneNo", "Non Aggiudicata"},
                                              {"optEsperita", "Esperita"},
                                              {"optNonEsperita", "Non esperita"},
                                              {"optEsclusa", "Esclusa"},
                                              {"optUltimata", "Ultimata"}},
                                             2);
    // The buttons are kept in the order of the list above, so a new state in the middle would
    // shift the index of those after it.
    m_stato = stato.buttons;
    right->addRow(stato.box);

    // These rows sit in a panel of their own, so they can be shown or hidden as one block. The
    // contract dates and the reason below are grouped in the same way.
    QFormLayout *impresa = panel(generale, "pctImpresa", &pctImpresa);
    m_impresa =
        lookupRow(impresa, QStringLiteral("Impresa"), QStringLiteral("Impresa"), 2, validaContatto, "cmdZoom_1");
    line(impresa, "txtRibassoImpresa", QStringLiteral("Ribasso impresa %"));
    line(impresa, "txtSogliaAnomalia", QStringLiteral("Soglia anomalia %"));
    right->addRow(pctImpresa);
    QFormLayout *stipula = panel(generale, "pctDataStipula", &pctDataStipula);
    picker(stipula, "dtpDataStipulaContratto", QStringLiteral("Stipula contratto"));
    // A change of this date starts calcolaDataFineLavori, which finds the picker by this name.
    picker(stipula, "dtpDataInizioLavori", QStringLiteral("Inizio lavori"));
    right->addRow(pctDataStipula);
    QFormLayout *motivazione = panel(generale, "pctMotivazione", &pctMotivazione);
    txtMotivazione = new QPlainTextEdit(pctMotivazione);
    txtMotivazione->setObjectName(QStringLiteral("txtMotivazione"));
    motivazione->addRow(QStringLiteral("Motivazione"), txtMotivazione);
    right->addRow(pctMotivazione);
    // The panel is needed here only to add it to the column, so no member keeps it.
    QWidget *ultimazione = nullptr;
    QFormLayout *fine = panel(generale, "pctDataUltimazione", &ultimazione);
    picker(fine, "dtpDataUltimazione", QStringLiteral("Data ultimazione"));
    right->addRow(ultimazione);
    // The first field to get the focus is stored under the frame number, not under the position of
    // the tab.
    m_focusOnPage[0] = txtNumero;
}

void frmGare::buildDettagli()
{
    QGroupBox *dettagli = frame(1);
    auto *form = new QFormLayout(dettagli);
    // Both visits have the same controls, and the loop builds their names from one word:
    // "Sopralluogo" gives chkSopralluogo, pctSopralluogo, dtpDataSopralluogo and
    // txtIndirizzoSopralluogo.
    for (const char *visit : {"Sopralluogo", "PresaVisione"}) {
        const QString name = QLatin1String(visit);
        const bool sopralluogo = name == QLatin1String("Sopralluogo");
        auto *check = new QCheckBox(sopralluogo ? QStringLiteral("Obbligo del sopralluogo")
                                                : QStringLiteral("Obbligo Presa Visione"),
                                    dettagli);
        check->setObjectName(QStringLiteral("chk") + name);
        // The box is added outside the panel of the date and address, so it stays within reach
        // when that panel is hidden.
        form->addRow(check);
        QWidget *visitPanel = nullptr;
        QFormLayout *dates = panel(dettagli, sopralluogo ? "pctSopralluogo" : "pctPresaVisione", &visitPanel);
        picker(dates, sopralluogo ? "dtpDataSopralluogo" : "dtpDataPresaVisione", QStringLiteral("Data"));
        line(dates, sopralluogo ? "txtIndirizzoSopralluogo" : "txtIndirizzoPresaVisione", QStringLiteral("Indirizzo"));
        form->addRow(visitPanel);
    }
    chkRitiroLista = new QCheckBox(QStringLiteral("Ritiro lista"), dettagli);
    chkRitiroLista->setObjectName(QStringLiteral("chkRitiroLista"));
    form->addRow(chkRitiroLista);
    picker(form, "dtpDataInvioPlichi", QStringLiteral("Data invio dei plichi"));
    line(form, "txtMetodoConsegna", QStringLiteral("Metodo di consegna dei plichi"));

    // The notes lie over the frame: in view they can be read and scrolled, not changed.
    auto *notes = new QWidget;
    notes->setObjectName(QStringLiteral("pctNote"));
    auto *column = new QVBoxLayout(notes);
    column->setContentsMargins(9, 0, 9, 0);
    txtAnnotazioni = new QPlainTextEdit(notes);
    txtAnnotazioni->setObjectName(QStringLiteral("txtAnnotazioni"));
    txtNoteRitiroDocumenti = new QPlainTextEdit(notes);
    txtNoteRitiroDocumenti->setObjectName(QStringLiteral("txtNoteRitiroDocumenti"));
    column->addWidget(new QLabel(QStringLiteral("Annotazioni:"), notes));
    // Both text boxes have the same stretch and share the free height, while their captions keep
    // their own.
    column->addWidget(txtAnnotazioni, 1);
    column->addWidget(new QLabel(QStringLiteral("Note sul ritiro della documentazione:"), notes));
    column->addWidget(txtNoteRitiroDocumenti, 1);
    addOverlay(1, notes);
    m_focusOnPage[1] = chkRitiroLista;

    // The second notes box of the frame on no page.
    auto *hidden = new QVBoxLayout(frame(9));
    auto *second = new QPlainTextEdit(frame(9));
    // The trailing underscore keeps this name apart from txtAnnotazioni, so a search by name finds
    // the right box.
    second->setObjectName(QStringLiteral("txtAnnotazioni_"));
    hidden->addWidget(second);
    // Frame 15 is the one behind the "Annotazioni" tab, and its text box fills it.
    auto *finali = new QVBoxLayout(frame(15));
    txtNoteFinali = new QPlainTextEdit(frame(15));
    txtNoteFinali->setObjectName(QStringLiteral("txtNoteFinali"));
    finali->addWidget(txtNoteFinali);
}

void frmGare::buildImporti()
{
    QGroupBox *importi = frame(16);
    const auto [left, right] = twoColumns(importi);
    // connectAmounts looks up several fields of this page by these names, among them
    // txtImportoRibasso as the base of the split and of the discount.
    line(left, "txtImportoComplessivo", QStringLiteral("Importo complessivo lavori"));
    line(left, "txtImportoRibasso", QStringLiteral("Importo soggetto a ribasso"));
    line(left, "txtImportoOneri", QStringLiteral("Importo oneri della sicurezza"));
    line(left, "txtImportoEconomie", QStringLiteral("Importo Economie"));
    line(left, "txtPercRibasso", QStringLiteral("Ribasso Offerto"));
    QWidget *corpoMisura = nullptr;
    // The panel is the pctCorpoMisura that ctrlCorpoMisura shows, hides and enables as a whole.
    QFormLayout *cm = panel(importi, "pctCorpoMisura", &corpoMisura);
    // The split amounts show only with both boxes ticked; the boxes stay outside.
    for (const auto &[check, caption] : {std::pair{"chkCorpo", "A Corpo"}, std::pair{"chkMisura", "A Misura"}}) {
        auto *box = new QCheckBox(QString::fromUtf8(caption), importi);
        box->setObjectName(QLatin1String(check));
        right->addRow(box);
    }
    line(cm, "txtImportoCorpo", QStringLiteral("Importo a corpo "));
    line(cm, "txtImportoMisura", QStringLiteral("Importo a misura "));
    // The panel is added after the two boxes, so the split amounts appear directly under them.
    right->addRow(corpoMisura);
    line(right, "txtImportoRibassoCalcolato", QStringLiteral("Importo Ribasso "));
    line(right, "txtRaggiungimentoSAL", QStringLiteral("Raggiungimento S.A.L."));
    // The number of progress payments is a label: calcolaMaxSAL writes it from the two fields
    // above, and it cannot be typed.
    lblMaxSAL = new QLabel(importi);
    lblMaxSAL->setObjectName(QStringLiteral("lblMaxSAL"));
    right->addRow(QStringLiteral("Max S.A.L."), lblMaxSAL);
    // The button lies over the frame like the tender number, in a row that keeps its own height;
    // the stretch pushes it to the right.
    auto *polizze = new QWidget;
    auto *row = new QHBoxLayout(polizze);
    row->setContentsMargins(9, 0, 9, 0);
    row->addStretch(1);
    row->addWidget(button("cmdPolizze", QStringLiteral("Polizze"), polizze));
    addOverlay(16, polizze, OverlaySize::Fixed);
}

void frmGare::buildLists()
{
    // Categories: the grid with its in-cell editors, the new-list and remove buttons.
    auto *categorie = new QHBoxLayout(frame(2));
    categorie->addStretch(1);
    // The action buttons are numbered through the whole window: 1 and 2 here, 3 to 11 for the
    // checklists, 12 to 14 for the phases, 15 to 20 for the two design stages and 21 to 24 for the
    // subcontracts. A new button needs a number outside these ranges.
    categorie->addWidget(button("cmdAction_1", QStringLiteral("Nuova lista"), frame(2)));
    categorie->addWidget(button("cmdAction_2", QStringLiteral("Elimina"), frame(2)));
    auto *flxCategorie = new ChildGrid(QStringLiteral("flxCategorie"));
    addOverlay(2, flxCategorie);
    // The editors are children of the grid, so they can be laid over its cells and are deleted
    // with it.
    auto *txtGrid = new QLineEdit(flxCategorie);
    txtGrid->setObjectName(QStringLiteral("txtGrid"));
    cmbGrid = new QComboBox(flxCategorie);
    cmbGrid->setObjectName(QStringLiteral("cmbGrid"));
    cmbGridClassifica = new QComboBox(flxCategorie);
    cmbGridClassifica->setObjectName(QStringLiteral("cmbGridClassifica"));
    // The casts are needed because a braced list must have elements of one type. The editors start
    // hidden and appear only when a cell is edited through the GridCellEditor set up in
    // declareCategorie.
    for (QWidget *editor :
         {static_cast<QWidget *>(txtGrid), static_cast<QWidget *>(cmbGrid), static_cast<QWidget *>(cmbGridClassifica)})
        editor->hide();
    m_focusOnPage[2] = flxCategorie;

    // The three checklists with their buttons (remove, clear, add).
    const struct {
        // Each entry takes three action numbers from firstAction on, so the lists start at 3, 6
        // and 9.
        int frame;
        const char *list;
        int firstAction;
    } lists[] = {{4, "lstDocumentazione", 3}, {5, "lstDocumentazioneRitirata", 6}, {6, "lstDocumentazioneAfter", 9}};
    for (const auto &l : lists) {
        QGroupBox *box = frame(l.frame);
        auto *row = new QHBoxLayout(box);
        // Only the withdrawn documents have a box for typing a description; in the other two
        // frames the space before the buttons stays empty.
        if (l.frame == 5) {
            auto *txtDescrizione = new QLineEdit(box);
            txtDescrizione->setObjectName(QStringLiteral("txtDescrizione"));
            row->addWidget(txtDescrizione, 1);
        } else {
            row->addStretch(1);
        }
        // Remove, clear, add; the withdrawn documents: remove, add, new list.
        const bool withdrawn = l.frame == 5;
        // The same place in the row means another action depending on the list: cmdAction_4 is
        // "Svuota" for the first checklist, while cmdAction_7, also the middle button, is
        // "Aggiungi" for the withdrawn documents. Code that reacts to the numbers must keep to
        // this.
        const QStringList captions =
            withdrawn
                ? QStringList{QStringLiteral("Elimina"), QStringLiteral("Aggiungi"), QStringLiteral("Nuova lista")}
                : QStringList{QStringLiteral("Elimina"), QStringLiteral("Svuota"), QStringLiteral("Aggiungi")};
        for (int i = 0; i < 3; ++i)
            row->addWidget(
                button(qPrintable(QStringLiteral("cmdAction_%1").arg(l.firstAction + i)), captions.at(i), box));
        QListWidget *list = checkList(l.list);
        // The list lies over the frame instead of in its form row, and it also takes the focus of
        // its page.
        addOverlay(l.frame, list);
        m_focusOnPage[l.frame] = list;
    }

    const struct {
        int frame;
        const char *list;
    } views[] = {{7, "lswContatti"}, {8, "lswDocumenti"}, {14, "lswProtocollo"}};
    for (const auto &v : views) {
        // The frame gets an empty layout of its own, since what the page shows is the list laid
        // over it.
        new QVBoxLayout(frame(v.frame));
        QTreeWidget *list = listView(v.list);
        addOverlay(v.frame, list);
        m_focusOnPage[v.frame] = list;
    }

    // The operational phases with the works-programme print.
    QGroupBox *fasi = frame(10);
    auto *fasiForm = new QFormLayout(fasi);
    // The helper returns the field it made, so the first field of the form is also stored as the
    // one to focus.
    m_focusOnPage[10] = line(fasiForm, "txtDescFaseOp", QStringLiteral("Descrizione"));
    line(fasiForm, "txtNAddettiP", QStringLiteral("Nr Addetti P"));
    line(fasiForm, "txtNAddettiE", QStringLiteral("Nr Addetti E"));
    picker(fasiForm, "dtpDataInizioFaseOp", QStringLiteral("Data inizio"));
    picker(fasiForm, "dtpDataFineFaseOp", QStringLiteral("Data fine"));
    auto *fasiButtons = new QHBoxLayout;
    fasiButtons->addStretch(1);
    fasiButtons->addWidget(button("cmdAction_12", QStringLiteral("Conferma"), fasi));
    fasiButtons->addWidget(button("cmdAction_13", QStringLiteral("Nuovo"), fasi));
    fasiButtons->addWidget(button("cmdAction_14", QStringLiteral("Elimina"), fasi));
    fasiForm->addRow(fasiButtons);
    // The grid is laid over the frame before the print row, and that row is added with a fixed
    // size, so the spare height is left to the grid.
    addOverlay(10, new ChildGrid(QStringLiteral("flxFaseOperativa")));
    auto *print = new QWidget;
    auto *printRow = new QHBoxLayout(print);
    printRow->setContentsMargins(9, 0, 9, 0);
    auto *cmbPrgLavReport = new QComboBox(print);
    cmbPrgLavReport->setObjectName(QStringLiteral("cmbPrgLavReport"));
    printRow->addWidget(cmbPrgLavReport, 1);
    printRow->addWidget(button("cmdPrintFasiOperative", QStringLiteral("Stampa"), print));
    addOverlay(10, print, OverlaySize::Fixed);
}

// A design stage: type, inside or outside designer, designer, amount, its buttons
// (add, new line, remove), the grid and the total under it.
void frmGare::buildDesign(int n, const QString &suffix, int firstAction, int browse)
{
    QGroupBox *box = frame(n);
    auto *form = new QFormLayout(box);
    // The suffix tells the two stages apart: "Pre" gives txtTipoProgettoPre, flxTipoProgettiPre
    // and lblTotProgettiPre, "Esec" gives the same names with its own ending.
    const QString type = QStringLiteral("txtTipoProgetto") + suffix;
    auto *typeRow = new QWidget(box);
    auto *typeLine = new QHBoxLayout(typeRow);
    typeLine->setContentsMargins(0, 0, 0, 0);
    auto *typeBox = new QLineEdit(typeRow);
    typeBox->setObjectName(type);
    typeLine->addWidget(typeBox, 1);
    // The project type is a plain text box with a search button beside it, so the row is built by
    // hand and gets no entry in m_lookups. Its button takes the number browse itself.
    typeLine->addWidget(
        button(qPrintable(QStringLiteral("cmdSfoglia_%1").arg(browse)), QStringLiteral("..."), typeRow));
    form->addRow(QStringLiteral("Tipo progetto"), typeRow);
    m_focusOnPage[n] = typeBox;
    // Radio buttons with the same parent exclude each other. A widget of its own for this pair
    // keeps the choice apart from other radio buttons in the frame.
    auto *where = new QWidget(box);
    auto *whereLine = new QHBoxLayout(where);
    whereLine->setContentsMargins(0, 0, 0, 0);
    for (const auto &[prefix, caption] : {std::pair{"optPRInterno", "Interno"}, std::pair{"optPREsterno", "Esterno"}}) {
        auto *option = new QRadioButton(QString::fromUtf8(caption), where);
        option->setObjectName(QLatin1String(prefix) + suffix);
        whereLine->addWidget(option);
    }
    whereLine->addStretch(1);
    form->addRow(QStringLiteral("Progettista"), where);
    // The designer takes the next search number: with browse 4 the button is cmdSfoglia_5 and the
    // field is m_lookups[5].
    lookupRow(form, QStringLiteral("ProgettistaPrg") + suffix, QStringLiteral("Progettista"), browse + 1,
              validaContatto);
    auto *importo = new QLineEdit(box);
    importo->setObjectName(QStringLiteral("txtImportoProgettistaPrg") + suffix);
    form->addRow(QStringLiteral("Importo"), importo);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const QString captions[] = {QStringLiteral("Conferma"), QStringLiteral("Nuovo"), QStringLiteral("Elimina")};
    // The numbers follow the captions: with 15 as the first, "Conferma" is cmdAction_15, "Nuovo"
    // is cmdAction_16 and "Elimina" is cmdAction_17.
    for (int i = 0; i < 3; ++i)
        buttons->addWidget(button(qPrintable(QStringLiteral("cmdAction_%1").arg(firstAction + i)), captions[i], box));
    form->addRow(buttons);

    // The grid is laid over the frame first and the total row after it, which puts the total below
    // the grid.
    addOverlay(n, new ChildGrid(QStringLiteral("flxTipoProgetti") + suffix));
    auto *total = new QWidget;
    // These names do not follow the suffix, so they are chosen here. A suffix other than "Pre"
    // gets the executive name, and a third stage would need its own case.
    total->setObjectName(suffix == QLatin1String("Pre") ? QStringLiteral("pctTotProgPrelim")
                                                        : QStringLiteral("pctTotProgEsec"));
    auto *totalRow = new QHBoxLayout(total);
    totalRow->setContentsMargins(9, 0, 9, 0);
    totalRow->addStretch(1);
    totalRow->addWidget(new QLabel(QStringLiteral("Totale"), total));
    // The total starts as "0,00", so an empty stage already shows an amount.
    auto *sum = new QLabel(QStringLiteral("0,00"), total);
    sum->setObjectName(QStringLiteral("lblTotProgetti") + suffix);
    totalRow->addWidget(sum);
    addOverlay(n, total, OverlaySize::Fixed);
}

void frmGare::buildSubappalto()
{
    QGroupBox *box = frame(13);
    auto *column = new QVBoxLayout(box);
    auto *options = new QHBoxLayout;
    // The radio buttons share the frame as parent, so only one can be chosen. They are kept in the
    // order of kSubappalto, from index 0 for "Nessuna" to 2 for "Parziale".
    for (const auto &option : kSubappalto) {
        auto *b = new QRadioButton(QString::fromUtf8(option[1]), box);
        b->setObjectName(QLatin1String(option[0]));
        options->addWidget(b);
        m_subappalto << b;
    }
    options->addStretch(1);
    column->addLayout(options);
    // The fields, the buttons and the total sit in one panel below the options, so the block can
    // be switched as a whole while the options stay usable.
    auto *pctOpereSubappalto = new QWidget(box);
    pctOpereSubappalto->setObjectName(QStringLiteral("pctOpereSubappalto"));
    auto *inner = new QVBoxLayout(pctOpereSubappalto);
    inner->setContentsMargins(0, 0, 0, 0);
    // The input fields get an inner widget apart from the buttons, so they can be handled without
    // touching the buttons.
    auto *fraOpereSubappalto = new QWidget(pctOpereSubappalto);
    fraOpereSubappalto->setObjectName(QStringLiteral("fraOpereSubappalto"));
    inner->addWidget(fraOpereSubappalto);
    const auto [left, right] = twoColumns(fraOpereSubappalto);
    // twoColumns has just installed this layout, so it can be fetched only after that call. Its
    // margins are removed because the panel around it already stands inside the frame.
    fraOpereSubappalto->layout()->setContentsMargins(0, 0, 0, 0);
    m_focusOnPage[13] = line(left, "txtOpereDaSubappaltare", QStringLiteral("Opera"));
    // The row gets txtDitta, lblDitta and cmdSfoglia_10, and its second button is stored as
    // cmdZoom[3].
    lookupRow(left, QStringLiteral("Ditta"), QStringLiteral("Ditta"), 10, validaContatto, "cmdZoom_3");
    auto *tipo = new QComboBox(fraOpereSubappalto);
    tipo->setObjectName(QStringLiteral("cmbTipoSubAppalto"));
    // The order of the entries sets their index: 0 for "A corpo" and 1 for "A misura".
    tipo->addItems({QStringLiteral("A corpo"), QStringLiteral("A misura")});
    left->addRow(QStringLiteral("Tipo"), tipo);
    lookupRow(right, QStringLiteral("UM"), QStringLiteral("U.M."), 11, validaUnitaMisura);
    // On leaving the unit price, connectAmounts multiplies it by this quantity and writes the
    // result into txtImportoSubappaltato. It finds the three fields by name.
    line(right, "txtQuantita", QStringLiteral("Quantità"));
    line(right, "txtImportoUnitario", QStringLiteral("Importo unitario"));
    line(right, "txtImportoSubappaltato", QStringLiteral("Importo"));
    auto *buttons = new QHBoxLayout;
    auto *totale = new QLabel(QStringLiteral("0,00"), pctOpereSubappalto);
    totale->setObjectName(QStringLiteral("lbltotlavorisubappaltati"));
    buttons->addWidget(new QLabel(QStringLiteral("Totale"), pctOpereSubappalto));
    buttons->addWidget(totale);
    buttons->addStretch(1);
    const char *const captions[][2] = {{"cmdAction_21", "Conferma"},
                                       {"cmdAction_22", "Nuovo"},
                                       {"cmdAction_23", "Elimina"},
                                       {"cmdAction_24", "Genera File da Modello"}};
    // The buttons are added after the stretch, so the total stays on the left and they stand on
    // the right.
    for (const auto &c : captions)
        buttons->addWidget(button(c[0], QString::fromUtf8(c[1]), pctOpereSubappalto));
    inner->addLayout(buttons);
    column->addWidget(pctOpereSubappalto);
    // The grid is kept in a member and lies over the frame, outside the panel, so hiding the panel
    // does not hide the list.
    flxOpereSubappalto = new ChildGrid(QStringLiteral("flxOpereSubappalto"));
    addOverlay(13, flxOpereSubappalto);
}
