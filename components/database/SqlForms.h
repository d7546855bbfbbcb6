#pragma once
// The SQL text forms of the database object: the marker rule that turns "¤" into
// quotes, and the date, time and number literals per server type. Each function may
// throw zelmor::PlatformError; the object reports it.

#include <QString>
#include <QVariant>

namespace zelmor::db {

// Without a marker the text is returned unchanged but for any NUL, which is dropped;
// with one, every apostrophe is doubled and every marker becomes an apostrophe.
QString prepareSql(const QString &sql);

// "Null" for anything that is not a date (null, empty, a number, unreadable text).
QString sqlDate(int serverType, const QVariant &value);
QString sqlDateTime(int serverType, const QVariant &value);
QString sqlTime(int serverType, const QVariant &value);

// A text read as a number in the Italian locale, written with "." as the decimal
// point; "Null" when it does not read as one.
QString sqlNumber(const QString &value);

} // namespace zelmor::db
