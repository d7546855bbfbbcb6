/*
 * Walks the statements of a schema file in order and runs each through the run() overload for its
 * type. Tables and columns that exist are kept and only the missing ones are made, so a file can
 * be applied again. Errors travel as strings, empty meaning success, and the first one ends the
 * walk. A table may be made with a plain column in place of a reference whose target is not there
 * yet; References.cpp adds the reference later. On PostgreSQL the message level and the savepoints
 * need the caller's open transaction.
 */
#include "FileApplier.h"

#include "Catalog.h"
#include "References.h"
#include "SqlBuilder.h"
#include "SqlExec.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace zelmor::schema {

namespace {

// Each statement type must have a line member, or this does not compile.
int lineOf(const Statement &statement)
{
    return std::visit([](const auto &s) { return s.line; }, statement);
}

} // namespace

QString FileApplier::apply(const SchemaFile &file)
{
    // "already exists, skipping" notices are the normal case when a file is applied again.
    if (m_engine == Engine::PostgreSQL) {
        // SET LOCAL lasts until the transaction ends, so the session then gets its own level back
        // by itself.
        if (const QString error = execSql(m_db, QStringLiteral("SET LOCAL client_min_messages = warning")); !error.isEmpty())
            return QStringLiteral("%1: %2").arg(file.fileName, error);
    }
    for (const Statement &statement : file.statements) {
        const QString error = std::visit([this](const auto &s) { return run(s); }, statement);
        if (!error.isEmpty())
            return QStringLiteral("%1:%2: %3").arg(file.fileName).arg(lineOf(statement)).arg(error);
    }
    return {};
}

QString FileApplier::run(const Table &table)
{
    Catalog catalog(m_db, m_engine);
    const auto exists = catalog.hasTable(table.name);
    if (!exists)
        return catalog.lastError();
    if (*exists)
        return addMissingColumns(table);
    // On SQLite the list is empty and the definition stays whole. On PostgreSQL a reference to a
    // table still to come is written as @INT for now.
    const auto missing = missingTargets(table);
    if (!missing)
        return QStringLiteral("%1: the tables it refers to cannot be read").arg(table.name);
    const Rendered create = createTableSql(withoutReferencesTo(table, *missing), m_engine);
    return create.error.isEmpty() ? execSql(m_db, create.sql) : create.error;
}

QString FileApplier::addMissingColumns(const Table &table)
{
    Catalog catalog(m_db, m_engine);
    const auto present = catalog.columns(table.name);
    if (!present)
        return catalog.lastError();
    const auto missing = missingTargets(table);
    if (!missing)
        return QStringLiteral("%1: the tables it refers to cannot be read").arg(table.name);
    const Table added = withoutReferencesTo(table, *missing);
    for (const Column &column : added.columns) {
        // Only names are compared: a column that exists is left alone even when its definition in
        // the schema has changed.
        if (present->contains(column.name, Qt::CaseInsensitive))
            continue;
        const Rendered add = addColumnSql(table.name, column, m_engine);
        const QString error = add.error.isEmpty() ? execSql(m_db, add.sql) : add.error;
        if (!error.isEmpty())
            return error;
    }
    return {};
}

// PostgreSQL refers only to tables that exist: a reference to a table of a later file
// is added once that table is there (References.h).
std::optional<QStringList> FileApplier::missingTargets(const Table &table)
{
    QStringList missing;
    if (m_engine != Engine::PostgreSQL)
        return missing;
    Catalog catalog(m_db, m_engine);
    for (const Reference &r : referencesOf(table)) {
        // A table may refer to itself in its own CREATE TABLE, though the catalog does not hold it
        // yet.
        if (r.target.compare(table.name, Qt::CaseInsensitive) == 0)
            continue;
        const auto exists = catalog.hasTable(r.target);
        if (!exists)
            return std::nullopt;
        if (!*exists)
            missing << r.target;
    }
    return missing;
}

QString FileApplier::run(const Index &index)
{
    return execSql(m_db, createIndexSql(index));
}

// SQLite drops a view without looking at what uses it; PostgreSQL replaces it in place
// when its columns allow, else drops and creates it.
QString FileApplier::run(const View &view)
{
    const QString create = QStringLiteral("CREATE VIEW %1 AS %2").arg(view.name, view.select);
    const QString drop = QStringLiteral("DROP VIEW IF EXISTS %1").arg(view.name);
    if (m_engine == Engine::PostgreSQL) {
        // A failed statement blocks a PostgreSQL transaction until a rollback, so the replace is
        // tried behind a savepoint and the work done before it survives a refusal.
        QString error = execSql(m_db, QStringLiteral("SAVEPOINT zelmor_view"));
        if (error.isEmpty() && execSql(m_db, QStringLiteral("CREATE OR REPLACE VIEW %1 AS %2").arg(view.name, view.select)).isEmpty())
            return execSql(m_db, QStringLiteral("RELEASE SAVEPOINT zelmor_view"));
        // The message of the failed replace is dropped, because drop and create follow. If the
        // SELECT itself is wrong, the CREATE below fails on it again and that error is returned.
        if (error.isEmpty())
            error = execSql(m_db, QStringLiteral("ROLLBACK TO SAVEPOINT zelmor_view"));
        if (!error.isEmpty())
            return error;
    }
    // Without CASCADE, PostgreSQL refuses this drop while another view depends on this one, and
    // the error goes to the caller.
    const QString error = execSql(m_db, drop);
    return error.isEmpty() ? execSql(m_db, create) : error;
}

QString FileApplier::run(const Seed &seed)
{
    const QString error = execSql(m_db, seedSql(seed, m_engine));
    if (!error.isEmpty() || m_engine != Engine::PostgreSQL)
        return error;
    return moveIdentityPastRows(seed.table);
}

// Seeds give their keys; the identity sequence must not hand those out again. It never
// moves back, so a deleted row's key is not reused.
QString FileApplier::moveIdentityPastRows(const QString &table)
{
    Catalog catalog(m_db, m_engine);
    const auto column = catalog.identityColumn(table);
    if (!column)
        return catalog.lastError();
    // No identity column means no sequence to move, which counts as success.
    if (column->isEmpty())
        return {};
    QSqlQuery query(m_db);
    if (!query.prepare(QStringLiteral("SELECT pg_get_serial_sequence(?, ?)")))
        return query.lastError().text();
    // The function reads the table name as an identifier but the column name literally, so the
    // column is passed just as the catalog spells it.
    query.addBindValue(table.toLower());
    query.addBindValue(*column);
    if (!query.exec() || !query.next())
        return query.lastError().text();
    // NULL, for a column that owns no sequence, becomes an empty string here.
    const QString sequence = query.value(0).toString();
    if (sequence.isEmpty())
        return {};
    // With keys up to 5 and an unused sequence, 5 > 0 holds and setval makes 6 the next key. With
    // the sequence at 9, or an empty table whose MAX is NULL, the WHERE leaves no row and setval
    // does not run.
    return execSql(m_db,
                   QStringLiteral("SELECT setval(CAST(? AS regclass), x.m) FROM (SELECT MAX(%1) AS m FROM %2) AS x"
                                  " WHERE x.m > COALESCE(pg_sequence_last_value(CAST(? AS regclass)), 0)")
                       .arg(*column, table),
                   {sequence, sequence});
}

QString FileApplier::run(const EngineStatement &statement)
{
    // A block for the other engine is skipped and counts as success.
    return statement.engine == m_engine ? execSql(m_db, statement.sql) : QString();
}

} // namespace zelmor::schema
