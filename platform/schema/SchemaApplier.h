#pragma once
// Applies schema files in the neutral form to a database, in file-name order, each in
// its own transaction, and records them in SchemaVersione; a file whose checksum is
// unchanged is skipped. Applying twice changes nothing; applying a newer version of a
// file adds what is missing and keeps every row. Once files were applied, the declared
// references the database lacks are added (References.h).

#include "Engine.h"

#include <QSqlDatabase>
#include <QStringList>

namespace zelmor::schema {

struct ApplyResult {
    QStringList applied; // file names
    QStringList skipped; // unchanged since they were applied
    QStringList errors;
    QStringList notices; // what an upgrade found and mended (rows pointing at nothing)

    bool ok() const { return errors.isEmpty(); }
};

// Nothing is applied when a file cannot be read or parsed, or when two files define
// the same table; application stops at the first file that fails (rolled back).
ApplyResult apply(QSqlDatabase &db, Engine engine, const QStringList &files);
// Every "*.sql" file of the folder.
ApplyResult applyFolder(QSqlDatabase &db, Engine engine, const QString &folder);

} // namespace zelmor::schema
