/*
 * Keeps a set of entry fields and a grid of lines in step. Each bind call stores callbacks that
 * turn a field into cells, cells back into the field, and the field to its start value; confirm()
 * runs the first kind, takeRow() the second, resetFields() the third. The state between them is
 * m_editRow: takeRow() sets it, confirm() chooses by it between replacing and adding, and 0 means
 * no row in edit. Row 0 of the grid is the header, so rows() is one more than the data rows and
 * setRows(1) empties the list. Bindings, rules and the load and store columns must be set before
 * the steps that use them.
 */
#include "ChildList.h"

#include "DatePicker.h"
#include "LookupField.h"
#include "RecordFields.h"

#include <Dialogs.h>
#include <ErrorReporter.h>
#include <Formatting.h>
#include <Globals.h>
#include <VbDates.h>
#include <VbNumbers.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using zelmor::vb::Money;

namespace {

// An index outside the list gives an empty text, so callers can ask for a column beyond the last
// bound one, or for a value a write callback did not return.
QString cellAt(const QStringList &cells, int index)
{
    return index >= 0 && index < cells.size() ? cells.at(index) : QString();
}

// Reads the text as an amount and formats it again with two decimals; bindText() uses it both
// ways, so box and cell end in the same form.
QString amountText(const QString &text)
{
    return formattaImporto(getValoreCurrency(text).toVariant(), 2);
}

} // namespace

// The grid is used without a null test and is held by a plain pointer: it must exist for as long
// as the list is used, and the list does not delete it.
ChildList::ChildList(const QString &formName, ChildGrid *grid, QObject *parent)
    : QObject(parent), m_formName(formName), m_grid(grid)
{
    // The table counts its rows from 0 below the header; the grid's data rows from 1.
    connect(m_grid, &ChildGrid::cellDoubleClicked, this, [this](int row, int) { doubleClicked(row + 1); });
    connect(m_grid, &ChildGrid::cellClicked, m_grid, &ChildGrid::applyHighlight);
}

// --- bindings ---

void ChildList::add(std::vector<int> columns, std::function<QStringList()> write,
                    std::function<void(const QStringList &)> read, std::function<void()> reset)
{
    // The position in columns is the link between the callbacks and the grid: the i-th text of
    // write() goes to columns[i], and read() gets its cells in that same order. When two bindings
    // name one column, the later one wins in entryCells().
    m_bindings.push_back({std::move(columns), std::move(write), std::move(read), std::move(reset)});
}

void ChildList::bindText(int column, QLineEdit *edit, CellFormat format)
{
    const bool amount = format == CellFormat::Amount;
    // The callbacks hold the bare edit pointer, so the box must outlive the use of the list.
    add(
        {column},
        [edit, amount] { return QStringList{amount ? amountText(edit->text()) : edit->text()}; },
        [edit, amount](const QStringList &cells) { edit->setText(amount ? amountText(cells.value(0)) : cells.value(0)); },
        [edit, amount] { showText(edit, amount ? QStringLiteral("0,00") : QString()); });
}

void ChildList::bindLookup(int codeColumn, int descriptionColumn, int idColumn, LookupAccess access)
{
    add(
        {codeColumn, descriptionColumn, idColumn},
        [access] {
            const LookupCells now = access.read();
            return QStringList{now.code, now.description, QString::number(now.id)};
        },
        [access](const QStringList &cells) {
            // An empty ID cell becomes -1 (empty field), while "0" stays 0 (a code not found), so
            // the two states survive the way through the grid.
            const QString id = cells.value(2).trimmed();
            access.write({cells.value(0), cells.value(1), id.isEmpty() ? -1 : zelmor::vb::CLng(id)});
        },
        [access] { access.write({}); });
}

void ChildList::bindLookup(int codeColumn, int descriptionColumn, int idColumn, LookupField *field)
{
    // The callbacks hold a guarded pointer: once the field is destroyed, reading gives empty cells
    // with ID -1 and writing does nothing.
    QPointer<LookupField> lookup(field);
    bindLookup(codeColumn, descriptionColumn, idColumn,
               LookupAccess{[lookup] {
                                if (!lookup)
                                    return LookupCells{};
                                return LookupCells{lookup->box()->text(),
                                                   lookup->label() ? lookup->label()->text() : QString(), lookup->id()};
                            },
                            [lookup](const LookupCells &cells) {
                                if (!lookup)
                                    return;
                                // The reset writes default cells (ID -1, no code) and so ends in
                                // clear(). A row with a code but ID -1 still goes through
                                // setFromRow(), which keeps the typed code in view.
                                if (cells.id < 0 && cells.code.isEmpty())
                                    lookup->clear();
                                else
                                    lookup->setFromRow(cells.code, cells.description, cells.id);
                            }});
}

