// The child lists of the tender window: the two checklists of documents to produce and
// the withdrawn documents, the operational phases with the works-programme print, the
// preliminary and executive design projects and the subcontracted works. Each is a
// child table of the record: loaded with it, cleared with its fields, written in its
// save and deleted with it.

#include "frmGare.h"

#include <CheckList.h>
#include <ChildGrid.h>
#include <ChildList.h>
#include <ChildTable.h>
#include <DatePicker.h>
#include <Dialogs.h>
#include <Formatting.h>
#include <Globals.h>
#include <GridCellEditor.h>
#include <LookupField.h>
#include <Lookups.h>
#include <VbDates.h>
#include <VbNumbers.h>
#include <WindowRegistry.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Handed to the checklists and child lists built below.
const QString kForm = QStringLiteral("frmGare");
// Format of the money columns in the design and subcontract tables.
const QString kAmount = QStringLiteral("#,##0.00");
const QString kMandatoryHead = QStringLiteral("Attenzione! Le seguenti informazioni sono obbligatorie:\n\n");

// Text made of spaces alone counts as blank too.
bool isBlank(const QLineEdit *edit)
{
    return edit->text().trimmed().isEmpty();
}

// Used by the worker-count rules of the phases, which refuse a result of 0 or less.
double valueOf(const QLineEdit *edit)
{
    return zelmor::vb::Val(edit->text());
}

// The days from start to end of a phase's two "DD/MM/YYYY" cells; 0 without both.
int daysBetween(const QString &start, const QString &end)
{
    using namespace zelmor::vb;
    // Both cells are tested before CDate reads them, so a half-filled row gives 0.
    if (!IsDate(start.trimmed()) || !IsDate(end.trimmed()))
        return 0;
    // The start day is not counted: 01/03/2024 to 05/03/2024 gives 4. An end before the start
    // gives a negative number.
    return int(CDate(start.trimmed()).date().daysTo(CDate(end.trimmed()).date()));
}

// A lookup field as a list row keeps it: an empty or unknown designer is the ID 0.
LookupAccess designerAccess(LookupField *field)
{
    // Returns a reader and a writer for the field. Both keep the raw pointer, so the field must
    // live as long as the list that uses them.
    return {[field] {
                // A field without a label gives an empty description, and a negative ID is raised
                // to 0, the value the writer below takes as no designer.
                return LookupCells{field->box()->text(), field->label() ? field->label()->text() : QString(),
                                   std::max<qint32>(field->id(), 0)};
            },
            [field](const LookupCells &cells) {
                // A row with no designer empties the field, so the one from the row shown before
                // doesn't stay behind.
                if (cells.id <= 0)
                    field->clear();
                else
                    field->setFromRow(cells.code, cells.description, cells.id);
            }};
}

} // namespace

// Each declare call pairs a list over the widgets with a ChildTable that maps the same cell
// numbers to database columns, so a moved grid column has to be changed in both. The editing
// signal and connectActions come last because listsEditing and the dispatcher work on the list
// members that the calls before them create.
void frmGare::declareLists()
{
    // Saved in this order after the record, up to the first failure.
    declareCategorie();
    declareDocumenti();
    declareFasi();
    // The last argument is the first of three button numbers: 15 to 17 here, 18 to 20 for the
    // executive list. cmdAction_Click counts on the same blocks.
    m_preList = declareDesign(QStringLiteral("Pre"), QStringLiteral("TipiProgettiPreGare"), 15);
    m_esecList = declareDesign(QStringLiteral("Esec"), QStringLiteral("TipiProgettiEsecGare"), 18);
    declareSubappalto();
    connect(this, &RecordFormBase::editingChanged, this, &frmGare::listsEditing);
    connectActions();
}

// --- checklists ---

