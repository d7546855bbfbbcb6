// The pool of idle connections: a closed connection's handle serves the next open of the
// same connection string, comes back with no transaction and with the SQLite set-up in
// force, and a handle whose server went away or whose file was replaced is not reused.

#include <Connection.h>
#include <ConnectionPool.h>
#include <Recordset.h>
#include <TestDatabase.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace zelmor;
using namespace zelmor::ado;
using zelmor::test::TestDatabase;

namespace {

QVariant scalar(Connection &c, const QString &sql)
{
    auto rs = Recordset::open(sql, c);
    return rs->eof() ? QVariant() : rs->value(0);
}

// What tells one server session from another: the backend on PostgreSQL, the handle's
// own temporary schema on SQLite.
QVariant sessionMark(Connection &c)
{
    if (c.engine() == Engine::PostgreSQL)
        return scalar(c, QStringLiteral("SELECT pg_backend_pid()"));
    return scalar(c, QStringLiteral("SELECT COUNT(*) FROM temp.sqlite_master WHERE name = 'mark'"));
}

void markSession(Connection &c)
{
    if (c.engine() == Engine::SQLite)
        c.execute(QStringLiteral("CREATE TEMP TABLE mark (x INTEGER)"));
}

std::unique_ptr<Connection> reopen(const TestDatabase &db, int serverType, std::unique_ptr<Connection> &old)
{
    old.reset();
    return db.openConnection(serverType);
}

} // namespace

class TstConnectionPool : public QObject {
    Q_OBJECT
private slots:
    void closedConnectionIsReused_data() { test::addServerTypeRows(); }
    void closedConnectionIsReused();
    void reusedConnectionComesBackClean_data();
    void reusedConnectionComesBackClean();
    void sqliteSetupHolds_data();
    void sqliteSetupHolds();
    void endedServerSessionIsDropped();
    void replacedFileIsNotReused();
    void memoryDatabaseIsNeverShared();
    void otherConnectionStringIsNotShared();
};

void TstConnectionPool::closedConnectionIsReused()
{
    ZELMOR_TEST_SERVER_TYPE_DATABASE(db, conn);
    markSession(*conn);
    const QVariant mark = sessionMark(*conn);
    const qsizetype idle = ConnectionPool::instance().idleCount();
    conn->close();
    QCOMPARE(ConnectionPool::instance().idleCount(), idle + 1);
    conn->open();
    QCOMPARE(ConnectionPool::instance().idleCount(), idle);
    QCOMPARE(sessionMark(*conn), mark);
    auto other = reopen(db, serverType, conn);
    QCOMPARE(sessionMark(*other), mark);
}

void TstConnectionPool::reusedConnectionComesBackClean_data()
{
    QTest::addColumn<int>("serverType");
    QTest::addColumn<bool>("plainBegin"); // begun by a "BEGIN" statement, unknown to the connection
    for (int type = 0; type < 4; ++type)
        QTest::newRow(qPrintable(QStringLiteral("type%1").arg(type))) << type << false;
    QTest::newRow("type0 BEGIN statement") << 0 << true;
    QTest::newRow("type1 BEGIN statement") << 1 << true;
}

