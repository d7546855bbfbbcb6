// The lists of the private-work window: the subcontracted works, the work programme,
// the suspensions, the executive and preliminary projects and the three document
// checklists. Each is a child table of the record, so the base loads, clears, writes
// and deletes its rows; the window gives the inputs, the checks and the line rules.

#include "frmLavoriPrivati.h"

#include <CheckList.h>
#include <ChildGrid.h>
#include <ChildList.h>
#include <ChildTable.h>
#include <ContractData.h>
#include <DatePicker.h>
#include <Dialogs.h>
#include <ErrorReporter.h>
#include <Formatting.h>
#include <Globals.h>
#include <LookupField.h>
#include <LookupRow.h>
#include <Lookups.h>
#include <OpenRequest.h>
#include <PlatformError.h>
#include <VbNumbers.h>
#include <WindowRegistry.h>

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// Handed to the lists and checklists at their creation, and named as the source of the overflow
// error in getGiorniImpiegati.
const QString kForm = QStringLiteral("frmLavoriPrivati");
// Opens the message about missing fields for the subcontracts and the projects; the phases set a
// shorter head of their own.
const QString kMandatoryHead = QStringLiteral("Attenzione! Le seguenti informazioni sono obbligatorie:\n\n");
const QString kAmountFormat = QStringLiteral("###,##0.00");

// The values are places in m_lists, and cmdAction_Click computes them from the button number,
// starting at Sospensioni for the buttons from 15 on. Changing the order would send buttons to the
// wrong list.
enum List { Subappalto, Fasi, Sospensioni, Progetti, ProgettiPre };

// The grids' layouts and their hidden columns.
const QString kSubappaltoFormat = QStringLiteral(
    "RID    |<Opera da subappaltare             |Codice|<Ditta Sub-Appaltatrice         |IDDItta|ListIndex "
    "Tipo|<Tipo        |RID UM|Cod UM|<Unità di misura     |<Quantità    |<Importo unitario       |<Importo "
    "complessivo            ");
// Columns count from 0 between the bars: RID is 0, the description 1, the days 6. buildFasi uses
// the same numbers both for the inputs and for the child table, so a column put in here means
// changing both.
const QString kFasiFormat =
    QStringLiteral("RID    |Descrizione fase operativa                     |Nr Addetti previsti "
                   "   |Nr Addetti effettivi    |Data inizio           |Data fine          |gg. "
                   "impiegati");
// An empty column comes first, so the RID is in column 1 and not in 0 as for the subcontracts and
// the phases. That is why buildSospensioni hides column 1 and calls idCell(1).
const QString kDateFormat =
    QStringLiteral("   |RID    |Data sospensione      |Data ripresa      |Note                                    ");
// Here too the RID is in column 1. Column 3 holds the code of the internal or external choice and
// is hidden; column 4 shows the same choice in words.
const QString kProgettiFormat = QStringLiteral(
    "   |RID    |<Descrizione                                               |INT-EST|<Interno/Esterno   |ID_PROGG|COD-"
    "PROGG|<Progettista                                                    |<Importo           ");

// Builds a grid with its headings and hides columns by giving them width 0. A hidden cell keeps
// its text, so the ids and codes travel with the row. The grid has no parent yet; the caller hands
// it to addOverlay.
ChildGrid *grid(const char *name, const QString &format, std::initializer_list<int> hidden)
{
    auto *g = new ChildGrid(QLatin1String(name));
    // The format lays out the columns, so it comes before the widths that hide some of them.
    g->setFormatString(format);
    for (int col : hidden)
        g->setColWidth(col, 0);
    g->applyHighlight();
    return g;
}

// The 13 x 13 pictures of a ticked and an unticked mark.
QPixmap markPicture(bool ticked)
{
    QPixmap picture(13, 13);
    // A new QPixmap has undefined contents, so it is filled before anything is drawn.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 1));
    // With a pen of width 1 a rectangle of 12 by 12 covers the pixels 0 to 12, which is the full
    // 13 of the picture.
    painter.drawRect(0, 0, 12, 12);
    if (ticked) {
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(3, 6, 5, 9);
        painter.drawLine(5, 9, 10, 3);
    }
    return picture;
}

// The label is never meant to be seen here: it holds the picture under a name, and buildDocumenti
// reads it back with pixmap().
QLabel *pictureControl(QWidget *parent, const char *name, bool ticked)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setPixmap(markPicture(ticked));
    label->hide();
    return label;
}

qint32 cellNumber(const QString &cell)
{
    const QString text = cell.trimmed();
    // Text that is not a number never reaches CLng and gives 0. An empty cell therefore counts as
    // code 0, which the computed columns show as "A corpo" or "Interno".
    return zelmor::vb::IsNumeric(text) ? zelmor::vb::CLng(text) : 0;
}

} // namespace

// Makes the button and files it in cmdAction under its index, which must lie between 0 and 25. The
// lists take their buttons from that array, so this has to run before their setButtons.
QPushButton *frmLavoriPrivati::actionButton(QWidget *parent, QBoxLayout *row, int index)
{
    static const char *const kCaptions[] = {"+", "C", "-"};
    auto *button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("cmdAction_%1").arg(index));
    // The caption follows the remainder by 3: 6 gives "+", 7 gives "C", 8 gives "-". By the same
    // rule 24 would read "+" and 25 "C", so their callers set another text afterwards.
    button->setText(QLatin1String(kCaptions[index % 3]));
    // The width is measured on two wide letters in the button's own font, so the buttons come out
    // equal whatever their caption.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 12);
    row->addWidget(button);
    cmdAction[index] = button;
    return button;
}

