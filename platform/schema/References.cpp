/*
 * Finds the @REF marks in column definitions and gives the database a foreign key for each one
 * that lacks it. addMissingReferences() runs upgrade() in one transaction: rows that point at
 * nothing are set to Null first, then PostgreSQL gets the key by ALTER TABLE, while SQLite gets
 * the whole table rebuilt. An error on the way rolls all of it back. The target tables must exist
 * by then, since the search for dangling rows reads them. referencesOf() and withoutReferencesTo()
 * share one pattern, so both see the same marks.
 */
#include "References.h"

#include "Catalog.h"
#include "SqlBuilder.h"
#include "SqlExec.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <optional>

namespace zelmor::schema {

namespace {

const QRegularExpression &referencePattern()
{
    // @REF(Orders.Code) captures Orders and Code; @ref( Orders ) matches too and leaves the second
    // capture empty.
    static const QRegularExpression re(
        QStringLiteral(R"re(@REF\s*\(\s*([A-Za-z0-9_]+)(?:\s*\.\s*([A-Za-z_][A-Za-z0-9_]*))?\s*\))re"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Whether the database already holds the reference (a foreign key on the column).
std::optional<bool> hasReference(QSqlDatabase &db, Engine engine, const Reference &r)
{
    QSqlQuery query(db);
    // Only the column is looked at, so a key to a different table also counts as present. The join
    // compares table names as well, because PostgreSQL keeps constraint names unique only within a
    // table.
    const QString sql =
        engine == Engine::SQLite
            ? QStringLiteral("SELECT 1 FROM pragma_foreign_key_list(?) WHERE \"from\" = ? COLLATE NOCASE")
            : QStringLiteral("SELECT 1 FROM information_schema.table_constraints c"
                             " JOIN information_schema.key_column_usage k ON k.constraint_name = c.constraint_name"
                             " AND k.table_schema = c.table_schema AND k.table_name = c.table_name"
                             " WHERE c.constraint_type = 'FOREIGN KEY' AND c.table_schema = current_schema()"
                             " AND c.table_name = ? AND k.column_name = ?");
    if (!query.prepare(sql))
        return std::nullopt;
    query.addBindValue(engine == Engine::PostgreSQL ? r.table.toLower() : r.table);
    query.addBindValue(engine == Engine::PostgreSQL ? r.column.toLower() : r.column);
    if (!query.exec())
        return std::nullopt;
    return query.next();
}

QString danglingCondition(const Reference &r)
{
    // For Orders.Customer and Customers.RID this reads: Customer IS NOT NULL AND NOT EXISTS
    // (SELECT 1 FROM Customers x WHERE x.RID = Orders.Customer). The alias x keeps inner and outer
    // rows apart when a table refers to itself.
    return QStringLiteral("%1 IS NOT NULL AND NOT EXISTS (SELECT 1 FROM %2 x WHERE x.%3 = %4.%1)")
        .arg(r.column, r.target, r.targetColumn, r.table);
}

// Reports and sets Null the rows whose reference points at nothing; empty on success.
QString clearDangling(QSqlDatabase &db, const Reference &r, QStringList &notices)
{
    QSqlQuery count(db);
    if (!count.exec(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(r.table, danglingCondition(r))) || !count.next())
        return count.lastError().text();
    const qint64 rows = count.value(0).toLongLong();
    if (rows == 0)
        return {};
    notices << QStringLiteral("%1.%2: righe senza corrispondenza in %3 impostate a Null: %4")
                   .arg(r.table, r.column, r.target)
                   .arg(rows);
    // A NOT NULL column makes this fail, and the whole upgrade is then undone.
    return execSql(db, QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %3").arg(r.table, r.column, danglingCondition(r)));
}

QString addOnPostgres(QSqlDatabase &db, const Reference &r)
{
    // PostgreSQL checks the rows already there at once, which is why clearDangling() has to run
    // first. Rows written later are checked at commit, so parent and child can be inserted in
    // either order.
    return execSql(db, QStringLiteral("ALTER TABLE %1 ADD FOREIGN KEY (%2) REFERENCES %3(%4) DEFERRABLE INITIALLY DEFERRED")
                           .arg(r.table, r.column, r.target, r.targetColumn));
}

// SQLite keeps a table's references in its definition: the table is made again from
// the schema and its rows copied over, its indexes made again.
QString rebuildOnSqlite(QSqlDatabase &db, const Table &table, const QList<Index> &indexes)
{
    Catalog catalog(db, Engine::SQLite);
    const auto present = catalog.columns(table.name);
    if (!present)
        return catalog.lastError();
    // Only columns known to both sides are copied: one the database lacks is left to its default,
    // and one the schema does not list is lost with its data.
    QStringList copied;
    for (const Column &column : table.columns)
        if (present->contains(column.name, Qt::CaseInsensitive))
            copied << column.name;
    // Only the table's own name changes: a reference to itself still names the final table, which
    // is right again after the rename.
    Table rebuilt = table;
    rebuilt.name = QStringLiteral("zelmor_rebuilt_") + table.name;
    const Rendered create = createTableSql(rebuilt, Engine::SQLite);
    if (!create.error.isEmpty())
        return create.error;
    const QString columns = copied.join(QStringLiteral(", "));
    // The order matters: rows are copied before the old table goes, and the drop frees the name
    // for the rename. For Orders, zelmor_rebuilt_Orders is made and filled, and then becomes
    // Orders.
    for (const QString &sql : {create.sql,
                               QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(rebuilt.name, columns, table.name),
                               QStringLiteral("DROP TABLE %1").arg(table.name),
                               QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(rebuilt.name, table.name)}) {
        if (const QString error = execSql(db, sql); !error.isEmpty())
            return error;
    }
    // The drop took the old indexes with it. They are made after the rename because each names the
    // final table; an index that the schema does not list does not come back.
    for (const Index &index : indexes)
        if (index.table.compare(table.name, Qt::CaseInsensitive) == 0)
            if (const QString error = execSql(db, createIndexSql(index)); !error.isEmpty())
                return error;
    return {};
}

QString upgrade(QSqlDatabase &db, Engine engine, const QList<Table> &tables, const QList<Index> &indexes,
                QStringList &notices, QStringList &rebuilt)
{
    for (const Table &table : tables) {
        // One rebuild serves all the missing references of a table, since the new definition holds
        // them all. It waits until the loop has cleared the dangling rows of each.
        bool rebuild = false;
        for (const Reference &r : referencesOf(table)) {
            const auto present = hasReference(db, engine, r);
            if (!present)
                return QStringLiteral("%1.%2: the references cannot be read").arg(r.table, r.column);
            if (*present)
                continue;
            if (const QString error = clearDangling(db, r, notices); !error.isEmpty())
                return QStringLiteral("%1.%2: %3").arg(r.table, r.column, error);
            if (engine == Engine::SQLite) {
                rebuild = true;
            } else if (const QString error = addOnPostgres(db, r); !error.isEmpty()) {
                return QStringLiteral("%1.%2: %3").arg(r.table, r.column, error);
            }
        }
        if (rebuild) {
            if (const QString error = rebuildOnSqlite(db, table, indexes); !error.isEmpty())
                return QStringLiteral("%1: %2").arg(table.name, error);
            // Collected for the check before the commit; the list stays empty on PostgreSQL, which
            // checks while adding the key.
            rebuilt << table.name;
        }
    }
    return {};
}

} // namespace

QList<Reference> referencesOf(const Table &table)
{
    QList<Reference> found;
    for (const Column &column : table.columns) {
        // Only the first mark in a definition counts. @REF(Customers), with no column, refers to
        // Customers.RID.
        const QRegularExpressionMatch m = referencePattern().match(column.definition);
        if (m.hasMatch())
            found << Reference{table.name, column.name, m.captured(1),
                               m.captured(2).isEmpty() ? QStringLiteral("RID") : m.captured(2)};
    }
    return found;
}

Table withoutReferencesTo(const Table &table, const QStringList &missingTables)
{
    // Works on a copy, so the caller's table keeps its marks for addMissingReferences(). Only the
    // mark is replaced: "@REF(B) NOT NULL" becomes "@INT NOT NULL" when B is missing.
    Table plain = table;
    for (Column &column : plain.columns) {
        const QRegularExpressionMatch m = referencePattern().match(column.definition);
        if (m.hasMatch() && missingTables.contains(m.captured(1), Qt::CaseInsensitive))
            column.definition.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("@INT"));
    }
    return plain;
}

ReferenceUpgrade addMissingReferences(QSqlDatabase &db, Engine engine, const QList<Table> &tables,
                                      const QList<Index> &indexes)
{
    ReferenceUpgrade result;
    // SQLite checks references while it drops a table, and renaming a table checks the
    // views that name it: both are off while tables are rebuilt, and the rebuilt rows
    // are checked once, before the commit.
    bool checking = false;
    if (engine == Engine::SQLite) {
        QSqlQuery state(db);
        checking = state.exec(QStringLiteral("PRAGMA foreign_keys")) && state.next() && state.value(0).toInt() != 0;
        execSql(db, QStringLiteral("PRAGMA foreign_keys = OFF"));
        execSql(db, QStringLiteral("PRAGMA legacy_alter_table = ON"));
    }
    if (!db.transaction()) {
        result.error = QStringLiteral("references: no transaction: %1").arg(db.lastError().text());
    } else {
        QStringList rebuilt;
        result.error = upgrade(db, engine, tables, indexes, result.notices, rebuilt);
        for (const QString &table : rebuilt) {
            if (!result.error.isEmpty())
                break;
            QSqlQuery check(db);
            // Each row returned is one violation: column 0 names the table holding the row and
            // column 2 the table it refers to. The first one found is enough to undo the upgrade.
            if (!check.exec(QStringLiteral("PRAGMA foreign_key_check(%1)").arg(table)))
                result.error = check.lastError().text();
            else if (check.next())
                result.error = QStringLiteral("%1: a row still refers to no row of %2")
                                   .arg(check.value(0).toString(), check.value(2).toString());
        }
        if (result.error.isEmpty() && !db.commit())
            result.error = QStringLiteral("references: commit failed: %1").arg(db.lastError().text());
        if (!result.error.isEmpty()) {
            db.rollback();
            // After the rollback the rows have their old values again, so notices that they were
            // set to Null would be untrue.
            result.notices.clear();
        }
    }
    // Reached after success and failure alike, even when no transaction could be started.
    // foreign_keys goes back on only if it was on before.
    if (engine == Engine::SQLite) {
        execSql(db, QStringLiteral("PRAGMA legacy_alter_table = OFF"));
        if (checking)
            execSql(db, QStringLiteral("PRAGMA foreign_keys = ON"));
    }
    return result;
}

} // namespace zelmor::schema