void ChildList::bindCombo(int indexColumn, int textColumn, QComboBox *combo, int resetIndex)
{
    add(
        {indexColumn, textColumn},
        [combo] { return QStringList{QString::number(combo->currentIndex()), combo->currentText()}; },
        [combo, indexColumn, textColumn](const QStringList &cells) {
            // The text decides when its column is kept, so a row still finds its item if the order
            // of the combo's items changes; a text not found gives index -1, no choice. The index
            // cell is used when there is no text column, and a cell that is no number also gives
            // -1.
            if (textColumn >= 0)
                combo->setCurrentIndex(combo->findText(cells.value(1)));
            else if (indexColumn >= 0)
                combo->setCurrentIndex(zelmor::vb::IsNumeric(cells.value(0)) ? zelmor::vb::CLng(cells.value(0)) : -1);
        },
        [combo, resetIndex] { combo->setCurrentIndex(resetIndex); });
}

void ChildList::bindDate(int column, DatePicker *picker)
{
    add(
        {column}, [picker] { return QStringList{picker->value().isNull() ? QString() : formattaData(picker->value())}; },
        [picker](const QStringList &cells) {
            // The picker gets the cell's text itself, or an invalid QVariant for a blank cell,
            // which stands for no date.
            const QString text = cells.value(0).trimmed();
            picker->setValue(text.isEmpty() ? QVariant() : QVariant(text));
        },
        [picker] { picker->setValue({}); });
}

void ChildList::bindOptions(int column, QRadioButton *first, QRadioButton *second, const QString &firstText,
                            const QString &secondText, bool resetFirst)
{
    // The texts and pointers are copied into the callbacks. With neither button on, the cell gets
    // secondText; on the way back, a cell other than firstText, an empty one too, turns on the
    // second button.
    add(
        {column}, [=] { return QStringList{first->isChecked() ? firstText : secondText}; },
        [=](const QStringList &cells) { (cells.value(0) == firstText ? first : second)->setChecked(true); },
        [=] { (resetFirst ? first : second)->setChecked(true); });
}

void ChildList::bind(int column, std::function<QString()> write, std::function<void(const QString &)> read,
                     std::function<void()> reset)
{
    // write and read are called without a test and must be set; reset may be empty, as
    // resetFields() tests it.
    add(
        {column}, [write] { return QStringList{write()}; },
        [read](const QStringList &cells) { read(cells.value(0)); }, std::move(reset));
}

void ChildList::bindExact(int column, QLineEdit *edit, std::function<QString(const QString &)> shown,
                          std::function<QString(const QString &)> exact)
{
    add(
        {column}, [edit, shown] { return QStringList{shown(edit->text())}; },
        [edit](const QStringList &cells) { edit->setText(cells.value(0)); }, [edit] { showText(edit, {}); });
    // Must directly follow add(), because back() is the binding just stored. No read of its own is
    // needed: takeRow() hands every binding the exact text of its cells.
    m_bindings.back().exact = [edit, exact] { return QStringList{exact(edit->text())}; };
}

void ChildList::setKeptRows(const QString &deleteQuestion, int deleteIcon, const QString &restoreQuestion,
                            int restoreIcon)
{
    // Switches removeLine() from taking rows out to marking them, and makes takeRow() ask before
    // it opens a marked row. The icons are added to the Yes/No flag of the message box.
    m_keepsRows = true;
    m_deleteQuestion = deleteQuestion;
    m_deleteIcon = deleteIcon;
    m_restoreQuestion = restoreQuestion;
    m_restoreIcon = restoreIcon;
}

void ChildList::setRowKeys(std::function<QString()> newKey)
{
    m_newKey = std::move(newKey);
}

void ChildList::setAddBefore(QCheckBox *box)
{
    m_addBefore = box;
}

