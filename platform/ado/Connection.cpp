#include "Connection.h"

#include "ConnectionPool.h"
#include "ErrorMapper.h"
#include "SessionState.h"
#include "SqliteSetup.h"

#include <SqlText.h>

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>

#include <sqlite3.h>

#include <atomic>
#include <optional>
#include <utility>

namespace zelmor::ado {

namespace {

QString uniqueName()
{
    static std::atomic<quint64> counter{0};
    return QStringLiteral("zelmor.ado.%1").arg(++counter);
}

const QString savepoint = QStringLiteral("zelmor_ado_sp");
const QString newSavepoint = QStringLiteral("SAVEPOINT ") + savepoint;
// One round trip: the last statement's savepoint goes, the next one's is set.
const QString nextSavepoint = QStringLiteral("RELEASE SAVEPOINT ") + savepoint + QStringLiteral("; ") + newSavepoint;
constexpr qint64 firstPrepareAgain = 64;
// PostgreSQL's "cached plan must not change result type": another session changed a
// table under a kept statement, which is prepared again and run once more.
const QString planChanged = QStringLiteral("0A000");

// SQLite's primary codes after which it may roll the whole transaction back itself.
constexpr long sqliteNoMemory = 7;
constexpr long sqliteIoError = 10;
constexpr long sqliteFull = 13;

const QString lostTransaction =
    QStringLiteral("The transaction has been rolled back by the database; nothing done in it is kept.");

// A text loses any NUL (see SqlText.h); SQLite keeps every date and date-time as text
// 'YYYY-MM-DD HH:MM:SS'.
QVariant boundValue(const QVariant &v, bool sqlite)
{
    const int type = v.metaType().id();
    if (type == QMetaType::QString && v.toString().contains(QChar(0)))
        return withoutNul(v.toString());
    if (!sqlite)
        return v;
    if (type == QMetaType::QDate && !v.isNull())
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    if (type == QMetaType::QDateTime && !v.isNull())
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v;
}

std::function<void(const QString &)> &statementHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

// A statement without values may change the schema, under which kept statements would
// keep what they were prepared on; a query or a data change may not.
bool mayChangeSchema(const QString &sql)
{
    qsizetype start = 0;
    while (start < sql.size() && (sql.at(start).isSpace() || sql.at(start) == u'('))
        ++start;
    qsizetype end = start;
    while (end < sql.size() && sql.at(end).isLetter())
        ++end;
    const QStringView word = QStringView(sql).mid(start, end - start);
    for (const char *data : {"SELECT", "WITH", "INSERT", "UPDATE", "DELETE", "VALUES"}) {
        if (word.compare(QLatin1String(data), Qt::CaseInsensitive) == 0)
            return false;
    }
    return true;
}

} // namespace

Connection::Connection(QObject *parent) : QObject(parent) {}

Connection::~Connection()
{
    releaseDatabase();
}

void Connection::releaseDatabase()
{
    if (m_db.isValid()) {
        if (m_inTransaction && m_db.isOpen()) {
            if (transactionsAsStatements())
                QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
            else
                m_db.rollback();
        }
        m_inTransaction = false;
        m_savepointSet = false;
        m_workInDoubt = false;
        const bool reuse = m_reusable && m_db.isOpen() && !m_sessionLost;
        m_db = QSqlDatabase();
        if (reuse) {
            ConnectionPool::instance().give(m_openedWith, m_name, m_info.database, m_fileIdentity, std::move(m_kept));
        } else {
            m_kept.reset();
            ConnectionPool::discard(m_name);
        }
    }
    m_reusable = false;
    m_state = StateClosed;
}

// A file database in memory lives and dies with its handle: it is never handed on.
bool Connection::poolable() const
{
    if (m_info.engine() != Engine::SQLite)
        return true;
    const QString &file = m_info.database;
    return !file.isEmpty() && file != u":memory:" && !file.startsWith(u"file:", Qt::CaseInsensitive);
}

Dialect Connection::dialect() const
{
    return Dialect(engine());
}

void Connection::open(const QString &connectionString, int timeoutSeconds)
{
    if (!connectionString.isEmpty())
        m_connectionString = connectionString;
    if (timeoutSeconds >= 0)
        m_timeout = timeoutSeconds;
    if (m_state == StateOpen)
        fail(errnum::NotSupported, QStringLiteral("The connection is already open"));
    openDatabase();
}

void Connection::openAsync(const QString &connectionString, int timeoutSeconds)
{
    if (!connectionString.isEmpty())
        m_connectionString = connectionString;
    if (timeoutSeconds >= 0)
        m_timeout = timeoutSeconds;
    m_state = StateConnecting;
    QMetaObject::invokeMethod(
        this,
        [this] {
            Error error;
            int status = StatusOK;
            try {
                m_state = StateClosed;
                openDatabase();
            } catch (const PlatformError &) {
                status = StatusErrorsOccurred;
                error = m_errors.item(m_errors.count() - 1);
            }
            emit connectComplete(status, error, this);
        },
        Qt::QueuedConnection);
}

// A new session is never an idle handle of the pool: after a lost session those may be
// lost as well.
void Connection::openDatabase(bool newSession)
{
    releaseDatabase();
    try {
        m_info = ConnectionString::parse(m_connectionString);
    } catch (const PlatformError &e) {
        m_info = {};
        fail(e.number(), e.description());
    }
    m_openedWith = m_connectionString;
    if (!newSession && poolable() && reuseIdle()) {
        m_sessionLost = false;
        return;
    }
    m_name = uniqueName();
    m_kept = std::make_shared<KeptStatements>();
    m_db = QSqlDatabase::addDatabase(m_info.qtDriver, m_name);
    configureDriver();
    if (!m_db.open()) {
        const Error error = ErrorMapper::fromDriver(m_db.lastError(), m_db, m_info, errnum::Unspecified);
        releaseDatabase();
        // A server that refused may take the next open: the connection waits for one.
        if (m_info.engine() == Engine::PostgreSQL)
            m_sessionLost = true;
        fail(error);
    }
    m_state = StateOpen;
    if (m_info.engine() == Engine::SQLite) {
        try {
            afterOpenSqlite();
        } catch (const PlatformError &) {
            releaseDatabase();
            throw;
        }
        m_fileIdentity = ConnectionPool::fileIdentity(m_info.database);
    }
    m_reusable = poolable();
    m_sessionLost = false;
}

void Connection::reopen()
{
    if (m_inTransaction)
        fail(errnum::NotSupported, QStringLiteral("A transaction is pending on this connection"));
    // The lost handle is closed, never pooled.
    m_reusable = false;
    openDatabase(true);
}

// An idle handle of the pool carries the extension it was opened with; the foreign keys
// are switched on again in case a statement turned them off.
bool Connection::reuseIdle()
{
    ConnectionPool::Handle handle = ConnectionPool::instance().take(m_openedWith);
    if (handle.name.isEmpty())
        return false;
    m_name = handle.name;
    m_kept = handle.statements ? std::move(handle.statements) : std::make_shared<KeptStatements>();
    m_db = QSqlDatabase::database(m_name, false);
    m_state = StateOpen;
    if (m_info.engine() == Engine::SQLite) {
        try {
            statementOrThrow(QStringLiteral("PRAGMA foreign_keys=ON"));
        } catch (const PlatformError &) {
            releaseDatabase();
            throw;
        }
        m_fileIdentity = ConnectionPool::fileIdentity(m_info.database);
    }
    m_reusable = true;
    return true;
}

void Connection::configureDriver()
{
    const int timeout = qMax(0, m_timeout);
    if (m_info.qtDriver == u"QPSQL") {
        m_db.setHostName(m_info.host);
        if (m_info.port > 0)
            m_db.setPort(m_info.port);
        m_db.setDatabaseName(m_info.database);
        m_db.setUserName(m_info.user);
        m_db.setPassword(m_info.password);
        if (timeout > 0)
            m_db.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(timeout));
    } else if (m_info.qtDriver == u"QSQLITE") {
        m_db.setDatabaseName(m_info.database);
        m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(sqliteBusyTimeoutMs));
    } else {
        m_db.setDatabaseName(ConnectionString::odbcString(m_info, SqliteSetup::extensionPath()));
        if (timeout > 0)
            m_db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(timeout));
    }
}

