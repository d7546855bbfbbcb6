/*
 * Gets the raw SQLite, libpq or ODBC handle out of the Qt driver and puts the question to the
 * client library. libpq answers from its own record of the connection, so the order of calls
 * matters: settle() comes before transaction() after a result read row by row, and
 * serverSpokeWhileIdle() before ended(), to take in a close the server has sent.
 */
#include "SessionState.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <QVariant>

#include <libpq-fe.h>
#include <poll.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include <initializer_list>

namespace zelmor::ado::session {

namespace {

template <typename T>
T *driverHandle(const QSqlDatabase &db, std::initializer_list<const char *> typeNames)
{
    if (!db.isValid() || !db.driver())
        return nullptr;
    const QVariant v = db.driver()->handle();
    if (!v.isValid())
        return nullptr;
    // The cast is unchecked, so the type name must match first. The variant stores the pointer
    // itself, hence the extra dereference.
    for (const char *name : typeNames) {
        if (qstrcmp(v.typeName(), name) == 0)
            return *static_cast<T *const *>(v.constData());
    }
    return nullptr;
}

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    return driverHandle<sqlite3>(db, {"sqlite3*"});
}

// Qt names the handle's type by the struct's tag.
PGconn *pgHandle(const QSqlDatabase &db)
{
    return driverHandle<PGconn>(db, {"pg_conn*", "PGconn*"});
}

// Qt registers the ODBC handle under its typedef's underlying name.
SQLHANDLE odbcHandle(const QSqlDatabase &db)
{
    return driverHandle<void>(db, {"SQLHANDLE", "void*"});
}

} // namespace

Transaction transaction(const QSqlDatabase &db)
{
    if (!db.isValid() || !db.isOpen())
        return Transaction::Broken;
    // SQLite's autocommit is off from BEGIN until the commit or rollback.
    if (sqlite3 *lite = sqliteHandle(db))
        return sqlite3_get_autocommit(lite) ? Transaction::None : Transaction::Pending;
    if (PGconn *pg = pgHandle(db)) {
        if (PQstatus(pg) != CONNECTION_OK)
            return Transaction::Broken;
        switch (PQtransactionStatus(pg)) {
        case PQTRANS_IDLE:
            return Transaction::None;
        case PQTRANS_INTRANS:
        case PQTRANS_INERROR:
            return Transaction::Pending;
        default:
            return Transaction::Broken;
        }
    }
    return Transaction::Unknown;
}

bool ended(const QSqlDatabase &db)
{
    if (!db.isOpen())
        return false;
    if (PGconn *pg = pgHandle(db))
        return PQstatus(pg) == CONNECTION_BAD;
    SQLHANDLE dbc = odbcHandle(db);
    if (!dbc)
        return false;
    // A driver that cannot answer leaves the session counted as alive.
    SQLUINTEGER dead = SQL_CD_FALSE;
    return SQL_SUCCEEDED(SQLGetConnectAttr(dbc, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) && dead == SQL_CD_TRUE;
}

// libpq's socket never blocks: nothing waits.
bool serverSpokeWhileIdle(const QSqlDatabase &db)
{
    PGconn *pg = db.isOpen() ? pgHandle(db) : nullptr;
    if (!pg)
        return false;
    pollfd fd{PQsocket(pg), POLLIN, 0};
    // The zero timeout makes poll return at once. A close by the server also wakes the socket, so
    // it counts as having spoken.
    if (fd.fd < 0 || ::poll(&fd, 1, 0) <= 0)
        return false;
    // Lets libpq notice a closed connection and mark it bad.
    PQconsumeInput(pg);
    return true;
}

void settle(const QSqlDatabase &db)
{
    PGconn *pg = db.isOpen() ? pgHandle(db) : nullptr;
    if (!pg || PQtransactionStatus(pg) != PQTRANS_ACTIVE)
        return;
    // libpq stays active until PQgetResult returns null. Inside a transaction the status then
    // becomes INTRANS, so transaction() says Pending where it said Broken.
    while (PGresult *rest = PQgetResult(pg))
        PQclear(rest);
}

// Class 08 is a lost connection; 57P01 to 57P03 a server that is shutting down, has
// crashed or is starting.
bool lostSessionState(const QString &sqlState)
{
    // The 57 codes are compared whole, since others of that class, such as 57014 for a cancelled
    // statement, leave the session alive.
    return sqlState.startsWith(QLatin1String("08")) || sqlState == u"57P01" || sqlState == u"57P02"
        || sqlState == u"57P03";
}

} // namespace zelmor::ado::session
