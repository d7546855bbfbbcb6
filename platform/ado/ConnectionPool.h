#pragma once
// Idle database handles kept open for the next connection of the same connection string
// on the same thread, so that opening a connection costs what its callers assume (a
// PostgreSQL server connection takes far longer to open than a transaction to run).
// A handle goes back clean or not at all: an open transaction is rolled back first, and
// a handle that cannot be rolled back, lost its server or whose file was replaced is
// closed instead of kept. A handle keeps the statements prepared on it while it waits.

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>

#include <memory>

class QThread;

namespace zelmor::ado {

class KeptStatements;

class ConnectionPool {
public:
    static ConnectionPool &instance();

    struct Handle {
        QString name;
        std::shared_ptr<KeptStatements> statements;
    };

    // The idle handle of this connection string on this thread given back last, open and
    // with no transaction pending, with the statements kept prepared on it; an empty name
    // when there is none.
    Handle take(const QString &connectionString);
    // Keeps the open handle and its statements for a later take, or closes it (its
    // statements first) when it cannot be cleaned or the pool already holds enough of its
    // kind. fileIdentity is the SQLite file's identity at open (fileIdentity()), empty for
    // a server.
    void give(const QString &connectionString, const QString &name, const QString &filePath,
              const QByteArray &fileIdentity, std::shared_ptr<KeptStatements> statements = {});
    // Closes every idle handle of this thread (a test that drops its database, the end
    // of the program).
    void drain();
    qsizetype idleCount() const;

    // Device and inode of a file, empty when it does not exist.
    static QByteArray fileIdentity(const QString &path);
    // Closes the handle and forgets its name; no statement of it may be kept.
    static void discard(const QString &name);

    // Idle handles kept per connection string and thread (4); 0 keeps none, so that every
    // open is a new one (a benchmark's comparison).
    void setMaxIdle(int count);
    int maxIdle() const;

private:
    ConnectionPool();

    struct Idle {
        QString connectionString;
        QThread *thread = nullptr;
        QString name;
        QString filePath;
        QByteArray fileIdentity;
        std::shared_ptr<KeptStatements> statements;
    };

    // Drops the handle's statements, then closes it.
    static void discard(Idle &idle);

    bool stillUsable(const Idle &idle) const;

    mutable QMutex m_mutex;
    QList<Idle> m_idle;
    int m_maxIdle = 4;
};

} // namespace zelmor::ado