void Connection::afterOpenSqlite()
{
    if (m_info.qtDriver == u"QSQLITE") {
        const QString problem = SqliteSetup::loadExtension(m_db, SqliteSetup::extensionPath());
        if (!problem.isEmpty())
            fail(errnum::Unspecified, problem);
    }
    statementOrThrow(QStringLiteral("PRAGMA foreign_keys=ON"));
}

void Connection::close()
{
    releaseDatabase();
    m_sessionLost = false;
}

bool Connection::transactionLost() const
{
    if (!m_inTransaction)
        return false;
    if (m_sessionLost || m_workInDoubt)
        return true;
    // A handle still busy with a statement's rows says Broken as well: only a closed or
    // ended one counts.
    return session::transaction(m_db) == session::Transaction::None || !m_db.isOpen() || session::ended(m_db);
}

void Connection::requireOpen()
{
    if (m_state != StateOpen || !m_db.isOpen())
        fail(errnum::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
}

bool Connection::usesSavepoints() const
{
    return m_inTransaction && m_info.engine() == Engine::PostgreSQL;
}

// QSQLITE and QPSQL run BEGIN/COMMIT/ROLLBACK as statements, so that a refused COMMIT
// keeps the engine's own error code; so does the SQLite ODBC driver, whose own
// transactions begin deferred. ODBC on PostgreSQL switches auto-commit through the driver.
bool Connection::transactionsAsStatements() const
{
    return m_info.qtDriver != u"QODBC" || m_info.engine() == Engine::SQLite;
}

// Only the native drivers keep statements: an ODBC driver prepares as its own settings say.
bool Connection::keepsStatements() const
{
    return m_info.qtDriver != u"QODBC";
}

void Connection::statementOrThrow(const QString &sql)
{
    QSqlQuery query(m_db);
    if (!query.exec(sql))
        fail(ErrorMapper::fromQuery(query, m_db, m_info));
}

void Connection::beginTrans()
{
    requireOpen();
    if (m_inTransaction)
        fail(errnum::NotSupported, QStringLiteral("A transaction is already pending on this connection"));
    // SQLite takes the write lock at once, so that a transaction that reads before it
    // writes waits for the busy timeout instead of failing when it must upgrade its lock.
    if (transactionsAsStatements())
        statementOrThrow(engine() == Engine::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    else if (!m_db.transaction())
        fail(ErrorMapper::fromDriver(m_db.lastError(), m_db, m_info, errnum::CommandFailed));
    m_inTransaction = true;
    m_savepointSet = false;
    m_workInDoubt = false;
}

void Connection::commitTrans()
{
    const bool lost = transactionLost();
    if (!lost)
        requireOpen();
    if (!m_inTransaction)
        fail(errnum::NotSupported, QStringLiteral("No transaction is pending on this connection"));
    // Whatever the outcome, the transaction is over: a refused COMMIT is rolled back so
    // that nothing stays applied and no lock stays held. Its kept statements stay with the
    // handle: a prepared statement is no part of a transaction.
    const bool inDoubt = std::exchange(m_workInDoubt, false);
    m_inTransaction = false;
    m_savepointSet = false;
    if (inDoubt)
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
    if (lost)
        fail(errnum::CommandFailed, lostTransaction);
    if (transactionsAsStatements()) {
        QSqlQuery query(m_db);
        if (query.exec(QStringLiteral("COMMIT")))
            return;
        const Error error = ErrorMapper::fromQuery(query, m_db, m_info);
        query.finish();
        // PostgreSQL has ended the transaction itself; SQLite keeps it open until told.
        if (engine() == Engine::SQLite)
            QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
        fail(error);
    }
    if (m_db.commit())
        return;
    const Error error = ErrorMapper::fromDriver(m_db.lastError(), m_db, m_info, errnum::CommandFailed);
    m_db.rollback();
    fail(error);
}

void Connection::rollbackTrans()
{
    // The engine may have undone the work already, or the session may go while the
    // rollback is asked for: either way nothing of the transaction is kept, and the
    // failure that ended it is the one to tell.
    const bool lost = transactionLost();
    if (!lost)
        requireOpen();
    if (!m_inTransaction)
        fail(errnum::NotSupported, QStringLiteral("No transaction is pending on this connection"));
    const bool inDoubt = std::exchange(m_workInDoubt, false);
    m_inTransaction = false;
    m_savepointSet = false;
    if (lost && !inDoubt)
        return;
    Error error;
    if (transactionsAsStatements()) {
        QSqlQuery query(m_db);
        if (query.exec(QStringLiteral("ROLLBACK")))
            return;
        error = ErrorMapper::fromQuery(query, m_db, m_info);
    } else {
        if (m_db.rollback())
            return;
        error = ErrorMapper::fromDriver(m_db.lastError(), m_db, m_info, errnum::CommandFailed);
    }
    noteSessionEnd(error);
    if (!m_sessionLost && !inDoubt)
        fail(error);
}

qint64 Connection::execute(const QString &sql, const QVariantList &params)
{
    qint64 affected = 0;
    run(sql, params, [&affected](QSqlQuery &query) { affected = query.numRowsAffected(); });
    return affected;
}

qint64 Connection::lastInsertId()
{
    const QString sql = engine() == Engine::SQLite ? QStringLiteral("SELECT last_insert_rowid()")
                                                  : QStringLiteral("SELECT lastval()");
    qint64 id = 0;
    run(sql, {}, [&id](QSqlQuery &query) {
        if (query.next())
            id = query.value(0).toLongLong();
    });
    return id;
}

std::optional<qint64> Connection::insertReturningId(const QString &sql, const QVariantList &params,
                                                    const QString &idColumn)
{
    const Dialect engineDialect = dialect();
    std::optional<qint64> id;
    if (engineDialect.identityFromInsert()) {
        run(engineDialect.insertReturningId(sql, idColumn), params, [&id](QSqlQuery &query) {
            if (query.next())
                id = query.value(0).toLongLong();
        });
        return id;
    }
    // Read from the statement, not asked again: one round trip less.
    bool inserted = false;
    run(sql, params, [&](QSqlQuery &query) {
        inserted = query.numRowsAffected() > 0;
        const QVariant own = inserted ? query.lastInsertId() : QVariant();
        if (own.isValid())
            id = own.toLongLong();
    });
    if (inserted && !id)
        id = lastInsertId(); // a driver that does not hand it back
    return id;
}

std::vector<qint64> Connection::readWholeNumbers(const QString &sql, const QVariantList &params)
{
    std::vector<qint64> numbers;
    run(sql, params, [&](QSqlQuery &query) {
        const QVariant handle = query.result() ? query.result()->handle() : QVariant();
        sqlite3_stmt *statement = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0
                                      ? *static_cast<sqlite3_stmt *const *>(handle.constData())
                                      : nullptr;
        if (!statement) {
            while (query.next())
                numbers.push_back(query.value(0).toLongLong());
            return;
        }
        // The driver steps to the first row when it runs the statement and hands it out
        // at the first next(); the statement stands on that row until it is stepped again.
        if (!query.next())
            return;
        numbers.push_back(sqlite3_column_int64(statement, 0));
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW)
            numbers.push_back(sqlite3_column_int64(statement, 0));
        if (step != SQLITE_DONE) {
            sqlite3 *db = sqlite3_db_handle(statement);
            throw ErrorMapper::fromDriver(QSqlError(QStringLiteral("Unable to fetch row"),
                                                    QString::fromUtf8(sqlite3_errmsg(db)), QSqlError::StatementError,
                                                    QString::number(sqlite3_extended_errcode(db))),
                                          m_db, m_info, errnum::CommandFailed);
        }
    });
    return numbers;
}

void Connection::runQuery(QSqlQuery &query, const QString &sql, const QVariantList &params)
{
    query.setForwardOnly(true);
    query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    const QString text = withoutNul(sql);
    if (params.isEmpty()) {
        if (!query.exec(text))
            throw ErrorMapper::fromQuery(query, m_db, m_info);
        return;
    }
    if (!query.prepare(text))
        throw ErrorMapper::fromQuery(query, m_db, m_info);
    bindAndExec(query, params);
}

void Connection::bindAndExec(QSqlQuery &query, const QVariantList &params)
{
    const bool sqlite = engine() == Engine::SQLite;
    for (qsizetype i = 0; i < params.size(); ++i)
        query.bindValue(int(i), boundValue(params.at(i), sqlite));
    if (!query.exec())
        throw ErrorMapper::fromQuery(query, m_db, m_info);
}

KeptStatements::Statement *Connection::keptStatement(const QString &sql, const QVariantList &params)
{
    if (!m_kept)
        return nullptr;
    if (params.isEmpty()) {
        if (mayChangeSchema(sql))
            m_kept->clear();
        return nullptr;
    }
    if (!keepsStatements())
        return nullptr;
    if (KeptStatements::Statement *kept = m_kept->find(sql)) {
        if (kept->runs == kept->prepareAgainAt)
            prepareAgain(*kept);
        return kept;
    }
    auto query = std::make_shared<QSqlQuery>(m_db);
    query->setForwardOnly(true);
    query->setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!query->prepare(withoutNul(sql)))
        throw ErrorMapper::fromQuery(*query, m_db, m_info);
    const qint64 prepareAgainAt = engine() == Engine::PostgreSQL ? firstPrepareAgain : 0;
    return &m_kept->keep({sql, query, 1, prepareAgainAt});
}

