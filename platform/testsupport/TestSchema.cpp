#include "TestSchema.h"

#include "TestSupport.h"

#include <ConnectionString.h>
#include <Schema.h>
#include <SqliteSetup.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <optional>

namespace zelmor::test {

namespace {

QString applyWith(QSqlDatabase &sdb, schema::Engine engine, const QStringList &fileNames)
{
    const QString folder = sourceDir() + QStringLiteral("/db");
    if (fileNames.isEmpty())
        return schema::applyFolder(sdb, engine, folder).errors.join(u'\n');
    QStringList files{folder + QStringLiteral("/00_functions.sql")};
    for (const QString &name : fileNames)
        files << folder + QLatin1Char('/') + name;
    return schema::apply(sdb, engine, files).errors.join(u'\n');
}

// The files applied, by their names and contents: a schema file changed, added or removed
// gives another key.
QByteArray schemaKey(const QStringList &fileNames)
{
    const QDir folder(sourceDir() + QStringLiteral("/db"));
    QStringList names = fileNames;
    if (names.isEmpty())
        names = folder.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    else
        names.prepend(QStringLiteral("00_functions.sql"));
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString &name : std::as_const(names)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        hash.addData(name.toUtf8());
        hash.addData(QByteArrayView("\0", 1));
        hash.addData(file.readAll());
        hash.addData(QByteArrayView("\0", 1));
    }
    return hash.result();
}

// Opens a QPSQL connection of its own to a database of the test server.
QSqlDatabase openPostgres(const QString &connectionName, const ado::ConnectionInfo &server, const QString &database)
{
    QSqlDatabase sdb = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    sdb.setHostName(server.host);
    sdb.setPort(server.port);
    sdb.setUserName(server.user);
    sdb.setDatabaseName(database);
    sdb.open();
    return sdb;
}

QString exec(QSqlDatabase &sdb, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(sdb);
    if (values.isEmpty()) // the server prepares no CREATE or ALTER DATABASE
        return q.exec(sql) ? QString() : q.lastError().text();
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    return q.exec() ? QString() : q.lastError().text();
}

// Makes the template database of these schema files when the server has none yet: one test
// process makes it while the others wait on the same advisory lock. Empty when it is there.
QString ensureTemplate(const ado::ConnectionInfo &server, const QString &templateName, qint64 lockKey,
                       const QStringList &fileNames)
{
    const QString admin = QStringLiteral("zelmor.test.template");
    QString problem;
    {
        QSqlDatabase sdb = openPostgres(admin, server, QStringLiteral("postgres"));
        if (!sdb.isOpen())
            problem = sdb.lastError().text();
        if (problem.isEmpty())
            problem = exec(sdb, QStringLiteral("SELECT pg_advisory_lock(?)"), {lockKey});
        if (problem.isEmpty()) {
            QSqlQuery q(sdb);
            q.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
            q.addBindValue(templateName);
            const bool there = q.exec() && q.next();
            if (!there) {
                // Made under a name of its own, then renamed: a template is only ever whole.
                const QString building = templateName + QStringLiteral("_%1").arg(QCoreApplication::applicationPid());
                exec(sdb, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(building));
                problem = exec(sdb, QStringLiteral("CREATE DATABASE %1").arg(building));
                if (problem.isEmpty()) {
                    {
                        QSqlDatabase target = openPostgres(admin + QStringLiteral(".target"), server, building);
                        problem = target.isOpen()
                                      ? exec(target, QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"))
                                      : target.lastError().text();
                        if (problem.isEmpty())
                            problem = applyWith(target, schema::Engine::PostgreSQL, fileNames);
                        target.close();
                    }
                    QSqlDatabase::removeDatabase(admin + QStringLiteral(".target"));
                    if (problem.isEmpty())
                        problem =
                            exec(sdb, QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, templateName));
                    if (!problem.isEmpty())
                        exec(sdb, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(building));
                }
            }
            exec(sdb, QStringLiteral("SELECT pg_advisory_unlock(?)"), {lockKey});
        }
        sdb.close();
    }
    QSqlDatabase::removeDatabase(admin);
    return problem;
}

// On PostgreSQL the schema's thousand-odd statements run once a server and set of files, into
// a template database; each test database is then a copy of it, made in a fraction of the
// time. Nothing when the copy cannot replace the test database (see replaceWithCopyOf).
std::optional<QString> applyByCopy(const TestDatabase &db, const ado::ConnectionInfo &info,
                                   const QStringList &fileNames)
{
    const QByteArray key = schemaKey(fileNames);
    if (key.isEmpty())
        return std::nullopt;
    const QString templateName = QStringLiteral("zelmor_schema_") + QString::fromLatin1(key.toHex().left(16));
    qint64 lockKey = 0;
    for (int i = 0; i < 8; ++i)
        lockKey = (lockKey << 8) | quint8(key.at(i));
    const QString problem = ensureTemplate(info, templateName, lockKey, fileNames);
    if (!problem.isEmpty())
        return problem;
    return db.replaceWithCopyOf(templateName);
}

} // namespace

QString applySchema(const TestDatabase &db, const QStringList &fileNames)
{
    const ado::ConnectionInfo info = ado::ConnectionString::parse(db.connectionString());
    const bool sqlite = db.engine() == Engine::SQLite;
    if (!sqlite) {
        if (const std::optional<QString> copied = applyByCopy(db, info, fileNames))
            return *copied;
    }
    const QString name = QStringLiteral("zelmor.test.schema");
    QString problem;
    {
        QSqlDatabase sdb =
            QSqlDatabase::addDatabase(sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), name);
        sdb.setDatabaseName(info.database);
        if (!sqlite) {
            sdb.setHostName(info.host);
            sdb.setPort(info.port);
            sdb.setUserName(info.user);
        }
        if (!sdb.open())
            problem = QStringLiteral("cannot open the database for the schema");
        if (problem.isEmpty() && sqlite)
            problem = ado::SqliteSetup::loadExtension(sdb, ado::SqliteSetup::extensionPath());
        if (problem.isEmpty())
            problem = applyWith(sdb, sqlite ? schema::Engine::SQLite : schema::Engine::PostgreSQL, fileNames);
        sdb.close();
    }
    QSqlDatabase::removeDatabase(name);
    return problem;
}

} // namespace zelmor::test