void frmGare::declareDocumenti()
{
    const auto action = [this](int index) {
        return findChild<QPushButton *>(QStringLiteral("cmdAction_%1").arg(index));
    };
    // Builds one catalogue checklist together with its table. The argument first is the remove
    // button, the next number clears and the one after adds: 3 gives 3, 4 and 5, and 9 gives 9, 10
    // and 11, as in cmdAction_Click.
    const auto documents = [&](const char *list, const QString &table, const QString &catalogue,
                               CheckList::Validator validator, const QString &editor, int first) {
        auto *checks = new CheckList(
            findChild<QListWidget *>(QLatin1String(list)), kForm,
            {table, QStringLiteral("FK_Gara"), QStringLiteral("Descrizione"), QStringLiteral("Presente")});
        checks->setButtons(action(first + 2), action(first + 1), action(first));
        // The editor's name is captured by value, because the callback runs long after this
        // function's arguments are gone.
        checks->setCatalogue({catalogue, std::move(validator), [this, editor] { openCatalogue(editor); }});
        checks->setClearQuestion(QStringLiteral("Cancellare l'elenco della Documentazione?"), true);
        // The table reads and writes the checklist through cell numbers: cell 0 is the description
        // and cell 1 the presence flag.
        ChildTable &rows =
            addChild({table, QStringLiteral("FK_Gara")}).orderBy(table + QStringLiteral(".Descrizione")).bind(checks);
        rows.text(QStringLiteral("Descrizione"), 0);
        rows.flag(QStringLiteral("Presente"), 1, 1);
        return checks;
    };
    m_docs = documents("lstDocumentazione", QStringLiteral("DocumentazioneGare"), QStringLiteral("DocumentiGare"),
                       validaDocumento, QStringLiteral("frmListaDocumentazione"), 3);
    m_docsAfter = documents("lstDocumentazioneAfter", QStringLiteral("DocumentazioneGareAfter"),
                            QStringLiteral("DocumentiGareAfter"), validaDocumentoAfter,
                            QStringLiteral("frmListaDocumentazioneAfter"), 9);

    const QString withdrawn = QStringLiteral("DocumentazioneRitiratiGare");
    // Withdrawn documents have no presence column, so an empty name takes its place and the table
    // below maps the description alone.
    m_ritirati = new CheckList(findChild<QListWidget *>(QStringLiteral("lstDocumentazioneRitirata")), kForm,
                               {withdrawn, QStringLiteral("FK_Gara"), QStringLiteral("Descrizione"), QString()});
    // The button order here differs from the two lists above: 7 adds, 8 clears and 6 removes.
    m_ritirati->setButtons(action(7), action(8), action(6));
    // Entries come from a text field, where the other two checklists use a catalogue.
    m_ritirati->setTextEntry(findChild<QLineEdit *>(QStringLiteral("txtDescrizione")));
    m_ritirati->setTrimmedDuplicates(true);
    m_ritirati->setRemoveQuestion(QStringLiteral("Rimuovere l'elemento selezionato?\n"));
    m_ritirati->setClearQuestion(QStringLiteral("Rimuovere tutti gli elementi dalla lista?"), false);
    addChild({withdrawn, QStringLiteral("FK_Gara")})
        .orderBy(withdrawn + QStringLiteral(".Descrizione"))
        .bind(m_ritirati)
        .text(QStringLiteral("Descrizione"), 0);
}

// "Nuovo" in a catalogue search: the catalogue's editor, which adds nothing here.
void frmGare::openCatalogue(const QString &type)
{
    OpenRequest request;
    request.kind = 0;
    request.pickCode = false;
    // The result is not used, so whatever happens in the editor leaves the checklist as it was.
    WindowRegistry::instance().open(type, WindowRegistry::Modal, request);
}

// Fills the first checklist; m_docsAfter is left alone.
void frmGare::aggiungiDocumentiGare()
{
    m_docs->fillFromCatalogue();
}

// --- operational phases ---

