#pragma once
// SQLite connections for tests, with our extension loaded as the application loads it:
// through the driver handle for QSQLITE, through LoadExt= for the SQLite ODBC driver.

#include <QSqlDatabase>
#include <QString>

namespace zelmor::test {

// The extension's path, from ZELMOR_SQLITE_EXT.
QString sqliteExtensionPath();

// Opens file with QSQLITE, loads the extension and turns foreign keys on. On failure
// the connection is closed and error says why.
QSqlDatabase openSqlite(const QString &file, const QString &connectionName, QString *error);

// The same file through QODBC and the "SQLite3" driver.
QSqlDatabase openSqliteOdbc(const QString &file, const QString &connectionName, QString *error);

} // namespace zelmor::test
