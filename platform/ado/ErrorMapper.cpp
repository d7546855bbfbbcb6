#include "ErrorMapper.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>

#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

namespace zelmor::ado {

namespace {

constexpr int sqliteConstraint = 19; // SQLITE_CONSTRAINT: primary code of every extended constraint code

struct Diagnostic {
    bool found = false;
    QString sqlState;
    long native = 0;
};

SQLHANDLE odbcHandle(const QVariant &v)
{
    // Qt registers the handle under its typedef's underlying name.
    if (!v.isValid() || (qstrcmp(v.typeName(), "SQLHANDLE") != 0 && qstrcmp(v.typeName(), "void*") != 0))
        return nullptr;
    return *static_cast<const SQLHANDLE *>(v.constData());
}

Diagnostic odbcDiagnostic(SQLSMALLINT type, SQLHANDLE handle)
{
    Diagnostic d;
    if (!handle)
        return d;
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLCHAR message[512];
    SQLSMALLINT length = 0;
    const SQLRETURN r = SQLGetDiagRec(type, handle, 1, state, &native, message, sizeof message, &length);
    if (SQL_SUCCEEDED(r)) {
        d.found = true;
        d.sqlState = QString::fromLatin1(reinterpret_cast<const char *>(state));
        d.native = native;
    }
    return d;
}

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

bool isConstraint(const Error &e, const ConnectionInfo &info)
{
    if (info.engine() == Engine::SQLite)
        return (e.nativeError & 0xff) == sqliteConstraint;
    return e.sqlState.startsWith(QLatin1String("23"));
}

void fillNative(Error &e, const QSqlError &error, const QSqlDatabase &db, const ConnectionInfo &info,
                SQLHANDLE stmt)
{
    if (info.qtDriver == u"QSQLITE") {
        sqlite3 *h = sqliteHandle(db);
        e.nativeError = h ? sqlite3_extended_errcode(h) : error.nativeErrorCode().toLong();
    } else if (info.qtDriver == u"QPSQL") {
        e.sqlState = error.nativeErrorCode();
    } else {
        Diagnostic d = odbcDiagnostic(SQL_HANDLE_STMT, stmt);
        if (!d.found)
            d = odbcDiagnostic(SQL_HANDLE_DBC, odbcHandle(db.driver() ? db.driver()->handle() : QVariant()));
        e.sqlState = d.sqlState;
        e.nativeError = d.native;
    }
}

Error make(const QSqlError &error, const QSqlDatabase &db, const ConnectionInfo &info, SQLHANDLE stmt,
           long fallback)
{
    Error e;
    e.description = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    e.source = info.provider.isEmpty() ? QStringLiteral("ado.Connection") : info.provider;
    fillNative(e, error, db, info, stmt);
    e.number = isConstraint(e, info) ? errnum::ConstraintViolation : fallback;
    return e;
}

} // namespace

Error ErrorMapper::fromQuery(const QSqlQuery &query, const QSqlDatabase &db, const ConnectionInfo &info)
{
    SQLHANDLE stmt = query.result() ? odbcHandle(query.result()->handle()) : nullptr;
    return make(query.lastError(), db, info, stmt, errnum::CommandFailed);
}

Error ErrorMapper::fromDriver(const QSqlError &error, const QSqlDatabase &db, const ConnectionInfo &info,
                              long fallbackNumber)
{
    return make(error, db, info, nullptr, fallbackNumber);
}

} // namespace zelmor::ado
