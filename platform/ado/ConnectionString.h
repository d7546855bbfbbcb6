#pragma once
// A connection string of "Key=Value;" items, read into what a Qt SQL driver needs.

#include "Engine.h"

#include <QMap>
#include <QString>

namespace zelmor::ado {

struct ConnectionInfo {
    int serverType = -1;     // 0 QPSQL, 1 QSQLITE, 2 QODBC on SQLite, 3 QODBC on PostgreSQL
    QString qtDriver;        // "QPSQL", "QSQLITE" or "QODBC"
    QString provider;        // as written in the string
    QString host;            // host name or socket folder (PostgreSQL)
    int port = -1;
    QString database;        // database name, or the file (SQLite)
    QString user;
    QString password;
    QString odbcDriver;      // Driver= of the ODBC forms

    Engine engine() const { return engineOfServerType(serverType); }
};

class ConnectionString {
public:
    // The items in order of appearance; keys folded to lower case. Throws PlatformError
    // on an unterminated quote.
    static QMap<QString, QString> items(const QString &text);

    // Throws PlatformError when the provider or driver is not one of ours.
    static ConnectionInfo parse(const QString &text);

    // The string given to unixODBC for types 2 and 3; extensionPath feeds LoadExt= (type 2).
    static QString odbcString(const ConnectionInfo &info, const QString &extensionPath);

    // The same string with the value of every Password and Pwd item replaced by "****".
    static QString masked(const QString &text);
};

} // namespace zelmor::ado