void frmGare::declareFasi()
{
    auto *grid = findChild<ChildGrid *>(QStringLiteral("flxFaseOperativa"));
    grid->setFormatString(QStringLiteral("RID  |Descrizione fase operativa                            |Nr Addetti "
                                         "P|Nr Addetti E|Data inizio     |Data fine     |gg. impiegati"));
    // Column 0 holds the RID and stays out of sight. The other columns are the cells 1 to 6 bound
    // below.
    grid->setColWidth(0, 0);
    auto *descrizione = findChild<QLineEdit *>(QStringLiteral("txtDescFaseOp"));
    auto *previsti = findChild<QLineEdit *>(QStringLiteral("txtNAddettiP"));
    auto *effettivi = findChild<QLineEdit *>(QStringLiteral("txtNAddettiE"));
    auto *inizio = findChild<DatePicker *>(QStringLiteral("dtpDataInizioFaseOp"));
    auto *fine = findChild<DatePicker *>(QStringLiteral("dtpDataFineFaseOp"));
    // The end can be set once there is a start.
    connect(inizio, &DatePicker::valueChanged, fine,
            [fine](const QVariant &start) { fine->setEnabled(!start.isNull()); });
    // The handler above runs when the start changes, so the end has to be locked by hand for the
    // time before that. Emptying the start later locks the end again but doesn't clear its value.
    fine->setEnabled(false);

    m_fasiList = new ChildList(kForm, grid, this);
    ChildList &l = *m_fasiList;
    l.bindText(1, descrizione);
    l.bindText(2, previsti);
    l.bindText(3, effettivi);
    l.bindDate(4, inizio);
    l.bindDate(5, fine);
    // The days have no input of their own. They are worked out from the two pickers when the row
    // is written, and the empty setter ignores cell 6 when a row is taken back.
    l.bind(
        6,
        [inizio, fine] {
            // A phase with no end yet is valid and counts 0 days here; listsShown blanks that 0
            // once the record is shown.
            if (inizio->value().isNull() || fine->value().isNull())
                return QStringLiteral("0");
            return QString::number(inizio->value().toDate().daysTo(fine->value().toDate()));
        },
        [](const QString &) {});
    l.setMandatoryHead(QStringLiteral("Attenzione:\n"), false);
    l.addMandatory(QStringLiteral(" - Campo [Descrizione] Obbligatorio."),
                   [descrizione] { return isBlank(descrizione); });
    // Zero is refused as well as an empty field, because the rule tests the number and not the
    // text.
    l.addMandatory(QStringLiteral(" - Campo [N° addetti previsti] Obbligatorio."),
                   [previsti] { return valueOf(previsti) <= 0; });
    l.addMandatory(QStringLiteral(" - Campo [N° addetti effettivi] Obbligatorio."),
                   [effettivi] { return valueOf(effettivi) <= 0; });
    l.addMandatory(QStringLiteral(" - Campo [Data Inizio] Obbligatorio."),
                   [inizio] { return inizio->value().isNull(); });
    // A phase lasts at least a day.
    l.addCheck([inizio, fine] {
        if (fine->value().isNull() || inizio->value().toDate() < fine->value().toDate())
            return true;
        zelmor::ui::MsgBox(QStringLiteral("Attenzione, errore nell'inserimento della data di fne lavoro [") +
                               formattaData(fine->value()) + QStringLiteral("] !"),
                           zelmor::ui::vbExclamation, MSG_TITLE);
        return false;
    });
    // Phases are told apart by the description in column 1, so the same description with other
    // dates is still a duplicate.
    l.setDuplicate(
        1, [descrizione] { return descrizione->text(); },
        QStringLiteral("L'Opera che si sta per inserire [%1] è già presente nella lista"));
    l.setFirstField(descrizione);
    l.setDoubleClickAlways(true);
    // Confirm, new line and remove, in the order cmdAction_Click uses for 12, 13 and 14.
    l.setButtons(findChild<QPushButton *>(QStringLiteral("cmdAction_12")),
                 findChild<QPushButton *>(QStringLiteral("cmdAction_13")),
                 findChild<QPushButton *>(QStringLiteral("cmdAction_14")));

    const QString table = QStringLiteral("GareFasiOperative");
    // By start, then end; a phase without end first, on either engine.
    ChildTable &rows = addChild({table, QStringLiteral("FK_Gara")})
                           .orderBy(QStringLiteral("GareFasiOperative.DataRealizzazione, CASE WHEN "
                                                   "GareFasiOperative.DataFine IS NULL THEN 0 ELSE 1 END, "
                                                   "GareFasiOperative.DataFine"))
                           .bind(m_fasiList);
    rows.text(QStringLiteral("Descrizione"), 1);
    rows.integer(QStringLiteral("NumAddettiP"), 2, QStringLiteral("#,##0"));
    rows.integer(QStringLiteral("NumAddettiE"), 3, QStringLiteral("#,##0"));
    rows.date(QStringLiteral("DataRealizzazione"), 4);
    rows.date(QStringLiteral("DataFine"), 5);
    // The days as stored; a phase without end shows none.
    rows.computed(QStringLiteral("DiffGiorni"), 6, FieldKind::Integer,
                  [](const QStringList &cells, int) { return QVariant(daysBetween(cells.value(4), cells.value(5))); })
        .shows([](const QVariant &stored) { return formattaIntero(stored); });
}