void ChildList::setTotals(std::function<void()> compute)
{
    m_totals = std::move(compute);
}

void ChildList::untickAddBefore()
{
    if (m_addBefore)
        m_addBefore->setChecked(false);
}

// --- configuration ---

void ChildList::setMandatoryHead(const QString &head, bool focusFirst)
{
    m_head = head;
    m_focusOnRefusal = focusFirst;
}

void ChildList::addMandatory(const QString &line, std::function<bool()> missing)
{
    m_mandatory.push_back({line, std::move(missing)});
}

void ChildList::addCheck(std::function<bool()> passes, bool addOnly)
{
    m_checks.push_back({std::move(passes), addOnly});
}

// key() is called anew for each compared cell and for the message, so the test follows what the
// field holds at the moment of the confirm.
void ChildList::setDuplicate(int column, std::function<QString()> key, const QString &message)
{
    m_duplicateColumn = column;
    m_duplicateEqual = [key](const QString &cell) { return cell == key(); };
    m_duplicateMessage = [key, message] { return message.arg(key()); };
}

void ChildList::setDuplicateTest(int column, std::function<bool(const QString &)> equal,
                                 std::function<QString()> message)
{
    m_duplicateColumn = column;
    m_duplicateEqual = std::move(equal);
    m_duplicateMessage = std::move(message);
}

std::function<bool(const QString &)> ChildList::sameDate(const DatePicker *picker)
{
    // The missing cases are answered before any conversion, so two missing dates do not count as
    // duplicates. Both sides are compared as dates, not as texts.
    return [picker](const QString &cell) {
        const QVariant value = picker->value();
        if (value.isNull() || cell.trimmed().isEmpty() || !zelmor::vb::IsDate(cell))
            return false;
        return zelmor::vb::CDate(cell) == zelmor::vb::CDate(value);
    };
}

void ChildList::setDuplicateQuestion(int column, std::function<bool(const QString &)> equal,
                                     std::function<QString(int)> question, bool askEach)
{
    m_duplicateColumn = column;
    m_duplicateEqual = std::move(equal);
    // No refusal message is needed: while a question is set, duplicateFound() returns before it
    // would call this function, and calling an empty std::function throws.
    m_duplicateMessage = {};
    m_duplicateQuestion = std::move(question);
    m_askEach = askEach;
}

void ChildList::setTotal(int column, QLabel *label)
{
    m_totalColumn = column;
    m_totalLabel = label;
    // Shows the sum at once, so the label is right even when the grid already has rows.
    showTotal();
}

// Any button may be null. They take the present edit state here and follow setEditing()
// afterwards. Call it once per button: a second call connects again, and one click would then run
// the step twice.
void ChildList::setButtons(QPushButton *confirm, QPushButton *newLine, QPushButton *remove)
{
    m_confirm = confirm;
    m_newLine = newLine;
    m_remove = remove;
    for (QPushButton *button : {confirm, newLine, remove}) {
        if (button)
            button->setEnabled(m_editing);
    }
    // The this-> is needed because the parameter confirm hides the method of that name.
    if (confirm)
        connect(confirm, &QPushButton::clicked, this, [this] { this->confirm(); });
    if (newLine)
        connect(newLine, &QPushButton::clicked, this, [this] { this->newLine(); });
    if (remove)
        connect(remove, &QPushButton::clicked, this, [this] { removeLine(); });
}

void ChildList::setLoad(const QString &sql, const QList<LoadColumn> &columns)
{
    m_loadSql = sql;
    m_loadColumns = columns;
}

void ChildList::setStore(const QString &table, const QString &ownerColumn, const QList<StoreColumn> &columns)
{
    m_table = table;
    m_ownerColumn = ownerColumn;
    m_storeColumns = columns;
}

// --- the buttons ---

QStringList ChildList::entryCells() const
{
    // The list grows as far as the highest bound column: bindings on columns 1 and 12 give 13
    // cells, with 0 and 2 to 11 empty. A column of -1 is skipped, but its place in written still
    // counts, so the texts after it keep their columns.
    QStringList cells;
    for (const Binding &binding : m_bindings) {
        const QStringList written = binding.write();
        for (size_t i = 0; i < binding.columns.size(); ++i) {
            const int column = binding.columns.at(i);
            if (column < 0)
                continue;
            while (cells.size() <= column)
                cells << QString();
            cells[column] = cellAt(written, int(i));
        }
    }
    return cells;
}

