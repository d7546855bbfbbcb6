#pragma once
// Creates or upgrades the suite's PostgreSQL database, connected to the server as an
// administrator: the shared account AppName & "Admin" (LOGIN, with the password of its
// setting or a new one; the server gets only its SCRAM verifier), the database, citext, the schema, and the account's rights on every table,
// sequence and function, now and for what later upgrades create. Running it again
// applies what changed in the schema and nothing else.

#include "DatabaseSetup.h"
#include "SetupResult.h"

#include <QString>

#include <functional>

namespace zelmor::dbsetup
{

class SchemaDatabase;

struct PostgresOptions {
    QString host; // host name or socket folder; empty: libpq's default
    int port = -1;
    QString adminUser;     // empty: libpq's default (the system user)
    QString adminPassword; // empty: libpq's own sources (PGPASSWORD, the password file)
    QString database = QStringLiteral("Norv");
    QString appName = QStringLiteral("Norv");
    QString rolePassword; // the shared account's password; empty: one is made for a new account
    // Keeps a password made for a new account (in Zelmor.ini) before the account is
    // created with it; false when it could not be kept.
    std::function<bool(const QString &password)> keepPassword;

    QString roleName() const { return appName + QStringLiteral("Admin"); }
};

class PostgresSetup
{
public:
    PostgresSetup(PostgresOptions options, DatabaseSetup &setup) : m_options(std::move(options)), m_setup(setup) {}

    SetupResult run();

    // The tables the shared account may read and add to, but not change.
    static QStringList auditTables();

private:
    ado::ConnectionInfo serverInfo(const QString &database) const;
    SetupResult createRoleAndDatabase(bool &databaseCreated);
    SetupResult createRole(SchemaDatabase &server);
    SetupResult prepareDatabase(bool databaseCreated);
    static QStringList grantStatements();
    QString adminConnectionString() const;
    void dropDatabase();

    PostgresOptions m_options;
    DatabaseSetup &m_setup;
};

} // namespace zelmor::dbsetup
