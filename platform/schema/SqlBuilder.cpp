/*
 * Builds SQL text from the parsed model without running it. Neutral column and constraint
 * definitions go through renderDefinition, and its first error is passed up with the table's name
 * in place of any SQL. Callers must therefore check Rendered::error before they use the sql.
 */
#include "SqlBuilder.h"

namespace zelmor::schema {

Rendered createTableSql(const Table &table, Engine engine)
{
    QStringList items;
    for (const Column &column : table.columns) {
        const Rendered type = renderDefinition(column.definition, engine);
        if (!type.error.isEmpty())
            return {{}, QStringLiteral("%1.%2: %3").arg(table.name, column.name, type.error)};
        items << column.name + u' ' + type.sql;
    }
    // Constraints follow all columns wherever they stood in the file, as SQLite accepts them only
    // there.
    for (const QString &constraint : table.constraints) {
        const Rendered rendered = renderDefinition(constraint, engine);
        if (!rendered.error.isEmpty())
            return {{}, QStringLiteral("%1: %2").arg(table.name, rendered.error)};
        items << rendered.sql;
    }
    return {QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(table.name, items.join(QStringLiteral(",\n  "))), {}};
}

Rendered addColumnSql(const QString &table, const Column &column, Engine engine)
{
    const Rendered type = renderDefinition(column.definition, engine);
    if (!type.error.isEmpty())
        return {{}, QStringLiteral("%1.%2: %3").arg(table, column.name, type.error)};
    return {QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, column.name, type.sql), {}};
}

QString createIndexSql(const Index &index)
{
    // An index of that name already in the database is kept as it is, even if its columns differ.
    return QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 %4")
        .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), index.name, index.table, index.columns);
}

QString seedSql(const Seed &seed, Engine engine)
{
    // SQLite's OR IGNORE also passes over rows that break NOT NULL or CHECK; PostgreSQL's clause
    // covers only key conflicts.
    if (engine == Engine::SQLite)
        return QStringLiteral("INSERT OR IGNORE INTO %1 %2").arg(seed.table, seed.values);
    return QStringLiteral("INSERT INTO %1 %2 ON CONFLICT DO NOTHING").arg(seed.table, seed.values);
}

} // namespace zelmor::schema
