/*
 * Keeps the child rows of a record, such as the lines of a document, in step between a database
 * table and a grid, list or check list on screen. A table is first declared column by column and
 * bound to a list; load() then reads the owner's rows, fills the list and keeps the read values as
 * the stored state. save() plans the list's rows, compares them with that state and deletes,
 * updates or inserts just what differs, or rewrites all rows where the table has no RID. saved()
 * must follow a successful save(): it takes over the plan and new IDs that save() left in members
 * and makes them the next stored state. The stored state stays sorted by RID, since it is searched
 * by halving.
 */
#include "ChildTable.h"

#include "CheckList.h"
#include "ChildGrid.h"
#include "ChildList.h"

#include <Globals.h>
#include <MoneyText.h>
#include <VbFormat.h>
#include <VbNumbers.h>

#include <QListWidget>
#include <QPointer>

#include <algorithm>
#include <limits>
#include <utility>

// The rows of the list a child table shows, counted from 0, each with its cells and
// the ID of the stored row it shows (0: none).
class ChildRows {
public:
    // ChildTable destroys its GridRows or CheckRows through a pointer to this base, which needs
    // the virtual destructor.
    virtual ~ChildRows() = default;
    virtual int count() const = 0;
    // These texts are compared with the stored state and turned into the values written, so a list
    // that rounds what it shows must return the exact texts here.
    virtual QStringList cells(int row, int width) const = 0;
    virtual qint32 storedID(int row) const = 0;
    virtual void setStoredID(int row, qint32 rid) = 0;
    virtual void setCell(int row, int col, const QString &text) = 0;
    virtual void clear() = 0;
    // The rows' cells with the exact texts behind them (the same cells where a column
    // keeps none) and the amounts those texts read as, where the load knew them.
    virtual void fill(std::vector<QStringList> rows, const std::vector<qint32> &ids,
                      const std::vector<QStringList> &exacts,
                      std::vector<std::vector<ChildGridModel::Amount>> amounts) = 0;
    // The same rows, the cells values gives made when first read; only a list that
    // takesValues().
    virtual bool takesValues() const { return false; }
    virtual void fill(std::vector<QStringList> rows, const std::vector<qint32> &ids, ChildGridModel::Values values,
                      std::vector<std::vector<ChildGridModel::Amount>> amounts)
    {
        // load() picks this overload only after takesValues() returned true, so a list that keeps
        // the default never gets here.
        Q_UNUSED(rows)
        Q_UNUSED(ids)
        Q_UNUSED(values)
        Q_UNUSED(amounts)
    }
    // Whether the row was written to since its load or untouch() (unknown: true).
    virtual bool touched(int row) const
    {
        // With true, the save compares the row's cells one by one instead of trusting that they
        // are unchanged: slower, but no edit is missed.
        Q_UNUSED(row)
        return true;
    }
    virtual void untouch() {}
    // The rows' stored IDs and cells written one by one while it lives reach the list's
    // view once, at its end.
    virtual std::unique_ptr<ChildGrid::Batch> batch() { return nullptr; }
    // After a fill: the list's totals and highlight follow.
    virtual void filled() {}
    // The save left the rows as they are shown: only the entry a list offers starts afresh.
    virtual void keptAfterSave() {}
    virtual int width() const = 0;
    // A row the list keeps marked deleted.
    virtual bool deleted(int row) const
    {
        Q_UNUSED(row)
        return false;
    }
};

namespace {

// The ID a row's first cell keeps beside its text.
constexpr int kStoredID = Qt::UserRole + 0x51;

// Grid row 0 is not a list row, so list row r is grid row r + 1 in each call below. A grid of 4
// rows gives a count of 3, and list row 0 is read from grid row 1.
class GridRows : public ChildRows {
public:
    GridRows(ChildGrid *grid, ChildList *list) : m_grid(grid), m_list(list) {}

    int count() const override { return m_grid ? m_grid->rows() - 1 : 0; }
    std::unique_ptr<ChildGrid::Batch> batch() override
    {
        return m_grid ? std::make_unique<ChildGrid::Batch>(*m_grid) : nullptr;
    }
    int width() const override { return m_grid ? m_grid->cols() : 0; }
    // There is no null test here: count() is 0 once the grid is gone, so plan() makes no rows
    // whose cells could be asked for.
    QStringList cells(int row, int width) const override { return m_grid->exactTexts(row + 1, width); }
    bool deleted(int row) const override { return m_grid && m_grid->isRowDeleted(row + 1); }
    qint32 storedID(int row) const override
    {
        // The ID lives in a data role of the first cell, apart from its text, so a grid without
        // columns has nowhere to keep one and answers 0.
        return m_grid->cols() > 0 ? m_grid->cellData(row + 1, 0, kStoredID).toInt() : 0;
    }
    void setStoredID(int row, qint32 rid) override
    {
        if (m_grid->cols() < 1)
            return;
        m_grid->setCellData(row + 1, 0, kStoredID, rid);
    }
    void setCell(int row, int col, const QString &text) override
    {
        if (m_grid && col >= 0 && col < m_grid->cols())
            m_grid->setTextMatrix(row + 1, col, text);
    }
    void clear() override
    {
        // A bound list clears its grid itself along with its own fields; a bare grid is cut back
        // to its row 0.
        if (m_list)
            m_list->fieldsCleared();
        else if (m_grid)
            m_grid->setRows(1);
    }
    void fill(std::vector<QStringList> rows, const std::vector<qint32> &ids, const std::vector<QStringList> &exacts,
              std::vector<std::vector<ChildGridModel::Amount>> amounts) override
    {
        if (!m_grid)
            return;
        m_grid->fillRows(std::move(rows), ids, kStoredID, exacts, std::move(amounts));
    }
    bool takesValues() const override { return true; }
    void fill(std::vector<QStringList> rows, const std::vector<qint32> &ids, ChildGridModel::Values values,
              std::vector<std::vector<ChildGridModel::Amount>> amounts) override
    {
        if (m_grid)
            m_grid->fillRows(std::move(rows), ids, kStoredID, std::move(values), std::move(amounts));
    }
    bool touched(int row) const override { return !m_grid || m_grid->isRowTouched(row + 1); }
    void untouch() override
    {
        if (m_grid)
            m_grid->untouchRows();
    }
    void filled() override
    {
        if (m_list)
            m_list->rowsLoaded();
        else if (m_grid)
            m_grid->applyHighlight();
    }
    void keptAfterSave() override
    {
        if (m_list)
            m_list->clearEntry();
    }

private:
    // The widgets belong to someone else and may be destroyed before the table; QPointer then
    // turns null, and the tests above make the rows empty.
    QPointer<ChildGrid> m_grid;
    QPointer<ChildList> m_list;
};

// Presents a check list as rows of cells: cell 0 is the item's text and the cells from 1 on are
// its marks, as "1" or "0". It doesn't override touched(), so each of its rows counts as written
// to and is compared at every save.
class CheckRows : public ChildRows {
public:
    explicit CheckRows(CheckList *list) : m_list(list) {}

