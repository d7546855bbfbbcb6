#pragma once
// Number conversions of the original runtime under the Italian locale. A null
// QVariant is Null. Values that cannot be converted raise PlatformError 13 ("Tipo
// non corrispondente"), out-of-range results 6 ("Overflow"), Null 94.

#include "Money.h"

#include <QString>
#include <QVariant>

namespace zelmor::vb {

// The leading number of a text with "." as the decimal point, whatever the locale:
// blanks, tabs and line feeds are skipped everywhere, "&H"/"&O" read hexadecimal and
// octal (16-bit when they fit in four hex digits, so "&HFFFF" is -1), reading stops
// at the first other character; 0 when there is no number.
double Val(const QString &text);

// True for numbers, booleans, amounts and texts that read as a number in the Italian
// locale ("." thousands separator ignored wherever it stands, one "," as decimal
// separator, a leading or trailing sign, an exponent). Dates and Null are not numeric.
bool IsNumeric(const QVariant &value);

double CDbl(const QVariant &value);
float CSng(const QVariant &value);
Money CCur(const QVariant &value);
// Whole numbers, halves rounded to even (2.5 -> 2, 3.5 -> 4).
qint32 CLng(const QVariant &value);
qint16 CInt(const QVariant &value);

} // namespace zelmor::vb