bool ChildList::mandatoryPasses()
{
    // Every rule is asked before the message is shown, so the user sees all the missing fields in
    // one box.
    QString lines;
    for (const Mandatory &rule : m_mandatory) {
        if (rule.missing())
            lines += rule.line + u'\n';
    }
    if (lines.isEmpty())
        return true;
    zelmor::ui::MsgBox(m_head + lines, zelmor::ui::vbExclamation);
    if (m_focusOnRefusal)
        focusFirst();
    return false;
}

bool ChildList::checksPass(bool adding)
{
    // Stops at the first check that fails, so one message appears at a time. An add-only check is
    // not even called for a replacement, since calling it could show its message.
    for (const Check &check : m_checks) {
        if ((!check.addOnly || adding) && !check.passes())
            return false;
    }
    return true;
}

int ChildList::duplicateReplaced()
{
    const auto replaces = [this](int row) {
        return zelmor::ui::MsgBox(m_duplicateQuestion(row), zelmor::ui::vbYesNo + zelmor::ui::vbQuestion) ==
               zelmor::ui::vbYes;
    };
    // -1 means no row matched, 0 that the answer was No, and a higher number is the row to
    // replace. With m_askEach and matches in rows 2 and 5, Yes then No gives 0, and No then Yes
    // gives 5; without it only row 5 is asked about.
    int answer = -1;
    int last = 0;
    for (int row = 1; row < m_grid->rows(); ++row) {
        if (!m_duplicateEqual(m_grid->textMatrix(row, m_duplicateColumn)))
            continue;
        last = row;
        if (m_askEach)
            answer = replaces(row) ? row : 0;
    }
    if (!m_askEach && last > 0)
        answer = replaces(last) ? last : 0;
    return answer;
}

bool ChildList::duplicateFound()
{
    // Steps aside when a question is set, because confirm() has already settled the matches
    // through duplicateReplaced().
    if (m_duplicateColumn < 0 || !m_duplicateEqual || m_duplicateQuestion)
        return false;
    for (int row = 1; row < m_grid->rows(); ++row) {
        if (m_duplicateEqual(m_grid->textMatrix(row, m_duplicateColumn))) {
            zelmor::ui::MsgBox(m_duplicateMessage(), zelmor::ui::vbInformation);
            focusFirst();
            return true;
        }
    }
    return false;
}

// Replaces the cells the bindings write; the row's other cells (its RID) stay.
void ChildList::writeRow(int row, const QStringList &cells)
{
    for (const Binding &binding : m_bindings) {
        for (int column : binding.columns) {
            if (column >= 0 && column < m_grid->cols())
                m_grid->setTextMatrix(row, column, cellAt(cells, column));
        }
    }
    // Comes after the shown texts, since writing a shown text drops the exact text kept behind the
    // cell.
    writeExact(row);
}

void ChildList::writeExact(int row)
{
    for (const Binding &binding : m_bindings) {
        if (!binding.exact)
            continue;
        const QStringList exact = binding.exact();
        for (size_t i = 0; i < binding.columns.size(); ++i) {
            const int column = binding.columns.at(i);
            if (column >= 0 && column < m_grid->cols())
                m_grid->setExactText(row, column, cellAt(exact, int(i)));
        }
    }
}

