#pragma once
// The rows of a report or subreport, read once from its record set, with columns found
// by name in any letter case.

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

namespace zelmor::ado {
class Recordset;
}

namespace zelmor::report {

class DataTable {
public:
    DataTable() = default;
    explicit DataTable(ado::Recordset &rows);

    int rowCount() const { return int(m_rows.size()); }
    // -1 when the table has no such column.
    int column(const QString &name) const { return m_lookup.value(name.toLower(), -1); }
    const QVariant &value(int row, int column) const;
    QVariant value(int row, const QString &name) const;
    // Rows whose linking column holds the value (for subreports), in row order.
    QList<int> rowsWhere(const QString &name, const QVariant &value) const;

private:
    QStringList m_columns;
    QHash<QString, int> m_lookup;
    QList<QVariantList> m_rows;
    mutable QHash<int, QHash<QString, QList<int>>> m_index;
};

} // namespace zelmor::report
