#include "ChildTable.h"

#include "CheckList.h"
#include "ChildGrid.h"
#include "ChildList.h"

#include <Globals.h>
#include <VbFormat.h>
#include <VbNumbers.h>

#include <QListWidget>
#include <QPointer>
#include <QSet>

#include <algorithm>

// The rows of the list a child table shows, counted from 0, each with its cells and
// the ID of the stored row it shows (0: none).
class ChildRows {
public:
    virtual ~ChildRows() = default;
    virtual int count() const = 0;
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
    // The rows' stored IDs and cells written one by one while it lives reach the list's
    // view once, at its end.
    virtual std::unique_ptr<ChildGrid::Batch> batch() { return nullptr; }
    // After a fill: the list's totals and highlight follow.
    virtual void filled() {}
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

class GridRows : public ChildRows {
public:
    GridRows(ChildGrid *grid, ChildList *list) : m_grid(grid), m_list(list) {}

    int count() const override { return m_grid ? m_grid->rows() - 1 : 0; }
    std::unique_ptr<ChildGrid::Batch> batch() override
    {
        return m_grid ? std::make_unique<ChildGrid::Batch>(*m_grid) : nullptr;
    }
    int width() const override { return m_grid ? m_grid->cols() : 0; }
    QStringList cells(int row, int width) const override { return m_grid->exactTexts(row + 1, width); }
    bool deleted(int row) const override { return m_grid && m_grid->isRowDeleted(row + 1); }
    qint32 storedID(int row) const override
    {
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
    void filled() override
    {
        if (m_list)
            m_list->rowsLoaded();
        else if (m_grid)
            m_grid->applyHighlight();
    }

private:
    QPointer<ChildGrid> m_grid;
    QPointer<ChildList> m_list;
};

class CheckRows : public ChildRows {
public:
    explicit CheckRows(CheckList *list) : m_list(list) {}

    int count() const override { return m_list ? m_list->count() : 0; }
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
    void setCell(int, int, const QString &) override {}
    void clear() override
    {
        if (m_list)
            m_list->clear();
    }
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
                marks << (!mark.isEmpty() && mark != QLatin1String("0"));
            }
            m_list->addStored(rows[r].value(0), ids[r], marks);
        }
    }

private:
    QPointer<CheckList> m_list;
};

} // namespace

ChildTable::ChildTable(const QString &table, const QString &ownerColumn)
    : m_table(table), m_owner(ownerColumn), m_order(table + QStringLiteral(".RID"))
{
}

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
    m_hasRID = false;
    if (m_order == m_table + QStringLiteral(".RID"))
        m_order.clear();
    return *this;
}

ChildColumn &ChildTable::add(FieldKind kind, const QString &column, int gridColumn, ChildColumn::Role role)
{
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
    return add(FieldKind::Lookup, column, gridColumn, ChildColumn::Role::ID);
}

ChildColumn &ChildTable::lookup(const QString &column, int idGridColumn, const QString &joinTable, int codeGridColumn,
                                int descriptionGridColumn)
{
    return add(FieldKind::Lookup, column, idGridColumn, ChildColumn::Role::Lookup)
        .joined(joinTable, codeGridColumn, descriptionGridColumn);
}

ChildColumn &ChildTable::computed(const QString &column, int gridColumn, FieldKind kind, ChildColumn::Compute compute,
                                  bool countsDeleted)
{
    return add(kind, column, gridColumn, ChildColumn::Role::Computed).computed(std::move(compute), countsDeleted);
}

ChildTable &ChildTable::markedDeleted(RowTest marked)
{
    m_marked = std::move(marked);
    return *this;
}

ChildTable &ChildTable::rowFilter(RowTest accepts)
{
    m_accepts = std::move(accepts);
    return *this;
}

