#pragma once
// The parameters of a PostgreSQL function, read from pg_proc and named as the suite
// names them: argument "tipo" is "@TIPO". The return value comes first as
// "@RETURN_VALUE": an OUT argument named return_value, else the function's own result.

#include "Parameter.h"

#include <QList>

namespace zelmor::ado {

class Connection;

class ProcedureCatalog {
public:
    // Throws (through the connection) when there is no such function.
    static QList<Parameter> parametersOf(Connection &connection, const QString &function);
    static int adoType(const QString &serverType);
};

} // namespace zelmor::ado