bool ChildList::confirm()
{
    return guarded("confirm", [&] {
        if (!mandatoryPasses())
            return false;
        // A row number that no longer lies in the grid counts as no row in edit, and the confirm
        // adds a line instead.
        bool replacing = m_editRow > 0 && m_editRow < m_grid->rows();
        if (!checksPass(!replacing))
            return false;
        QStringList cells = entryCells();
        // A Yes turns the add into a replacement of the chosen row. The checks are not run again,
        // so by then the add-only ones have passed too. With no match (-1) the add goes on.
        if (!replacing && m_duplicateQuestion && m_duplicateColumn >= 0 && m_duplicateEqual) {
            const int chosen = duplicateReplaced();
            if (chosen == 0)
                return false;
            if (chosen > 0) {
                m_editRow = chosen;
                replacing = true;
            }
        }
        // The replaced row counts as not stored yet. The ID is emptied in both places: in the grid
        // for a column no binding writes, and in cells because writeRow() would put a bound ID
        // back.
        if (replacing && m_storedIdColumn >= 0) {
            while (cells.size() <= m_storedIdColumn)
                cells << QString();
            cells[m_storedIdColumn].clear();
            m_grid->setTextMatrix(m_editRow, m_storedIdColumn, QString());
        }
        if (replacing) {
            writeRow(m_editRow, cells);
        } else {
            if (duplicateFound())
                return false;
            // The line is padded or cut to exactly the grid's columns, so that its place in the
            // joined text is the column number.
            QStringList line = cells;
            while (line.size() < m_grid->cols())
                line << QString();
            line = line.mid(0, m_grid->cols());
            // Without a current data row the tick has no effect and the line is appended. The
            // place is worked out before addItem() changes the count: with rows() at 6, an append
            // lands in row 6, while an insert at current row 3 moves rows 3 to 5 down to 4 to 6.
            const bool before = m_addBefore && m_addBefore->isChecked() && m_grid->row() >= 1;
            const int at = before ? m_grid->row() : m_grid->rows();
            // The key is drawn while the list holds the rows before this one.
            const QString key = m_newKey ? m_newKey() : QString();
            m_grid->addItem(line.join(u'\t'), before ? at : -1);
            writeExact(at);
            if (m_newKey)
                m_grid->setRowKey(at, key);
            if (m_addBefore) {
                m_grid->setRow(at);
                m_grid->scrollToCell(at, 0);
            }
        }
        // From here the row is written, so the fields may be emptied. The refusals above return
        // earlier and leave the typed values in place.
        m_editRow = 0;
        untickAddBefore();
        showTotal();
        resetFields();
        focusFirst();
        m_grid->applyHighlight();
        return true;
    });
}

void ChildList::newLine()
{
    guarded("newLine", [&] {
        m_editRow = 0;
        resetFields();
        focusFirst();
        untickAddBefore();
        return true;
    });
}

bool ChildList::removeLine()
{
    if (m_keepsRows) {
        return guarded("removeLine", [&] {
            const int row = m_grid->row();
            // With no data row current there is nothing to mark, so no question is asked and just
            // the tick goes.
            if (row < 1) {
                untickAddBefore();
                return false;
            }
            if (zelmor::ui::MsgBox(m_deleteQuestion, zelmor::ui::vbYesNo + m_deleteIcon) != zelmor::ui::vbYes)
                return false;
            // The row stays in the grid, and total() passes over it from now on. Marking must come
            // before showTotal(), or the old sum would stay on view.
            m_grid->setRowDeleted(row, true);
            clearEntry();
            showTotal();
            untickAddBefore();
            return true;
        });
    }
    return guarded("removeLine", [&] {
        bool removed = false;
        // Cleared at each start, so removalRefused() speaks of this call and not of an earlier
        // one.
        m_removalRefused = false;
        if (m_grid->rows() > 1) {
            const int current = m_grid->row();
            const QString question =
                m_removeQuestion ? m_removeQuestion(current) : QStringLiteral("Rimuovere la riga selezionata?");
            if (zelmor::ui::MsgBox(question, zelmor::ui::vbYesNo + zelmor::ui::vbQuestion) != zelmor::ui::vbYes)
                return false;
            // The stored row goes first and the grid row after it, so a refusal leaves both as
            // they were. An empty or non-numeric ID reads as 0, and the step is skipped for a row
            // not stored yet.
            if (m_storedRemoval && m_storedIdColumn >= 0 && current >= 1) {
                const QString stored = m_grid->textMatrix(current, m_storedIdColumn).trimmed();
                const qint32 rid = zelmor::vb::IsNumeric(stored) ? zelmor::vb::CLng(stored) : 0;
                if (rid > 0 && !m_storedRemoval(rid)) {
                    m_removalRefused = true;
                    return false;
                }
            }
            // Two rows are the header and one data row; cutting back to 1 takes that last row out
            // whichever row is current.
            if (m_grid->rows() == 2)
                m_grid->setRows(1);
            else if (m_grid->row() >= 1)
                m_grid->removeItem(m_grid->row());
            removed = true;
        }
        // Reached with an empty grid as well: no question is asked then, the fields are still
        // reset, and the answer is false.
        m_editRow = 0;
        resetFields();
        showTotal();
        focusFirst();
        m_grid->applyHighlight();
        return removed;
    });
}

