#pragma once
// Format and text conversion of the original runtime under the Italian locale.
//
// Number patterns: "0" a digit always shown, "#" a digit shown when significant,
// "." the decimal marker and "," the thousands marker of the pattern, written with
// the locale's "," decimal and "." thousands separators: Format(1234.5,
// "###,##0.00") is "1.234,50". A "," between digit placeholders turns grouping on
// (so "0,00" groups and has no decimals: 1234.5 gives "1.235", 5 gives "005"); a ","
// right before the decimal marker or the end divides by 1000. A pattern ending in
// "." keeps the decimal separator ("###,##0." gives "1.235,"). Values are rounded
// half away from zero to the pattern's decimals; doubles are read with 15
// significant digits first, so 1.005 with "0.00" is "1,01".
//
// Date patterns (letters in any case): d dd ddd dddd, m mm mmm mmmm (m/mm after an
// hour is the minute), yy yyyy, y (day of the year), h hh, n nn, s ss, w ww, q;
// "/" and ":" are the locale's separators ("/" and ":"), other characters stand as
// they are, "\x" and "..." are literal. "HnNnSn" reads as H, nn, n, S, n.
//
// Null formats to "". A text is formatted as the number or date it reads as (for a
// date pattern a date is tried first), otherwise it is returned as it is.

#include <QString>
#include <QVariant>

namespace zelmor::vb {

QString Format(const QVariant &value, const QString &pattern = {});

// The runtime's conversion to text: numbers with up to 15 significant digits and a
// decimal comma ("1234,5", "1E+20"), dates as "DD/MM/YYYY", "Hh:Nn:Ss" or both
// (the time left out at midnight, the date on day 0), booleans "True"/"False".
// CStr raises error 94 on Null; AsText gives "" for it, as joining a value to an
// empty text did.
QString CStr(const QVariant &value);
QString AsText(const QVariant &value);

} // namespace zelmor::vb
