/*
 * Builds SQL text for the engine given at construction and runs nothing itself. Names, expressions
 * and patterns are inserted as they come, so callers must pass valid SQL fragments.
 */
#include "Dialect.h"

namespace zelmor::ado {

// Only outer blanks are trimmed, so the SELECT must not end in a semicolon or the LIMIT would fall
// outside it.
QString Dialect::top(int n, const QString &selectSql) const
{
    return QStringLiteral("%1 LIMIT %2").arg(selectSql.trimmed()).arg(n);
}

QString Dialect::insertReturningId(const QString &insertSql, const QString &idColumn) const
{
    if (m_engine == Engine::PostgreSQL)
        return QStringLiteral("%1 RETURNING %2").arg(insertSql.trimmed(), idColumn);
    return insertSql;
}

// On PostgreSQL a name f with two arguments gives SELECT * FROM f(?, ?), and with none f(). On
// SQLite argCount plays no part.
QString Dialect::storedProcedureCall(const QString &name, int argCount) const
{
    if (m_engine == Engine::SQLite)
        return name; // a stored query registered with registerStoredQuery
    QStringList marks;
    for (int i = 0; i < argCount; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("SELECT * FROM %1(%2)").arg(name, marks.join(QStringLiteral(", ")));
}

// Both forms give local time in whole seconds.
QString Dialect::currentDateTime() const
{
    if (m_engine == Engine::PostgreSQL)
        return QStringLiteral("LOCALTIMESTAMP(0)");
    return QStringLiteral("strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')");
}

// In both engines one NULL part makes the whole result NULL.
QString Dialect::concat(const QStringList &parts) const
{
    return parts.join(QStringLiteral(" || "));
}

QString Dialect::charFn(int code) const
{
    return QStringLiteral("%1(%2)").arg(m_engine == Engine::PostgreSQL ? QStringLiteral("CHR") : QStringLiteral("CHAR"))
        .arg(code);
}

QString Dialect::likeNumber(const QString &column, const QString &pattern) const
{
    return QStringLiteral("CAST(%1 AS TEXT) LIKE %2").arg(column, pattern);
}

QString Dialect::isNull(const QString &a, const QString &b) const
{
    return QStringLiteral("%1(%2, %3)")
        .arg(m_engine == Engine::PostgreSQL ? QStringLiteral("COALESCE") : QStringLiteral("IFNULL"), a, b);
}

// PostgreSQL by default sorts NULL as the highest value, hence the explicit NULLS clause. The
// suffix goes at the end of expr, so in a list of columns it applies to the last one only.
QString Dialect::orderBy(const QString &expr, bool descending) const
{
    if (m_engine == Engine::SQLite)
        return descending ? expr + QStringLiteral(" DESC") : expr;
    return expr + (descending ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" ASC NULLS FIRST"));
}

} // namespace zelmor::ado