// Child tables are declared in the order of these calls: the checklists, then subcontracts,
// phases, suspensions, executive and preliminary projects. The loops at the end need the five
// lists, the three checklists and the buttons 24 and 25, so they come after all the builders.
void frmLavoriPrivati::buildLists()
{
    buildDocumenti();
    // The job sheet's report box, usable in view too.
    cmbReport = new QComboBox;
    cmbReport->setObjectName(QStringLiteral("cmbReport"));
    addOverlay(0, cmbReport, OverlaySize::Fixed);
    buildSubappalto();
    buildFasi();
    buildSospensioni();
    buildProgetti(0);
    buildProgetti(1);
    // Lists and checklists follow the window in and out of editing through this signal, so no
    // builder has to lock its inputs for view mode itself.
    for (ChildList *list : m_lists)
        connect(this, &RecordFormBase::editingChanged, list, &ChildList::setEditing);
    for (CheckList *list : {m_docForniti, m_docDaProdurre, m_docOfferta})
        connect(this, &RecordFormBase::editingChanged, list, &CheckList::setEditing);
    // The other buttons are handed to their lists through setButtons; these two belong to no list
    // and are connected here.
    for (int index : {24, 25})
        connect(cmdAction[index], &QPushButton::clicked, this, [this, index] { cmdAction_Click(index); });
}

void frmLavoriPrivati::cmdAction_Click(int index)
{
    guarded("cmdAction_Click", [&] {
        // Turns away any number outside the 26 buttons before it is used to compute a list.
        if (index < 0 || index > 25)
            return false;
        // The document buttons: add, empty, remove of the client's (0-2) and the offer's
        // (3-5) checklists; remove, empty, add of the work's (12-14).
        const auto document = [](CheckList *list, int operation) {
            // Operation 0 adds, 1 empties and anything else removes, so the callers below have to
            // bring their index down to 0, 1 or 2.
            if (operation == 0)
                list->add();
            else if (operation == 1)
                list->clearList();
            else
                list->removeSelected();
        };
        // The client's buttons are already 0 to 2, the offer's need 3 taken off, and the work's
        // run backwards: 14 - 14 is 0 and adds, 14 - 12 is 2 and removes.
        if (index <= 2)
            document(m_docForniti, index);
        else if (index <= 5)
            document(m_docOfferta, index - 3);
        else if (index >= 12 && index <= 14)
            document(m_docDaProdurre, 14 - index);
        else if (index == 24)
            printProgrammaLavori();
        else if (index == 25)
            generaFileDaModello();
        else {
            // 6-11 the subcontracts and the phases, 15-23 the suspensions and projects.
            const int list = index <= 11 ? (index - 6) / 3 : (index - 15) / 3 + Sospensioni;
            // The quotient by 3 gives the list and the remainder the operation. Button 10: (10 -
            // 6) / 3 is 1, the phases, and the remainder 1 starts a new line. Button 20: (20 - 15)
            // / 3 + 2 is 3, the executive projects, and the remainder 2 removes the line.
            const int operation = (index <= 11 ? index - 6 : index - 15) % 3;
            ChildList *l = m_lists[list];
            if (operation == 0)
                l->confirm();
            else if (operation == 1)
                l->newLine();
            else
                l->removeLine();
        }
        return true;
    });
}

// --- the document checklists ---

void frmLavoriPrivati::buildDocumenti()
{
    // Both pictures have to exist before the checklist of the supplied documents is created, since
    // it receives their pixmaps.
    pctChecked = pictureControl(frame(0), "pctChecked", true);
    pctUnChecked = pictureControl(frame(0), "pctUnChecked", false);
    struct Design {
        int frame;
        const char *title;
        int buttons[3]; // add, empty, remove
    };
    const Design designs[] = {{0, " Documenti forniti dal cliente ", {0, 1, 2}},
                              {1, " Documentazione da produrre  per l'offerta ", {3, 4, 5}},
                              {7, " Documentazione da produrre  per il lavoro ", {14, 13, 12}}};
    // First index: the checklist in the order of designs. Second index: the operation, 0 add, 1
    // empty, 2 remove, whatever the order on the screen.
    QPushButton *buttons[3][3] = {};
    for (int d = 0; d < 3; ++d) {
        const Design &design = designs[d];
        auto *box = new QGroupBox(QString::fromUtf8(design.title), frame(design.frame));
        auto *row = new QHBoxLayout(box);
        // The work's buttons lie in their index order: remove, empty, add.
        const bool reversed = design.buttons[0] > design.buttons[2];
        // Buttons are created from left to right, but each is filed under its operation. For the
        // work 14 is greater than 12, so the first one created is number 12, filed at place 2 as
        // the remove button.
        for (int b = 0; b < 3; ++b) {
            const int at = reversed ? 2 - b : b;
            buttons[d][at] = actionButton(box, row, design.buttons[at]);
        }
        row->addStretch(1);
        // Frame 0 already has a column ending in a stretch, and count() - 1 puts the group just
        // above it. Frames 1 and 7 have no layout at this point and get one.
        if (auto *column = qobject_cast<QBoxLayout *>(frame(design.frame)->layout()))
            column->insertWidget(column->count() - 1, box);
        else
            (new QVBoxLayout(frame(design.frame)))->addWidget(box);
    }

    // The 133 blanks in place of %1 widen the heading and with it the description column. IDDOC,
    // column 3, is hidden.
    auto *flxDocForniti =
        grid("flxDocForniti", QStringLiteral("^P  |^C  |Descrizione%1|IDDOC").arg(QString(133, u' ')), {3});
    addOverlay(0, flxDocForniti);
    auto *lstDocDaProdurreOfferta = new QListWidget;
    lstDocDaProdurreOfferta->setObjectName(QStringLiteral("lstDocDaProdurreOfferta"));
    addOverlay(1, lstDocDaProdurreOfferta);
    auto *lstDocDaProdurre = new QListWidget;
    lstDocDaProdurre->setObjectName(QStringLiteral("lstDocDaProdurre"));
    addOverlay(7, lstDocDaProdurre);

    // The three tables share the key, description and "Presente" columns. The second flag stays
    // empty except for the supplied documents, which also record "Completo".
    const auto storage = [](const char *table, const QString &second = {}) {
        return CheckList::Storage{QLatin1String(table), QStringLiteral("FK_LavoriPrivati"),
                                  QStringLiteral("Descrizione"), QStringLiteral("Presente"), second};
    };
    // The numbers are columns of the grid's format: 2 the description, 3 the hidden IDDOC, 0 and 1
    // the two marks drawn with the pictures.
    m_docForniti = new CheckList({flxDocForniti, 2, 3, {0, 1}, pctChecked->pixmap(), pctUnChecked->pixmap()}, kForm,
                                 storage("LavoriPrivatiDocForniti", QStringLiteral("Completo")));
    m_docDaProdurre = new CheckList(lstDocDaProdurre, kForm, storage("LavoriPrivatiDocDaProdurre"));
    m_docOfferta = new CheckList(lstDocDaProdurreOfferta, kForm, storage("LavoriPrivatiDocDaProdurreOfferta"));
    // The catalogue of each list; "Nuovo" opens the catalogue's editor on its own.
    const auto catalogue = [this](const char *table, int kind) {
        // The name is kept as a QString and captured by value, because the validator is called
        // long after this function has ended.
        const QString name = QLatin1String(table);
        return CheckList::Catalogue{name,
                                    [name](QString &code, QString &description, qint32 &rid) {
                                        // Inside the lambda the captured name is const, so the
                                        // validator gets a local copy that can be changed.
                                        QString tabella = name;
                                        validaDocumentoEsteso(code, description, rid, tabella);
                                    },
                                    [kind] {
                                        OpenRequest request;
                                        request.kind = kind;
                                        request.pickCode = false;
                                        WindowRegistry::instance().open(QStringLiteral("frmListaDocumentazione"),
                                                                        WindowRegistry::Modal, request);
                                    }};
    };
    // The table name and the kind have to match: the name drives the validation of a typed code,
    // the kind tells the editor behind "Nuovo" which catalogue to open.
    m_docForniti->setCatalogue(catalogue("DocumentiForniti", 2));
    m_docDaProdurre->setCatalogue(catalogue("DocumentiDaProdurre", 3));
    m_docOfferta->setCatalogue(catalogue("DocumentiDaProdurreOfferta", 4));
    m_docForniti->setClearQuestion(QStringLiteral("Cancellare l'elenco della Documentazione?"), true);
    // setButtons is given add, empty, remove in that order for the three lists; the filing by
    // operation above makes this hold for the work's reversed buttons too.
    m_docForniti->setButtons(buttons[0][0], buttons[0][1], buttons[0][2]);
    m_docOfferta->setButtons(buttons[1][0], buttons[1][1], buttons[1][2]);
    m_docDaProdurre->setButtons(buttons[2][0], buttons[2][1], buttons[2][2]);

    // In the order of the save: supplied, to produce for the work, for the offer.
    const auto declare = [this](const char *table, CheckList *list) {
        const QString name = QLatin1String(table);
        // Description is cell 0 and "Presente" cell 1 for all three tables, although the grid of
        // the supplied documents has its description in column 2. These numbers must not be
        // swapped for grid columns.
        ChildTable &t = addChild({name, QStringLiteral("FK_LavoriPrivati")}).bind(list);
        t.orderBy(name + QStringLiteral(".Descrizione"));
        t.text(QStringLiteral("Descrizione"), 0);
        t.flag(QStringLiteral("Presente"), 1, 1);
        // The table is returned so that the supplied documents can add their third field,
        // "Completo", in cell 2.
        return &t;
    };
    declare("LavoriPrivatiDocForniti", m_docForniti)->flag(QStringLiteral("Completo"), 2, 1);
    declare("LavoriPrivatiDocDaProdurre", m_docDaProdurre);
    declare("LavoriPrivatiDocDaProdurreOfferta", m_docOfferta);
}

