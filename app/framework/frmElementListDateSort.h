#pragma once
// The date a list cell shows ("DD/MM/YYYY", a time after the date included), to sort a
// column by it, where text order would put 02/01/2006 before 31/12/2005. An empty cell,
// or one that holds no date, counts as the zero date, earlier than any other.

#include <QString>

namespace elementlist {

// The day count of a cell's date (only its first 31 characters are read); 0 for
// an empty cell or a text that is no date.
double cellDate(const QString &text);

} // namespace elementlist
