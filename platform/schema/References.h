#pragma once
// The references the schema declares (@REF) and the upgrade that gives a database the
// ones it lacks: a table made before its column referenced anything, or, on
// PostgreSQL, before the table it references existed (the reference then waits for
// it). Rows pointing at nothing are reported and set Null before the reference is
// added; SQLite, which cannot add a reference to a table, rebuilds the table.

#include "Engine.h"
#include "SchemaModel.h"

#include <QSqlDatabase>
#include <QStringList>

namespace zelmor::schema {

struct Reference {
    QString table;
    QString column;
    QString target;
    QString targetColumn; // "RID" unless the schema names another
};

// The references of a table's columns, in column order.
QList<Reference> referencesOf(const Table &table);

// The table with every reference to a table that does not exist yet made a plain
// integer column.
Table withoutReferencesTo(const Table &table, const QStringList &missingTables);

struct ReferenceUpgrade {
    QStringList notices; // one line for each reference that found rows pointing at nothing
    QString error;       // empty on success
};

// Adds every declared reference the database lacks. tables: every table of the schema;
// indexes: every index (a rebuilt SQLite table gets its indexes again). The caller
// holds no transaction.
ReferenceUpgrade addMissingReferences(QSqlDatabase &db, Engine engine, const QList<Table> &tables,
                                      const QList<Index> &indexes);

} // namespace zelmor::schema
