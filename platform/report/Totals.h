#pragma once
// Sums and counts of a report, by scope: the whole report, the group being printed
// (its whole rows, also in its header), the current page so far, and running from
// the first row.

#include "DataTable.h"

#include <Money.h>

#include <QHash>
#include <QStringList>

namespace zelmor::report {

class Totals {
public:
    enum class Scope { Report, Group, Page, Running };

    Totals(const DataTable &table, QStringList fields, int groupLevels);

    // The group of that level starts at row first and ends before row end.
    void startGroup(int level, int first, int end);
    void startPage();
    void addRow(int row);

    vb::Money sum(Scope scope, const QString &field, int level = 0) const;
    qint64 count(Scope scope, int level = 0) const;

private:
    struct Bucket {
        QHash<QString, vb::Money> sums;
        qint64 count = 0;
    };
    Bucket over(int first, int end) const;
    const Bucket &bucket(Scope scope, int level) const;

    const DataTable &m_table;
    QStringList m_fields; // lower case
    Bucket m_report, m_page, m_running;
    QList<Bucket> m_groups;
};

} // namespace zelmor::report