void ChildList::setEditing(bool editing)
{
    m_editing = editing;
    // The buttons are held by QPointer, so one that was destroyed or not given reads as null and
    // is passed over.
    for (QPushButton *button : {m_confirm.data(), m_newLine.data(), m_remove.data()}) {
        if (button)
            button->setEnabled(editing);
    }
}

// Unlike newLine() it leaves the focus alone and also empties the grid; the total is shown after
// the cut, so it falls to that of an empty list.
void ChildList::fieldsCleared()
{
    guarded("fieldsCleared", [&] {
        m_editRow = 0;
        m_grid->setRows(1);
        resetFields();
        showTotal();
        m_grid->applyHighlight();
        return true;
    });
}

void ChildList::clearEntry()
{
    guarded("clearEntry", [&] {
        m_editRow = 0;
        resetFields();
        return true;
    });
}

void ChildList::rowsLoaded()
{
    if (m_newKey) {
        // The batch spans the writing of the keys and ends with this block, before the total and
        // the highlight are renewed.
        const ChildGrid::Batch keys(*m_grid);
        for (int row = 1; row < m_grid->rows(); ++row) {
            QString key = m_newKey();
            // The test guards key[0], which an empty string does not have. A new key "A12" becomes
            // "L12" on a loaded row.
            if (!key.isEmpty())
                key[0] = u'L';
            m_grid->setRowKey(row, key);
        }
    }
    m_editRow = 0;
    showTotal();
    m_grid->applyHighlight();
}

void ChildList::doubleClicked(int row)
{
    // The edit mode is tested here and not in takeRow(), so a window that calls takeRow() itself
    // can take a row at any time.
    if (row < 1 || row >= m_grid->rows() || (!m_editing && !m_doubleClickAlways))
        return;
    takeRow(row);
}

void ChildList::takeRow(int row)
{
    guarded("takeRow", [&] {
        if (row < 1 || row >= m_grid->rows())
            return false;
        // A No leaves the row marked and the fields untouched. After a Yes the row counts again,
        // so the total is renewed before the fields are filled.
        if (m_keepsRows && m_grid->isRowDeleted(row)) {
            if (zelmor::ui::MsgBox(m_restoreQuestion, zelmor::ui::vbYesNo + m_restoreIcon) != zelmor::ui::vbYes)
                return false;
            m_grid->setRowDeleted(row, false);
            showTotal();
        }
        for (const Binding &binding : m_bindings) {
            QStringList cells;
            // A column not kept, or beyond the grid, still adds an empty text, so that the later
            // cells stay in the positions read() expects.
            for (int column : binding.columns)
                cells << (column >= 0 && column < m_grid->cols() ? m_grid->exactText(row, column) : QString());
            binding.read(cells);
        }
        m_editRow = m_takenReplaced ? row : 0;
        if (m_editing)
            focusFirst();
        // Sent last, so a receiver finds the fields filled and editRow() already set. It is not
        // sent when the restore question is declined.
        emit rowTaken(row);
        return true;
    });
}

// The window's own step runs after the bindings, so it can build on the start values or override
// them.
void ChildList::resetFields()
{
    for (const Binding &binding : m_bindings) {
        if (binding.reset)
            binding.reset();
    }
    if (m_reset)
        m_reset();
}

void ChildList::focusFirst()
{
    if (m_firstField && m_editing)
        m_firstField->setFocus();
}

Money ChildList::total() const
{
    Money sum;
    if (m_totalColumn < 0)
        return sum;
    // Adds the shown texts, not the exact ones behind them, and leaves out the rows marked
    // deleted.
    for (int row = 1; row < m_grid->rows(); ++row)
        if (!m_grid->isRowDeleted(row))
            sum += getValoreCurrency(m_grid->textMatrix(row, m_totalColumn));
    return sum;
}

void ChildList::showTotal()
{
    // A window's own calculation replaces the label's sum completely; m_totalLabel is not written
    // then.
    if (m_totals) {
        m_totals();
        return;
    }
    if (m_totalLabel)
        m_totalLabel->setText(formattaImporto(total().toVariant(), 2));
}

// --- load and save ---

