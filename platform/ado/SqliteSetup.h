#pragma once
// What every SQLite connection gets right after opening: our extension and foreign keys.

#include <QString>

class QSqlDatabase;

namespace zelmor::ado {

class SqliteSetup {
public:
    // ZELMOR_SQLITE_EXT when set, else libzelmorsqlext.so in the program folder.
    static QString extensionPath();
    // Loads the extension through the driver handle (QSQLITE only); returns an error text or "".
    static QString loadExtension(const QSqlDatabase &db, const QString &path);
};

} // namespace zelmor::ado