void frmGare::printProgrammaLavori()
{
    guarded("printProgrammaLavori", [&] {
        if (!canPrint())
            return false;
        auto *reports = findChild<QComboBox *>(QStringLiteral("cmbPrgLavReport"));
        // Row 0 is the heading, so fewer than two rows means there is no phase to print. No chosen
        // report gives the same message.
        if (reports->currentIndex() < 0 || m_fasiList->grid()->rows() < 2) {
            zelmor::ui::MsgBox(QStringLiteral("Non ci sono informazioni pronte per la stampa"),
                               zelmor::ui::vbInformation, MSG_TITLE);
            return false;
        }
        // An empty path ends the print with no message from here.
        const QString path = reportFile(reports);
        if (path.isEmpty())
            return false;
        OpenRequest request;
        request.text = path;
        // Limits the report to the tender on screen by its RID.
        request.selection = QStringLiteral("{Gare.RID}= ") + QString::number(shownRID());
        request.caption = QStringLiteral("Programma Lavori - Lavori Pubblici");
        return WindowRegistry::instance().open(QStringLiteral("frmPreview"), WindowRegistry::New, request);
    });
}

// --- design projects ---

ChildList *frmGare::declareDesign(const QString &suffix, const QString &table, int firstAction)
{
    // Finds the widget of one of the two twin pages: "txtTipoProgetto" with "Pre" gives
    // txtTipoProgettoPre. The casts below are unchecked, so a name must belong to a widget of the
    // type it is cast to.
    const auto named = [this, &suffix](const char *prefix) {
        return findChild<QWidget *>(QLatin1String(prefix) + suffix);
    };
    auto *grid = static_cast<ChildGrid *>(named("flxTipoProgetti"));
    grid->setFormatString(QStringLiteral("   |RID    |<Descrizione                                               "
                                         "|INT-EST|<Interno/Esterno   |ID_PROGG|COD-PROGG|<Progettista             "
                                         "                                       |>Importo           "));
    // Hides the RID, the inside/outside code and the designer's ID and code. The user sees their
    // wording in columns 4 and 7.
    for (int hidden : {1, 3, 5, 6})
        grid->setColWidth(hidden, 0);
    auto *tipo = static_cast<QLineEdit *>(named("txtTipoProgetto"));
    auto *interno = static_cast<QRadioButton *>(named("optPRInterno"));
    auto *esterno = static_cast<QRadioButton *>(named("optPREsterno"));
    auto *importo = static_cast<QLineEdit *>(named("txtImportoProgettistaPrg"));
    // Slot 5 serves the preliminary page and slot 9 the executive one. ctrlProgettazione makes the
    // same choice and has to change with it.
    LookupField *progettista = m_lookups[suffix == QLatin1String("Pre") ? 5 : 9];
    auto *remove = findChild<QPushButton *>(QStringLiteral("cmdAction_%1").arg(firstAction + 2));
    // A switch makes both buttons emit toggled, so the rule runs just for the one turned on. The
    // suffix is copied because the connection outlives this call.
    for (QRadioButton *option : {interno, esterno})
        connect(option, &QRadioButton::toggled, this, [this, suffix](bool on) {
            if (on)
                ctrlProgettazione(suffix);
        });

    auto *list = new ChildList(kForm, grid, this);
    // The option first: its rule empties the designer and the amount the row then sets.
    list->bind(
        3, [interno] { return interno->isChecked() ? QStringLiteral("0") : QStringLiteral("1"); },
        [interno, esterno](const QString &cell) { (zelmor::vb::Val(cell) == 0 ? interno : esterno)->setChecked(true); },
        [interno] { interno->setChecked(true); });
    // Wording of the option for the reader. The setter is empty because cell 3 has already put the
    // option back.
    list->bind(
        4, [interno] { return interno->isChecked() ? QStringLiteral("Interno") : QStringLiteral("Esterno"); },
        [](const QString &) {});
    list->bindText(2, tipo);
    // The cells are the code, the description and the ID, in that order.
    list->bindLookup(6, 7, 5, designerAccess(progettista));
    list->bindText(8, importo, ChildList::CellFormat::Amount);
    list->setMandatoryHead(kMandatoryHead);
    list->addMandatory(QStringLiteral(" - Il campo [Tipo di Progetto] è obbligatorio."),
                       [tipo] { return isBlank(tipo); });
    // A designer is asked for outside design alone, since ctrlProgettazione empties and locks the
    // field for inside design.
    list->addMandatory(QStringLiteral(" - Il campo [Progettista] è obbligatorio."),
                       [esterno, progettista] { return esterno->isChecked() && progettista->id() <= 0; });
    list->setDuplicate(
        2, [tipo] { return tipo->text(); }, QStringLiteral("Il progetto che si sta per inserire [%1] è già presente "));
    list->setFirstField(tipo);
    list->setTotal(8, static_cast<QLabel *>(named("lblTotProgetti")));
    // Nothing is selected after a reset, so there is nothing to remove until rowTaken below
    // enables the button again.
    list->setReset([remove] { remove->setEnabled(false); });
    list->setButtons(findChild<QPushButton *>(QStringLiteral("cmdAction_%1").arg(firstAction)),
                     findChild<QPushButton *>(QStringLiteral("cmdAction_%1").arg(firstAction + 1)), remove);
    connect(list, &ChildList::rowTaken, remove, [remove] { remove->setEnabled(true); });

    ChildTable &rows = addChild({table, QStringLiteral("FK_Gara")}).bind(list);
    rows.text(QStringLiteral("Descrizione"), 2);
    rows.integer(QStringLiteral("PrgIntEst"), 3);
    // Follows the form's own rule, so loaded rows and typed ones read alike: 0 gives Interno,
    // another number Esterno.
    rows.computed({}, 4, FieldKind::Text, [](const QStringList &cells, int) {
        return QVariant(zelmor::vb::Val(cells.value(3)) == 0 ? QStringLiteral("Interno") : QStringLiteral("Esterno"));
    });
    // An internal project keeps its designer 0; a stored Null stays Null.
    rows.lookup(QStringLiteral("FK_Progettista"), 5, QStringLiteral("Contatti"), 6, 7)
        .joined(QStringLiteral("Contatti"), 6, 7, QStringLiteral("Numero"), QStringLiteral("Denominazione"))
        .keepsZero();
    // A stored Null is shown as 0,00.
    rows.money(QStringLiteral("ImportoProgetto"), 8).format(kAmount).nullText(QStringLiteral("0,00"));
    return list;
}

