/*
 * Opens a SQLite file for a test with the extension loaded, either natively or through ODBC, where
 * the connection string names the extension and the driver loads it. The connection is registered
 * under the caller's name and stays registered after a failure, only closed, so the caller removes
 * it in both cases.
 */
#include "SqliteTestDb.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

namespace zelmor::test {

namespace {

QString loadExtension(QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    // The cast below is valid only if the variant really holds a sqlite3 pointer; constData() then
    // points to that pointer, hence the extra level.
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return QStringLiteral("no sqlite3 handle");
    sqlite3 *sqlite = *static_cast<sqlite3 *const *>(handle.constData());
    // Only the C call may load extensions, never SQL text.
    sqlite3_db_config(sqlite, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 1, nullptr);
    char *message = nullptr;
    const int rc = sqlite3_load_extension(sqlite, sqliteExtensionPath().toLocal8Bit().constData(), nullptr, &message);
    sqlite3_db_config(sqlite, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    const QString error = rc == SQLITE_OK ? QString() : QString::fromUtf8(message ? message : "load failed");
    // SQLite allocated the text, so it is freed by SQLite, and only after error has copied it.
    // Freeing null does nothing.
    sqlite3_free(message);
    return error;
}

QSqlDatabase failed(QSqlDatabase db, QString *error, const QString &why)
{
    if (error)
        *error = why;
    db.close();
    return db;
}

} // namespace

QString sqliteExtensionPath()
{
    return qEnvironmentVariable("ZELMOR_SQLITE_EXT");
}

QSqlDatabase openSqlite(const QString &file, const QString &connectionName, QString *error)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(file);
    if (!db.open())
        return failed(db, error, db.lastError().text());
    if (const QString why = loadExtension(db); !why.isEmpty())
        return failed(db, error, why);
    // SQLite keeps this setting per connection, not in the file, so it is needed at each opening;
    // FKSupport=1 does it for ODBC.
    QSqlQuery pragma(db);
    if (!pragma.exec(QStringLiteral("PRAGMA foreign_keys = ON")))
        return failed(db, error, pragma.lastError().text());
    return db;
}

QSqlDatabase openSqliteOdbc(const QString &file, const QString &connectionName, QString *error)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connectionName);
    db.setDatabaseName(QStringLiteral("Driver=SQLite3;Database=%1;LoadExt=%2;FKSupport=1")
                           .arg(file, sqliteExtensionPath()));
    if (!db.open())
        return failed(db, error, db.lastError().text());
    return db;
}

} // namespace zelmor::test
