#include "ConnectionPool.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QThread>

#include <libpq-fe.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <initializer_list>

namespace zelmor::ado {

namespace {

template <typename T>
T *driverHandle(const QSqlDatabase &db, std::initializer_list<const char *> typeNames)
{
    const QVariant v = db.driver()->handle();
    if (!v.isValid())
        return nullptr;
    for (const char *name : typeNames) {
        if (qstrcmp(v.typeName(), name) == 0)
            return *static_cast<T *const *>(v.constData());
    }
    return nullptr;
}

// Whether the server sent anything while the handle was idle. The suite listens to no
// notifications, so whatever arrives is the server ending the session: its message comes
// before the backend leaves, but the close of its end may come a little later, so the
// handle is not trusted on the message alone. libpq's socket never blocks: nothing waits.
bool serverSpokeWhileIdle(PGconn *pg)
{
    pollfd fd{PQsocket(pg), POLLIN, 0};
    if (fd.fd < 0 || ::poll(&fd, 1, 0) <= 0)
        return false;
    PQconsumeInput(pg);
    return true;
}

enum class TxState { Idle, Pending, Broken };

// What the engine itself says, so that a transaction begun by a plain "BEGIN" statement
// is seen as well. ODBC says nothing: its handle is taken as idle.
TxState transactionState(const QSqlDatabase &db)
{
    if (!db.isOpen())
        return TxState::Broken;
    if (sqlite3 *lite = driverHandle<sqlite3>(db, {"sqlite3*"}))
        return sqlite3_get_autocommit(lite) ? TxState::Idle : TxState::Pending;
    // Qt names the handle's type by the struct's tag.
    if (PGconn *pg = driverHandle<PGconn>(db, {"pg_conn*", "PGconn*"})) {
        if (serverSpokeWhileIdle(pg) || PQstatus(pg) != CONNECTION_OK)
            return TxState::Broken;
        switch (PQtransactionStatus(pg)) {
        case PQTRANS_IDLE:
            return TxState::Idle;
        case PQTRANS_INTRANS:
        case PQTRANS_INERROR:
            return TxState::Pending;
        default:
            return TxState::Broken;
        }
    }
    return TxState::Idle;
}

// True when the open handle has no transaction pending, rolling back one that is.
bool cleanTransactionState(QSqlDatabase &db)
{
    TxState state = transactionState(db);
    if (state == TxState::Pending) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        state = transactionState(db);
    }
    return state == TxState::Idle;
}

void drainAtExit()
{
    ConnectionPool::instance().drain();
}

} // namespace

ConnectionPool::ConnectionPool()
{
    qAddPostRoutine(drainAtExit);
}

// Never destroyed: connections that outlive main() (a test's static database) still
// hand their handles back.
ConnectionPool &ConnectionPool::instance()
{
    static ConnectionPool *const pool = new ConnectionPool;
    return *pool;
}

QByteArray ConnectionPool::fileIdentity(const QString &path)
{
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return QByteArray::number(quint64(info.st_dev)) + ':' + QByteArray::number(quint64(info.st_ino));
}

void ConnectionPool::discard(const QString &name)
{
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

bool ConnectionPool::stillUsable(const Idle &idle) const
{
    if (!idle.fileIdentity.isEmpty() && fileIdentity(idle.filePath) != idle.fileIdentity)
        return false;
    QSqlDatabase db = QSqlDatabase::database(idle.name, false);
    return db.isValid() && transactionState(db) == TxState::Idle;
}

QString ConnectionPool::take(const QString &connectionString)
{
    QThread *const thread = QThread::currentThread();
    for (;;) {
        Idle idle;
        {
            QMutexLocker lock(&m_mutex);
            const auto it = std::find_if(m_idle.begin(), m_idle.end(), [&](const Idle &i) {
                return i.thread == thread && i.connectionString == connectionString;
            });
            if (it == m_idle.end())
                return {};
            idle = *it;
            m_idle.erase(it);
        }
        if (stillUsable(idle))
            return idle.name;
        discard(idle.name);
    }
}

void ConnectionPool::give(const QString &connectionString, const QString &name, const QString &filePath,
                          const QByteArray &fileIdentity)
{
    QSqlDatabase db = QSqlDatabase::database(name, false);
    if (!db.isValid() || !cleanTransactionState(db)) {
        db = QSqlDatabase();
        discard(name);
        return;
    }
    db = QSqlDatabase();
    QThread *const thread = QThread::currentThread();
    {
        QMutexLocker lock(&m_mutex);
        const auto same = std::count_if(m_idle.cbegin(), m_idle.cend(), [&](const Idle &i) {
            return i.thread == thread && i.connectionString == connectionString;
        });
        if (same < m_maxIdle) {
            m_idle.append(Idle{connectionString, thread, name, filePath, fileIdentity});
            return;
        }
    }
    discard(name);
}

void ConnectionPool::drain()
{
    // A handle belongs to the thread that opened it: only this thread's are closed here.
    QThread *const thread = QThread::currentThread();
    QList<Idle> mine;
    {
        QMutexLocker lock(&m_mutex);
        for (auto it = m_idle.begin(); it != m_idle.end();) {
            if (it->thread == thread) {
                mine.append(*it);
                it = m_idle.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const Idle &i : mine)
        discard(i.name);
}

void ConnectionPool::setMaxIdle(int count)
{
    {
        QMutexLocker lock(&m_mutex);
        m_maxIdle = qMax(0, count);
    }
    if (count <= 0)
        drain();
}

int ConnectionPool::maxIdle() const
{
    QMutexLocker lock(&m_mutex);
    return m_maxIdle;
}

qsizetype ConnectionPool::idleCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_idle.size();
}

} // namespace zelmor::ado