ChildTable &ChildTable::idCell(int gridColumn)
{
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

// Every list row with its cells and places, and whether it is written.
std::vector<ChildTable::Plan> ChildTable::plan() const
{
    std::vector<Plan> rows;
    if (!m_rows)
        return rows;
    const int n = m_rows->count();
    const int w = width();
    rows.reserve(size_t(n));
    int live = 0;
    for (int r = 0; r < n; ++r) {
        Plan row;
        row.cells = m_rows->cells(r, w);
        const bool marked = m_rows->deleted(r) || (m_marked && m_marked(row.cells));
        row.placeAll = r + 1;
        row.placeLive = marked ? live : ++live;
        row.written = !marked && (!m_accepts || m_accepts(row.cells));
        rows.push_back(std::move(row));
    }
    return rows;
}

SqlValues ChildTable::valuesOf(const Plan &row) const
{
    SqlValues values;
    for (const ChildColumn &column : m_columns)
        if (column.isStored())
            values << column.value(row.cells, column.countsDeleted() ? row.placeAll : row.placeLive);
    return values;
}

// A stored row is written again when a written cell or a computed value's place changed.
bool ChildTable::changed(const Stored &stored, const Plan &row) const
{
    if (stored.restate)
        return true;
    for (const ChildColumn &column : m_columns) {
        if (!column.isStored())
            continue;
        if (column.role() == ChildColumn::Role::Computed) {
            if (column.countsDeleted() ? stored.placeAll != row.placeAll : stored.placeLive != row.placeLive)
                return true;
            continue;
        }
        const int at = column.gridColumn();
        if (stored.cells.value(at) != row.cells.value(at))
            return true;
    }
    return false;
}

// --- the record's life ---

QString ChildTable::loadStatement() const
{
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
        const QString alias = QStringLiteral("j") + QString::number(++joins);
        select << alias + u'.' + column.codeColumn() << alias + u'.' + column.descriptionColumn();
        for (const ChildColumn::JoinedValue &joined : column.joinedValues())
            select << alias + u'.' + joined.column;
        from += QStringLiteral(" LEFT JOIN ") + column.joinTable() + u' ' + alias + QStringLiteral(" ON ") + alias +
                QStringLiteral(".RID = ") + m_table + u'.' + column.column();
    }
    QString sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + from +
                  QStringLiteral(" WHERE ") + m_table + u'.' + m_owner + QStringLiteral(" = ?");
    if (!m_order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + m_order;
    return sql;
}

bool ChildTable::load(qint32 owner, const QString &source)
{
    clear();
    if (!m_rows || owner <= 0 || !mAdo)
        return true;
    const AdoRecordset rs = mAdo->getNewRecordset(loadStatement(), {owner}, source);
    if (!rs)
        return false;
    const int w = width();
    std::vector<QStringList> rows;
    // The same cells with the exact texts behind them: what the computed values, the
    // stored state and the saves read.
    std::vector<QStringList> exacts;
    std::vector<qint32> ids;
    std::vector<bool> restate;
    // The amounts the exact texts and joined amounts read as, known as they are read.
    std::vector<std::vector<ChildGridModel::Amount>> amounts;
    rows.reserve(size_t(rs->RecordCount()));
    ids.reserve(size_t(rs->RecordCount()));
    amounts.reserve(size_t(rs->RecordCount()));
    for (; !rs->eof(); rs->MoveNext()) {
        QStringList cells(w);
        int at = 0;
        bool rowRestated = false;
        ids.push_back(m_hasRID ? rs->value(at++).toInt() : 0);
        if (m_idCell >= 0 && m_idCell < w)
            cells[m_idCell] = QString::number(ids.back());
        QStringList exact = cells;
        std::vector<ChildGridModel::Amount> known;
        // A cell written again keeps no amount from before.
        const auto forget = [&known](int cell) {
            if (!known.empty())
                known.erase(std::remove_if(known.begin(), known.end(),
                                           [cell](const ChildGridModel::Amount &a) { return a.col == cell; }),
                            known.end());
        };
        for (const ChildColumn &column : m_columns) {
            if (!column.isRead())
                continue;
            const QVariant stored = rs->value(at++);
            if (const int cell = column.gridColumn(); cell >= 0 && cell < w) {
                forget(cell);
                cells[cell] = column.readText(stored);
                if (!column.isExact()) {
                    exact[cell] = cells[cell];
                } else if (const std::optional<zelmor::vb::Money> value = ChildColumn::exactAmount(stored)) {
                    exact[cell] = zelmor::vb::CStr(value->toVariant());
                    known.push_back({cell, *value});
                } else {
                    exact[cell] = column.exactText(stored);
                }
            }
            if (column.kind() == FieldKind::Flag && column.role() == ChildColumn::Role::Value && !stored.isNull() &&
                zelmor::vb::CLng(stored) != column.value(cells, 0).toInt())
                rowRestated = true;
            if (column.role() != ChildColumn::Role::Lookup || column.joinTable().isEmpty())
                continue;
            for (int cell : {column.codeGridColumn(), column.descriptionGridColumn()}) {
                const QVariant joined = rs->value(at++);
                if (cell < 0 || cell >= w)
                    continue;
                forget(cell);
                exact[cell] = cells[cell] = joined.isNull() ? QString() : joined.toString();
            }
            for (const ChildColumn::JoinedValue &joined : column.joinedValues()) {
                const QVariant value = rs->value(at++);
                if (joined.gridColumn < 0 || joined.gridColumn >= w)
                    continue;
                forget(joined.gridColumn);
                if (const std::optional<zelmor::vb::Money> amount = ChildColumn::joinedAmount(joined, value)) {
                    exact[joined.gridColumn] = cells[joined.gridColumn] = zelmor::vb::CStr(amount->toVariant());
                    known.push_back({joined.gridColumn, *amount});
                } else {
                    exact[joined.gridColumn] = cells[joined.gridColumn] = ChildColumn::joinedText(joined, value);
                }
            }
        }
        amounts.push_back(std::move(known));
        rows.push_back(std::move(cells));
        restate.push_back(rowRestated);
        exacts.push_back(std::move(exact));
    }
    // The computed cells from the places the loaded rows take.
    std::vector<int> lives(rows.size());
    int live = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const bool marked = m_marked && m_marked(exacts[r]);
        const int placeLive = lives[r] = marked ? live : ++live;
        for (const ChildColumn &column : m_columns) {
            if (column.role() != ChildColumn::Role::Computed || column.isRead() || column.gridColumn() < 0 ||
                column.gridColumn() >= w)
                continue;
            const int cell = column.gridColumn();
            exacts[r][cell] = rows[r][cell] =
                column.cellText(column.value(exacts[r], column.countsDeleted() ? int(r) + 1 : placeLive));
            std::vector<ChildGridModel::Amount> &known = amounts[r];
            if (!known.empty())
                known.erase(std::remove_if(known.begin(), known.end(),
                                           [cell](const ChildGridModel::Amount &a) { return a.col == cell; }),
                            known.end());
        }
    }
    const size_t loaded = rows.size();
    m_rows->fill(std::move(rows), ids, exacts, std::move(amounts));
    m_rows->filled();
    // Every stored row counts, a refused one too: the next save deletes it.
    m_stored.reserve(qsizetype(loaded));
    for (size_t r = 0; r < loaded; ++r)
        if (ids[r] > 0)
            m_stored.insert(ids[r], {exacts[r], int(r) + 1, lives[r], restate[r]});
    return true;
}