// Inside design needs no designer: the designer is emptied and locked; both reset the amount.
void frmGare::ctrlProgettazione(const QString &suffix)
{
    LookupField *progettista = m_lookups[suffix == QLatin1String("Pre") ? 5 : 9];
    // Reading one of the two options is enough, since the answer is either outside or not.
    const bool outside = findChild<QRadioButton *>(QStringLiteral("optPREsterno") + suffix)->isChecked();
    auto *importo = findChild<QLineEdit *>(QStringLiteral("txtImportoProgettistaPrg") + suffix);
    // The browse button has the same number as the designer's slot in m_lookups, 5 or 9.
    findChild<QPushButton *>(QStringLiteral("cmdSfoglia_%1").arg(suffix == QLatin1String("Pre") ? 5 : 9))
        ->setEnabled(outside);
    progettista->box()->setEnabled(outside);
    importo->setEnabled(outside);
    if (!outside)
        progettista->clear();
    // Runs for outside design as well, so changing the option drops an amount already typed. Code
    // that fills the form must set the option before the amount.
    importo->setText(QStringLiteral("0,00"));
}

// --- subcontracted works ---

void frmGare::declareSubappalto()
{
    ChildGrid *grid = flxOpereSubappalto;
    grid->setFormatString(QStringLiteral(
        "RID    |<Opera da subappaltare             |Codice|<Ditta Sub-Appaltatrice         |IDDItta|ListIndex "
        "Tipo|<Tipo        |RID UM|Cod UM|<Unità di misura     |<Quantità    |<Importo unitario       |<Importo "
        "complessivo            "));
    // Hides the IDs and codes: the RID, the company's code and ID, the position of the type, and
    // the unit's ID and code.
    for (int hidden : {0, 2, 4, 5, 7, 8})
        grid->setColWidth(hidden, 0);
    auto *opera = findChild<QLineEdit *>(QStringLiteral("txtOpereDaSubappaltare"));
    auto *tipo = findChild<QComboBox *>(QStringLiteral("cmbTipoSubAppalto"));
    auto *quantita = findChild<QLineEdit *>(QStringLiteral("txtQuantita"));
    auto *unitario = findChild<QLineEdit *>(QStringLiteral("txtImportoUnitario"));
    auto *importo = findChild<QLineEdit *>(QStringLiteral("txtImportoSubappaltato"));
    auto *remove = findChild<QPushButton *>(QStringLiteral("cmdAction_23"));
    // The zoom button with index 3 opens the contact held in this same slot.
    LookupField *ditta = m_lookups[10];
    LookupField *um = m_lookups[11];

    m_subList = new ChildList(kForm, grid, this);
    ChildList &l = *m_subList;
    l.bindText(1, opera);
    l.bindLookup(2, 3, 4, ditta);
    // Cell 5 keeps the type as a number and cell 6 its wording; the table below maps 5 to Tipo and
    // derives 6 from it.
    l.bindCombo(5, 6, tipo, 1);
    l.bindLookup(8, 9, 7, um);
    l.bindText(10, quantita);
    l.bindText(11, unitario, ChildList::CellFormat::Amount);
    // The total is a field of its own. No rule here works it out from quantity and unit price, and
    // the mandatory list below doesn't ask for it.
    l.bindText(12, importo, ChildList::CellFormat::Amount);
    l.setMandatoryHead(kMandatoryHead);
    l.addMandatory(QStringLiteral(" - Il campo [Opera] è obbligatorio."), [opera] { return isBlank(opera); });
    l.addMandatory(QStringLiteral(" - Il campo [Ditta] è obbligatorio."), [ditta] { return ditta->id() <= 0; });
    l.addMandatory(QStringLiteral(" - Il campo [U.M.] è obbligatorio."), [um] { return um->id() <= 0; });
    l.addMandatory(QStringLiteral(" - Il campo [Quantità] è obbligatorio."), [quantita] { return isBlank(quantita); });
    l.addMandatory(QStringLiteral(" - Il campo [Importo Unitario] è obbligatorio."),
                   [unitario] { return isBlank(unitario); });
    l.setDuplicate(
        1, [opera] { return opera->text(); },
        QStringLiteral("L'Opera che si sta per inserire [%1] è già presente nella lista"));
    l.setFirstField(opera);
    // ctrlTipoSubAppalto may have locked the quantity for a lump-sum line, so a reset has to open
    // it again for the next one.
    l.setReset([quantita, importo, remove] {
        quantita->setEnabled(true);
        importo->setEnabled(true);
        remove->setEnabled(false);
    });
    l.setTotal(12, findChild<QLabel *>(QStringLiteral("lbltotlavorisubappaltati")));
    l.setButtons(findChild<QPushButton *>(QStringLiteral("cmdAction_21")),
                 findChild<QPushButton *>(QStringLiteral("cmdAction_22")), remove);
    // A row taken back sets the combo from code, so the lump-sum rule is applied here to lock or
    // open the quantity to match.
    connect(&l, &ChildList::rowTaken, this, [this, remove] {
        remove->setEnabled(true);
        ctrlTipoSubAppalto();
    });
    // The activated signal comes from a choice by the user and not from a change made in code,
    // which is why rowTaken and the leave check call the rule too.
    connect(tipo, &QComboBox::activated, this, [this] { ctrlTipoSubAppalto(); });
    // The check returns true in all cases: it applies the rule and doesn't hold the user in the
    // field.
    addLeaveCheck(
        tipo,
        [this] {
            ctrlTipoSubAppalto();
            return true;
        },
        false);
    // Both the option turned off and the one turned on emit toggled; acting on the latter runs the
    // rule once per change.
    for (QRadioButton *option : std::as_const(m_subappalto))
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                pctSubappaltoEnable();
        });

    ChildTable &rows = addChild({QStringLiteral("GareSubAppalto"), QStringLiteral("FK_Gara")}).bind(m_subList);
    rows.text(QStringLiteral("Opera"), 1);
    // The company's ID is in cell 4, with its number and name joined from Contatti into cells 2
    // and 3.
    rows.lookup(QStringLiteral("FK_Ditta"), 4, QStringLiteral("Contatti"), 2, 3)
        .joined(QStringLiteral("Contatti"), 2, 3, QStringLiteral("Numero"), QStringLiteral("Denominazione"));
    rows.money(QStringLiteral("Importo"), 12).format(kAmount).nullText(QStringLiteral("0,00"));
    rows.integer(QStringLiteral("Tipo"), 5);
    // 1 reads as a measured line and other values as a lump sum, in keeping with position 0 that
    // ctrlTipoSubAppalto treats as lump sum.
    rows.computed({}, 6, FieldKind::Text, [](const QStringList &cells, int) {
        return QVariant(zelmor::vb::Val(cells.value(5)) == 1 ? QStringLiteral("A misura") : QStringLiteral("A corpo"));
    });
    rows.money(QStringLiteral("ImportoUnitario"), 11).format(kAmount).nullText(QStringLiteral("0,00"));
    rows.number(QStringLiteral("Quantita"), 10);
    rows.lookup(QStringLiteral("FK_UM"), 7, QStringLiteral("UnitaMisura"), 8, 9);
}