void TstConnectionPool::reusedConnectionComesBackClean()
{
    ZELMOR_TEST_SERVER_TYPE_DATABASE(db, conn);
    QFETCH(bool, plainBegin);
    conn->execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY)"));
    if (plainBegin)
        conn->execute(QStringLiteral("BEGIN"));
    else
        conn->beginTrans();
    conn->execute(QStringLiteral("INSERT INTO t VALUES (1)"));
    auto next = reopen(db, serverType, conn);
    QVERIFY(!next->inTransaction());
    // Not in a transaction: what it writes is seen at once by another connection.
    next->execute(QStringLiteral("INSERT INTO t VALUES (2)"));
    auto watcher = db.openConnection(serverType);
    QCOMPARE(scalar(*watcher, QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 1);
    QCOMPARE(scalar(*watcher, QStringLiteral("SELECT MAX(id) FROM t")).toInt(), 2);
    next->beginTrans();
    next->execute(QStringLiteral("INSERT INTO t VALUES (3)"));
    next->commitTrans();
    QCOMPARE(scalar(*watcher, QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 2);
}

void TstConnectionPool::sqliteSetupHolds_data()
{
    QTest::addColumn<int>("serverType");
    QTest::newRow("type1") << 1;
    QTest::newRow("type2") << 2;
}

// The extension's functions and collation, and the foreign keys even when a statement
// turned them off before the connection was closed.
void TstConnectionPool::sqliteSetupHolds()
{
    ZELMOR_TEST_SERVER_TYPE_DATABASE(db, conn);
    conn->execute(QStringLiteral("CREATE TABLE p (id INTEGER PRIMARY KEY)"));
    conn->execute(QStringLiteral("CREATE TABLE c (id INTEGER PRIMARY KEY, pid INTEGER REFERENCES p (id))"));
    conn->execute(QStringLiteral("PRAGMA foreign_keys=OFF"));
    auto next = reopen(db, serverType, conn);
    QCOMPARE(scalar(*next, QStringLiteral("SELECT YEAR('2024-03-05 10:00:00')")).toInt(), 2024);
    QCOMPARE(scalar(*next, QStringLiteral("SELECT 'Città' = 'CITTÀ' COLLATE UNOCASE")).toInt(), 1);
    QVERIFY_THROWS_EXCEPTION(PlatformError, next->execute(QStringLiteral("INSERT INTO c VALUES (1, 99)")));
}

void TstConnectionPool::endedServerSessionIsDropped()
{
    TestDatabase db(Engine::PostgreSQL);
    if (!db.failure().isEmpty())
        QFAIL(qPrintable(db.failure()));
    auto conn = db.openConnection();
    const int pid = sessionMark(*conn).toInt();
    conn.reset();
    db.connection().execute(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
    // The backend is gone once the server no longer lists it.
    QTRY_COMPARE(scalar(db.connection(), QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = %1").arg(pid))
                     .toInt(),
                 0);
    auto next = db.openConnection();
    QVERIFY(sessionMark(*next).toInt() != pid);
    QCOMPARE(scalar(*next, QStringLiteral("SELECT 1")).toInt(), 1);
}

void TstConnectionPool::replacedFileIsNotReused()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.db"));
    const QString cs = QStringLiteral("Provider=SQLite;Data Source=") + file;
    {
        Connection a;
        a.open(cs);
        a.execute(QStringLiteral("CREATE TABLE t (x INTEGER)"));
    }
    QVERIFY(QFile::remove(file));
    Connection b;
    b.open(cs);
    QCOMPARE(scalar(b, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 't'")).toInt(), 0);
    b.close();
    ConnectionPool::instance().drain();
}

void TstConnectionPool::memoryDatabaseIsNeverShared()
{
    const QString cs = QStringLiteral("Provider=SQLite;Data Source=:memory:");
    const qsizetype idle = ConnectionPool::instance().idleCount();
    {
        Connection a;
        a.open(cs);
        a.execute(QStringLiteral("CREATE TABLE t (x INTEGER)"));
    }
    QCOMPARE(ConnectionPool::instance().idleCount(), idle);
    Connection b;
    b.open(cs);
    QCOMPARE(scalar(b, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 't'")).toInt(), 0);
}

void TstConnectionPool::otherConnectionStringIsNotShared()
{
    QTemporaryDir dir;
    const QString first = QStringLiteral("Provider=SQLite;Data Source=") + dir.filePath(QStringLiteral("a.db"));
    const QString second = QStringLiteral("Provider=SQLite;Data Source=") + dir.filePath(QStringLiteral("b.db"));
    {
        Connection a;
        a.open(first);
        a.execute(QStringLiteral("CREATE TABLE t (x INTEGER)"));
    }
    Connection b;
    b.open(second);
    QCOMPARE(scalar(b, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 't'")).toInt(), 0);
    b.close();
    ConnectionPool::instance().drain();
}

QTEST_GUILESS_MAIN(TstConnectionPool)
#include "tst_connectionpool.moc"
