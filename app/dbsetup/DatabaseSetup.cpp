/*
 * Brings a database up to the schema held in a folder of scripts, creating the SQLite file first
 * when it is missing. ensureFileDatabase sends an existing file straight to applySchema; a missing
 * one goes through createFile, which makes folder and file, applies the schema and then runs the
 * afterCreate callback on a new connection. Each step reports through a SetupResult, and standard
 * exceptions thrown while applying the schema or in the callback become failures instead of
 * reaching the caller.
 */
#include "DatabaseSetup.h"

#include "SchemaDatabase.h"

#include <Connection.h>
#include <SchemaApplier.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

namespace zelmor::dbsetup
{

namespace
{

schema::Engine schemaEngine(const ado::ConnectionInfo &info)
{
    // Any engine other than SQLite is treated as PostgreSQL.
    return info.engine() == ado::Engine::SQLite ? schema::Engine::SQLite : schema::Engine::PostgreSQL;
}

constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;

// The file holds every record and the password hashes: its folder, when made here, and
// the file are the owner's alone (SQLite gives its journal the file's mode).
bool makeFolder(const QString &folder)
{
    // A folder that already exists keeps its permissions.
    if (QFileInfo(folder).isDir())
        return true;
    // Only the last folder gets the narrow mode; missing parents are made by mkpath with default
    // permissions. For /a/b/c where only /a exists, b is ordinary and c is the owner's alone.
    // ExeOwner is needed to enter the folder.
    const QDir parent = QFileInfo(folder).dir();
    return parent.mkpath(QStringLiteral("."))
           && parent.mkdir(QFileInfo(folder).fileName(), ownerOnly | QFile::ExeOwner);
}

// An empty file is an empty SQLite database; made here, it has its mode from the start.
bool makePrivateFile(const QString &path)
{
    QFile file(path);
    // NewOnly makes this fail if the file has appeared since the caller's check, so the removal at
    // the end of createFile only follows a file created here.
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly);
}

SetupResult createFile(DatabaseSetup &setup, const QString &path)
{
    const QString connectionString = sqliteConnectionString(path);
    // Tested before the disk is touched: a path that cannot be quoted leaves no folder or file
    // behind.
    if (connectionString.isEmpty())
        return SetupResult::failure(QStringLiteral("Il percorso del database non è utilizzabile: %1").arg(path));
    if (!makeFolder(QFileInfo(path).absolutePath()))
        return SetupResult::failure(
            QStringLiteral("Impossibile creare la cartella del database: %1").arg(QFileInfo(path).absolutePath()));
    if (!makePrivateFile(path))
        return SetupResult::failure(QStringLiteral("Impossibile creare il file del database: %1").arg(path));
    ado::ConnectionInfo info;
    info.serverType = 1;
    info.database = path;
    SetupResult result = setup.applySchema(info);
    if (result.ok) {
        SetupResult after = setup.afterCreate(connectionString);
        if (!after.ok) {
            // The callback's result does not list the schema steps already done, so they are
            // copied over before it replaces the first result.
            after.applied = result.applied;
            result = after;
        }
    }
    // Set after the possible replacement above, which would otherwise discard it.
    result.created = true;
    // A half-made file would pass for a database at the next start, without its administrator.
    if (!result.ok)
        QFile::remove(path);
    return result;
}

} // namespace

DatabaseSetup::DatabaseSetup(QString schemaFolder) : m_schemaFolder(std::move(schemaFolder))
{
}

QString DatabaseSetup::programSchemaFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("db"));
}

SetupResult DatabaseSetup::ensureFileDatabase(const QString &path)
{
    if (path.isEmpty())
        return SetupResult::failure(QStringLiteral("Nessun file di database indicato"));
    const QFileInfo file(path);
    if (file.exists() && !file.isFile())
        return SetupResult::failure(QStringLiteral("Il percorso del database non è un file: %1").arg(path));
    // Existence alone decides: an empty file that is already there gets the schema but not the
    // afterCreate callback.
    if (!file.exists())
        return createFile(*this, path);
    ado::ConnectionInfo info;
    info.serverType = 1;
    info.database = path;
    return applySchema(info);
}

SetupResult DatabaseSetup::applySchema(const ado::ConnectionInfo &info)
{
    try {
        SchemaDatabase database(info);
        // A failed opening is reported as text by the wrapper, so it must be checked before db()
        // is used.
        if (!database.error().isEmpty())
            return SetupResult::failure(QStringLiteral("Impossibile aprire il database %1").arg(info.database),
                                        {database.error()});
        if (info.engine() == ado::Engine::PostgreSQL) {
            // Runs before the scripts so that they can use the citext type; IF NOT EXISTS lets it
            // be repeated at each run.
            if (const QString error = database.exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
                !error.isEmpty())
                return SetupResult::failure(
                    QStringLiteral("Impossibile attivare l'estensione citext nel database %1").arg(info.database),
                    {error});
        }
        const schema::ApplyResult applied = schema::applyFolder(database.db(), schemaEngine(info), m_schemaFolder);
        if (!applied.ok()) {
            SetupResult result = SetupResult::failure(
                QStringLiteral("Aggiornamento dello schema del database non riuscito"), applied.errors);
            // Steps that succeeded before the error are still reported to the caller.
            result.applied = applied.applied;
            return result;
        }
        SetupResult result;
        result.applied = applied.applied;
        result.notices = applied.notices;
        return result;
    } catch (const std::exception &e) {
        return SetupResult::failure(QStringLiteral("Aggiornamento dello schema del database non riuscito"),
                                    {QString::fromUtf8(e.what())});
    }
}

SetupResult DatabaseSetup::afterCreate(const QString &connectionString)
{
    // Having no callback counts as success.
    if (!m_afterCreate)
        return {};
    QString problem;
    try {
        ado::Connection connection;
        connection.open(connectionString);
        // The callback returns an error text, or an empty string when all went well.
        problem = m_afterCreate(connection);
    } catch (const PlatformError &e) {
        problem = e.description();
    } catch (const std::exception &e) {
        problem = QString::fromUtf8(e.what());
    }
    if (problem.isEmpty())
        return {};
    return SetupResult::failure(QStringLiteral("Preparazione del nuovo database non riuscita: %1").arg(problem));
}

QString quotedConnectionValue(const QString &value)
{
    // Nothing is escaped; the value is wrapped in whichever quote it does not contain. So a'b
    // becomes "a'b", a"b becomes 'a"b', and a value with both kinds gives an empty string. An
    // empty value still yields two quote characters, so an empty result always means that quoting
    // was impossible.
    if (!value.contains(u'"'))
        return u'"' + value + u'"';
    if (!value.contains(u'\''))
        return u'\'' + value + u'\'';
    return {};
}

QString sqliteConnectionString(const QString &path)
{
    const QString quoted = quotedConnectionValue(path);
    return quoted.isEmpty() ? QString()
                            : QStringLiteral("Provider=SQLite;Data Source=%1;Persist Security Info=False").arg(quoted);
}

} // namespace zelmor::dbsetup