QString ChildList::cellOf(const AdoRecordset &row, const LoadColumn &column) const
{
    // A cell function takes precedence over field and kind, and the field is then not read at all.
    if (column.cell)
        return column.cell(row);
    const QVariant value = row->value(column.field);
    switch (column.kind) {
    case LoadKind::Integer:
        return formattaIntero(value);
    case LoadKind::Amount:
        return formattaImporto(value, 2);
    case LoadKind::Date:
        return value.isNull() ? QString() : formattaData(value);
    case LoadKind::Text:
        break;
    }
    return value.isNull() ? QString() : value.toString();
}

bool ChildList::load(qint32 rid)
{
    return guarded("load", [&] {
        // The grid is emptied before anything can fail, so rows of the previous record do not stay
        // on view when false is returned.
        m_grid->setRows(1);
        m_editRow = 0;
        if (m_loadSql.isEmpty() || !mAdo)
            return false;
        const AdoRecordset rs = mAdo->getNewRecordset(m_loadSql, {rid}, label(QStringLiteral("refresh") + m_table));
        // No recordset means the query failed and gives false; a query that finds no rows gives
        // true and an empty grid.
        if (rs) {
            for (; !rs->eof(); rs->MoveNext()) {
                QStringList cells;
                for (const LoadColumn &column : m_loadColumns)
                    cells << cellOf(rs, column);
                // The cells fill the columns from 0 on, so the order of m_loadColumns decides
                // where each one lands.
                m_grid->addItem(cells.join(u'\t'));
            }
        }
        showTotal();
        m_grid->applyHighlight();
        return bool(rs);
    });
}

QVariant ChildList::stored(const QString &cell, StoreKind kind) const
{
    using namespace zelmor::vb;
    // The trimmed text serves the number and date kinds; Text stores the cell with its spaces. A
    // cell that does not read as its kind becomes a null that still carries its type, so the bound
    // parameter keeps it.
    const QString text = cell.trimmed();
    switch (kind) {
    case StoreKind::Text:
        return cell;
    case StoreKind::Integer:
        return IsNumeric(text) ? QVariant(CLng(text)) : QVariant(QMetaType::fromType<qint32>());
    case StoreKind::Number:
        return IsNumeric(text) ? QVariant(CDbl(text)) : QVariant(QMetaType::fromType<double>());
    case StoreKind::Money:
        return IsNumeric(text) ? CCur(text).toVariant() : QVariant(QMetaType::fromType<Money>());
    case StoreKind::Date:
        return IsDate(text) ? QVariant(CDate(text).date()) : QVariant(QMetaType::fromType<QDate>());
    }
    return {};
}

bool ChildList::save(qint32 rid)
{
    if (m_table.isEmpty() || !mAdo)
        return false;
    const QString source = label(QStringLiteral("save") + m_table);
    // The old rows go first, so the inserts need not tell new lines from changed ones. A later
    // failure returns with the delete and some inserts done; the caller's transaction has to undo
    // them.
    if (!mAdo->executeSQL(QStringLiteral("DELETE FROM ") + m_table + QStringLiteral(" WHERE ") + m_ownerColumn
                              + QStringLiteral(" = ?"),
                          {rid}, source))
        return false;
    QStringList names{m_ownerColumn};
    for (const StoreColumn &column : m_storeColumns)
        names << column.name;
    // Names are put into the statement and values are bound, the owner's first. For owner FK_Gara
    // and one column Opera the text ends in "(FK_Gara, Opera) VALUES (?, ?)". The values below
    // must follow the same order.
    const QString sql = QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (") + names.join(QStringLiteral(", "))
        + QStringLiteral(") VALUES (") + QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))
        + u')';
    for (int row = 1; row < m_grid->rows(); ++row) {
        SqlValues values{rid};
        for (const StoreColumn &column : m_storeColumns)
            values << stored(m_grid->textMatrix(row, column.column), column.kind);
        if (!mAdo->executeSQL(sql, values, source))
            return false;
    }
    return true;
}

// --- errors ---

QString ChildList::label(const QString &procedure) const
{
    return callerLabel(m_formName, procedure);
}

bool ChildList::guarded(const char *procedure, const std::function<bool()> &step) const
{
    // The leading :: is needed: inside the class the member of the same name hides the free
    // function.
    return ::guarded(m_formName, procedure, step);
}