// A lump-sum line is one piece ("CAD"); a measured line takes its quantity.
void frmGare::ctrlTipoSubAppalto()
{
    auto *tipo = findChild<QComboBox *>(QStringLiteral("cmbTipoSubAppalto"));
    auto *quantita = findChild<QLineEdit *>(QStringLiteral("txtQuantita"));
    // A combo with no choice has index -1 and is handled like a measured line, with the quantity
    // left open.
    if (tipo->currentIndex() != 0) {
        quantita->setEnabled(true);
        // Quantity and unit stay as they are, so a line changed from lump sum to measured still
        // shows 1 and CAD until the user edits them.
        return;
    }
    quantita->setText(QStringLiteral("1"));
    quantita->setEnabled(false);
    LookupField *um = m_lookups[11];
    // The code goes into the box as text and leave is then run on the field, since the mandatory
    // rule looks at the field's ID and not at this text.
    um->box()->setText(QStringLiteral("CAD"));
    um->leave();
}

// "Nessuna" drops the lines (the next save deletes the stored ones) and hides the entry.
void frmGare::pctSubappaltoEnable()
{
    // The first button of the group is the "Nessuna" option.
    const bool none = m_subappalto.first()->isChecked();
    if (auto *entry = findChild<QWidget *>(QStringLiteral("pctOpereSubappalto")))
        entry->setVisible(!none);
    // Row 0 is the heading, so more than one row means there are lines to drop; an empty grid is
    // left untouched.
    if (none && flxOpereSubappalto->rows() > 1) {
        flxOpereSubappalto->setRows(1);
        // The grid was cut directly and not through the list, so the list is told that its rows
        // have changed.
        m_subList->rowsLoaded();
    }
    // The page is shown again just when it is the current one; from another page nothing is
    // redrawn.
    if (currentFrame() == 13)
        pageShown(13);
}

