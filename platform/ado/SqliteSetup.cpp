/*
 * Finds the extension library and loads it into an open SQLite connection through the driver's
 * native handle. Failures come back as text, which leaves the reaction to the caller.
 */
#include "SqliteSetup.h"

#include "AdoErrors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>

#include <sqlite3.h>

namespace zelmor::ado {

QString SqliteSetup::extensionPath()
{
    // An empty variable counts as unset. A missing file shows only when it is loaded.
    const QByteArray env = qgetenv("ZELMOR_SQLITE_EXT");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libzelmorsqlext.so"));
}

QString SqliteSetup::loadExtension(const QSqlDatabase &db, const QString &path)
{
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return QStringLiteral("The SQLite driver gives no handle");
    sqlite3 *handle = *static_cast<sqlite3 *const *>(v.constData());
    if (!handle)
        return QStringLiteral("The SQLite connection is not open");
    // Set before loading, so it holds even when the load fails.
    sqlite3_busy_timeout(handle, sqliteBusyTimeoutMs);
    // Only the C call may load extensions: SQL's load_extension() stays disabled.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 1, nullptr);
    char *message = nullptr;
    const int rc = sqlite3_load_extension(handle, QFile::encodeName(path).constData(), nullptr, &message);
    // Turned off before the result is looked at, so that a failed load does not leave it on.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    if (rc == SQLITE_OK)
        return {};
    const QString text = QStringLiteral("Cannot load the SQLite extension %1: %2")
                             .arg(path, message ? QString::fromUtf8(message) : QString::number(rc));
    // SQLite allocated the message and must free it, once text holds a copy; null is allowed.
    sqlite3_free(message);
    return text;
}

} // namespace zelmor::ado