void ChildTable::clear()
{
    m_stored.clear();
    m_newIDs.clear();
    m_planned.clear();
    if (m_rows)
        m_rows->clear();
}

QString ChildTable::missing() const
{
    QString lines;
    const std::vector<Plan> rows = plan();
    for (const ChildColumn &column : m_columns) {
        if (!column.isMandatory())
            continue;
        const bool empty = std::any_of(rows.begin(), rows.end(),
                                       [&](const Plan &row) { return row.written && column.isEmpty(row.cells); });
        if (empty)
            lines += QStringLiteral(" - Campo [") + column.label() + QStringLiteral("] Obbligatorio.\n");
    }
    return lines;
}

// Delete, then one insert per row written, in list order.
bool ChildTable::rewrite(qint32 owner, const std::vector<Plan> &rows, const QString &source)
{
    if (!remove(owner, source))
        return false;
    QStringList names{m_owner};
    for (const ChildColumn &column : m_columns)
        if (column.isStored())
            names << column.column();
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
    m_planned = plan();
    const std::vector<Plan> &rows = m_planned;
    m_newIDs.assign(rows.size(), 0);
    if (!m_hasRID)
        return rewrite(owner, rows, source);

    // A new record has no stored rows: what the list holds is all new.
    QSet<qint32> kept;
    std::vector<std::pair<qint32, size_t>> updates;
    std::vector<size_t> inserts;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (!rows[r].written)
            continue;
        qint32 rid = m_rows->storedID(int(r));
        if (m_idCell >= 0 && rows[r].cells.value(m_idCell).trimmed().isEmpty())
            rid = 0;
        if (rid > 0 && m_stored.contains(rid) && !kept.contains(rid)) {
            kept.insert(rid);
            if (changed(m_stored.value(rid), rows[r]))
                updates.emplace_back(rid, r);
        } else {
            inserts.push_back(r);
        }
    }
    for (auto it = m_stored.cbegin(); it != m_stored.cend(); ++it)
        if (!kept.contains(it.key()) &&
            !mAdo->executeSQL(QStringLiteral("DELETE FROM ") + m_table + QStringLiteral(" WHERE RID = ?"), {it.key()},
                              source))
            return false;

    QStringList names;
    for (const ChildColumn &column : m_columns)
        if (column.isStored())
            names << column.column();
    if (!names.isEmpty()) {
        const QString update = QStringLiteral("UPDATE ") + m_table + QStringLiteral(" SET ") +
                               names.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ? WHERE RID = ?");
        for (const auto &[rid, r] : updates) {
            SqlValues values = valuesOf(rows[r]);
            values << rid;
            const qint64 written = mAdo->executeSQLRows(update, values, source);
            if (written < 0)
                return false;
            // A row deleted by someone else since it was read keeps what the user typed.
            if (written == 0)
                inserts.push_back(r);
        }
    }
    names.prepend(m_owner);
    const QString insert = QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (") +
                           names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                           QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')';
    for (size_t r : inserts) {
        SqlValues values{owner};
        values << valuesOf(rows[r]);
        m_newIDs[r] = mAdo->getIDByInsert(insert, values, source, QStringLiteral("RID"), m_table);
        if (m_newIDs[r] <= 0)
            return false;
    }
    return true;
}