    int count() const override { return m_list ? m_list->count() : 0; }
    // A list with no mark columns of its own still has one mark, so the width is at least 2; with
    // 3 mark columns it is 4. cells() must use the same max().
    int width() const override { return m_list ? 1 + std::max(1, m_list->markCount()) : 0; }
    QStringList cells(int row, int width) const override
    {
        QStringList cells{m_list->itemText(row)};
        for (int mark = 0; mark < std::max(1, m_list->markCount()); ++mark)
            cells << (m_list->isMarked(row, mark) ? QStringLiteral("1") : QStringLiteral("0"));
        return cells.mid(0, width);
    }
    qint32 storedID(int row) const override { return m_list->storedID(row); }
    void setStoredID(int row, qint32 rid) override { m_list->setStoredID(row, rid); }
    // Cells written back are dropped. saved() uses this call just for the ID cell, and
    // setStoredID() already keeps the ID.
    void setCell(int, int, const QString &) override {}
    void clear() override
    {
        if (m_list)
            m_list->clear();
    }
    // The exact texts and amounts are ignored, because an item needs just its text and its marks.
    // ids must have one entry per row.
    void fill(std::vector<QStringList> rows, const std::vector<qint32> &ids, const std::vector<QStringList> &,
              std::vector<std::vector<ChildGridModel::Amount>>) override
    {
        if (!m_list)
            return;
        m_list->clear();
        for (size_t r = 0; r < rows.size(); ++r) {
            QList<bool> marks;
            for (int col = 1; col < rows[r].size(); ++col) {
                const QString mark = rows[r].at(col).trimmed();
                // Any text but an empty one or "0" is a mark: "1" and "-1" set it, " 0 " does not
                // because it is trimmed first.
                marks << (!mark.isEmpty() && mark != QLatin1String("0"));
            }
            m_list->addStored(rows[r].value(0), ids[r], marks);
        }
    }

private:
    QPointer<CheckList> m_list;
};

} // namespace

// Rows come in RID order unless orderBy() says otherwise. withoutRID() recognises this default by
// its text, so both must build it the same way.
ChildTable::ChildTable(const QString &table, const QString &ownerColumn)
    : m_table(table), m_owner(ownerColumn), m_order(table + QStringLiteral(".RID"))
{
}

// The destructor and the moves are defined here because ChildRows is complete only in this file,
// and a unique_ptr needs the complete type to delete what it holds.
ChildTable::~ChildTable() = default;
ChildTable::ChildTable(ChildTable &&) noexcept = default;
ChildTable &ChildTable::operator=(ChildTable &&) noexcept = default;

// --- declaration ---

ChildTable &ChildTable::orderBy(const QString &order)
{
    m_order = order;
    return *this;
}

ChildTable &ChildTable::withoutRID()
{
    // Without a RID there is nothing to match a single stored row by, so save() goes through
    // rewrite() and load() keeps no stored state.
    m_hasRID = false;
    // The default order names a column the table lacks and has to go; an order set by orderBy()
    // stays.
    if (m_order == m_table + QStringLiteral(".RID"))
        m_order.clear();
    return *this;
}

ChildColumn &ChildTable::add(FieldKind kind, const QString &column, int gridColumn, ChildColumn::Role role)
{
    // The order of these calls is the order of the columns in each SELECT, UPDATE and INSERT, and
    // where two columns write the same cell, the later one wins.
    return m_columns.emplace_back(kind, column, gridColumn, role);
}

ChildColumn &ChildTable::text(const QString &column, int gridColumn)
{
    return add(FieldKind::Text, column, gridColumn);
}

ChildColumn &ChildTable::integer(const QString &column, int gridColumn, const QString &format)
{
    return add(FieldKind::Integer, column, gridColumn).format(format);
}

ChildColumn &ChildTable::number(const QString &column, int gridColumn, const QString &format)
{
    return add(FieldKind::Number, column, gridColumn).format(format);
}

ChildColumn &ChildTable::money(const QString &column, int gridColumn)
{
    return add(FieldKind::Money, column, gridColumn);
}

ChildColumn &ChildTable::date(const QString &column, int gridColumn)
{
    return add(FieldKind::Date, column, gridColumn);
}

ChildColumn &ChildTable::dateTime(const QString &column, int gridColumn)
{
    return add(FieldKind::DateTime, column, gridColumn);
}

ChildColumn &ChildTable::flag(const QString &column, int gridColumn, int trueValue)
{
    return add(FieldKind::Flag, column, gridColumn).trueValue(trueValue);
}

ChildColumn &ChildTable::id(const QString &column, int gridColumn)
{
    // Without a join table this reads one value, the ID itself; lookup() reads the code and
    // description as well.
    return add(FieldKind::Lookup, column, gridColumn, ChildColumn::Role::ID);
}

ChildColumn &ChildTable::lookup(const QString &column, int idGridColumn, const QString &joinTable, int codeGridColumn,
                                int descriptionGridColumn)
{
    // What is saved is the ID in idGridColumn. The code and description come from the join at load
    // and are just shown.
    return add(FieldKind::Lookup, column, idGridColumn, ChildColumn::Role::Lookup)
        .joined(joinTable, codeGridColumn, descriptionGridColumn);
}

ChildColumn &ChildTable::computed(const QString &column, int gridColumn, FieldKind kind, ChildColumn::Compute compute,
                                  bool countsDeleted)
{
    // countsDeleted chooses the place handed to compute: true counts the rows marked deleted,
    // false leaves them out.
    return add(kind, column, gridColumn, ChildColumn::Role::Computed).computed(std::move(compute), countsDeleted);
}