// --- subcontracts (list 0) ---

void frmLavoriPrivati::buildSubappalto()
{
    // Needs buildContract to have run: it gave this page its layout and filled m_subappalto, whose
    // buttons are connected below.
    QGroupBox *page = frame(4);
    auto *column = qobject_cast<QBoxLayout *>(page->layout());
    pctOpereSubappalto = new QWidget(page);
    pctOpereSubappalto->setObjectName(QStringLiteral("pctOpereSubappalto"));
    auto *panel = new QVBoxLayout(pctOpereSubappalto);
    panel->setContentsMargins(0, 0, 0, 0);
    auto *fraOpere = new QGroupBox(QStringLiteral(" Opere da Subappaltare "), pctOpereSubappalto);
    fraOpere->setObjectName(QStringLiteral("fraOpereSubappalto"));
    panel->addWidget(fraOpere);
    auto *form = new QFormLayout(fraOpere);
    auto *txtOpere = line(form, "txtOpereDaSubappaltare", QStringLiteral("Opera"));
    m_focusOnPage[4] = txtOpere;
    const LookupRow ditta =
        addLookupRow(form,
                     {QStringLiteral("Ditta"), QStringLiteral("txtDitta"), QStringLiteral("lblDitta"),
                      QStringLiteral("cmdSfoglia_5"), 0, false, true, QStringLiteral("cmdZoom_0")},
                     validaContatto, [this] { return lookupSearch(5); });
    m_ditta = ditta.field;
    cmdZoom_0 = ditta.zoom;
    connect(cmdZoom_0, &QPushButton::clicked, this, [this] { cmdZoom_Click(0); });
    cmbTipoSubAppalto = new QComboBox(fraOpere);
    cmbTipoSubAppalto->setObjectName(QStringLiteral("cmbTipoSubAppalto"));
    // The position in the combo is the code stored in "Tipo": 0 for "A corpo", 1 for "A misura".
    // The rule below and the computed text column depend on this order.
    cmbTipoSubAppalto->addItems({QStringLiteral("A corpo"), QStringLiteral("A misura")});
    form->addRow(QStringLiteral("Tipo"), cmbTipoSubAppalto);
    m_um = addLookupRow(form,
                        {QStringLiteral("Unità Misura"), QStringLiteral("txtUM"), QStringLiteral("lblUM"),
                         QStringLiteral("cmdSfoglia_10"), 0, false, true},
                        validaUnitaMisura, [this] { return lookupSearch(10); })
               .field;
    txtQuantita = line(form, "txtQuantita", QStringLiteral("Quantità"));
    txtImportoUnitario = line(form, "txtImportoUnitario", QStringLiteral("Importo Unitario"));
    txtImportoSubappaltato = line(form, "txtImportoSubappaltato", QStringLiteral("Importo Complessivo"));
    // The total is worked out by calcolaImportoSubappalto from quantity and unit amount, so it
    // cannot be typed.
    txtImportoSubappaltato->setReadOnly(true);
    auto *totals = new QHBoxLayout;
    totals->addWidget(new QLabel(QStringLiteral("Totale lavori subappaltati"), fraOpere));
    auto *lbltotlavorisubappaltati = new QLabel(QStringLiteral("0,00"), fraOpere);
    lbltotlavorisubappaltati->setObjectName(QStringLiteral("lbltotlavorisubappaltati"));
    totals->addWidget(lbltotlavorisubappaltati, 1);
    for (int index = 6; index <= 8; ++index)
        actionButton(fraOpere, totals, index);
    actionButton(fraOpere, totals, 25)->setToolTip(QStringLiteral("Genera File da Modello"));
    cmdAction[25]->setText(QStringLiteral("W"));
    form->addRow(totals);
    if (column)
        column->addWidget(pctOpereSubappalto);
    // Hidden are the RID (0), the company's code and id (2, 4), the type's code (5) and the unit's
    // id and code (7, 8). The words beside them stay visible.
    auto *flxOpereSubappalto = grid("flxOpereSubappalto", kSubappaltoFormat, {0, 2, 4, 5, 7, 8});
    addOverlay(4, flxOpereSubappalto);

    // From here on the numbers are columns of kSubappaltoFormat. The binds carry the inputs to and
    // from a row, and the child table further down stores the same columns, so the two sets have
    // to agree.
    auto *l = m_lists[Subappalto] = new ChildList(kForm, flxOpereSubappalto, this);
    l->bindText(1, txtOpere);
    l->bindLookup(2, 3, 4, m_ditta);
    l->bindCombo(5, 6, cmbTipoSubAppalto, 1);
    l->bindLookup(8, 9, 7, m_um);
    l->bindText(10, txtQuantita);
    l->bindText(11, txtImportoUnitario, ChildList::CellFormat::Amount);
    l->bindText(12, txtImportoSubappaltato, ChildList::CellFormat::Amount);
    l->setMandatoryHead(kMandatoryHead);
    l->addMandatory(QStringLiteral(" - Il campo [Opera] è obbligatorio."),
                    [txtOpere] { return txtOpere->text().trimmed().isEmpty(); });
    // An id of 0 or less means that no company is held. The test reads the id and not the text, so
    // a code typed without a match does not pass for a company.
    l->addMandatory(QStringLiteral(" - Il campo [Ditta] è obbligatorio."), [this] { return m_ditta->id() <= 0; });
    l->addMandatory(QStringLiteral(" - Il campo [U.M.] è obbligatorio."), [this] { return m_um->id() <= 0; });
    l->addMandatory(QStringLiteral(" - Il campo [Quantità] è obbligatorio."),
                    [this] { return txtQuantita->text().trimmed().isEmpty(); });
    l->addMandatory(QStringLiteral(" - Il campo [Importo Unitario] è obbligatorio."),
                    [this] { return txtImportoUnitario->text().trimmed().isEmpty(); });
    // The text of the work, column 1, must be unique in the list; the typed text takes the place
    // of %1 in the message.
    l->setDuplicate(
        1, [txtOpere] { return txtOpere->text(); },
        QStringLiteral("L'Opera che si sta per inserire [%1] è già presente nella lista"));
    l->setFirstField(txtOpere);
    // "A corpo" locks the quantity, so a blank line has to free it again.
    l->setReset([this] {
        txtQuantita->setEnabled(true);
        txtImportoSubappaltato->setEnabled(true);
    });
    l->setTotal(12, lbltotlavorisubappaltati);
    l->setButtons(cmdAction[6], cmdAction[7], cmdAction[8]);
    // A row taken up for change sets the combo from code, which does not emit activated. Without
    // this the quantity would keep the lock of the row before.
    connect(l, &ChildList::rowTaken, this, [this] { tipoSubAppaltoRule(); });
    // activated is emitted for a choice by the user and not for a change from code, so filling the
    // combo does not start the rule by this way.
    connect(cmbTipoSubAppalto, &QComboBox::activated, this, [this] { tipoSubAppaltoRule(); });
    // editingFinished comes on Enter or on leaving the box, so the amount is computed once the
    // figure is complete and not at each key.
    for (QLineEdit *edit : {txtQuantita, txtImportoUnitario})
        connect(edit, &QLineEdit::editingFinished, this, [this] { calcolaImportoSubappalto(); });
    // A change of option makes two buttons emit toggled, one going off and one coming on. Reacting
    // to the second alone runs the rule once.
    for (QRadioButton *option : std::as_const(m_subappalto))
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                pctSubappaltoEnable();
        });

    ChildTable &t =
        addChild({QStringLiteral("LavoriPrivatiSubAppalto"), QStringLiteral("FK_LavoriPrivati")}).bind(l).idCell(0);
    t.text(QStringLiteral("Opera"), 1);
    // The row keeps the contact's id in cell 4, while number and name for cells 2 and 3 are joined
    // from "Contatti".
    t.lookup(QStringLiteral("FK_Ditta"), 4, QStringLiteral("Contatti"), 2, 3)
        .joined(QStringLiteral("Contatti"), 2, 3, QStringLiteral("Numero"), QStringLiteral("Denominazione"));
    t.money(QStringLiteral("Importo"), 12).format(kAmountFormat).nullText(QStringLiteral("0,00"));
    t.integer(QStringLiteral("Tipo"), 5);
    // Has no column name: the words in cell 6 are derived from the code in cell 5. Code 1 gives "A
    // misura"; any other, an empty cell included, gives "A corpo".
    t.computed({}, 6, FieldKind::Text, [](const QStringList &cells, int) {
        return QVariant(cellNumber(cells.value(5)) == 1 ? QStringLiteral("A misura") : QStringLiteral("A corpo"));
    });
    t.money(QStringLiteral("ImportoUnitario"), 11).format(kAmountFormat).nullText(QStringLiteral("0,00"));
    t.number(QStringLiteral("Quantita"), 10);
    t.lookup(QStringLiteral("FK_UM"), 7, QStringLiteral("UnitaMisura"), 8, 9);
}