// --- the lists with the record ---

void frmGare::listsEditing(bool editing)
{
    // Also called when editing ends, so the lists open and close together with the record.
    for (ChildList *list : {m_fasiList, m_preList, m_esecList, m_subList})
        list->setEditing(editing);
    for (CheckList *list : {m_docs, m_docsAfter, m_ritirati})
        list->setEditing(editing);
    // The remove buttons of these lists wait for a row taken back.
    for (int index : {17, 20, 23})
        findChild<QPushButton *>(QStringLiteral("cmdAction_%1").arg(index))->setEnabled(false);
    // Leaving edit mode drops a cell editor still open in a grid. m_cells may be null, so it is
    // tested first.
    if (!editing && m_cells)
        m_cells->discard();
}

// After the record's fields: the stored rows of a tender without subcontracting go
// (as its option says), a phase without end shows no days, the categories end with
// their new-row line.
void frmGare::listsShown()
{
    // Comes first because it may remove the subcontract rows that were just loaded.
    pctSubappaltoEnable();
    ChildGrid *fasi = m_fasiList->grid();
    // Starts at 1 to skip the heading. An open phase would otherwise show its stored 0 as a
    // length, so cell 6 is blanked where end cell 5 is empty.
    for (int row = 1; row < fasi->rows(); ++row)
        if (fasi->textMatrix(row, 5).trimmed().isEmpty())
            fasi->setTextMatrix(row, 6, QString());
    addNewCategoryLine();
}