ChildColumn &ChildTable::place(const QString &column, int gridColumn, bool countsDeleted)
{
    // The value is the row's place itself. For three rows with the second marked deleted, the
    // places are 1, 2, 3 when deleted rows count; otherwise the first and third get 1 and 2.
    return computed(
               column, gridColumn, FieldKind::Integer, [](const QStringList &, int place) { return place; },
               countsDeleted)
        .placeOnly();
}

ChildColumn &ChildTable::product(const QString &column, int gridColumn, int firstCell, int secondCell)
{
    // It is declared by its two cells instead of a function, so that load() can multiply amounts
    // it already has without making their texts first.
    return add(FieldKind::Money, column, gridColumn, ChildColumn::Role::Computed).productOf(firstCell, secondCell);
}

ChildTable &ChildTable::markedDeleted(RowTest marked)
{
    // A marked row is not written, and save() deletes the stored row behind it. It also takes no
    // live place.
    m_marked = std::move(marked);
    return *this;
}

ChildTable &ChildTable::rowFilter(RowTest accepts)
{
    // A refused row is not written either, so its stored row is deleted by save(), yet unlike a
    // marked row it still takes a live place.
    m_accepts = std::move(accepts);
    return *this;
}

ChildTable &ChildTable::idCell(int gridColumn)
{
    // The cell shows the RID and also works as input: when the user empties it, save() treats the
    // row as a new one.
    m_idCell = gridColumn;
    return *this;
}

ChildTable &ChildTable::bind(ChildGrid *grid)
{
    m_rows = std::make_unique<GridRows>(grid, nullptr);
    return *this;
}

ChildTable &ChildTable::bind(ChildList *list)
{
    // A null list leaves both pointers null, which gives a table with no rows and a width of 0.
    m_rows = std::make_unique<GridRows>(list ? list->grid() : nullptr, list);
    return *this;
}

ChildTable &ChildTable::bind(CheckList *list)
{
    m_rows = std::make_unique<CheckRows>(list);
    return *this;
}

// --- rows ---

int ChildTable::width() const
{
    return m_rows ? m_rows->width() : 0;
}

int ChildTable::readCount() const
{
    // This must count exactly what loadStatement() selects and readRow() steps over, because the
    // read values lie in one flat vector cut into rows of this length. With a RID, a text column
    // and a joined lookup with one joined value it is 1 + 1 + 1 + 2 + 1 = 6.
    int n = m_hasRID ? 1 : 0;
    for (const ChildColumn &column : m_columns) {
        if (!column.isRead())
            continue;
        ++n;
        if (column.role() == ChildColumn::Role::Lookup && !column.joinTable().isEmpty())
            n += 2 + int(column.joinedValues().size());
    }
    return n;
}

// Every list row with its places and whether it is written; its cells are read here
// only where the row was written to or a window's test needs them.
std::vector<ChildTable::Plan> ChildTable::plan() const
{
    std::vector<Plan> rows;
    if (!m_rows)
        return rows;
    const int n = m_rows->count();
    rows.reserve(size_t(n));
    int live = 0;
    for (int r = 0; r < n; ++r) {
        Plan row;
        row.row = r;
        row.touched = m_rows->touched(r);
        // The list's own mark is asked first, so the cells are not read for a row it already knows
        // as deleted.
        const bool marked = m_rows->deleted(r) || (m_marked && m_marked(cellsOf(row)));
        row.placeAll = r + 1;
        // A marked row takes the live count reached so far without raising it. Rows live, marked,
        // live get 1, 1, 2 here and 1, 2, 3 in placeAll; a marked first row gets 0.
        row.placeLive = marked ? live : ++live;
        row.written = !marked && (!m_accepts || m_accepts(cellsOf(row)));
        rows.push_back(std::move(row));
    }
    return rows;
}

const QStringList &ChildTable::cellsOf(const Plan &row) const
{
    // The cells are read once and kept in the plan, so later steps see the row as it was at the
    // first reading, even if the list changes in between.
    if (!row.read) {
        row.cells = m_rows->cells(row.row, width());
        row.read = true;
    }
    return row.cells;
}

SqlValues ChildTable::valuesOf(const Plan &row) const
{
    // The values follow the order of the stored columns, the same order in which save() and
    // rewrite() collect the names. The callers add the owner in front or the RID at the end.
    SqlValues values;
    const QStringList &cells = cellsOf(row);
    for (const ChildColumn &column : m_columns)
        if (column.isStored())
            values << column.value(cells, column.countsDeleted() ? row.placeAll : row.placeLive);
    return values;
}

const ChildTable::Stored *ChildTable::storedOf(qint32 rid) const
{
    // The binary search relies on m_stored being sorted by RID; load() and saved() both sort it.
    // An unknown RID gives null.
    const auto at = std::lower_bound(m_stored.begin(), m_stored.end(), rid,
                                     [](const Stored &stored, qint32 id) { return stored.rid < id; });
    return at != m_stored.end() && at->rid == rid ? &*at : nullptr;
}

// The exact cells of a stored row as its load showed them, or as the save wrote them.
QStringList ChildTable::storedCells(const Stored &stored) const
{
    // A negative loaded index means the state was taken from the list by saved() and lies in
    // stored.cells. Otherwise the texts are made again from the read values, which spares load()
    // from keeping them for rows that are never edited.
    const int n = readCount();
    if (stored.loaded < 0 || !m_loadedValues || size_t(stored.loaded + 1) * size_t(n) > m_loadedValues->size())
        return stored.cells;
    return readRow(m_loadedValues->data() + size_t(stored.loaded) * size_t(n), stored.rid, false, true).exact;
}

// A stored row is written again when a written cell or a computed value's place changed;
// a row nobody wrote to since it was loaded or saved has its stored cells.
bool ChildTable::changed(const Stored &stored, const Plan &row) const
{
    // Set by load() when a flag's stored value differs from what its cell would write, so the row
    // is updated even if nobody touched it.
    if (stored.restate)
        return true;
    QStringList before;
    bool beforeRead = false;
    for (const ChildColumn &column : m_columns) {
        if (!column.isStored())
            continue;
        if (column.role() == ChildColumn::Role::Computed) {
            // Places can move without the row being touched. When the first of three rows is
            // marked deleted, the live places 2 and 3 become 1 and 2, and both later rows need an
            // update if a computed column uses them.
            if (column.countsDeleted() ? stored.placeAll != row.placeAll : stored.placeLive != row.placeLive)
                return true;
            continue;
        }
        if (!row.touched)
            continue;
        // The stored texts are rebuilt at most once per row, and only when a touched row has a
        // plain column to compare.
        if (!beforeRead) {
            before = storedCells(stored);
            beforeRead = true;
        }
        const int at = column.gridColumn();
        // A column without a cell (a negative index) gives an empty text on both sides and so
        // never counts as a change.
        if (before.value(at) != cellsOf(row).value(at))
            return true;
    }
    return false;
}

