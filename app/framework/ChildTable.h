#pragma once
// A child table of a record window, declared once and bound to the list that shows
// it (a ChildGrid, a ChildList's grid or a CheckList): the rows of the owner record
// are loaded with the record, cleared with its fields, written inside the save's
// transaction after the record row and deleted before it (RecordFormBase::addChild).
//
//   ChildTable &rate = addChild({"DettagliPagamenti", "FK_PAGAMENTO"});
//   rate.bind(flxRate);
//   rate.place({}, 0);                                     // the instalment's number
//   rate.integer("NGIORNI", 1, "###,##0").nullText("0");
//   rate.money("PERCENTUALE", 2).format("###,##0.000").nullText("0,000");
//   rate.lookup("FK_UM", 5, "UnitaMisura", 3, 4);          // ID cell, code and description cells
//
// A table with a RID of its own keeps each row's ID beside it: a save updates the
// rows whose written cells (or computed values) changed, inserts the new ones and
// deletes the ones gone; a table declared withoutRID() is rewritten whole (delete,
// then one insert per row in list order). Rows marked deleted and rows a row filter
// refuses are not written (a stored one is deleted). A flag stored with another true
// value than its column writes (-1 where 1 is written) has its row written again at the
// next save. A CheckList's cells are its
// item's text (0) and mark (1, "1" or "0"), in the grid form with two marks the
// second mark too (2).

#include "ChildColumn.h"

#include "ChildGridModel.h"

#include <QString>
#include <QStringList>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class CheckList;
class ChildGrid;
class ChildList;
class ChildRows;

class ChildTable {
public:
    using RowTest = std::function<bool(const QStringList &cells)>;

    ChildTable(const QString &table, const QString &ownerColumn);
    ~ChildTable();
    ChildTable(ChildTable &&) noexcept;
    ChildTable &operator=(ChildTable &&) noexcept;

    // --- the declaration ---
    // The ORDER BY of the load over the table's columns, qualified by the table's
    // name where a lookup joins (default: the RID).
    ChildTable &orderBy(const QString &order);
    // The table has no RID of its own: every save deletes the owner's rows and
    // inserts the list's.
    ChildTable &withoutRID();
    ChildColumn &text(const QString &column, int gridColumn);
    ChildColumn &integer(const QString &column, int gridColumn, const QString &format = {});
    ChildColumn &number(const QString &column, int gridColumn, const QString &format = {});
    ChildColumn &money(const QString &column, int gridColumn);
    ChildColumn &date(const QString &column, int gridColumn);
    ChildColumn &dateTime(const QString &column, int gridColumn);
    ChildColumn &flag(const QString &column, int gridColumn, int trueValue = -1);
    // A record ID held in the cell, written Null when not above 0.
    ChildColumn &id(const QString &column, int gridColumn);
    // A record ID with the code and description of the joined table read beside it.
    ChildColumn &lookup(const QString &column, int idGridColumn, const QString &joinTable, int codeGridColumn,
                        int descriptionGridColumn);
    // A value made from the row and its place; column empty: shown only; gridColumn
    // -1: written only.
    ChildColumn &computed(const QString &column, int gridColumn, FieldKind kind, ChildColumn::Compute compute,
                          bool countsDeleted = false);
    // A computed column of the row's place (1 for the first row; countsDeleted: the
    // rows marked deleted count too), which reads no cell of the row.
    ChildColumn &place(const QString &column, int gridColumn, bool countsDeleted = false);
    // A computed amount of the product of two cells' exact amounts, rounded once to
    // cents (ChildColumn::productOf).
    ChildColumn &product(const QString &column, int gridColumn, int firstCell, int secondCell);
    // The rows marked deleted (a mark cell): they stay in the list, not in the table.
    // A grid's rows marked deleted (ChildGrid::setRowDeleted) are always kept out.
    ChildTable &markedDeleted(RowTest marked);
    // The window's row rule: a row it refuses is kept out of the table.
    ChildTable &rowFilter(RowTest accepts);
    // The stored row's ID is shown in that cell too; a row whose cell is emptied counts
    // as new (the save deletes the stored row and inserts it).
    ChildTable &idCell(int gridColumn);

    // --- the list that shows it (one) ---
    ChildTable &bind(ChildGrid *grid);
    ChildTable &bind(ChildList *list);
    ChildTable &bind(CheckList *list);

