#pragma once
// A child list of a record window: entry fields over a ChildGrid, a confirm, a new-line
// and a delete button, a double click that takes a row back into the fields, an
// optional total under the grid, and the list's rows loaded with the record and
// rewritten (delete all, insert each row in grid order) inside the record's save.
//
// The row in edit belongs to the list: a double click sets it, and a confirm that
// passes its checks then replaces that row; a passed confirm, a new line, a delete and
// fieldsCleared() end it. The buttons follow setEditing(), which the window connects to
// its edit mode, as it connects fieldsCleared() to the clearing of its fields (a list
// bound to a child table is cleared by the table, with the fields).
//
//   list.bindText(1, txtOpera);
//   list.bindLookup(2, 3, 4, ditta);                       // code, description, ID
//   list.bindText(12, txtImporto, ChildList::CellFormat::Amount);
//   list.addMandatory(" - Il campo [Opera] è obbligatorio.", [=] { return txtOpera->text().trimmed().isEmpty(); });
//   list.setDuplicate(1, [=] { return txtOpera->text(); }, "L'Opera che si sta per inserire [%1] è già presente nella lista");
//   list.setStore("GareSubAppalto", "FK_Gara", {{"Opera", 1, StoreKind::Text}, ...});

#include "ChildGrid.h"

#include <CAdoSqlServer.h>
#include <Money.h>

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class DatePicker;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// What a lookup field shows and holds: its code, its description and the record's ID
// (-1 empty, 0 a code not found).
class LookupField;

struct LookupCells {
    QString code;
    QString description;
    qint32 id = -1;
};

// How a list reads and writes a lookup field (a LookupField gives both in a line each).
struct LookupAccess {
    std::function<LookupCells()> read;
    std::function<void(const LookupCells &)> write;
};

class ChildList : public QObject {
    Q_OBJECT
public:
    // A text box's cell: as typed, or an amount with two decimals ("1.234,50", reset "0,00").
    enum class CellFormat { Plain, Amount };
    // How save binds a cell: the text as it is; a number (Null when the cell is none,
    // the Italian forms read); an amount; a "DD/MM/YYYY" date (Null when none).
    enum class StoreKind { Text, Integer, Number, Money, Date };
    // How load shows a field: its text (Null empty); formattaIntero; formattaImporto with
    // two decimals (Null "0,00"); formattaData.
    enum class LoadKind { Text, Integer, Amount, Date };

    struct StoreColumn {
        QString name;
        int column = 0;
        StoreKind kind = StoreKind::Text;
    };
    struct LoadColumn {
        QString field;
        LoadKind kind = LoadKind::Text;
        // When set, the cell is made from the whole row.
        std::function<QString(const AdoRecordset &)> cell = {};
    };

    // formName: the window's name, in caller labels and error reports.
    ChildList(const QString &formName, ChildGrid *grid, QObject *parent = nullptr);

    ChildGrid *grid() const { return m_grid; }

    // --- bindings: written into the cells by confirm, read back by a double click ---
    void bindText(int column, QLineEdit *edit, CellFormat format = CellFormat::Plain);
    // Three cells (any of them -1: not kept).
    void bindLookup(int codeColumn, int descriptionColumn, int idColumn, LookupAccess access);
    // A LookupField: its box, its label and its tag.
    void bindLookup(int codeColumn, int descriptionColumn, int idColumn, LookupField *field);
    // The item's index and its text (either -1: not kept); reset chooses resetIndex.
    void bindCombo(int indexColumn, int textColumn, QComboBox *combo, int resetIndex = -1);
    // A "DD/MM/YYYY" cell, empty for no date.
    void bindDate(int column, DatePicker *picker);
    // The cell holds firstText while first is on, else secondText; reset turns on
    // the button named by resetFirst.
    void bindOptions(int column, QRadioButton *first, QRadioButton *second, const QString &firstText,
                     const QString &secondText, bool resetFirst = true);
    void bind(int column, std::function<QString()> write, std::function<void(const QString &)> read,
              std::function<void()> reset = {});
    // A text box whose cell shows shown(typed) and keeps exact(typed) behind it
    // (ChildGrid::exactText); taking the row back puts the exact text in the box.
    void bindExact(int column, QLineEdit *edit, std::function<QString(const QString &)> shown,
                   std::function<QString(const QString &)> exact);

