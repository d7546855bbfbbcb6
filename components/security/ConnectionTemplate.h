#pragma once
// The connection-string templates by server type and the filling of their
// placeholders: @01 password, @02 user, @03 database or file, @04 server or ODBC driver.
//
//   0  PostgreSQL                 Password=@01 ... Data Source=@04
//   1  SQLite file                Data Source=@03
//   2  SQLite file through ODBC   DBQ=@03;Driver=@04, with our extension
//   3  PostgreSQL through ODBC    Server=@04 ... Pwd=@01
//
// A value can never rewrite the string: each placeholder of the template is filled
// once (a value holding "@03" stays as typed); types 0 and 1, read by our own layer,
// quote their values; the ODBC types refuse a value holding ";", "{", "}" or a
// placeholder, since their drivers accept no quoting.

#include <QString>

namespace zelmor::security {

struct ConnectionValues {
    QString password;
    QString user;
    QString database;
    QString server;
};

class ConnectionTemplate {
public:
    // The template of a server type; empty for an unknown type.
    static QString forServerType(int serverType);
    // The filled string; empty with *refused set when a value may not be used.
    static QString fill(int serverType, const ConnectionValues &values, bool *refused = nullptr);
    // The message shown for a refused value.
    static QString refusedMessage();
};

} // namespace zelmor::security