// --- the record's life ---

QString ChildTable::loadStatement() const
{
    // The order of the selected columns is a contract with readCount() and readRow(), which find
    // the values by position alone: the RID, then each read column followed at once by its joined
    // values.
    QStringList select;
    QString from = m_table;
    if (m_hasRID)
        select << m_table + QStringLiteral(".RID");
    int joins = 0;
    for (const ChildColumn &column : m_columns) {
        if (!column.isRead())
            continue;
        select << m_table + u'.' + column.column();
        if (column.role() != ChildColumn::Role::Lookup || column.joinTable().isEmpty())
            continue;
        // Numbered aliases (j1, j2) let two columns join the same table.
        const QString alias = QStringLiteral("j") + QString::number(++joins);
        select << alias + u'.' + column.codeColumn() << alias + u'.' + column.descriptionColumn();
        for (const ChildColumn::JoinedValue &joined : column.joinedValues())
            select << alias + u'.' + joined.column;
        // The LEFT JOIN keeps a child row whose ID is null or matches nothing; its code and
        // description then come back null and are shown empty.
        from += QStringLiteral(" LEFT JOIN ") + column.joinTable() + u' ' + alias + QStringLiteral(" ON ") + alias +
                QStringLiteral(".RID = ") + m_table + u'.' + column.column();
    }
    QString sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + from +
                  QStringLiteral(" WHERE ") + m_table + u'.' + m_owner + QStringLiteral(" = ?");
    if (!m_order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + m_order;
    return sql;
}

namespace {

// A cell a load may give as its value, its texts made when the cell is first read.
bool deferrable(const ChildColumn &column)
{
    // Numbers, amounts and IDs can wait as raw values. A flag can't: readRow() compares the stored
    // value with the flag's text in the row's cells.
    switch (column.role()) {
    case ChildColumn::Role::ID:
    case ChildColumn::Role::Lookup:
        return true;
    case ChildColumn::Role::Value:
        return column.kind() == FieldKind::Integer || column.kind() == FieldKind::Number ||
               column.kind() == FieldKind::Money;
    default:
        return false;
    }
}

bool deferrableJoin(const ChildColumn::JoinedValue &joined)
{
    return joined.kind == FieldKind::Money || joined.kind == FieldKind::Number;
}

// One bit of a quint64 per cell tells whether the cell holds a value still to be made into text.
constexpr int kValueCells = 64;

quint64 cellBit(int cell)
{
    // Shifting by a negative count or by 64 and more is undefined, so a cell outside 0 to 63 gives
    // no bit at all, and hasCellBit() answers false for it.
    return cell >= 0 && cell < kValueCells ? quint64(1) << cell : 0;
}

bool hasCellBit(quint64 bits, int cell)
{
    return (cellBit(cell) & bits) != 0;
}

void forgetAmount(std::vector<ChildGridModel::Amount> &known, int cell)
{
    // An amount left behind after its cell got another content would give the grid a number that
    // doesn't match the text.
    if (!known.empty())
        known.erase(std::remove_if(known.begin(), known.end(),
                                   [cell](const ChildGridModel::Amount &a) { return a.col == cell; }),
                    known.end());
}

} // namespace

// Turns one row of read values into cells, exact texts, known amounts and, with defer, a bit and
// source position for each cell left as a value. values must point at readCount() values. load()
// calls it for each row, and storedCells() calls it again without defer to rebuild the texts a row
// was loaded with.
ChildTable::ReadRow ChildTable::readRow(const QVariant *values, qint32 rid, bool defer, bool withExact) const
{
    const int w = width();
    ReadRow row;
    // A row whose cells all take their values holds no texts until they are made.
    const auto cells = [&row, w]() -> QStringList & {
        if (row.cells.size() < w)
            row.cells.resize(w);
        return row.cells;
    };
    if (!defer)
        cells();
    // The RID, when selected, comes first and is passed in as rid, so the columns start after it.
    int at = m_hasRID ? 1 : 0;
    if (m_idCell >= 0 && m_idCell < w)
        cells()[m_idCell] = QString::number(rid);
    // The copy has the full width and already holds the ID cell, so the assignments to row.exact
    // below stay in range.
    if (withExact)
        row.exact = QStringList(cells());
    // A cell written again keeps no amount and no value from before.
    const auto forget = [&row](int cell) {
        forgetAmount(row.amounts, cell);
        row.deferred &= ~cellBit(cell);
    };
    const auto keep = [&](int cell, int source) {
        // Remembers where in the row of read values the cell's value lies, so it can be found
        // again without a copy.
        row.deferred |= cellBit(cell);
        row.source[size_t(cell)] = qint16(source);
    };
    for (const ChildColumn &column : m_columns) {
        if (!column.isRead())
            continue;
        const int source = at;
        // The position moves on before the cell is tested: a column without a visible cell still
        // has its value in the row, and skipping it would shift everything after it.
        const QVariant &stored = values[at++];
        if (const int cell = column.gridColumn(); cell >= 0 && cell < w) {
            forget(cell);
            if (defer && deferrable(column)) {
                keep(cell, source);
                if (withExact)
                    row.exact[cell] = column.isExact() ? column.exactText(stored) : column.readText(stored);
            } else {
                cells()[cell] = column.readText(stored);
                if (!column.isExact()) {
                    // An exact column may show less than it stores. Where its value reads as an
                    // amount, the exact text is made from that amount and the amount is kept;
                    // otherwise exactText() supplies the text.
                    if (withExact)
                        row.exact[cell] = row.cells[cell];
                } else if (const std::optional<zelmor::vb::Money> value = ChildColumn::exactAmount(stored)) {
                    if (withExact)
                        row.exact[cell] = zelmor::vb::CStr(value->toVariant());
                    row.amounts.push_back({cell, *value});
                } else if (withExact) {
                    row.exact[cell] = column.exactText(stored);
                }
            }
        }
        // If the database holds -1 where the cell would write 1, the row is marked to be stated
        // again at the next save. A null is left alone.
        if (column.kind() == FieldKind::Flag && column.role() == ChildColumn::Role::Value && !stored.isNull() &&
            zelmor::vb::CLng(stored) != column.value(row.cells, 0).toInt())
            row.restate = true;
        if (column.role() != ChildColumn::Role::Lookup || column.joinTable().isEmpty())
            continue;
        // Code and description are made into text at once, never left as values, and both
        // positions are stepped over even when neither is shown.
        for (int cell : {column.codeGridColumn(), column.descriptionGridColumn()}) {
            const QVariant &joined = values[at++];
            if (cell < 0 || cell >= w)
                continue;
            forget(cell);
            cells()[cell] = joined.isNull() ? QString() : joined.toString();
            if (withExact)
                row.exact[cell] = row.cells[cell];
        }
        for (const ChildColumn::JoinedValue &joined : column.joinedValues()) {
            const int source = at;
            const QVariant &value = values[at++];
            const int cell = joined.gridColumn;
            if (cell < 0 || cell >= w)
                continue;
            forget(cell);
            if (defer && deferrableJoin(joined)) {
                keep(cell, source);
                if (withExact)
                    row.exact[cell] = ChildColumn::joinedText(joined, value);
            } else if (const std::optional<zelmor::vb::Money> amount = ChildColumn::joinedAmount(joined, value)) {
                cells()[cell] = zelmor::vb::CStr(amount->toVariant());
                row.amounts.push_back({cell, *amount});
            } else {
                cells()[cell] = ChildColumn::joinedText(joined, value);
            }
            // A cell left as a value already got its exact text above; copying the shown cell
            // would overwrite it with a text not made yet.
            if (withExact && !hasCellBit(row.deferred, cell))
                row.exact[cell] = row.cells[cell];
        }
    }
    return row;
}

// Per cell, how a value a load keeps for it becomes its texts: the last column that
// writes the cell, as the load writes them (the read columns, then the computed ones).
std::vector<ChildGridModel::CellMaker> ChildTable::cellMakers() const
{
    const int cells = std::min(width(), kValueCells);
    std::vector<ChildGridModel::CellMaker> makers(size_t(std::max(cells, 0)));
    const auto inRange = [cells](int cell) { return cell >= 0 && cell < cells; };
    for (const ChildColumn &column : m_columns) {
        if (!column.isRead())
            continue;
        // The makers are handed to the grid's model, so they share a copy of the column instead of
        // pointing into m_columns.
        const auto own = std::make_shared<const ChildColumn>(column);
        if (inRange(column.gridColumn())) {
            ChildGridModel::CellMaker &maker = makers[size_t(column.gridColumn())];
            // Emptied before it is set, so that a column that needs text at once also removes the
            // maker an earlier column left for the same cell, just as readRow() drops the earlier
            // value.
            maker = {};
            if (deferrable(column)) {
                maker.shown = [own](const QVariant &stored) { return own->readText(stored); };
                // Without an exact maker, the shown text counts as the exact one; exactTextOf() in
                // load() falls back that way.
                if (column.isExact()) {
                    maker.exact = [own](const QVariant &stored) { return own->exactText(stored); };
                    maker.amount = [](const QVariant &stored) { return ChildColumn::exactAmount(stored); };
                }
            }
        }
        if (column.role() != ChildColumn::Role::Lookup || column.joinTable().isEmpty())
            continue;
        for (int cell : {column.codeGridColumn(), column.descriptionGridColumn()})
            if (inRange(cell))
                makers[size_t(cell)] = {};
        for (const ChildColumn::JoinedValue &joined : column.joinedValues()) {
            if (!inRange(joined.gridColumn))
                continue;
            ChildGridModel::CellMaker &maker = makers[size_t(joined.gridColumn)];
            maker = {};
            if (!deferrableJoin(joined))
                continue;
            maker.shown = [joined](const QVariant &stored) { return ChildColumn::joinedText(joined, stored); };
            maker.amount = [joined](const QVariant &stored) { return ChildColumn::joinedAmount(joined, stored); };
        }
    }
    // Computed columns come after all read ones because load() writes them last and they win the
    // cell.
    for (const ChildColumn &column : m_columns) {
        if (column.role() != ChildColumn::Role::Computed || column.isRead() || !inRange(column.gridColumn()))
            continue;
        const auto own = std::make_shared<const ChildColumn>(column);
        makers[size_t(column.gridColumn())] = {[own](const QVariant &value) { return own->cellText(value); }, {}, {}};
    }
    return makers;
}

bool ChildTable::load(qint32 owner, const QString &source)
{
    // The record just saved, whose rows the save neither wrote nor left out, is shown as
    // its list holds it: the stored rows are those.
    if (m_rows && owner > 0 && std::exchange(m_showsStored, 0) == owner) {
        m_rows->keptAfterSave();
        return true;
    }
    // Done before anything can fail, so an unsuccessful load leaves an empty list and not the rows
    // of the previous owner.
    clear();
    // A new record (owner 0) has nothing to read; an empty list is the right result, so this
    // returns true.
    if (!m_rows || owner <= 0 || !mAdo)
        return true;
    const AdoRecordset rs = mAdo->getNewRecordset(loadStatement(), {owner}, source);
    if (!rs)
        return false;
    const int w = width();
    const int n = readCount();
    // The values as read: the stored state the next save compares with, and the cells'
    // values where the list takes them.
    size_t loaded = 0;
    auto readValues = std::make_shared<std::vector<QVariant>>();
    readValues->reserve(size_t(rs->RecordCount()) * size_t(n));
    // The values go into one flat vector: value k of row r is at r * n + k. With n = 6, value 2 of
    // row 3 is at 20.
    for (; !rs->eof(); rs->MoveNext(), ++loaded)
        for (int k = 0; k < n; ++k)
            readValues->push_back(rs->value(k));
    // The same block is shared by the stored state and, where the list takes values, by the grid,
    // so clear() gives up just this table's hold on it.
    m_loadedValues = readValues;
    const std::vector<QVariant> &readAll = *readValues;
    const bool defer = m_rows->takesValues();
    // A window's row test and a computed value made from the cells read the exact texts.
    int cellReaders = 0;
    // Products are left out of the count: they get their factors through amountOf() and need no
    // row of exact texts.
    for (const ChildColumn &column : m_columns)
        if (column.role() == ChildColumn::Role::Computed && !column.isRead() && column.readsCells() &&
            !column.isProduct())
            ++cellReaders;
    // Making exact texts for each row is the slow part of a load, so a list that takes values is
    // spared it unless a row test or a computed column has to read them.
    const bool withExact = !defer || m_marked || cellReaders > 0;

    std::vector<QStringList> rows;
    std::vector<QStringList> exacts;
    std::vector<qint32> ids;
    std::vector<bool> restate;
    std::vector<std::vector<ChildGridModel::Amount>> amounts;
    ChildGridModel::Values values;
    if (defer) {
        values.makers = cellMakers();
        values.width = int(values.makers.size());
        values.read = m_loadedValues;
        values.readWidth = n;
        // A cell takes the same read value in every row (the columns write the cells in
        // one order); a computed cell's value is the load's own.
        constexpr int kNoValue = std::numeric_limits<int>::min();
        // at tells where a cell's value lies: 0 or more is a position among the read values, a
        // negative number -1 - k is the load's own value k. The smallest int stands for neither.
        values.at.assign(size_t(values.width), kNoValue);
        if (loaded > 0) {
            // One row is enough to learn the positions, since readRow() decides from the columns
            // alone, not from the data, which cells stay values.
            const ReadRow first = readRow(readAll.data(), m_hasRID ? readAll[0].toInt() : 0, true, false);
            for (int cell = 0; cell < values.width; ++cell)
                if (hasCellBit(first.deferred, cell))
                    values.at[size_t(cell)] = first.source[size_t(cell)];
        }
        // Gives each computed cell a slot of its own, replacing a read value there. The first gets
        // -1 (slot 0), the next -2 (slot 1); a second computed column on the same cell finds a
        // negative number and shares the slot.
        for (const ChildColumn &column : m_columns)
            if (column.role() == ChildColumn::Role::Computed && !column.isRead() && column.gridColumn() >= 0 &&
                column.gridColumn() < values.width &&
                (values.at[size_t(column.gridColumn())] >= 0 || values.at[size_t(column.gridColumn())] == kNoValue))
                values.at[size_t(column.gridColumn())] = -1 - values.ownWidth++;
        values.values.resize(loaded * size_t(values.ownWidth));
        values.cells.reserve(loaded);
    }
    // The value a cell of a loaded row takes.
    const auto valueAt = [&](size_t r, int cell) -> const QVariant & {
        // Undoes the coding of at: 4 reads value 4 of the row, -1 reads own value 0 and -2 own
        // value 1.
        const int at = values.at[size_t(cell)];
        return at >= 0 ? readAll[r * size_t(n) + size_t(at)]
                       : values.values[r * size_t(values.ownWidth) + size_t(-at - 1)];
    };
    rows.reserve(loaded);
    ids.reserve(loaded);
    amounts.reserve(loaded);
    for (size_t r = 0; r < loaded; ++r) {
        const QVariant *read = readAll.data() + r * size_t(n);
        ids.push_back(m_hasRID ? read[0].toInt() : 0);
        ReadRow row = readRow(read, ids.back(), defer, withExact);
        if (defer)
            values.cells.push_back(row.deferred);
        amounts.push_back(std::move(row.amounts));
        rows.push_back(std::move(row.cells));
        restate.push_back(row.restate);
        if (withExact)
            exacts.push_back(std::move(row.exact));
    }
    // The computed cells from the places the loaded rows take (their texts made when
    // shown where the list takes values; another computed value may read one).
    std::vector<int> lives(rows.size());
    const QStringList noCells;
    // A cell's exact text and the amount it reads as, a value's known without its text.
    const auto exactTextOf = [&](size_t r, int cell) {
        // The cell has no text yet, so it is made here from its value for the computed column that
        // asks.
        if (defer && cell >= 0 && cell < values.width && hasCellBit(values.cells[r], cell)) {
            const ChildGridModel::CellMaker &maker = values.makers[size_t(cell)];
            const QVariant &value = valueAt(r, cell);
            return maker.exact ? maker.exact(value) : maker.shown(value);
        }
        // Without exact texts the plain cells are used; value() gives an empty text for a row
        // whose cells were never made.
        return withExact ? exacts[r].value(cell) : rows[r].value(cell);
    };
    const auto amountOf = [&](size_t r, int cell) -> std::optional<zelmor::vb::Money> {
        if (defer && cell >= 0 && cell < values.width && hasCellBit(values.cells[r], cell)) {
            const ChildGridModel::CellMaker &maker = values.makers[size_t(cell)];
            // Takes the amount straight from the stored value; the text is made and parsed only
            // when that yields none.
            if (maker.amount)
                if (std::optional<zelmor::vb::Money> known = maker.amount(valueAt(r, cell)))
                    return known;
        }
        return zelmor::vb::readAmount(exactTextOf(r, cell).trimmed());
    };
    int live = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        // A row test forces withExact above, so exacts has a row here. The places are counted as
        // in plan(); if they differed, the next save would take untouched rows for changed ones.
        const bool marked = m_marked && m_marked(exacts[r]);
        const int placeLive = lives[r] = marked ? live : ++live;
        for (const ChildColumn &column : m_columns) {
            if (column.role() != ChildColumn::Role::Computed || column.isRead() || column.gridColumn() < 0 ||
                column.gridColumn() >= w)
                continue;
            const int cell = column.gridColumn();
            QVariant value;
            if (column.isProduct()) {
                const auto [first, second] = column.factors();
                const std::optional<zelmor::vb::Money> a = amountOf(r, first);
                // When the first factor is no amount, the second isn't looked up at all.
                value = ChildColumn::product(a, a ? amountOf(r, second) : std::nullopt);
            } else {
                // noCells is passed just when no computed column reads cells, so a function that
                // does read them always gets the exact texts.
                value = column.value(withExact ? exacts[r] : noCells, column.countsDeleted() ? int(r) + 1 : placeLive);
            }
            // The computed value replaces whatever the cell held, including an amount read for it.
            forgetAmount(amounts[r], cell);
            // The cell keeps the value and its bit; the text from a read column is blanked so that
            // it can't stand in for the new one.
            if (defer && cell < values.width) {
                values.cells[r] |= cellBit(cell);
                values.values[r * size_t(values.ownWidth) + size_t(-values.at[size_t(cell)] - 1)] = value;
                if (cell < rows[r].size())
                    rows[r][cell] = QString();
                // Another computed column may read this cell's text, so it is made at once. With a
                // single such reader nobody else needs it.
                if (withExact && cellReaders > 1)
                    exacts[r][cell] = column.cellText(value);
            } else {
                // In a load that keeps values the row may have no cells yet and has to get its
                // full width before one is written.
                if (rows[r].size() < w)
                    rows[r].resize(w);
                rows[r][cell] = column.cellText(value);
                if (withExact)
                    exacts[r][cell] = rows[r][cell];
            }
        }
    }
    // rows and amounts are moved away here; what follows works with loaded, ids, lives and restate
    // only.
    if (defer)
        m_rows->fill(std::move(rows), ids, std::move(values), std::move(amounts));
    else
        m_rows->fill(std::move(rows), ids, exacts, std::move(amounts));
    m_rows->filled();
    // Every stored row counts, a refused one too: the next save deletes it.
    m_stored.reserve(loaded);
    // Each entry keeps the row's places and its index among the read values, not its texts;
    // storedCells() makes those when they are needed.
    for (size_t r = 0; r < loaded; ++r)
        if (ids[r] > 0)
            m_stored.push_back({ids[r], int(r) + 1, lives[r], restate[r], int(r), {}});
    // Rows read in the order of their RID are in order already.
    const auto byRID = [](const Stored &a, const Stored &b) { return a.rid < b.rid; };
    // storedOf() searches by halving and needs RID order, which an orderBy() on another column
    // doesn't give.
    if (!std::is_sorted(m_stored.begin(), m_stored.end(), byRID))
        std::sort(m_stored.begin(), m_stored.end(), byRID);
    return true;
}