// Every button of the lists goes through the one dispatcher; the lists keep their states.
void frmGare::connectActions()
{
    // Numbers with no button on the form are skipped.
    for (int index = 1; index <= 24; ++index) {
        auto *button = findChild<QPushButton *>(QStringLiteral("cmdAction_%1").arg(index));
        if (!button)
            continue;
        // With a null slot, disconnect drops all clicked links from the button to that list.
        // Without this a click could act twice, once in the list and once through the dispatcher.
        for (QObject *list : std::initializer_list<QObject *>{m_fasiList, m_preList, m_esecList, m_subList, m_docs,
                                                              m_docsAfter, m_ritirati})
            disconnect(button, &QPushButton::clicked, list, nullptr);
        // Call this once per window: a second run would connect the buttons to the dispatcher
        // again and repeat the action on a click.
        connect(button, &QPushButton::clicked, this, [this, index] { cmdAction_Click(index); });
    }
}

// Maps a button number to one action on one list. The numbers must agree with the setButtons calls
// above, which give the same buttons to the lists so they can manage their state.
void frmGare::cmdAction_Click(int index)
{
    // Moves the cursor while the record is being edited and the field exists; otherwise the focus
    // stays where it is.
    const auto focus = [this](const char *name) {
        if (auto *field = findChild<QWidget *>(QLatin1String(name)); field && isEditing())
            field->setFocus();
    };
    switch (index) {
    // 1 and 2 act on the categories, which have their own methods in this class and no list object
    // here.
    case 1:
        pulisciElencoCategorie();
        break;
    case 2:
        eliminaCategoria();
        break;
    case 3:
        m_docs->removeSelected();
        break;
    case 4:
        m_docs->clearList();
        break;
    case 5:
        m_docs->add();
        break;
    case 6:
        m_ritirati->removeSelected();
        break;
    case 7:
        m_ritirati->add();
        break;
    case 8:
        m_ritirati->clearList();
        break;
    case 9:
        m_docsAfter->removeSelected();
        break;
    case 10:
        m_docsAfter->clearList();
        break;
    case 11:
        m_docsAfter->add();
        break;
    // The phase buttons 12 to 14 leave the focus to the list, unlike the design and subcontract
    // buttons below.
    case 12:
        m_fasiList->confirm();
        break;
    case 13:
        m_fasiList->newLine();
        break;
    case 14:
        m_fasiList->removeLine();
        break;
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20: {
        // The six design buttons are two blocks of three, split at 18.
        ChildList *list = index < 18 ? m_preList : m_esecList;
        // The place in the block picks the action: 15 and 18 give 0 and confirm, 16 and 19 give 1
        // and start a new line, 17 and 20 give 2 and remove.
        const int step = (index - 15) % 3;
        if (step == 0)
            list->confirm();
        else if (step == 1)
            list->newLine();
        else
            list->removeLine();
        // Puts the cursor back on the project type of the same page, ready for the next line.
        focus(index < 18 ? "txtTipoProgettoPre" : "txtTipoProgettoEsec");
        break;
    }
    case 21:
        m_subList->confirm();
        focus("txtOpereDaSubappaltare");
        break;
    case 22:
        m_subList->newLine();
        focus("txtOpereDaSubappaltare");
        break;
    case 23:
        m_subList->removeLine();
        focus("txtOpereDaSubappaltare");
        break;
    // Not a list action, though its button shares the numbering and so is connected by the same
    // loop.
    case 24:
        generaFileDaModello();
        break;
    default:
        break;
    }
}
