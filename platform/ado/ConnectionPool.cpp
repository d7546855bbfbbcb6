#include "ConnectionPool.h"

#include "KeptStatements.h"
#include "SessionState.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <sys/stat.h>

#include <algorithm>

namespace zelmor::ado {

namespace {

enum class TxState { Idle, Pending, Broken };

// What the engine itself says, so that a transaction begun by a plain "BEGIN" statement
// is seen as well; ODBC says nothing, and its handle is taken as idle. The suite listens
// to no notifications, so whatever the server sent while the handle was idle is the
// server ending the session: its message comes before the backend leaves, but the close
// of its end may come a little later, so the handle is not trusted on the message alone.
TxState transactionState(const QSqlDatabase &db)
{
    if (session::serverSpokeWhileIdle(db) || session::ended(db))
        return TxState::Broken;
    switch (session::transaction(db)) {
    case session::Transaction::None:
    case session::Transaction::Unknown:
        return TxState::Idle;
    case session::Transaction::Pending:
        return TxState::Pending;
    case session::Transaction::Broken:
        break;
    }
    return TxState::Broken;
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

void ConnectionPool::discard(Idle &idle)
{
    idle.statements.reset();
    discard(idle.name);
}

bool ConnectionPool::stillUsable(const Idle &idle) const
{
    if (!idle.fileIdentity.isEmpty() && fileIdentity(idle.filePath) != idle.fileIdentity)
        return false;
    QSqlDatabase db = QSqlDatabase::database(idle.name, false);
    return db.isValid() && transactionState(db) == TxState::Idle;
}

ConnectionPool::Handle ConnectionPool::take(const QString &connectionString)
{
    QThread *const thread = QThread::currentThread();
    for (;;) {
        Idle idle;
        {
            // The handle given back last: the one whose statements are the most used.
            QMutexLocker lock(&m_mutex);
            const auto it = std::find_if(m_idle.rbegin(), m_idle.rend(), [&](const Idle &i) {
                return i.thread == thread && i.connectionString == connectionString;
            });
            if (it == m_idle.rend())
                return {};
            idle = *it;
            m_idle.erase(std::next(it).base());
        }
        if (stillUsable(idle))
            return Handle{idle.name, std::move(idle.statements)};
        discard(idle);
    }
}

void ConnectionPool::give(const QString &connectionString, const QString &name, const QString &filePath,
                          const QByteArray &fileIdentity, std::shared_ptr<KeptStatements> statements)
{
    QSqlDatabase db = QSqlDatabase::database(name, false);
    if (!db.isValid() || !cleanTransactionState(db)) {
        db = QSqlDatabase();
        statements.reset();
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
            m_idle.append(Idle{connectionString, thread, name, filePath, fileIdentity, std::move(statements)});
            return;
        }
    }
    statements.reset();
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
    for (Idle &i : mine)
        discard(i);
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
