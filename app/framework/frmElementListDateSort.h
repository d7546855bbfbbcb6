#pragma once
// Sorting a list column by the dates its cells show ("DD/MM/YYYY", a time after the
// date included), where text order would put 02/01/2006 before 31/12/2005. An empty
// cell, or one that holds no date, counts as the zero date, earlier than any other.

#include <QString>

class QTreeWidget;

namespace elementlist {

// The day count of a cell's date (only its first 31 characters are read); 0 for
// an empty cell or a text that is no date.
double cellDate(const QString &text);

// Reorders the list's rows by the dates in the column; rows of equal dates keep
// their order.
void sortByDate(QTreeWidget *list, int column, bool descending);

} // namespace elementlist