// Mode 1 "Nessuna" discards every row at once and locks the inputs; 2 and 3 free them.
void frmLavoriPrivati::pctSubappaltoEnable()
{
    // value(0) gives null for an empty list, so the button is not touched before the options
    // exist. With no option chosen the panel stays enabled, as for modes 2 and 3.
    const bool none = m_subappalto.value(0) && m_subappalto.at(0)->isChecked();
    pctOpereSubappalto->setEnabled(!none);
    cmdZoom_0->setVisible(!none);
    // While a record loads, options are set from code. The rows must not be discarded then, only
    // when the choice is made in the open window.
    if (none && !loading()) {
        // Row 0 holds the headings, so one remaining row means an empty list. This changes the
        // grid directly, and rowsLoaded() then tells the list about it.
        m_lists[Subappalto]->grid()->setRows(1);
        m_lists[Subappalto]->rowsLoaded();
    }
}

// "A corpo": one piece, unit "CAD" looked up as on leaving the unit box.
void frmLavoriPrivati::tipoSubAppaltoRule()
{
    guarded("cmbTipoSubAppalto_LostFocus", [&] {
        const bool corpo = cmbTipoSubAppalto->currentIndex() == 0;
        // "A misura" just frees the quantity; the quantity and unit already there are left as they
        // are.
        txtQuantita->setEnabled(!corpo);
        if (corpo) {
            txtQuantita->setText(QStringLiteral("1"));
            m_um->box()->setText(QStringLiteral("CAD"));
            // The check for a missing unit reads m_um->id(), so the text "CAD" is not enough: the
            // code has to go through the lookup to bring its id.
            m_um->leave();
            // setText does not emit editingFinished, so the new quantity of 1 would not reach the
            // total without this call.
            calcolaImportoSubappalto();
        }
        return true;
    });
}

