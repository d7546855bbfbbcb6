/*
 * Keeps the sums and row counts of a report for four scopes. The report's totals are taken at
 * construction and a group's when it starts, both by reading the rows ahead, while the page and
 * running totals grow with each added row. The table is held by reference and must outlive the
 * object.
 */
#include "Totals.h"

namespace zelmor::report {

Totals::Totals(const DataTable &table, QStringList fields, int groupLevels)
    : m_table(table), m_fields(std::move(fields)), m_groups(qMax(groupLevels, 1))
{
    // Folding the case first lets removeDuplicates() merge "Rid" and "RID", and sum() folds its
    // argument in the same way.
    for (QString &f : m_fields)
        f = f.toLower();
    m_fields.removeDuplicates();
    m_report = over(0, table.rowCount());
}

Totals::Bucket Totals::over(int first, int end) const
{
    Bucket b;
    for (const QString &f : m_fields) {
        const int col = m_table.column(f);
        vb::Money total;
        for (int r = first; r < end; ++r)
            total += vb::Money::fromSql(m_table.value(r, col));
        b.sums.insert(f, total);
    }
    b.count = end - first;
    return b;
}

void Totals::startGroup(int level, int first, int end)
{
    if (level >= 0 && level < m_groups.size())
        m_groups[level] = over(first, end);
}

void Totals::startPage()
{
    m_page = Bucket();
}

void Totals::addRow(int row)
{
    for (const QString &f : m_fields) {
        const vb::Money v = vb::Money::fromSql(m_table.value(row, f));
        // After startPage() the page has no entries, so operator[] creates each one anew.
        m_page.sums[f] += v;
        m_running.sums[f] += v;
    }
    ++m_page.count;
    ++m_running.count;
}

const Totals::Bucket &Totals::bucket(Scope scope, int level) const
{
    switch (scope) {
    case Scope::Report: return m_report;
    case Scope::Page: return m_page;
    case Scope::Running: return m_running;
    case Scope::Group: break;
    }
    // The constructor makes at least one group, so the clamped index exists even in a report
    // without groups.
    return m_groups[qBound(0, level, int(m_groups.size()) - 1)];
}

vb::Money Totals::sum(Scope scope, const QString &field, int level) const
{
    return bucket(scope, level).sums.value(field.toLower());
}

qint64 Totals::count(Scope scope, int level) const
{
    return bucket(scope, level).count;
}

} // namespace zelmor::report