    const QString &table() const { return m_table; }
    const std::deque<ChildColumn> &columns() const { return m_columns; }
    bool hasRID() const { return m_hasRID; }

    // --- the record's life (the base calls these) ---
    // Fills the list with the owner's rows; false when the read failed (reported).
    bool load(qint32 owner, const QString &source);
    void clear();
    // " - Campo [<label>] Obbligatorio.\n" for each mandatory column left empty in a row written.
    QString missing() const;
    // Inside the save's transaction; false at the first failing statement.
    bool save(qint32 owner, const QString &source);
    // After the commit: the rows inserted keep their new IDs, the rows written are the
    // stored state the next save compares with.
    void saved();
    bool remove(qint32 owner, const QString &source) const;

private:
    // The state of a stored row the next save compares with: the values its load read
    // (loaded: its row among them) or, once a save wrote it from the list, those cells.
    struct Stored {
        qint32 rid = 0;
        int placeAll = 0;
        int placeLive = 0;
        // A stored value the row would be written with otherwise (a flag stored -1
        // where 1 is written): the next save writes the row.
        bool restate = false;
        int loaded = -1;
        QStringList cells;
    };
    // A list row as a save sees it; its cells are read when a step needs them (a row
    // nobody wrote to since its load or the last save is equal to its stored state).
    struct Plan {
        int row = 0;
        int placeAll = 0;
        int placeLive = 0;
        bool written = false;
        bool touched = true;
        // Found by the save: the row's stored ID (-1: not read) and its stored state.
        qint32 rid = -1;
        int stored = -1;
        mutable bool read = false;
        mutable QStringList cells;
    };
    // One loaded row's cells from the values read (values: its read columns in the load's
    // order): the shown texts, the exact texts when asked for, the amounts known and the
    // cells left to be made from cellValues (deferred bits), when defer is on.
    struct ReadRow {
        QStringList cells;
        QStringList exact;
        std::vector<ChildGridModel::Amount> amounts;
        // Per deferred cell, the read value it takes.
        std::array<qint16, 64> source{};
        quint64 deferred = 0;
        bool restate = false;
    };
    ChildColumn &add(FieldKind kind, const QString &column, int gridColumn,
                     ChildColumn::Role role = ChildColumn::Role::Value);
    int width() const;
    int readCount() const;
    ReadRow readRow(const QVariant *values, qint32 rid, bool defer, bool withExact) const;
    std::vector<ChildGridModel::CellMaker> cellMakers() const;
    std::vector<Plan> plan() const;
    const QStringList &cellsOf(const Plan &row) const;
    SqlValues valuesOf(const Plan &row) const;
    const Stored *storedOf(qint32 rid) const;
    QStringList storedCells(const Stored &stored) const;
    bool changed(const Stored &stored, const Plan &row) const;
    QString loadStatement() const;
    bool rewrite(qint32 owner, const std::vector<Plan> &rows, const QString &source);

    QString m_table;
    QString m_owner;
    QString m_order;
    bool m_hasRID = true;
    std::deque<ChildColumn> m_columns;
    RowTest m_marked;
    RowTest m_accepts;
    int m_idCell = -1;
    std::unique_ptr<ChildRows> m_rows;
    // By RID.
    std::vector<Stored> m_stored;
    // The values the last load read, readCount() a row (the list's cells take theirs
    // from them).
    std::shared_ptr<const std::vector<QVariant>> m_loadedValues;
    // Filled by a save, applied by saved(): the new ID of each inserted row (0: not
    // inserted), by list row.
    std::vector<qint32> m_newIDs;
    // The rows a save wrote, for saved() after the commit.
    std::vector<Plan> m_planned;
    // The owner whose rows the last save left as the list shows them (nothing written, no
    // row kept out): the record shown again after it keeps its list (0: none).
    qint32 m_savedOwner = 0;
    bool m_savedUnchanged = false;
    qint32 m_showsStored = 0;
};

// The child tables of one record window, in their declaration order: each step goes
// over them all and a save or a delete stops at the first that fails.
class ChildTables {
public:
    ChildTable &add(ChildTable child);
    bool isEmpty() const { return m_tables.empty(); }
    void load(qint32 owner, const QString &source);
    void clear();
    QString missing() const;
    bool save(qint32 owner, const QString &source);
    void saved();
    bool remove(qint32 owner, const QString &source) const;

private:
    std::deque<ChildTable> m_tables;
};