    // --- kept rows, keys and adding before the current row ---
    // A delete asks the window's question (Yes and No, the icon given) and keeps the
    // row greyed in the grid (ChildGrid::setRowDeleted), out of the totals and of the
    // child table until the save; taking a grey row back asks the restore question
    // and, on Yes, restores it first.
    void setKeptRows(const QString &deleteQuestion, int deleteIcon, const QString &restoreQuestion, int restoreIcon);
    // Each row's key from the window: a loaded row takes newKey() with its first letter
    // made "L", an added row newKey() itself (ChildGrid::rowKey).
    void setRowKeys(std::function<QString()> newKey);
    // While the box is ticked an added row takes the current row's place (the rows from
    // there move down); a passed confirm, a new line and a delete untick it. With such a
    // box an added row becomes the current one, scrolled into view.
    void setAddBefore(QCheckBox *box);
    // Totals of the window's own, recomputed where the sum of setTotal would be.
    void setTotals(std::function<void()> compute);

    // --- checks of a confirm, in this order ---
    // The message's head ("Attenzione! Le seguenti informazioni sono obbligatorie:\n\n")
    // and whether a refusal puts the focus on the first field.
    void setMandatoryHead(const QString &head, bool focusFirst = true);
    // A line (a line break follows it) shown when missing() answers true.
    void addMandatory(const QString &line, std::function<bool()> missing);
    // A check that shows its own message; an add-only check runs only before an add,
    // ahead of the duplicate test.
    void addCheck(std::function<bool()> passes, bool addOnly = false);
    // Before an add: a data row whose cell equals key() exactly (no trimming, letter
    // case kept) refuses it with the message, its "%1" the key.
    void setDuplicate(int column, std::function<QString()> key, const QString &message);
    // The same with a comparison of one's own, and the message it shows.
    void setDuplicateTest(int column, std::function<bool(const QString &cell)> equal, std::function<QString()> message);
    // The comparison of a "DD/MM/YYYY" cell with the picker's date: an empty cell, or
    // one that is no date, equals none.
    static std::function<bool(const QString &)> sameDate(const DatePicker *picker);
    // Before an add: a data row whose cell matches asks the question made for its row
    // (Yes/No) instead of refusing; Yes replaces that row in place, No adds nothing.
    // askEach: every matching row asks and the last answer decides; otherwise only the
    // last matching row asks. A replaced row's stored-ID cell is emptied (setStoredIdColumn).
    void setDuplicateQuestion(int column, std::function<bool(const QString &cell)> equal,
                              std::function<QString(int row)> question, bool askEach = false);
    // The cell that holds a row's stored ID (empty: a row not stored yet).
    void setStoredIdColumn(int column) { m_storedIdColumn = column; }
    // Run when a row with a stored ID is removed, after the question; false keeps the
    // row and everything else as it was (removeLine answers false, removalRefused true).
    void setStoredRemoval(std::function<bool(qint32 rid)> step) { m_storedRemoval = std::move(step); }
    // The question of a removal for that row (default "Rimuovere la riga selezionata?").
    void setRemoveQuestion(std::function<QString(int row)> question) { m_removeQuestion = std::move(question); }
    // False: a row taken back is not the row in edit, so a confirm adds it again and
    // meets the duplicate rule.
    void setTakenRowReplaced(bool replaced) { m_takenReplaced = replaced; }
    // The last removeLine was stopped by the stored removal.
    bool removalRefused() const { return m_removalRefused; }

    // --- the rest of the configuration ---
    // Where the focus goes after a confirm, a new line and a delete.
    void setFirstField(QWidget *field) { m_firstField = field; }
    // Further steps of the reset (enabling fields, the window's own line rules).
    void setReset(std::function<void()> reset) { m_reset = std::move(reset); }
    // A double click takes a row back in edit mode only (default) or always; the focus
    // moves only in edit mode.
    void setDoubleClickAlways(bool always) { m_doubleClickAlways = always; }
    // The label shows the sum of the column's amounts.
    void setTotal(int column, QLabel *label);
    void setButtons(QPushButton *confirm, QPushButton *newLine, QPushButton *remove);
    // The load's statement, its one "?" the owner's ID, and the cells of a row in
    // column order.
    void setLoad(const QString &sql, const QList<LoadColumn> &columns);
    // The table, its owner column and the written columns in order.
    void setStore(const QString &table, const QString &ownerColumn, const QList<StoreColumn> &columns);

