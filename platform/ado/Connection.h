#pragma once
// A connection to one of our databases, shaped like an ADO connection: a connection
// string, synchronous or queued open, one transaction at a time, and an error
// collection that every failure is added to before it is thrown as PlatformError.
// Closing hands the open handle to the ConnectionPool, and opening takes an idle one of
// the same connection string from it before it opens a new one.

#include "AdoErrors.h"
#include "ConnectionString.h"
#include "Dialect.h"
#include "KeptStatements.h"

#include <QObject>
#include <QSqlDatabase>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QSqlQuery;

namespace zelmor::ado {

class Connection : public QObject {
    Q_OBJECT
public:
    enum State { StateClosed = 0, StateOpen = 1, StateConnecting = 2 };
    enum CompletionStatus { StatusOK = 1, StatusErrorsOccurred = 2 };

    explicit Connection(QObject *parent = nullptr);
    // A pending transaction is rolled back and the connection closed (or pooled) at once.
    ~Connection() override;

    void setConnectionString(const QString &text) { m_connectionString = text; }
    const QString &connectionString() const { return m_connectionString; }
    void setConnectionTimeout(int seconds) { m_timeout = seconds; }
    int connectionTimeout() const { return m_timeout; }

    // An empty string or a negative time-out keeps the one already set.
    void open(const QString &connectionString = {}, int timeoutSeconds = -1);
    // Returns at once; the open runs from the event loop and ends with connectComplete.
    void openAsync(const QString &connectionString = {}, int timeoutSeconds = -1);
    void close();
    int state() const { return m_state; }
    // Opens again what the connection was opened with, on a new server session, when
    // no transaction is pending. A failed open leaves it closed, its session still lost.
    void reopen();
    // Whether the connection is without the server session it should have: a failure
    // found it gone, or the server refused to open one. False again once the connection
    // is opened or closed.
    bool sessionLost() const { return m_sessionLost; }

    int serverType() const { return m_info.serverType; }
    Engine engine() const { return m_info.engine(); }
    const ConnectionInfo &info() const { return m_info; }
    Dialect dialect() const;

    void beginTrans();
    void commitTrans();
    void rollbackTrans();
    bool inTransaction() const { return m_inTransaction; }
    // A transaction is pending whose work the engine has already undone (its session was
    // lost, or SQLite rolled it back itself on a full disk): no statement runs in it any
    // more, its commit fails and its rollback has nothing left to do.
    bool transactionLost() const;

    // Runs one statement with "?" parameters; returns the rows affected.
    qint64 execute(const QString &sql, const QVariantList &params = {});
    // Identity of the last row this connection inserted (rowid on SQLite, lastval() on PostgreSQL).
    qint64 lastInsertId();
    // Runs one INSERT with "?" parameters and answers the identity of the row it
    // inserted (idColumn by RETURNING on PostgreSQL, the rowid on SQLite, which the
    // native driver hands back with the statement itself), or nullopt when it inserted
    // none. The statement stays prepared as execute's do.
    std::optional<qint64> insertReturningId(const QString &sql, const QVariantList &params, const QString &idColumn);

    ErrorCollection &errors() { return m_errors; }
    const ErrorCollection &errors() const { return m_errors; }

    // Runs a statement (after a savepoint inside a PostgreSQL transaction, which a failure
    // rolls back to) and hands the executed query to consume. Throws on failure.
    // A statement with values stays prepared on the handle for the next run of the same
    // text, in this transaction or a later one, and while the handle waits in the pool,
    // until the handle is closed or reopened, the statement fails or a statement without
    // values that is not a query or a data change (a schema change) runs. A kept statement
    // whose plan another session's schema change has made unusable is prepared again.
    void run(const QString &sql, const QVariantList &params, const std::function<void(QSqlQuery &)> &consume);
    // The first column of every row of a query as whole numbers (a Null as 0), read
    // forward only as run() reads (and failing as it does), without a value a row: on
    // SQLite the statement is stepped by itself once the driver has read its first row.
    std::vector<qint64> readWholeNumbers(const QString &sql, const QVariantList &params = {});
    // The statements kept prepared on the open handle (null while closed).
    const KeptStatements *keptStatements() const { return m_kept.get(); }

    // Told the text of every statement that run() runs on any connection, before it runs
    // (a test counts the statements of an operation); an empty function tells nothing.
    static void setStatementHook(std::function<void(const QString &sql)> hook);

    // Adds the error to the collection and throws it.
    [[noreturn]] void fail(const Error &error);
    [[noreturn]] void fail(long number, const QString &description);

signals:
    void connectComplete(int status, const zelmor::ado::Error &error, zelmor::ado::Connection *connection);

private:
    void openDatabase(bool newSession = false);
    bool poolable() const;
    bool reuseIdle();
    void configureDriver();
    void afterOpenSqlite();
    void requireOpen();
    void runQuery(QSqlQuery &query, const QString &sql, const QVariantList &params);
    void bindAndExec(QSqlQuery &query, const QVariantList &params);
    // The statement kept prepared on the handle for the text, prepared now when new; null
    // without values.
    KeptStatements::Statement *keptStatement(const QString &sql, const QVariantList &params);
    void forgetStatement(const QString &sql);
    void prepareAgain(KeptStatements::Statement &kept);
    void setSavepoint();
    bool usesSavepoints() const;
    bool transactionsAsStatements() const;
    bool keepsStatements() const;
    void statementOrThrow(const QString &sql);
    void releaseDatabase();
    void noteSessionEnd(const Error &error);
    void noteWorkInDoubt(const Error &error);

    QString m_name;
    QString m_connectionString;
    QString m_openedWith;
    QByteArray m_fileIdentity;
    bool m_reusable = false;
    int m_timeout = 15;
    int m_state = StateClosed;
    bool m_inTransaction = false;
    bool m_savepointSet = false;
    bool m_sessionLost = false;
    bool m_workInDoubt = false;
    ConnectionInfo m_info;
    QSqlDatabase m_db;
    ErrorCollection m_errors;
    // Those of the open handle; they go with it to the pool and come back with it.
    std::shared_ptr<KeptStatements> m_kept;
};

} // namespace zelmor::ado