// Multiplies unit amount by quantity and shows two decimals: 3 pieces at 10,50 give 31,50. An
// empty quantity counts as 0 and gives a total of 0.
void frmLavoriPrivati::calcolaImportoSubappalto()
{
    guarded("txtImportoUnitario_LostFocus", [&] {
        const double quantita = zelmor::vb::Val(txtQuantita->text());
        const zelmor::vb::Money importo = getValoreCurrency(txtImportoUnitario->text()) * quantita;
        txtImportoSubappaltato->setText(formattaImporto(importo.toVariant(), 2));
        return true;
    });
}

void frmLavoriPrivati::generaFileDaModello()
{
    ChildGrid *g = m_lists[Subappalto]->grid();
    // One row means headings alone: without a subcontract there is nothing to make a contract for.
    if (g->rows() <= 1)
        return;
    // With no data row selected the first one is used, so the headings in row 0 never end up in
    // the contract.
    const int row = g->row() >= 1 ? g->row() : 1;
    // Reads the confirmed row and not the inputs: 4 is the company's id, 1 the work, 12 the total,
    // 11 the unit amount, 10 the quantity. Changes typed but not yet confirmed are not in the
    // contract.
    getContrattoLavoroPrivato(cellNumber(g->textMatrix(row, 4)), shownRID(), g->textMatrix(row, 1),
                              g->textMatrix(row, 12), g->textMatrix(row, 11), g->textMatrix(row, 10));
}

void frmLavoriPrivati::cmdZoom_Click(int index)
{
    guarded("cmdZoom_Click", [&] {
        // Without a chosen company there is no contact to open, and the click does nothing.
        if (index != 0 || m_ditta->id() <= 0)
            return false;
        OpenRequest request;
        request.rid = m_ditta->id();
        request.startNew = false;
        WindowRegistry::instance().open(QStringLiteral("frmContatti"), WindowRegistry::New, request);
        return true;
    });
}

// --- the work programme (list 1) ---

