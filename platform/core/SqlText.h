#pragma once
// Text values in built SQL travel between two literal markers "¤"; the database
// object turns each marked value into a quoted literal. Every value that comes from
// outside the code goes through sqlText(), which first removes any marker from it, so
// that no value can end its literal. A NUL goes as well: it ends a statement's text in
// the drivers, and PostgreSQL refuses it even in a bound value.

#include <QString>

namespace zelmor {

inline const QString &sqlMarker()
{
    static const QString marker(QChar(0x00A4));
    return marker;
}

inline QString withoutNul(QString value)
{
    return value.remove(QChar(0));
}

inline QString stripSqlMarker(QString value)
{
    return withoutNul(value.remove(QChar(0x00A4)));
}

inline QString sqlText(const QString &value)
{
    return sqlMarker() + stripSqlMarker(value) + sqlMarker();
}

} // namespace zelmor
