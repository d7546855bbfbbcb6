#pragma once
// What a text box's content becomes when the field is left, by its kind. The number,
// date and time readings are the runtime's (Italian locale).

#include "KtTypes.h"

#include <QString>

namespace kt {

// Six or more digits without "/" get the separators (ddmmyy -> dd/mm/yy); a text of
// 8 or more characters that reads as a date is written in dateFormat; the result is
// kept when it reads as a date, else the field is emptied.
QString completeDate(const QString &text, const QString &dateFormat);

// "." reads as ":"; hhmm and hhmmss get the separators; a time is written
// "Hh:Mm:Ss", anything else empties the field.
QString completeTime(const QString &text);

// Integer and decimal kinds: a number is written with the kind's pattern, grouped by
// thousands when grouping is on; decimals -1 leaves a decimal text as typed. The
// forced kinds turn a non-number into "0" first; the others leave it unchanged.
QString completeNumber(const QString &text, eTypeFormat kind, qint16 decimals, bool grouping);

} // namespace kt