// After a few runs PostgreSQL may run a statement by one plan made for any values, on the
// table sizes of that moment; a handle that fills a table would run a plan made on an
// empty one. Prepared again whenever its runs double, the statement's plan is made on
// tables at least half as large as those it runs on.
void Connection::prepareAgain(KeptStatements::Statement &kept)
{
    kept.prepareAgainAt *= 2;
    if (!kept.query->prepare(withoutNul(kept.sql)))
        throw ErrorMapper::fromQuery(*kept.query, m_db, m_info);
}

void Connection::forgetStatement(const QString &sql)
{
    if (m_kept)
        m_kept->forget(sql);
}

// A kept statement is held here as well, so that nothing the consumer does can drop it
// while it runs; it is reset after use, holding no rows and no lock and leaving the handle
// idle, so that the next user of the handle (or the pool) finds nothing of this run. The savepoint of a statement that
// went well stays until the next statement or the end of the transaction releases it.
void Connection::setStatementHook(std::function<void(const QString &sql)> hook)
{
    statementHook() = std::move(hook);
}

void Connection::run(const QString &sql, const QVariantList &params,
                     const std::function<void(QSqlQuery &)> &consume)
{
    if (const auto &hook = statementHook())
        hook(sql);
    requireOpen();
    // On SQLite a statement would otherwise commit by itself, half of a transaction.
    if (transactionLost())
        fail(errnum::CommandFailed, lostTransaction);
    const bool guarded = usesSavepoints();
    for (bool again = true;;) {
        if (guarded)
            setSavepoint();
        std::shared_ptr<QSqlQuery> kept;
        try {
            const KeptStatements::Statement *statement = keptStatement(sql, params);
            kept = statement ? statement->query : nullptr;
            // Prepared before this run: a plan that another session's change may have voided.
            const bool reused = statement && statement->runs > 1;
            std::optional<QSqlQuery> own;
            QSqlQuery &query = kept ? *kept : own.emplace(m_db);
            try {
                if (kept)
                    bindAndExec(query, params);
                else
                    runQuery(query, sql, params);
            } catch (const Error &error) {
                if (!(reused && again && error.sqlState == planChanged))
                    throw;
                again = false;
                if (guarded)
                    QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint);
                forgetStatement(sql);
                continue;
            }
            consume(query);
            if (query.lastError().isValid())
                throw ErrorMapper::fromQuery(query, m_db, m_info);
            if (kept) {
                query.finish();
                session::settle(m_db);
            }
            return;
        } catch (const Error &error) {
            // The error is read before the savepoint is rolled back, which would replace it.
            forgetStatement(sql);
            if (guarded)
                QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint);
            fail(error);
        } catch (...) {
            forgetStatement(sql);
            if (guarded)
                QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint);
            throw;
        }
    }
}