void ChildTable::clear()
{
    // Without this, a later load() of the same owner could return early and leave the emptied list
    // on screen.
    m_showsStored = 0;
    m_stored.clear();
    m_loadedValues.reset();
    m_newIDs.clear();
    m_planned.clear();
    if (m_rows)
        m_rows->clear();
}

QString ChildTable::missing() const
{
    QString lines;
    // The plan is built once for all columns, so each row's cells are read at most once.
    const std::vector<Plan> rows = plan();
    for (const ChildColumn &column : m_columns) {
        if (!column.isMandatory())
            continue;
        // Rows that will not be written may have empty cells. A column gives one line however many
        // rows lack it.
        const bool empty = std::any_of(rows.begin(), rows.end(),
                                       [&](const Plan &row) { return row.written && column.isEmpty(cellsOf(row)); });
        if (empty)
            lines += QStringLiteral(" - Campo [") + column.label() + QStringLiteral("] Obbligatorio.\n");
    }
    return lines;
}

// Delete, then one insert per row written, in list order.
bool ChildTable::rewrite(qint32 owner, const std::vector<Plan> &rows, const QString &source)
{
    // The old rows go first; inserting before the delete would remove the new rows too, since they
    // carry the same owner.
    if (!remove(owner, source))
        return false;
    QStringList names{m_owner};
    for (const ChildColumn &column : m_columns)
        if (column.isStored())
            names << column.column();
    // One question mark per name: the owner and two stored columns give three names and "?, ?, ?".
    // The values below must come in that order.
    const QString insert = QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (") +
                           names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                           QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')';
    for (size_t r = 0; r < rows.size(); ++r) {
        if (!rows[r].written)
            continue;
        SqlValues values{owner};
        values << valuesOf(rows[r]);
        if (m_hasRID) {
            m_newIDs[r] = mAdo->getIDByInsert(insert, values, source, QStringLiteral("RID"), m_table);
            if (m_newIDs[r] <= 0)
                return false;
        } else if (!mAdo->executeSQL(insert, values, source)) {
            return false;
        }
    }
    return true;
}

bool ChildTable::save(qint32 owner, const QString &source)
{
    if (!m_rows)
        return true;
    if (!mAdo)
        return false;
    // The plan stays in a member because saved() needs the same rows, cells and stored matches
    // after the save. The resets below drop what an earlier save left. No transaction is opened or
    // rolled back here, so a false may follow statements already carried out; undoing them is up
    // to the caller.
    m_planned = plan();
    std::vector<Plan> &rows = m_planned;
    m_newIDs.assign(rows.size(), 0);
    m_showsStored = 0;
    m_savedOwner = owner;
    m_savedUnchanged = false;
    if (!m_hasRID)
        return rewrite(owner, rows, source);

    // A new record has no stored rows: what the list holds is all new.
    std::vector<char> kept(m_stored.size(), 0);
    // Both lists hold indexes into rows, so the values and new IDs can be tied back to their list
    // row.
    std::vector<std::pair<qint32, size_t>> updates;
    std::vector<size_t> inserts;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (!rows[r].written)
            continue;
        qint32 rid = rows[r].rid = m_rows->storedID(int(r));
        // An emptied ID cell makes the row a new one: it is inserted with a fresh RID, and its old
        // stored row, claimed by no other row, is deleted below. An untouched row can't have been
        // emptied, so its cells aren't read.
        if (m_idCell >= 0 && rows[r].touched && cellsOf(rows[r]).value(m_idCell).trimmed().isEmpty())
            rid = 0;
        const Stored *stored = rid > 0 ? storedOf(rid) : nullptr;
        // A stored row can be claimed once. If two list rows carry RID 7, the first keeps it and
        // the second is inserted as new; a RID not in the stored state is inserted too.
        if (stored && !kept[size_t(stored - m_stored.data())]) {
            rows[r].stored = int(stored - m_stored.data());
            kept[size_t(rows[r].stored)] = 1;
            if (changed(*stored, rows[r]))
                updates.emplace_back(rid, r);
        } else {
            inserts.push_back(r);
        }
    }
    // What no written row claimed is gone from the list, marked deleted or refused by the row
    // filter.
    for (size_t at = 0; at < m_stored.size(); ++at)
        if (!kept[at] && !mAdo->executeSQL(QStringLiteral("DELETE FROM ") + m_table + QStringLiteral(" WHERE RID = ?"),
                                           {m_stored[at].rid}, source))
            return false;

    QStringList names;
    for (const ChildColumn &column : m_columns)
        if (column.isStored())
            names << column.column();
    // A table with no stored columns has nothing to set, and the statement would not be valid SQL.
    if (!names.isEmpty()) {
        // For columns A and B this gives "SET A = ?, B = ? WHERE RID = ?", which is why the RID is
        // added last to the values.
        const QString update = QStringLiteral("UPDATE ") + m_table + QStringLiteral(" SET ") +
                               names.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ? WHERE RID = ?");
        for (const auto &[rid, r] : updates) {
            SqlValues values = valuesOf(rows[r]);
            values << rid;
            // The row count is needed here, not just success: negative is a failure, 0 means that
            // no row has this RID any more.
            const qint64 written = mAdo->executeSQLRows(update, values, source);
            if (written < 0)
                return false;
            // A row deleted by someone else since it was read keeps what the user typed.
            if (written == 0)
                inserts.push_back(r);
        }
    }
    // The owner joins the names only now, because the UPDATE above leaves it as it is.
    names.prepend(m_owner);
    const QString insert = QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (") +
                           names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                           QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')';
    // New rows go in list order, so their RIDs normally rise with it; rows whose update found
    // nothing come at the end.
    for (size_t r : inserts) {
        SqlValues values{owner};
        values << valuesOf(rows[r]);
        m_newIDs[r] = mAdo->getIDByInsert(insert, values, source, QStringLiteral("RID"), m_table);
        if (m_newIDs[r] <= 0)
            return false;
    }
    // True only if the database already held exactly what the list shows. A single marked or
    // refused row rules it out, since a fresh load would not show that row.
    m_savedUnchanged = inserts.empty() && updates.empty() &&
                       std::all_of(kept.begin(), kept.end(), [](char k) { return k != 0; }) &&
                       std::all_of(rows.begin(), rows.end(), [](const Plan &row) { return row.written; });
    return true;
}

void ChildTable::saved()
{
    // The flag is used up, so a saved() without a new save() can't make load() skip its reading.
    m_showsStored = std::exchange(m_savedUnchanged, false) ? m_savedOwner : 0;
    if (!m_rows) {
        m_stored.clear();
        return;
    }
    // The rows as the save read them: nothing changes the list inside the transaction.
    std::vector<Plan> rows = std::move(m_planned);
    m_planned.clear();
    // If the number of rows no longer fits, the plan can't be matched to the list by index and is
    // made again.
    if (rows.size() != size_t(m_rows->count()))
        rows = plan();
    std::vector<Stored> stored;
    stored.reserve(rows.size());
    {
        // The inner block ends the batch before the state is sorted and untouch() is called. A
        // check list has no batch and returns null.
        const std::unique_ptr<ChildGrid::Batch> quiet = m_rows->batch();
        for (size_t r = 0; r < rows.size(); ++r) {
            // save() sets a new ID just for the rows it inserted; the others still have 0.
            const bool inserted = r < m_newIDs.size() && m_newIDs[r] > 0;
            if (inserted) {
                m_rows->setStoredID(int(r), m_newIDs[r]);
                if (m_idCell >= 0)
                    m_rows->setCell(int(r), m_idCell, QString::number(m_newIDs[r]));
            } else if (!rows[r].written && m_hasRID) {
                // The save deleted the stored row behind a marked or refused row. Its ID is
                // dropped, so the row is inserted as new if it is to be written later.
                m_rows->setStoredID(int(r), 0);
            }
            if (!rows[r].written)
                continue;
            // The save read the row's ID and found its stored state.
            const qint32 rid = inserted ? m_newIDs[r] : rows[r].rid >= 0 ? rows[r].rid : m_rows->storedID(int(r));
            if (rid <= 0)
                continue;
            // restate starts as false: a row that had it set was updated by this save and now
            // holds what its cells write.
            Stored now{rid, rows[r].placeAll, rows[r].placeLive, false, -1, {}};
            // A row nobody wrote to keeps the state it had; the others are now their cells.
            const Stored *before = inserted || rows[r].touched ? nullptr
                                   : rows[r].stored >= 0       ? &m_stored[size_t(rows[r].stored)]
                                                               : storedOf(rid);
            // The loaded index stays good because m_loadedValues is not replaced here, so an
            // untouched row needs no texts read or copied.
            if (before) {
                now.loaded = before->loaded;
                now.cells = before->cells;
            } else {
                now.cells = cellsOf(rows[r]);
            }
            stored.push_back(std::move(now));
        }
    }
    // List order need not be RID order, and storedOf() depends on the latter.
    std::sort(stored.begin(), stored.end(), [](const Stored &a, const Stored &b) { return a.rid < b.rid; });
    // Replaced only after the loop, since before points into the old vector.
    m_stored = std::move(stored);
    m_newIDs.clear();
    // Comes last, so that the IDs the loop wrote into cells don't count as edits at the next save.
    m_rows->untouch();
}

bool ChildTable::remove(qint32 owner, const QString &source) const
{
    // Deletes by owner, whatever the list or the stored state holds, and leaves both as they are.
    // Without a connection it returns false.
    return mAdo && mAdo->executeSQL(QStringLiteral("DELETE FROM ") + m_table + QStringLiteral(" WHERE ") + m_owner +
                                        QStringLiteral(" = ?"),
                                    {owner}, source);
}

// --- ChildTables ---

ChildTable &ChildTables::add(ChildTable child)
{
    // The child is moved in with its columns and its bound list; the reference returned allows
    // further declaration.
    return m_tables.emplace_back(std::move(child));
}

void ChildTables::load(qint32 owner, const QString &source)
{
    for (ChildTable &table : m_tables)
        table.load(owner, source);
}

void ChildTables::clear()
{
    for (ChildTable &table : m_tables)
        table.clear();
}

QString ChildTables::missing() const
{
    QString lines;
    // Each table adds its own lines, so the result is empty only if no mandatory column in any
    // table lacks a value.
    for (const ChildTable &table : m_tables)
        lines += table.missing();
    return lines;
}

bool ChildTables::save(qint32 owner, const QString &source)
{
    // Tables are saved in the order they were added, and the first failure stops the rest. With no
    // tables the result is true.
    return std::all_of(m_tables.begin(), m_tables.end(), [&](ChildTable &table) { return table.save(owner, source); });
}

void ChildTables::saved()
{
    // To be called once save() has succeeded for all tables: each one takes its plan and new IDs
    // as its stored state without checking how the save ended.
    for (ChildTable &table : m_tables)
        table.saved();
}

bool ChildTables::remove(qint32 owner, const QString &source) const
{
    // Stops at the first table that fails, like save(), so the deletes already done stand until
    // the caller undoes them.
    return std::all_of(m_tables.begin(), m_tables.end(),
                       [&](const ChildTable &table) { return table.remove(owner, source); });
}