    // Fills the grid with the owner's rows (the grid cut back first).
    bool load(qint32 rid);
    // Inside the record's transaction: deletes the owner's rows and inserts the grid's;
    // false at the first failing statement.
    bool save(qint32 rid);

    // The data row in edit (0: none).
    int editRow() const { return m_editRow; }
    bool isEditing() const { return m_editing; }
    zelmor::vb::Money total() const;
    // The values the bindings would write, in column order (the cells not bound empty).
    QStringList entryCells() const;

public slots:
    // Appends or replaces; false when a check refused.
    bool confirm();
    void newLine();
    // Asks, then removes the current row; false when nothing was removed.
    bool removeLine();
    void setEditing(bool editing);
    // The window's fields were cleared: grid cut back, fields reset, no row in edit.
    void fieldsCleared();
    // The grid was filled from outside (a child table): total and highlight follow it.
    void rowsLoaded();
    // Takes the row back into the fields (as a double click does).
    void takeRow(int row);
    // Empties the fields and ends the row in edit without moving the focus (a click on
    // a row).
    void clearEntry();

signals:
    // A row was taken back into the fields (the window applies its line rules).
    void rowTaken(int row);

private:
    struct Binding {
        std::vector<int> columns;
        std::function<QStringList()> write;
        std::function<void(const QStringList &)> read;
        std::function<void()> reset;
        // The exact texts behind the written cells (empty: none).
        std::function<QStringList()> exact = {};
    };
    struct Mandatory {
        QString line;
        std::function<bool()> missing;
    };
    struct Check {
        std::function<bool()> passes;
        bool addOnly = false;
    };

    void add(std::vector<int> columns, std::function<QStringList()> write,
             std::function<void(const QStringList &)> read, std::function<void()> reset);
    bool mandatoryPasses();
    bool checksPass(bool adding);
    bool duplicateFound();
    // The row a duplicate question chose to replace: -1 none asked, 0 declined.
    int duplicateReplaced();
    void writeRow(int row, const QStringList &cells);
    void writeExact(int row);
    void untickAddBefore();
    void resetFields();
    void focusFirst();
    void showTotal();
    void doubleClicked(int row);
    QString cellOf(const AdoRecordset &row, const LoadColumn &column) const;
    QVariant stored(const QString &cell, StoreKind kind) const;
    bool guarded(const char *procedure, const std::function<bool()> &step) const;
    QString label(const QString &procedure) const;

    QString m_formName;
    ChildGrid *m_grid = nullptr;
    std::vector<Binding> m_bindings;
    QString m_head;
    bool m_focusOnRefusal = true;
    std::vector<Mandatory> m_mandatory;
    std::vector<Check> m_checks;
    int m_duplicateColumn = -1;
    std::function<bool(const QString &)> m_duplicateEqual;
    std::function<QString()> m_duplicateMessage;
    std::function<QString(int)> m_duplicateQuestion;
    bool m_askEach = false;
    int m_storedIdColumn = -1;
    std::function<bool(qint32)> m_storedRemoval;
    std::function<QString(int)> m_removeQuestion;
    bool m_takenReplaced = true;
    bool m_removalRefused = false;
    QPointer<QWidget> m_firstField;
    std::function<void()> m_reset;
    bool m_doubleClickAlways = false;
    int m_totalColumn = -1;
    QPointer<QLabel> m_totalLabel;
    QPointer<QPushButton> m_confirm;
    QPointer<QPushButton> m_newLine;
    QPointer<QPushButton> m_remove;
    QString m_loadSql;
    QList<LoadColumn> m_loadColumns;
    QString m_table;
    QString m_ownerColumn;
    QList<StoreColumn> m_storeColumns;
    int m_editRow = 0;
    bool m_editing = false;
    bool m_keepsRows = false;
    QString m_deleteQuestion;
    int m_deleteIcon = 0;
    QString m_restoreQuestion;
    int m_restoreIcon = 0;
    std::function<QString()> m_newKey;
    QPointer<QCheckBox> m_addBefore;
    std::function<void()> m_totals;
};
