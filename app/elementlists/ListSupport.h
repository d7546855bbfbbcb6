#pragma once
// What the element list fillers share: award-state prefixes and icons, numbers read
// from node keys, ORDER BY terms with the servers' NULL order, and the few cell
// forms the column helpers of the element list do not give.

#include <ElementListFillers.h>

#include <QString>
#include <QVariant>

namespace elementlists
{

// The award state a state prefix stands for ("GAE_" 0 ... "GUL_" 6, "LDE_" 0 ...
// "LUL_" 6); -1 for any other text.
int awardStateOf(const QString &prefix);
// The prefix of an award state: tenders "GAE_" ... "GUL_", works "LDE_" ... "LUL_";
// empty for a state outside 0 to 6.
QString tenderStatePrefix(qint64 state);
QString workStatePrefix(qint64 state);

// The numeric value of a text (its leading number, 0 when there is none) as a 16- or
// 32-bit integer; a value that does not fit raises the overflow error.
qint16 keyNumber16(const QString &text);
qint32 keyNumber32(const QString &text);
// A field's value as a whole number; Null counts as 0.
qint64 wholeNumber(const QVariant &value);

// "<expr>" in an ORDER BY, with NULL lowest on the current server type.
QString orderTerm(const QString &expr, bool descending = false);

// Cell forms.
// The date and time as the runtime writes them ("DD/MM/YYYY Hh:Nn:Ss", the date alone
// at midnight); "" for Null.
ElementListColumn::Value dateTimeText(const QString &field);
// The field through formattaImporto with the decimals, then the suffix.
ElementListColumn::Value amount(const QString &field, qint16 decimals, const QString &suffix = {});
// The field as seven digits; an empty field raises "Invalid use of Null" and ends the fill.
ElementListColumn::Value sevenDigits(const QString &field);

} // namespace elementlists