// A savepoint rolled back to stays set as well.
void Connection::setSavepoint()
{
    const bool replace = m_savepointSet;
    m_savepointSet = false;
    statementOrThrow(replace ? nextSavepoint : newSavepoint);
    m_savepointSet = true;
}

// Only a session that was open can be lost: a failed open is just that. The native
// PostgreSQL driver closes its handle itself when it finds the session gone.
void Connection::noteSessionEnd(const Error &error)
{
    if (m_sessionLost || m_state != StateOpen || m_info.engine() != Engine::PostgreSQL || !m_db.isValid())
        return;
    m_sessionLost = !m_db.isOpen() || session::ended(m_db) || session::lostSessionState(error.sqlState);
}

// Through ODBC SQLite cannot be asked whether a failure that it could not undo by the
// statement alone (a full disk, an I/O error, no memory) rolled the whole transaction
// back: the transaction is taken as lost, so that nothing after it commits by itself.
void Connection::noteWorkInDoubt(const Error &error)
{
    const long primary = error.nativeError & 0xff;
    if (m_inTransaction && m_info.engine() == Engine::SQLite && session::transaction(m_db) == session::Transaction::Unknown
        && (primary == sqliteFull || primary == sqliteIoError || primary == sqliteNoMemory))
        m_workInDoubt = true;
}

void Connection::fail(const Error &error)
{
    noteSessionEnd(error);
    noteWorkInDoubt(error);
    m_errors.add(error);
    throw error.toPlatformError();
}

void Connection::fail(long number, const QString &description)
{
    Error error;
    error.number = number;
    error.description = description;
    error.source = m_info.provider.isEmpty() ? QStringLiteral("ado.Connection") : m_info.provider;
    fail(error);
}

} // namespace zelmor::ado