void frmLavoriPrivati::buildFasi()
{
    QGroupBox *page = frame(5);
    auto *form = new QFormLayout(page);
    auto *txtDescrizioneFaseOp = line(form, "txtDescrizioneFaseOp", QStringLiteral("Descrizione fase operativa:"));
    m_focusOnPage[5] = txtDescrizioneFaseOp;
    auto *txtNAddettiP = line(form, "txtNAddettiP", QStringLiteral("Nr. Adetti previsti"));
    auto *txtNAddettiE = line(form, "txtNAddettiE", QStringLiteral("Nr. Addetti Effettivi"));
    dtpDataRealizzazione = picker(form, "dtpDataRealizzazione", QStringLiteral("Inizio"));
    dtpDataRealizzazioneFine = picker(form, "dtpDataRealizzazioneFine", QStringLiteral("Fine"));
    // The end starts locked; it opens when a start is picked or a row is taken, and the list's
    // reset locks it again.
    dtpDataRealizzazioneFine->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (int index = 9; index <= 11; ++index)
        actionButton(page, buttons, index);
    form->addRow(buttons);
    // The programme's print with its report box, usable in view too.
    auto *printRow = new QWidget;
    printRow->setObjectName(QStringLiteral("pctPrgLavReport"));
    auto *print = new QHBoxLayout(printRow);
    print->setContentsMargins(0, 0, 0, 0);
    cmbPrgLavReport = new QComboBox(printRow);
    cmbPrgLavReport->setObjectName(QStringLiteral("cmbPrgLavReport"));
    print->addWidget(cmbPrgLavReport, 1);
    actionButton(printRow, print, 24)->setText(QStringLiteral("P"));
    addOverlay(5, printRow, OverlaySize::Fixed);
    auto *flxFaseOperativa = grid("flxFaseOperativa", kFasiFormat, {0});
    addOverlay(5, flxFaseOperativa);
    // The end can be picked only after a start.
    connect(dtpDataRealizzazione, &DatePicker::valueChanged, this, [this](const QVariant &value) {
        // Locks first and opens again for a real date, so clearing the start also closes the end.
        // The end's own value is not touched.
        dtpDataRealizzazioneFine->setEnabled(false);
        if (!value.isNull())
            dtpDataRealizzazioneFine->setEnabled(true);
    });

    auto *l = m_lists[Fasi] = new ChildList(kForm, flxFaseOperativa, this);
    l->bindText(1, txtDescrizioneFaseOp);
    l->bindText(2, txtNAddettiP);
    l->bindText(3, txtNAddettiE);
    l->bindDate(4, dtpDataRealizzazione);
    l->bindDate(5, dtpDataRealizzazioneFine);
    // The days have no input: the cell is computed from the two dates when the row is read from
    // the inputs, and the empty setter ignores the old figure when a row is taken.
    l->bind(
        6, [this] { return QString::number(getGiorniImpiegati()); }, [](const QString &) {});
    l->setMandatoryHead(QStringLiteral("Attenzione:\n"), false);
    l->addMandatory(QStringLiteral(" - Campo [Descrizione] Obbligatorio."),
                    [txtDescrizioneFaseOp] { return txtDescrizioneFaseOp->text().trimmed().isEmpty(); });
    // Val gives 0 for an empty box, so this one test refuses both a missing number and a zero.
    l->addMandatory(QStringLiteral(" - Campo [N° addetti previsti] Obbligatorio."),
                    [txtNAddettiP] { return zelmor::vb::Val(txtNAddettiP->text()) <= 0; });
    l->addMandatory(QStringLiteral(" - Campo [N° addetti effettivi] Obbligatorio."),
                    [txtNAddettiE] { return zelmor::vb::Val(txtNAddettiE->text()) <= 0; });
    // The start is required but the end is not, so a phase still running can be entered;
    // controllaDateLavori lets a missing end pass.
    l->addMandatory(QStringLiteral(" - Campo [Data Inizio] Obbligatorio."),
                    [this] { return dtpDataRealizzazione->value().isNull(); });
    l->addCheck([this] { return controllaDateLavori(); });
    l->setDuplicate(
        1, [txtDescrizioneFaseOp] { return txtDescrizioneFaseOp->text(); },
        QStringLiteral("L'Opera che si sta per inserire [%1] è già presente nella lista"));
    l->setFirstField(txtDescrizioneFaseOp);
    l->setReset([this] { dtpDataRealizzazioneFine->setEnabled(false); });
    l->setButtons(cmdAction[9], cmdAction[10], cmdAction[11]);
    // A taken row has its end opened directly, so it can be set or changed at once.
    connect(l, &ChildList::rowTaken, this, [this] { dtpDataRealizzazioneFine->setEnabled(true); });

    // Phases keep their RID order, the order they were added in.
    ChildTable &t =
        addChild({QStringLiteral("LavoriPrivatiFasioperative"), QStringLiteral("FK_LavoriPrivati")}).bind(l).idCell(0);
    t.text(QStringLiteral("Descrizione"), 1);
    t.integer(QStringLiteral("NumAddettiP"), 2, QStringLiteral("###,##0")).nullText(QStringLiteral("0"));
    t.integer(QStringLiteral("NumAddettiE"), 3, QStringLiteral("###,##0")).nullText(QStringLiteral("0"));
    t.date(QStringLiteral("DataRealizzazione"), 4);
    t.date(QStringLiteral("DataFine"), 5);
    // The days are written from their cell; a phase without end shows none (its row
    // reads them back empty in showRow, which writes nothing by itself).
    t.computed(QStringLiteral("DiffGiorni"), 6, FieldKind::Integer, [](const QStringList &cells, int) {
         // The figure in the cell is stored as it stands. An empty or non-numeric cell becomes a
         // null of integer type, not 0.
         const QString days = cells.value(6).trimmed();
         return zelmor::vb::IsNumeric(days) ? QVariant(zelmor::vb::CLng(days)) : nullOf(FieldKind::Integer);
     }).shows([](const QVariant &stored) { return formattaIntero(stored); });
}

// Returns the difference in days, not counting the first: from 1 March to 11 March gives 10. If
// either date is missing the result is 0.
int frmLavoriPrivati::getGiorniImpiegati()
{
    int days = 0;
    guarded("getGiorniImpiegati", [&] {
        const QVariant start = dtpDataRealizzazione->value();
        const QVariant end = dtpDataRealizzazioneFine->value();
        if (start.isNull() || end.isNull())
            return true;
        const qint64 count = start.toDate().daysTo(end.toDate());
        // The count is kept within the 16 bits of a VB Integer. The test works on the 64-bit
        // value, before the conversion, and beyond the range error 6 is raised instead of setting
        // days.
        if (count > 32767 || count < -32768)
            throw zelmor::PlatformError(6, QStringLiteral("Overflow"), kForm);
        days = int(count);
        return true;
    });
    return days;
}

// True lets the row pass. The start has to be earlier than the end, so a phase from 5 March to 5
// March is refused. A missing date passes here, because the start has its own mandatory test.
bool frmLavoriPrivati::controllaDateLavori()
{
    const QVariant end = dtpDataRealizzazioneFine->value();
    const QVariant start = dtpDataRealizzazione->value();
    if (end.isNull() || start.isNull() || start.toDate() < end.toDate())
        return true;
    zelmor::ui::MsgBox(QStringLiteral("Attenzione, errore nell'inserimento della data di fne lavoro [") +
                           formattaData(end) + QStringLiteral("] !"),
                       zelmor::ui::vbExclamation);
    return false;
}

// --- suspensions (list 2) ---

