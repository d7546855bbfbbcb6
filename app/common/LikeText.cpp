#include "LikeText.h"

#include <Dialect.h>
#include <SqlText.h>

namespace {

const QChar kEscape = u'!';

// "¤<pattern>¤ ESCAPE ¤!¤", what follows LIKE.
QString likeTail(const QString &pattern)
{
    return zelmor::sqlText(pattern) + QStringLiteral(" ESCAPE ") + zelmor::sqlText(QString(kEscape));
}

QString likeClause(const QString &column, const QString &pattern)
{
    return column + QStringLiteral(" LIKE ") + likeTail(pattern);
}

} // namespace

QString likeEscaped(const QString &typed)
{
    QString out;
    out.reserve(typed.size() + 4);
    for (const QChar c : zelmor::stripSqlMarker(typed)) {
        if (c == kEscape || c == u'%' || c == u'_')
            out += kEscape;
        out += c;
    }
    return out;
}

QString likeStartsWith(const QString &column, const QString &typed)
{
    return likeClause(column, likeEscaped(typed) + u'%');
}

QString likeContains(const QString &column, const QString &typed)
{
    return likeClause(column, u'%' + likeEscaped(typed) + u'%');
}

QString likeStartsWithNumber(const zelmor::ado::Dialect &dialect, const QString &column, const QString &typed)
{
    return dialect.likeNumber(column, likeTail(likeEscaped(typed) + u'%'));
}

QString likeContainsNumber(const zelmor::ado::Dialect &dialect, const QString &column, const QString &typed)
{
    return dialect.likeNumber(column, likeTail(u'%' + likeEscaped(typed) + u'%'));
}