void ChildTable::saved()
{
    m_stored.clear();
    if (!m_rows)
        return;
    // The rows as the save read them: nothing changes the list inside the transaction.
    std::vector<Plan> rows = std::move(m_planned);
    m_planned.clear();
    if (rows.size() != size_t(m_rows->count()))
        rows = plan();
    const std::unique_ptr<ChildGrid::Batch> quiet = m_rows->batch();
    for (size_t r = 0; r < rows.size(); ++r) {
        if (r < m_newIDs.size() && m_newIDs[r] > 0) {
            m_rows->setStoredID(int(r), m_newIDs[r]);
            if (m_idCell >= 0)
                m_rows->setCell(int(r), m_idCell, QString::number(m_newIDs[r]));
        } else if (!rows[r].written && m_hasRID) {
            m_rows->setStoredID(int(r), 0);
        }
        const qint32 rid = m_rows->storedID(int(r));
        if (rid > 0 && rows[r].written)
            m_stored.insert(rid, {rows[r].cells, rows[r].placeAll, rows[r].placeLive});
    }
    m_newIDs.clear();
}

bool ChildTable::remove(qint32 owner, const QString &source) const
{
    return mAdo && mAdo->executeSQL(QStringLiteral("DELETE FROM ") + m_table + QStringLiteral(" WHERE ") + m_owner +
                                        QStringLiteral(" = ?"),
                                    {owner}, source);
}

// --- ChildTables ---

ChildTable &ChildTables::add(ChildTable child)
{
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
    for (const ChildTable &table : m_tables)
        lines += table.missing();
    return lines;
}

bool ChildTables::save(qint32 owner, const QString &source)
{
    return std::all_of(m_tables.begin(), m_tables.end(), [&](ChildTable &table) { return table.save(owner, source); });
}

void ChildTables::saved()
{
    for (ChildTable &table : m_tables)
        table.saved();
}

bool ChildTables::remove(qint32 owner, const QString &source) const
{
    return std::all_of(m_tables.begin(), m_tables.end(),
                       [&](const ChildTable &table) { return table.remove(owner, source); });
}
