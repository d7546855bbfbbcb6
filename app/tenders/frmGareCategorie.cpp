// The required categories of a tender, edited in the cells of flxCategorie: the
// category and the firm through the search dialog, the class and the role through
// their drop-down lists, the amount through a text box laid over the cell. The grid
// always ends with its new-row line "*", which is never stored.

#include "frmGare.h"

#include <BrowseDialog.h>
#include <CTextBox.h>
#include <ChildGrid.h>
#include <ChildTable.h>
#include <Dialogs.h>
#include <Formatting.h>
#include <Globals.h>
#include <GridCellEditor.h>
#include <Lookups.h>
#include <SqlConditions.h>
#include <VbNumbers.h>

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

#include <functional>

namespace {

// The values are the column positions in the grid. The header text in declareCategorie, the tabs
// in kNewLine and the column bindings all follow this order, so a new column has to be added to
// each of them.
enum Col { Pos, IdCat, Codice, Classe, Descrizione, IdTipo, Tipo, Importo, IdAzienda, CodAzienda, Azienda, IdClasse };

// The cells are separated by tabs in the order of Col: the star in Pos, class "I", role code 0
// with its text "PREV", and amount "0,00". IdClasse stays empty and is read as 0, which is class
// "I" too.
const QString kNewLine = QStringLiteral("*\t\t\tI\t\t0\tPREV\t0,00");
const QString kStar = QStringLiteral("*");

// The stored code is the zero-based position in the list: "2" gives "ESEGnoSUB". Text that is no
// number, or a code outside the list such as "7", falls back to "PREV".
QString tipoCategoria(const QString &code)
{
    static const QStringList kinds{QStringLiteral("PREV"), QStringLiteral("SCO.SUB"), QStringLiteral("ESEGnoSUB"),
                                   QStringLiteral("ATI")};
    const int n = zelmor::vb::IsNumeric(code.trimmed()) ? zelmor::vb::CLng(code.trimmed()) : 0;
    return n >= 0 && n < kinds.size() ? kinds.at(n) : kinds.first();
}

// This works like tipoCategoria, also counting from zero, so "3" gives "IV" and an unusable code
// gives "I".
QString tipoClassifica(const QString &code)
{
    static const QStringList classes{QStringLiteral("I"),   QStringLiteral("II"),  QStringLiteral("III"),
                                     QStringLiteral("IV"),  QStringLiteral("V"),   QStringLiteral("VI"),
                                     QStringLiteral("VII"), QStringLiteral("VIII")};
    const int n = zelmor::vb::IsNumeric(code.trimmed()) ? zelmor::vb::CLng(code.trimmed()) : 0;
    return n >= 0 && n < classes.size() ? classes.at(n) : classes.first();
}

// An empty or non-numeric cell gives 0, which the callers take as "no record chosen".
qint32 idOf(const QString &cell)
{
    const QString typed = cell.trimmed();
    return zelmor::vb::IsNumeric(typed) ? zelmor::vb::CLng(typed) : 0;
}

// The grid's keys reach the window before the grid.
class KeyWatch : public QObject {
public:
    // The parent owns the filter, so it lives as long as the window whose method the handler
    // calls.
    KeyWatch(QObject *parent, std::function<bool(QKeyEvent *)> handle) : QObject(parent), m_handle(std::move(handle)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A true result from the handler swallows the key, and the grid does not see it. Other
        // events and refused keys go on as usual.
        if (event->type() == QEvent::KeyPress && m_handle(static_cast<QKeyEvent *>(event)))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(QKeyEvent *)> m_handle;
};

} // namespace

void frmGare::declareCategorie()
{
    ChildGrid *grid = flxCategorie;
    grid->setFormatString(QStringLiteral(
        "P  |IDCAT|CODICE  |CLASS.|DESCRIZIONE                                          |IDTIPO|TIPO                 "
        "      |>IMPORTO                        |IDAZIENDA|COD. AZIENDA|AZIENDA                                       "
        "              |IDCLASSIFICA"));
    // The hidden columns hold the ids and codes that are stored; the visible columns beside them
    // hold the matching text. Code that changes one has to change the other.
    for (int hidden : {IdCat, IdTipo, IdAzienda, IdClasse})
        grid->setColWidth(hidden, 0);
    // A row must be at least as high as a drop-down list, or the list laid over a cell would not
    // fit into it.
    grid->verticalHeader()->setMinimumSectionSize(cmbGrid->sizeHint().height());
    // One row is the header alone; the new-row line is added by addNewCategoryLine.
    grid->setRows(1);

    auto *txtGrid = findChild<QLineEdit *>(QStringLiteral("txtGrid"));
    m_cells = new GridCellEditor(grid, this);
    m_cells->addEditor(txtGrid, {Importo});
    m_cells->addEditor(cmbGrid, {Tipo});
    m_cells->addEditor(cmbGridClassifica, {Classe});
    m_cells->setCanEdit([this] { return isEditing(); });
    m_cells->setIgnoredKeys(QStringLiteral("."));
    // Class, role and amount belong to a row with its category.
    m_cells->setCellCheck([grid](int row, int) { return idOf(grid->textMatrix(row, IdCat)) > 0; });
    // Only the amount is rewritten, to two decimals; the texts of the drop-down lists go into the
    // cell as they are.
    m_cells->setFormatter([](int col, const QString &text) {
        return col == Importo ? formattaImporto(getValoreCurrency(text).toVariant(), 2) : text;
    });
    // The editor starts from the code stored in the row, not from the visible text. An
    // out-of-range code is brought to the nearest entry. The lists must be filled before an editor
    // opens, because std::clamp needs an upper bound that is not below 0.
    connect(m_cells, &GridCellEditor::opening, this, [this, grid](QWidget *editor, int row, int) {
        if (editor == cmbGrid)
            cmbGrid->setCurrentIndex(std::clamp(idOf(grid->textMatrix(row, IdTipo)), 0, cmbGrid->count() - 1));
        else if (editor == cmbGridClassifica)
            cmbGridClassifica->setCurrentIndex(
                std::clamp(idOf(grid->textMatrix(row, IdClasse)), 0, cmbGridClassifica->count() - 1));
        else if (m_txtGridWrapper) {
            m_txtGridWrapper->setTypeFormat(tfNumberDecForced);
            m_txtGridWrapper->setDecimalPrecision(2);
        }
    });
    // The choice goes back into the hidden code column, which is what gets saved. The class list
    // carries data counted from 1 while the column counts from 0, so data 4 is stored as 3 and
    // shown as "IV". The opening step uses the stored code as list index, so the item data must
    // keep this relation to the positions.
    connect(m_cells, &GridCellEditor::written, this, [this, grid](QWidget *editor, int row, int) {
        if (editor == cmbGrid)
            grid->setTextMatrix(row, IdTipo, QString::number(cmbGrid->currentData().toInt()));
        else if (editor == cmbGridClassifica)
            grid->setTextMatrix(row, IdClasse, QString::number(cmbGridClassifica->currentData().toInt() - 1));
    });
    // The signal counts the rows below the header from 0, while textMatrix counts the header as
    // row 0, hence the added one.
    connect(grid, &ChildGrid::cellClicked, this, [this](int row, int col) {
        if (isEditing())
            flexCategorieRaise(row + 1, col);
    });
    grid->installEventFilter(new KeyWatch(this, [this](QKeyEvent *event) { return categoryKey(event); }));
    // The value of an editor still open goes into its cell before the save reads it.
    addSaveStep(SaveStage::Check, [this](qint32) {
        m_cells->writeBack();
        return true;
    });
    // Clearing the fields for another record leaves the grid without its last line, so it is added
    // again here.
    connect(this, &RecordFormBase::fieldsCleared, this, &frmGare::addNewCategoryLine);

    // The rows hang on the tender through FK_Gara and are read back in the order of Pos, the
    // number flexCategorieRaise writes into the row.
    const QString table = QStringLiteral("CategorieRichiesteGare");
    ChildTable &rows =
        addChild({table, QStringLiteral("FK_Gara")}).withoutRID().orderBy(table + QStringLiteral(".Pos")).bind(grid);
    rows.integer(QStringLiteral("Pos"), Pos);
    rows.lookup(QStringLiteral("FK_CategoriaGara"), IdCat, QStringLiteral("CategorieGare"), Codice, Descrizione);
    // Only the code is bound to a database field. The visible class is computed from it on
    // loading, so the two agree; the role below works the same way.
    rows.integer(QStringLiteral("TipoClassifica"), IdClasse);
    rows.computed({}, Classe, FieldKind::Text,
                  [](const QStringList &cells, int) { return QVariant(tipoClassifica(cells.value(IdClasse))); });
    rows.integer(QStringLiteral("TipoCategoria"), IdTipo);
    rows.computed({}, Tipo, FieldKind::Text,
                  [](const QStringList &cells, int) { return QVariant(tipoCategoria(cells.value(IdTipo))); });
    // A missing amount is shown as "0,00", the same text a new line starts with.
    rows.money(QStringLiteral("ImportoCategoria"), Importo)
        .format(QStringLiteral("#,##0.00"))
        .nullText(QStringLiteral("0,00"));
    rows.lookup(QStringLiteral("FK_Contatto"), IdAzienda, QStringLiteral("Contatti"), CodAzienda, Azienda)
        .joined(QStringLiteral("Contatti"), CodAzienda, Azienda, QStringLiteral("Numero"),
                QStringLiteral("Denominazione"));
    // The new-row line and a row without category are not stored.
    rows.rowFilter([](const QStringList &cells) { return cells.value(Pos) != kStar && idOf(cells.value(IdCat)) > 0; });
}

void frmGare::addNewCategoryLine()
{
    const int last = flxCategorie->rows() - 1;
    // A last row of 0 means that only the header is there. The test for the star makes repeated
    // calls harmless, as a second new-row line is not added.
    if (last < 1 || flxCategorie->textMatrix(last, Pos) != kStar)
        flxCategorie->addItem(kNewLine);
    flxCategorie->applyHighlight();
}

// A click on a cell while the tender is edited: the searches of the category and the
// firm, the new-row line, the row's position.
void frmGare::flexCategorieRaise(int row, int col)
{
    guarded("flexCategorieRaise", [&] {
        ChildGrid *grid = flxCategorie;
        // Row 0 is the header, and a click outside the rows has nothing to edit.
        if (row < 1 || row >= grid->rows())
            return false;
        const bool withCategory = idOf(grid->textMatrix(row, IdCat)) > 0;
        bool cancelled = false;
        if (col == Codice || col == Descrizione) {
            // The last row above the new-row line must be complete before another category is
            // looked up, so unfinished rows do not pile up.
            if (!controllaUltimaRigaCategorie(-1))
                return false;
            BrowseRequest request;
            request.sql = QStringLiteral("SELECT RID, Codice, Descrizione FROM CategorieGare ORDER BY Codice");
            request.filterColumn = 1;
            qint32 rid = runBrowseDialog(request);
            if (rid > 0) {
                QString code, description;
                // The validator takes the id by reference and can reset it, so the id is tested
                // again before it is compared or written.
                validaCategoriaGara(code, description, rid);
                // The row being edited is left out of the comparison, so choosing its own category
                // again is accepted.
                if (rid > 0 && verificaCategoria(rid, row)) {
                    zelmor::ui::MsgBox(QStringLiteral("La Categoria selezionata è gia' presente nell'elenco!"),
                                       zelmor::ui::vbInformation, MSG_TITLE);
                    return false;
                }
                if (rid > 0) {
                    grid->setTextMatrix(row, IdCat, QString::number(rid));
                    grid->setTextMatrix(row, Codice, code);
                    grid->setTextMatrix(row, Descrizione, description);
                }
            } else {
                cancelled = true;
            }
        } else if (col == Classe || col == Tipo || col == Importo) {
            // Without a category the click ends here. With one, there is nothing to look up, as
            // these cells are changed through the editors of m_cells.
            if (!withCategory)
                return false;
        } else if (col == CodAzienda || col == Azienda) {
            if (!withCategory || !controllaUltimaRigaCategorie(-1))
                return false;
            // The condition and its values come as a pair: the text goes into the statement and
            // the values are handed to the request, so both must be passed on together.
            const BoundSql visible = visibleContacts();
            BrowseRequest request;
            request.sql = QStringLiteral("SELECT RID, Numero, Denominazione FROM Contatti WHERE ") + visible.sql +
                          QStringLiteral(" ORDER BY Denominazione");
            request.values = visible.values;
            request.filterColumn = 2;
            qint32 rid = runBrowseDialog(request);
            if (rid > 0) {
                QString code, name;
                validaContatto(code, name, rid);
                if (rid > 0) {
                    grid->setTextMatrix(row, IdAzienda, QString::number(rid));
                    grid->setTextMatrix(row, CodAzienda, code);
                    grid->setTextMatrix(row, Azienda, name);
                }
            } else {
                cancelled = true;
            }
        }
        // With a header, one category and the star there are 3 rows and the star is row 2. A click
        // there first checks row 1 and then appends a new star line, so that row 2 becomes an
        // ordinary row.
        const int rows = grid->rows();
        if (row == rows - 1 && rows >= 3) {
            if (!controllaUltimaRigaCategorie(-1) || cancelled)
                return false;
            // The new line must be appended before the position is written below, because that
            // overwrites the star of the clicked row.
            grid->addItem(kNewLine);
        } else if (rows == 2 && !cancelled) {
            // Header and star alone make 2 rows. There is no category above to check, so the first
            // one only needs a search that was not cancelled.
            grid->addItem(kNewLine);
        }
        // The row number replaces the star, and from then on the row filter of the save no longer
        // takes this row for the new-row line.
        grid->setTextMatrix(row, Pos, QString::number(row));
        grid->applyHighlight();
        return true;
    });
}

// The row (-1: the last one above the new-row line) needs its category and its amount.
bool frmGare::controllaUltimaRigaCategorie(int row)
{
    ChildGrid *grid = flxCategorie;
    // With 3 rows this gives row 1. With header and star alone it gives 0, the header, and the
    // check below passes.
    if (row == -1)
        row = grid->rows() - 2;
    if (row <= 0)
        return true;
    // The missing fields are collected first, so one message names them together with the row.
    QString errors;
    if (grid->textMatrix(row, IdCat).trimmed().isEmpty())
        errors += QStringLiteral(" - il campo [Categoria] è obbligatorio.\n");
    if (getValoreCurrency(grid->textMatrix(row, Importo)).units() == 0)
        errors += QStringLiteral(" - il campo [Importo] è obbligatorio.\n");
    if (errors.isEmpty())
        return true;
    zelmor::ui::MsgBox(QStringLiteral("Attenzione! Errore nella Griglia [Categorie Richieste] alla riga: ") +
                           QString::number(row) + QStringLiteral("\n\n") + errors,
                       zelmor::ui::vbExclamation, MSG_TITLE);
    return false;
}

// Whether another row than this one lists the category.
bool frmGare::verificaCategoria(qint32 id, int row) const
{
    // The search skips the header. The new-row line has no id and counts as 0, so it does not
    // match a chosen category.
    for (int r = 1; r < flxCategorie->rows(); ++r)
        if (r != row && idOf(flxCategorie->textMatrix(r, IdCat)) == id)
            return true;
    return false;
}

// Delete on the firm's cells empties the firm, in any state.
bool frmGare::categoryKey(QKeyEvent *event)
{
    const int col = flxCategorie->col();
    const int row = flxCategorie->row();
    // A false result hands the key on to the grid, as for Delete in another column or on the
    // header.
    if (event->key() != Qt::Key_Delete || row < 1 || (col != CodAzienda && col != Azienda))
        return false;
    // The id and its two texts are emptied together; a leftover id would still be saved although
    // no firm is shown.
    for (int c : {IdAzienda, CodAzienda, Azienda})
        flxCategorie->setTextMatrix(row, c, QString());
    return true;
}

void frmGare::pulisciElencoCategorie()
{
    if (zelmor::ui::MsgBox(QStringLiteral("Attenzione, Creare un nuovo elenco di categorie richieste?"),
                           zelmor::ui::vbYesNo + zelmor::ui::vbQuestion, MSG_TITLE) != zelmor::ui::vbYes)
        return;
    // The open editor is given up before the rows go, because its cell will no longer exist.
    m_cells->discard();
    // Only the header remains, and addNewCategoryLine then finds no star and appends one.
    flxCategorie->setRows(1);
    addNewCategoryLine();
}

// The header and the new-row line stay.
void frmGare::eliminaCategoria()
{
    const int rows = flxCategorie->rows();
    const int row = flxCategorie->row();
    // Fewer than 3 rows means that there is nothing between the header and the new-row line.
    if (rows < 3 || row <= 0 || row >= rows - 1)
        return;
    if (zelmor::ui::MsgBox(QStringLiteral("Eliminare dall'elenco la Categoria selezionata?"),
                           zelmor::ui::vbYesNo + zelmor::ui::vbQuestion, MSG_TITLE) != zelmor::ui::vbYes)
        return;
    // The editor is dropped before the removal, since the rows below move up and its row number
    // would then point to another category.
    m_cells->discard();
    flxCategorie->removeItem(row);
    flxCategorie->applyHighlight();
}
