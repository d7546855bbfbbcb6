#pragma once
// What the engine itself says of an open handle, asked through the driver's native
// handle: whether a transaction is pending on it and whether the server has ended its
// session. The connection and the pool both ask.

class QSqlDatabase;
class QString;

namespace zelmor::ado::session {

enum class Transaction {
    None,    // no transaction: each statement commits by itself
    Pending, // one is pending (also one that failed and waits for its rollback)
    Broken,  // the handle cannot say: its session is gone or a command is still running
    Unknown, // the driver does not tell (ODBC)
};

Transaction transaction(const QSqlDatabase &db);
// Whether the server has ended the session of this open handle, as far as the driver
// knows (libpq, or an ODBC driver that answers whether its connection is dead).
bool ended(const QSqlDatabase &db);
// Whether the server sent anything while the PostgreSQL handle was idle (native driver).
bool serverSpokeWhileIdle(const QSqlDatabase &db);
// Reads what is left of the last statement's results on a PostgreSQL handle (the native
// driver leaves the end of a result read row by row until the next statement), so that
// the handle is idle again: a statement kept prepared is reset, not destroyed.
void settle(const QSqlDatabase &db);
// Whether an error's SQLSTATE says that the server session is gone (any driver).
bool lostSessionState(const QString &sqlState);

} // namespace zelmor::ado::session
