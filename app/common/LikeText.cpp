#include "LikeText.h"

#include <SqlText.h>

namespace {

const QChar kEscape = u'!';

QString likeClause(const QString &column, const QString &pattern)
{
    return column + QStringLiteral(" LIKE ") + zelmor::sqlText(pattern) + QStringLiteral(" ESCAPE ") +
           zelmor::sqlText(QString(kEscape));
}

QString escaped(const QString &typed)
{
    QString out;
    out.reserve(typed.size() + 4);
    for (const QChar c : typed) {
        if (c == kEscape || c == u'%' || c == u'_')
            out += kEscape;
        out += c;
    }
    return out;
}

} // namespace

QString likeEscaped(const QString &typed)
{
    return escaped(zelmor::stripSqlMarker(typed));
}

QString likeStartsWith(const QString &column, const QString &typed)
{
    return likeClause(column, likeEscaped(typed) + u'%');
}

QString likeContains(const QString &column, const QString &typed)
{
    return likeClause(column, u'%' + likeEscaped(typed) + u'%');
}

QString likeBound(const QString &column)
{
    return column + QStringLiteral(" LIKE ? ESCAPE '") + kEscape + u'\'';
}

QString likeStartsWithValue(const QString &typed)
{
    return escaped(typed) + u'%';
}

QString likeContainsValue(const QString &typed)
{
    return u'%' + escaped(typed) + u'%';
}
