#include "frmElementListDateSort.h"

#include <VbDates.h>

#include <QTreeWidget>

#include <algorithm>
#include <vector>

namespace elementlist {

double cellDate(const QString &text)
{
    const QString cell = text.left(31);
    if (cell.isEmpty())
        return 0;
    try {
        if (!zelmor::vb::IsDate(cell))
            return 0;
        return zelmor::vb::DateToSerial(zelmor::vb::CDate(cell));
    } catch (const std::exception &) {
        return 0;
    }
}

void sortByDate(QTreeWidget *list, int column, bool descending)
{
    QList<QTreeWidgetItem *> items = list->invisibleRootItem()->takeChildren();
    std::vector<std::pair<double, QTreeWidgetItem *>> keyed;
    keyed.reserve(items.size());
    for (QTreeWidgetItem *item : std::as_const(items))
        keyed.emplace_back(cellDate(item->text(column)), item);
    std::stable_sort(keyed.begin(), keyed.end(), [descending](const auto &a, const auto &b) {
        return descending ? a.first > b.first : a.first < b.first;
    });
    items.clear();
    for (const auto &k : keyed)
        items << k.second;
    list->addTopLevelItems(items);
}

} // namespace elementlist
