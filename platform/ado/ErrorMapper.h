#pragma once
// Turns what a Qt SQL driver reports into an entry of the error collection, with the
// engine's native code, the SQLSTATE where there is one and the layer's error number.
// A row that others still reference and a statement or commit tried to remove is
// RecordInUse, with a message naming the referencing table.

#include "AdoErrors.h"
#include "ConnectionString.h"

class QSqlDatabase;
class QSqlError;
class QSqlQuery;

namespace zelmor::ado {

class ErrorMapper {
public:
    static QString recordInUseText(const QString &table);
    // A failed statement; query gives the ODBC statement handle.
    static Error fromQuery(const QSqlQuery &query, const QSqlDatabase &db, const ConnectionInfo &info);
    // A failure of the connection itself (open, commit); error is the driver's report.
    static Error fromDriver(const QSqlError &error, const QSqlDatabase &db, const ConnectionInfo &info,
                            long fallbackNumber);
};

} // namespace zelmor::ado
