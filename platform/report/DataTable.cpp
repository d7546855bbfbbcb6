/*
 * Copies a record set into memory and finds cells by position or name, and rows by a linking
 * value. The constructor fills the rows and no method changes them later, which lets rowsWhere
 * keep the index it builds for a column. A miss yields a null value or an empty list.
 */
#include "DataTable.h"

#include <Recordset.h>

namespace zelmor::report {

namespace {

// Static, so that value() can return a reference that outlives the call.
const QVariant &nullValue()
{
    static const QVariant none;
    return none;
}

// Seventeen digits keep different doubles apart; other values compare as text in any letter case.
QString linkKey(const QVariant &v)
{
    if (v.isNull())
        return {};
    bool ok = false;
    const double n = v.toDouble(&ok);
    // 15 and 15.0 and "15" link alike.
    return ok ? QString::number(n, 'g', 17) : v.toString().toLower();
}

} // namespace

DataTable::DataTable(ado::Recordset &rows)
{
    m_columns = rows.fieldNames();
    // Of two names that differ only in letter case, the later column wins.
    for (int i = 0; i < m_columns.size(); ++i)
        m_lookup.insert(m_columns[i].toLower(), i);
    m_rows.reserve(rows.RecordCount());
    if (rows.RecordCount() == 0)
        return;
    for (rows.MoveFirst(); !rows.eof(); rows.MoveNext()) {
        QVariantList row;
        row.reserve(m_columns.size());
        for (int c = 0; c < m_columns.size(); ++c)
            row.append(rows.value(c));
        m_rows.append(std::move(row));
    }
}

const QVariant &DataTable::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
        return nullValue();
    return m_rows[row][column];
}

QVariant DataTable::value(int row, const QString &name) const
{
    return value(row, column(name));
}

QList<int> DataTable::rowsWhere(const QString &name, const QVariant &value) const
{
    const int col = column(name);
    if (col < 0)
        return {};
    // The first search on a column indexes all its rows, in ascending order. Null cells are left
    // out and a null value finds nothing, so null never links to null.
    auto found = m_index.find(col);
    if (found == m_index.end()) {
        QHash<QString, QList<int>> index;
        for (int r = 0; r < m_rows.size(); ++r)
            if (!m_rows[r][col].isNull())
                index[linkKey(m_rows[r][col])].append(r);
        found = m_index.insert(col, index);
    }
    return value.isNull() ? QList<int>() : found->value(linkKey(value));
}

} // namespace zelmor::report
