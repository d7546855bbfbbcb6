#include "TestSchema.h"

#include "TestSupport.h"

#include <ConnectionString.h>
#include <Schema.h>
#include <SqliteSetup.h>

#include <QSqlDatabase>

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

} // namespace

QString applySchema(const TestDatabase &db, const QStringList &fileNames)
{
    const ado::ConnectionInfo info = ado::ConnectionString::parse(db.connectionString());
    const bool sqlite = db.engine() == Engine::SQLite;
    const QString name = QStringLiteral("zelmor.test.schema");
    QString problem;
    {
        QSqlDatabase sdb = QSqlDatabase::addDatabase(sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), name);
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
