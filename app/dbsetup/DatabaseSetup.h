#pragma once
// Brings the suite's database to the schema of db/: a missing SQLite file is created with
// the schema and the seeds, an existing database is upgraded (what is missing is added,
// no row is dropped). Nothing is thrown: every step answers with a SetupResult.

#include "SetupResult.h"

#include <ConnectionString.h>

#include <QString>

#include <functional>

namespace zelmor::ado
{
class Connection;
}

namespace zelmor::dbsetup
{

class DatabaseSetup
{
public:
    // Runs once on a database that has just been created, after the schema: this is
    // where the first administrator is created. Answers an empty text on success, else
    // the reason (in Italian); the new database is then removed again.
    using AfterCreate = std::function<QString(ado::Connection &connection)>;

    explicit DatabaseSetup(QString schemaFolder = programSchemaFolder());

    // "db" in the program folder, where the build puts the schema files.
    static QString programSchemaFolder();
    const QString &schemaFolder() const { return m_schemaFolder; }

    void setAfterCreate(AfterCreate step) { m_afterCreate = std::move(step); }

    // Creates the file (and its folder) when missing, else upgrades it.
    SetupResult ensureFileDatabase(const QString &path);
    // Applies every schema file to the database that info names (either engine).
    SetupResult applySchema(const ado::ConnectionInfo &info);
    // The after-create step on a new database; a missing step succeeds.
    SetupResult afterCreate(const QString &connectionString);

private:
    QString m_schemaFolder;
    AfterCreate m_afterCreate;
};

// The SQLite connection string (server type 1) of a file; empty when the path holds
// both kinds of quote and cannot be written as one value.
QString sqliteConnectionString(const QString &path);
// A connection string value quoted so that no character of it ends the item; empty
// when it holds both kinds of quote.
QString quotedConnectionValue(const QString &value);

} // namespace zelmor::dbsetup
