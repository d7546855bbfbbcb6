/*
 * Writes dates, times and numbers as SQL text and resolves the quote markers. Date and time
 * literals leave here between markers, not apostrophes, so the finished statement has to pass
 * through prepareSql before an engine can read it. Null is returned without markers and so stays a
 * keyword instead of becoming a quoted word.
 */
#include "SqlForms.h"

#include <Dialect.h>
#include <SqlText.h>
#include <VbDates.h>
#include <VbFormat.h>
#include <VbNumbers.h>

namespace zelmor::db {

namespace {

const QString kNull = QStringLiteral("Null");

bool isPostgres(int serverType)
{
    return ado::engineOfServerType(serverType) == ado::Engine::PostgreSQL;
}

// The value as a date; an invalid one when it is not a date.
QDateTime asDate(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
        return {};
    if (!vb::IsDate(value))
        return {};
    return vb::CDate(value);
}

QString marked(const QString &text)
{
    return sqlMarker() + text + sqlMarker();
}

// The time parts carry ":" whatever the separator the pattern produced.
QString withColons(QString text)
{
    return text.replace(QLatin1Char('.'), QLatin1Char(':'));
}

} // namespace

QString prepareSql(const QString &sql)
{
    if (!sql.contains(sqlMarker()))
        return withoutNul(sql);
    QString out = withoutNul(sql);
    // Apostrophes are doubled before the markers are replaced; the other way round the new
    // delimiters would be doubled too. ¤l'uno¤ becomes 'l''uno'.
    out.replace(QLatin1Char('\''), QStringLiteral("''"));
    out.replace(sqlMarker(), QStringLiteral("'"));
    return out;
}

QString sqlDate(int serverType, const QVariant &value)
{
    const QDateTime date = asDate(value);
    if (!date.isValid())
        return kNull;
    const QString pattern = isPostgres(serverType) ? QStringLiteral("YYYY-MM-DD") : QStringLiteral("YYYY-MM-DD 00:00:00");
    return marked(vb::Format(date, pattern));
}

QString sqlDateTime(int serverType, const QVariant &value)
{
    const QDateTime date = asDate(value);
    if (!date.isValid())
        return kNull;
    // Server type 3 gets the date without hyphens, such as 20240131 08:05:09.
    const QString pattern =
        serverType == 3 ? QStringLiteral("YYYYMMDD Hh:Nn:Ss") : QStringLiteral("YYYY-MM-DD Hh:Nn:Ss");
    return marked(withColons(vb::Format(date, pattern)));
}

QString sqlTime(int serverType, const QVariant &value)
{
    const QDateTime date = asDate(value);
    if (!date.isValid())
        return kNull;
    const QString pattern = isPostgres(serverType) ? QStringLiteral("hh:mm:ss") : QStringLiteral("Hh:Nn:Ss");
    return marked(withColons(vb::Format(date, pattern)));
}

QString sqlNumber(const QString &value)
{
    if (!vb::IsNumeric(value))
        return kNull;
    QString text = vb::CStr(vb::CDbl(value));
    // A comma left in the text would split the number into two SQL values: 1,5 has to go out as
    // 1.5.
    return text.replace(QLatin1Char(','), QLatin1Char('.'));
}

} // namespace zelmor::db