void frmLavoriPrivati::buildSospensioni()
{
    // As a child of pctAggiudicata the group is shown, hidden and locked together with the
    // contract's fields.
    auto *FrmDateLavori = new QGroupBox(pctAggiudicata);
    FrmDateLavori->setObjectName(QStringLiteral("FrmDateLavori"));
    auto *form = new QFormLayout(FrmDateLavori);
    dtpSospLavori = picker(form, "dtpSospLavori", QStringLiteral("Data sospensione lavori"));
    dtpRipLavori = picker(form, "dtpRipLavori", QStringLiteral("Data ripresa lavori"));
    txtNote = line(form, "txtNote", QStringLiteral("Note"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (int index = 15; index <= 17; ++index)
        actionButton(FrmDateLavori, buttons, index);
    form->addRow(buttons);
    // Appends the group below the contract's rows; buildContract has to have given the panel its
    // form layout before.
    if (auto *panel = qobject_cast<QFormLayout *>(pctAggiudicata->layout()))
        panel->addRow(FrmDateLavori);
    auto *flxDateLavori = grid("flxDateLavori", kDateFormat, {1});
    addOverlay(6, flxDateLavori);

    auto *l = m_lists[Sospensioni] = new ChildList(kForm, flxDateLavori, this);
    l->bindDate(2, dtpSospLavori);
    l->bindDate(3, dtpRipLavori);
    l->bindText(4, txtNote);
    // Three checks: something was entered, no earlier suspension is open, a suspension date is
    // there. The last two functions return true to refuse, so they are negated; the first returns
    // true to accept.
    l->addCheck([this] { return controllaInserimentoDate(); });
    l->addCheck([this] { return !controllaDataRipresa(); }, true);
    l->addCheck([this] { return !controllaPresenzaDataSospensione(); }, true);
    // Rows are compared by their suspension date in column 2, so two suspensions cannot begin on
    // the same day.
    l->setDuplicateTest(2, ChildList::sameDate(dtpSospLavori),
                        [] { return QStringLiteral("La data che si sta per inserire  è già presente nella lista"); });
    l->setFirstField(dtpSospLavori);
    l->setButtons(cmdAction[15], cmdAction[16], cmdAction[17]);

    ChildTable &t = addChild({QStringLiteral("SospRipLavori"), QStringLiteral("FK_LavoriPrivati")}).bind(l).idCell(1);
    t.date(QStringLiteral("DataSospensione"), 2);
    t.date(QStringLiteral("DataRipresa"), 3);
    t.text(QStringLiteral("Note"), 4);
}

bool frmLavoriPrivati::controllaInserimentoDate()
{
    // One filled field of the three is enough here. A note or a resumption date alone passes and
    // is left to controllaPresenzaDataSospensione.
    if (!dtpRipLavori->value().isNull() || !dtpSospLavori->value().isNull() || !txtNote->text().trimmed().isEmpty())
        return true;
    zelmor::ui::MsgBox(QStringLiteral("Digitare le informazioni da aggiungere!"), zelmor::ui::vbExclamation);
    return false;
}

// True (refused) when a suspension is still open; told once for each open row.
bool frmLavoriPrivati::controllaDataRipresa()
{
    bool open = false;
    const ChildGrid *g = m_lists[Sospensioni]->grid();
    // Row 0 holds the headings, so the search starts at 1.
    for (int row = 1; row < g->rows(); ++row) {
        // Column 3 is the resumption date: when it is filled that suspension is closed and does
        // not stand in the way.
        if (!g->textMatrix(row, 3).trimmed().isEmpty())
            continue;
        zelmor::ui::MsgBox(QStringLiteral("Impossibile sospendere nuovamente il lavoro senza prima averlo ripreso"),
                           zelmor::ui::vbInformation);
        open = true;
    }
    return open;
}

// True refuses the row, as in controllaDataRipresa. The suspension date alone is tested, so a row
// with just a note is refused too.
bool frmLavoriPrivati::controllaPresenzaDataSospensione()
{
    if (!dtpSospLavori->value().isNull())
        return false;
    zelmor::ui::MsgBox(
        QStringLiteral("Attenzione non è possibile selezionera una data di ripresa lavori \n senza prima "
                       "averne selezionata una di sospensione"),
        zelmor::ui::vbInformation);
    return true;
}

// --- design projects (lists 3 and 4) ---

void frmLavoriPrivati::buildProgetti(int which)
{
    // One builder serves both pages. With 0: frame 8, buttons 18 to 20, elements 12 for the type
    // and 9 for the designer. With 1: frame 9, buttons 21 to 23, elements 11 and 2.
    const bool pre = which == 1;
    const int n = pre ? 9 : 8;
    QGroupBox *page = frame(n);
    page->setTitle(pre ? QStringLiteral("Progettazione Preliminare") : QStringLiteral("Progettazione Esecutiva"));
    auto *panel = new QWidget(page);
    panel->setObjectName(pre ? QStringLiteral("Picture1") : QStringLiteral("pctPrgEsecutivi"));
    (new QVBoxLayout(page))->addWidget(panel);
    auto *form = new QFormLayout(panel);
    // The reference points into the member array, so the lambdas below that capture it stay valid
    // for as long as the window lives.
    Progetto &p = m_progetti[which];
    // The type is picked from the master list of its kind (button 11 or 12) or typed.
    auto *typeRow = new QWidget(panel);
    auto *typeLine = new QHBoxLayout(typeRow);
    typeLine->setContentsMargins(0, 0, 0, 0);
    p.tipo = new QLineEdit(typeRow);
    p.tipo->setObjectName(pre ? QStringLiteral("txtTipoProgettoPre") : QStringLiteral("txtTipoProgetto"));
    typeLine->addWidget(p.tipo, 1);
    auto *typePick = new QPushButton(QStringLiteral("..."), typeRow);
    typePick->setObjectName(pre ? QStringLiteral("cmdSfoglia_11") : QStringLiteral("cmdSfoglia_12"));
    // A click on the button leaves the focus where it was and so does not set off a leave of the
    // box being typed in.
    typePick->setFocusPolicy(Qt::NoFocus);
    typeLine->addWidget(typePick);
    form->addRow(QStringLiteral("Tipo di progetto"), typeRow);
    connect(typePick, &QPushButton::clicked, this, [this, pre] { cmdSfogliaTipoProgetto(pre ? 11 : 12); });
    m_focusOnPage[n] = p.tipo;
    auto *options = new QHBoxLayout;
    p.interno = new QRadioButton(QStringLiteral("Interno"), panel);
    p.interno->setObjectName(pre ? QStringLiteral("optPRInternoPre") : QStringLiteral("optPRInterno"));
    p.esterno = new QRadioButton(QStringLiteral("Esterno"), panel);
    p.esterno->setObjectName(pre ? QStringLiteral("optPREsternoPre") : QStringLiteral("optPREsterno"));
    options->addWidget(p.interno);
    options->addWidget(p.esterno);
    options->addStretch(1);
    form->addRow(QString(), options);
    p.progettista =
        addLookupRow(form,
                     {QStringLiteral("Progettista"),
                      pre ? QStringLiteral("txtProgettistaPrgPre") : QStringLiteral("txtProgettistaPrg"),
                      pre ? QStringLiteral("lblProgettistaPrgPre") : QStringLiteral("lblProgettistaPRG"),
                      pre ? QStringLiteral("cmdSfoglia_2") : QStringLiteral("cmdSfoglia_9"), 0, false, true},
                     validaContatto, [this, pre] { return lookupSearch(pre ? 2 : 9); })
            .field;
    // Has to follow addLookupRow, which creates the button. It is kept so that ctrlProgettazione
    // can lock the search together with the box.
    p.sfoglia = findChild<QPushButton *>(pre ? QStringLiteral("cmdSfoglia_2") : QStringLiteral("cmdSfoglia_9"));
    p.importo = line(form, pre ? "txtImportoProgettistaPrgPre" : "txtImportoProgettistaPrg",
                     QStringLiteral("Importo del progetto"));
    auto *totals = new QHBoxLayout;
    totals->addWidget(new QLabel(QStringLiteral("Totale"), panel));
    auto *total = new QLabel(QStringLiteral("0,00"), panel);
    total->setObjectName(pre ? QStringLiteral("lblTotProgettiPre") : QStringLiteral("lblTotProgetti"));
    totals->addWidget(total, 1);
    const int first = pre ? 21 : 18;
    for (int index = first; index < first + 3; ++index)
        actionButton(panel, totals, index);
    form->addRow(totals);
    auto *g = grid(pre ? "flxTipoProgettiPre" : "flxTipoProgetti", kProgettiFormat, {1, 3, 5, 6});
    addOverlay(n, g);
    for (QRadioButton *option : {p.interno, p.esterno})
        connect(option, &QRadioButton::toggled, this, [this, which](bool on) {
            if (on)
                ctrlProgettazione(which);
        });

    auto *l = m_lists[pre ? ProgettiPre : Progetti] = new ChildList(kForm, g, this);
    l->bindText(2, p.tipo);
    // The code cell: 0 internal, 1 external; a stored code stays in its cell.
    l->bind(
        3, [&p] { return p.interno->isChecked() ? QStringLiteral("0") : QStringLiteral("1"); },
        [&p](const QString &cell) { (cellNumber(cell) == 0 ? p.interno : p.esterno)->setChecked(true); },
        [&p] { p.interno->setChecked(true); });
    // The words follow the option when the row is read from the inputs. The setter is empty
    // because the option is already restored from the code in cell 3.
    l->bind(
        4, [&p] { return p.interno->isChecked() ? QStringLiteral("Interno") : QStringLiteral("Esterno"); },
        [](const QString &) {});
    l->bindLookup(6, 7, 5, p.progettista);
    l->bindText(8, p.importo, ChildList::CellFormat::Amount);
    l->setMandatoryHead(kMandatoryHead);
    l->addMandatory(QStringLiteral(" - Il campo [Tipo di Progetto] è obbligatorio."),
                    [&p] { return p.tipo->text().trimmed().isEmpty(); });
    // A designer is required for an external project alone; for an internal one the box is locked
    // and empty.
    l->addMandatory(QStringLiteral(" - Il campo [Progettista] è obbligatorio."),
                    [&p] { return p.esterno->isChecked() && p.progettista->id() <= 0; });
    l->setDuplicate(
        2, [&p] { return p.tipo->text(); }, QStringLiteral("Il progetto che si sta per inserire [%1] è già presente "));
    l->setFirstField(p.tipo);
    // Choosing "Interno" when it is already on emits no toggled, so a blank line calls the rule
    // itself to clear and lock the fields.
    l->setReset([this, which] { ctrlProgettazione(which); });
    l->setTotal(8, total);
    l->setButtons(cmdAction[first], cmdAction[first + 1], cmdAction[first + 2]);
    // Comes after the connections and binds, so the page opens with "Interno" chosen and the
    // designer and amount locked.
    p.interno->setChecked(true);
    ctrlProgettazione(which);

    ChildTable &t = addChild({pre ? QStringLiteral("TipiProgettiPre") : QStringLiteral("TipiProgetti"),
                              QStringLiteral("FK_LavoriPrivati")})
                        .bind(l)
                        .idCell(1);
    t.text(QStringLiteral("Descrizione"), 2);
    t.integer(QStringLiteral("PrgIntEst"), 3);
    // Cell 4 is derived from the code in cell 3 and has no column of its own. Code 0 or an empty
    // cell reads "Interno", any other code "Esterno", the same split as the option's setter makes.
    t.computed({}, 4, FieldKind::Text, [](const QStringList &cells, int) {
        return QVariant(cellNumber(cells.value(3)) == 0 ? QStringLiteral("Interno") : QStringLiteral("Esterno"));
    });
    t.lookup(QStringLiteral("FK_Progettista"), 5, QStringLiteral("Contatti"), 6, 7)
        .joined(QStringLiteral("Contatti"), 6, 7, QStringLiteral("Numero"), QStringLiteral("Denominazione"));
    t.money(QStringLiteral("ImportoProgetto"), 8).format(kAmountFormat).nullText(QStringLiteral("0,00"));
}

// "Esterno" frees the designer and the amount; "Interno" empties and locks them.
void frmLavoriPrivati::ctrlProgettazione(int which)
{
    Progetto &p = m_progetti[which];
    const bool esterno = p.esterno->isChecked();
    // Button, box and amount are locked together; the test skips a button that findChild did not
    // find.
    for (QWidget *w : {static_cast<QWidget *>(p.sfoglia), static_cast<QWidget *>(p.progettista->box()),
                       static_cast<QWidget *>(p.importo)})
        if (w)
            w->setEnabled(esterno);
    if (!esterno) {
        p.progettista->box()->clear();
        // The tag is reset along with the text and the name label, so nothing of the earlier
        // designer stays on the box.
        p.progettista->box()->setProperty("tag", QString());
        if (p.progettista->label())
            p.progettista->label()->clear();
    }
    // Runs for both options: a switch in either direction puts the amount back to 0,00, and a
    // figure typed before the switch is lost.
    p.importo->setText(QStringLiteral("0,00"));
}
