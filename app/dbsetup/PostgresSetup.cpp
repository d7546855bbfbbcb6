/*
 * Sets up a PostgreSQL database in two passes. The first, connected to the maintenance database,
 * looks for the role and the target database and creates what is missing. The second works on the
 * target itself: schema first, then grants, then the after-create step if the database is new.
 * Whether it is new is found in the first pass, steers the second and ends up in the result; it
 * also decides whether a failure drops the database again. Statements that name a role or database
 * go through execFormatted(), which has the server quote the names before the text is run.
 */
#include "PostgresSetup.h"

#include "SchemaDatabase.h"
#include "ScramVerifier.h"

#include <RandomPassword.h>

#include <ConnectionPool.h>

#include <QVariant>

namespace zelmor::dbsetup
{

namespace
{

// The target may not exist yet when the set-up connects, and PostgreSQL refuses to drop the
// database a session is connected to, so both creating and dropping start from here.
const QString maintenanceDatabase = QStringLiteral("postgres");

// Names and the password's verifier reach the utility statements (which take no
// parameters) as identifiers and literals quoted by the server itself.
QString formatted(SchemaDatabase &db, const QString &pattern, const QVariantList &values, QString &error)
{
    // format() takes arguments of any type, so the server could not infer the type of a bare "?";
    // the cast settles it. Two values give ", CAST(? AS text), CAST(? AS text)".
    QString placeholders;
    for (qsizetype i = 0; i < values.size(); ++i)
        placeholders += QStringLiteral(", CAST(? AS text)");
    const QVariant sql = db.scalar(QStringLiteral("SELECT format('%1'%2)").arg(pattern, placeholders), values);
    if (!sql.isValid())
        error = db.lastError().isEmpty() ? QStringLiteral("no statement") : db.lastError();
    return sql.toString();
}

QString execFormatted(SchemaDatabase &db, const QString &pattern, const QVariantList &values)
{
    QString error;
    const QString sql = formatted(db, pattern, values, error);
    return error.isEmpty() ? db.exec(sql) : error;
}

// -1 when the count cannot be read.
int countOf(SchemaDatabase &db, const QString &sql, const QString &name)
{
    const QVariant v = db.scalar(sql, {name});
    return v.isValid() ? v.toInt() : -1;
}

} // namespace

ado::ConnectionInfo PostgresSetup::serverInfo(const QString &database) const
{
    ado::ConnectionInfo info;
    // Server type 0 leads to the QPSQL driver; 1 would mean SQLite.
    info.serverType = 0;
    info.host = m_options.host;
    info.port = m_options.port;
    info.user = m_options.adminUser;
    info.password = m_options.adminPassword;
    info.database = database;
    return info;
}

SetupResult PostgresSetup::run()
{
    if (m_options.appName.isEmpty() || m_options.database.isEmpty())
        return SetupResult::failure(QStringLiteral("Nome dell'applicazione o del database mancante"));
    bool created = false;
    // A failure here returns without dropping anything, because this run has not made a database
    // yet.
    SetupResult result = createRoleAndDatabase(created);
    if (!result.ok)
        return result;
    result = prepareDatabase(created);
    // prepareDatabase() answers with a result of its own, so the flag is set afterwards and
    // reaches the caller on failure too.
    result.created = created;
    // A new database left half-made would pass for a finished one at the next run.
    if (!result.ok && created)
        dropDatabase();
    return result;
}

SetupResult PostgresSetup::createRoleAndDatabase(bool &databaseCreated)
{
    SchemaDatabase server(serverInfo(maintenanceDatabase));
    if (!server.error().isEmpty())
        return SetupResult::failure(QStringLiteral("Impossibile collegarsi al server PostgreSQL"), {server.error()});
    // The comparison respects letter case, which fits names created through %I: NorvAdmin is
    // stored with its capitals and found again under the same spelling.
    const int roles =
        countOf(server, QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = ?"), m_options.roleName());
    if (roles < 0)
        return SetupResult::failure(QStringLiteral("Impossibile leggere i ruoli del server"), {server.lastError()});
    // An existing role is left as it is, password included; rolePassword counts only when the role
    // is created.
    if (roles == 0) {
        if (SetupResult role = createRole(server); !role.ok)
            return role;
    }
    const int databases =
        countOf(server, QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), m_options.database);
    if (databases < 0)
        return SetupResult::failure(QStringLiteral("Impossibile leggere i database del server"), {server.lastError()});
    databaseCreated = databases == 0;
    if (databaseCreated) {
        // PostgreSQL lets template0 be copied with an encoding other than its own. The doubled
        // quotes around UTF8 become single ones once formatted() has put the pattern into a
        // literal.
        if (const QString error =
                execFormatted(server, QStringLiteral("CREATE DATABASE %I ENCODING ''UTF8'' TEMPLATE template0"),
                              {m_options.database});
            !error.isEmpty())
            return SetupResult::failure(QStringLiteral("Impossibile creare il database %1").arg(m_options.database),
                                        {error});
    }
    return {};
}

SetupResult PostgresSetup::createRole(SchemaDatabase &server)
{
    const QString role = m_options.roleName();
    QString password = m_options.rolePassword;
    if (password.isEmpty()) {
        password = randomPassword(24);
        // The server receives only the verifier, so a generated password that was not kept could
        // not be recovered. A missing or failing keepPassword therefore stops the set-up before
        // the role exists.
        if (!m_options.keepPassword || !m_options.keepPassword(password))
            return SetupResult::failure(QStringLiteral("Impossibile salvare la nuova password dell'utente %1").arg(role));
    }
    const ScramVerifier verifier = scramVerifier(server.db(), role, password);
    if (!verifier.error.isEmpty())
        return SetupResult::failure(QStringLiteral("Impossibile cifrare la password dell'utente %1").arg(role),
                                    {verifier.error});
    if (const QString error =
            execFormatted(server, QStringLiteral("CREATE ROLE %I LOGIN PASSWORD %L"), {role, verifier.text});
        !error.isEmpty())
        return SetupResult::failure(QStringLiteral("Impossibile creare l'utente %1").arg(role), {error});
    return {};
}

SetupResult PostgresSetup::prepareDatabase(bool databaseCreated)
{
    // The schema has to come before the grants: GRANT ... ON ALL TABLES reaches only tables that
    // exist at that moment, and the audit tables are named outright.
    SetupResult result = m_setup.applySchema(serverInfo(m_options.database));
    if (!result.ok)
        return result;
    // Rights on schema public belong to a single database, so the grants need a connection to the
    // target. It closes when this method returns, before run() may drop the database.
    SchemaDatabase db(serverInfo(m_options.database));
    if (!db.error().isEmpty())
        return SetupResult::failure(QStringLiteral("Impossibile aprire il database %1").arg(m_options.database),
                                    {db.error()});
    for (const QString &pattern : grantStatements()) {
        if (const QString error = execFormatted(db, pattern, {m_options.database, m_options.roleName()});
            !error.isEmpty())
            return SetupResult::failure(
                QStringLiteral("Impossibile assegnare i permessi all'utente %1").arg(m_options.roleName()), {error});
    }
    if (databaseCreated) {
        const QString connectionString = adminConnectionString();
        if (connectionString.isEmpty())
            return SetupResult::failure(QStringLiteral("Nome del server o dell'utente non utilizzabile"));
        SetupResult after = m_setup.afterCreate(connectionString);
        if (!after.ok)
            return after;
    }
    return result;
}

// Every pattern takes the database as %1$I and the role as %2$I. The role gets what the
// program does and no more: no TRUNCATE, no temporary tables (which every role has through
// PUBLIC until it is taken away), and the audit tables may only grow. The REVOKEs also
// take back what older set-ups granted.
QStringList PostgresSetup::grantStatements()
{
    const QString tables = QStringLiteral("SELECT, INSERT, UPDATE, DELETE");
    const QString sequences = QStringLiteral("USAGE, SELECT, UPDATE");
    return {
        QStringLiteral("REVOKE TEMPORARY ON DATABASE %1$I FROM PUBLIC, %2$I"),
        QStringLiteral("GRANT CONNECT ON DATABASE %1$I TO %2$I"),
        QStringLiteral("GRANT USAGE ON SCHEMA public TO %2$I"),
        QStringLiteral("REVOKE TRUNCATE ON ALL TABLES IN SCHEMA public FROM %2$I"),
        QStringLiteral("GRANT %1 ON ALL TABLES IN SCHEMA public TO %2$I").arg(tables),
        QStringLiteral("REVOKE UPDATE, DELETE ON TABLE %1 FROM %2$I").arg(auditTables().join(QStringLiteral(", "))),
        QStringLiteral("GRANT %1 ON ALL SEQUENCES IN SCHEMA public TO %2$I").arg(sequences),
        QStringLiteral("GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA public TO %2$I"),
        QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA public REVOKE TRUNCATE ON TABLES FROM %2$I"),
        QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT %1 ON TABLES TO %2$I").arg(tables),
        QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT %1 ON SEQUENCES TO %2$I").arg(sequences),
        QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT EXECUTE ON FUNCTIONS TO %2$I"),
    };
}

QStringList PostgresSetup::auditTables()
{
    // These names enter the REVOKE unquoted, so the server folds them to lower case: LogInOut
    // means the table loginout.
    return {QStringLiteral("Errori"), QStringLiteral("LogInOut"), QStringLiteral("SqlCommands")};
}

// The administrator's own connection to the new database, for the after-create step;
// the password stays with libpq's sources unless one was given.
QString PostgresSetup::adminConnectionString() const
{
    QString text = QStringLiteral("Provider=PostgreSQL");
    const QList<std::pair<QString, QString>> items = {{QStringLiteral("Password"), m_options.adminPassword},
                                                      {QStringLiteral("User Id"), m_options.adminUser},
                                                      {QStringLiteral("Initial Catalog"), m_options.database},
                                                      {QStringLiteral("Data Source"), m_options.host}};
    for (const auto &[key, value] : items) {
        const QString quoted = quotedConnectionValue(value);
        // One value that cannot be quoted voids the whole string; prepareDatabase() reports the
        // empty text as a failure.
        if (quoted.isEmpty())
            return {};
        text += QStringLiteral(";%1=%2").arg(key, quoted);
    }
    if (m_options.port > 0)
        text += QStringLiteral(";Port=%1").arg(m_options.port);
    return text;
}

void PostgresSetup::dropDatabase()
{
    // Idle pooled connections to the database would keep it from being dropped.
    ado::ConnectionPool::instance().drain();
    // The outcome of the drop is not passed on, as run() returns the failure that led here.
    SchemaDatabase server(serverInfo(maintenanceDatabase));
    if (server.error().isEmpty())
        execFormatted(server, QStringLiteral("DROP DATABASE IF EXISTS %I"), {m_options.database});
}

} // namespace zelmor::dbsetup
