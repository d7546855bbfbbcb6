/*
 * Answers questions about tables and columns by querying the database's own catalog. The public
 * methods choose the SQL and hand it to names(), which binds the table name and returns the first
 * column of the rows as a list. Nothing is cached, so a table made by one statement is seen by the
 * next call.
 */
#include "Catalog.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace zelmor::schema {

std::optional<bool> Catalog::hasTable(const QString &table)
{
    const QString sql = m_engine == Engine::SQLite
        ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE")
        : QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema()"
                         " AND table_type = 'BASE TABLE' AND table_name = ?");
    const auto found = names(sql, table);
    // An empty list means false, while nullopt means the query failed and must not be taken for a
    // missing table.
    return found ? std::optional<bool>(!found->isEmpty()) : std::nullopt;
}

std::optional<QStringList> Catalog::columns(const QString &table)
{
    // An unknown table gives an empty list here, not nullopt.
    const QString sql = m_engine == Engine::SQLite
        ? QStringLiteral("SELECT name FROM pragma_table_info(?)")
        : QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = current_schema()"
                         " AND table_name = ? ORDER BY ordinal_position");
    return names(sql, table);
}

std::optional<QString> Catalog::identityColumn(const QString &table)
{
    // For PostgreSQL only, as SQLite has no information_schema.
    const auto found = names(QStringLiteral("SELECT column_name FROM information_schema.columns"
                                            " WHERE table_schema = current_schema() AND table_name = ?"
                                            " AND is_identity = 'YES'"),
                             table);
    if (!found)
        return std::nullopt;
    return found->isEmpty() ? QString() : found->first();
}

std::optional<QStringList> Catalog::names(const QString &sql, const QString &table)
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // PostgreSQL folds unquoted names to lower case, so Orders is stored, and looked up, as
    // orders.
    const QString name = m_engine == Engine::PostgreSQL ? table.toLower() : table;
    if (!query.prepare(sql)) {
        m_lastError = query.lastError().text();
        return std::nullopt;
    }
    query.addBindValue(name);
    if (!query.exec()) {
        // A later success does not clear this text, so it has meaning only right after a nullopt.
        m_lastError = query.lastError().text();
        return std::nullopt;
    }
    QStringList result;
    while (query.next())
        result << query.value(0).toString();
    return result;
}

} // namespace zelmor::schema
