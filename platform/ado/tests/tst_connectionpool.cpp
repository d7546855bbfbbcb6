// The pool of idle connections: a closed connection's handle serves the next open of the
// same connection string, comes back with no transaction and with the SQLite set-up in
// force, and with the statements kept prepared on it; a handle whose server went away or
// whose file was replaced is not reused.

#include <Connection.h>
#include <ConnectionPool.h>
#include <KeptStatements.h>
#include <Recordset.h>
#include <TestDatabase.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace zelmor;
using namespace zelmor::ado;
using zelmor::test::TestDatabase;

namespace {

QVariant scalar(Connection &c, const QString &sql, const QVariantList &params = {})
{
    auto rs = Recordset::open(sql, c, params);
    return rs->eof() ? QVariant() : rs->value(0);
}

qint64 runsOf(const Connection &c, const QString &sql)
{
    return c.keptStatements() ? c.keptStatements()->runsOf(sql) : -1;
}

// How often the server ran the session's prepared statement of that text (-1: none).
int serverRuns(Connection &c, const QString &sql)
{
    // The driver sends "$1" where the statement says "?".
    QString numbered;
    int n = 0;
    for (const QChar ch : sql)
        numbered += ch == u'?' ? QStringLiteral("$%1").arg(++n) : QString(ch);
    const QVariant runs = scalar(c,
                                 QStringLiteral("SELECT MAX(generic_plans + custom_plans) FROM pg_prepared_statements "
                                                "WHERE statement LIKE ?"),
                                 {QStringLiteral("%") + numbered});
    return runs.isNull() ? -1 : runs.toInt();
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
    void statementsStayWithTheHandle_data() { test::addEngineRows(); }
    void statementsStayWithTheHandle();
    void statementsSurviveFailureAndRollback_data() { test::addEngineRows(); }
    void statementsSurviveFailureAndRollback();
    void newHandleHasNoStatements_data() { test::addEngineRows(); }
    void newHandleHasNoStatements();
    void lostHandleTakesNoStatements();
    void planChangedByAnotherSession();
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

// A statement run in one transaction is run again, not prepared again, by a later
// transaction on the handle taken back from the pool, and hands over nothing of its rows.
void TstConnectionPool::statementsStayWithTheHandle()
{
    ZELMOR_TEST_DATABASE(db);
    auto conn = db.openConnection();
    markSession(*conn);
    conn->execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, s VARCHAR(20))"));
    const QString insert = QStringLiteral("INSERT INTO t (id, s) VALUES (?, ?)");
    const QString byId = QStringLiteral("SELECT s FROM t WHERE id >= ? ORDER BY id");
    conn->beginTrans();
    conn->execute(insert, {1, QStringLiteral("uno")});
    conn->execute(insert, {2, QStringLiteral("due")});
    QCOMPARE(scalar(*conn, byId, {1}).toString(), QStringLiteral("uno"));
    conn->commitTrans();
    const QVariant session = sessionMark(*conn);
    conn->close();

    auto next = db.openConnection();
    QCOMPARE(sessionMark(*next), session);
    QCOMPARE(runsOf(*next, insert), 2);
    next->beginTrans();
    next->execute(insert, {3, QStringLiteral("tre")});
    // Each run reads its own rows from the start.
    QCOMPARE(Recordset::open(byId, *next, {2})->RecordCount(), 2);
    QCOMPARE(scalar(*next, byId, {3}).toString(), QStringLiteral("tre"));
    next->commitTrans();
    QCOMPARE(runsOf(*next, insert), 3);
    QCOMPARE(runsOf(*next, byId), 3);
    // Read outside a transaction as well.
    QCOMPARE(scalar(*next, byId, {1}).toString(), QStringLiteral("uno"));
    QCOMPARE(runsOf(*next, byId), 4);
    if (next->engine() == Engine::PostgreSQL)
        QCOMPARE(serverRuns(*next, insert), 3);
    // A kept read leaves no lock: another connection writes at once.
    auto other = db.openConnection();
    QCOMPARE(other->execute(QStringLiteral("UPDATE t SET s = ? WHERE id = ?"), {QStringLiteral("UNO"), 1}), 1);
    QCOMPARE(scalar(*next, byId, {1}).toString(), QStringLiteral("UNO"));
    // Closed right after a kept read, the handle goes back to the pool idle.
    next->close();
    auto third = db.openConnection();
    QCOMPARE(sessionMark(*third), session);
    QCOMPARE(runsOf(*third, byId), 5);
}

// A failed statement (on PostgreSQL the transaction's work up to its savepoint) and a
// rolled-back transaction leave the statements kept before them usable; the failed one
// is prepared afresh.
void TstConnectionPool::statementsSurviveFailureAndRollback()
{
    ZELMOR_TEST_DATABASE(db);
    auto conn = db.openConnection();
    conn->execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, s VARCHAR(20))"));
    const QString insert = QStringLiteral("INSERT INTO t (id, s) VALUES (?, ?)");
    const QString byId = QStringLiteral("SELECT s FROM t WHERE id = ?");
    conn->beginTrans();
    conn->execute(insert, {1, QStringLiteral("uno")});
    QCOMPARE(scalar(*conn, byId, {1}).toString(), QStringLiteral("uno"));
    QVERIFY_THROWS_EXCEPTION(PlatformError, conn->execute(insert, {1, QStringLiteral("doppio")}));
    QCOMPARE(runsOf(*conn, insert), 0);
    QVERIFY_THROWS_EXCEPTION(PlatformError,
                             conn->execute(QStringLiteral("UPDATE t SET nessuna = ? WHERE id = ?"), {1, 1}));
    QCOMPARE(scalar(*conn, byId, {1}).toString(), QStringLiteral("uno"));
    conn->rollbackTrans();
    conn->close();

    auto next = db.openConnection();
    QCOMPARE(runsOf(*next, byId), 2);
    QVERIFY(scalar(*next, byId, {1}).isNull());
    next->beginTrans();
    next->execute(insert, {1, QStringLiteral("uno")});
    next->execute(insert, {2, QStringLiteral("due")});
    QCOMPARE(scalar(*next, byId, {2}).toString(), QStringLiteral("due"));
    next->commitTrans();
    QCOMPARE(runsOf(*next, byId), 4);
    auto other = db.openConnection();
    QCOMPARE(scalar(*other, QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 2);
}

// A handle opened anew (reopen, or a pooled one that cannot be reused) brings no
// statement of the one before; its statements run on the new handle.
void TstConnectionPool::newHandleHasNoStatements()
{
    ZELMOR_TEST_DATABASE(db);
    auto conn = db.openConnection();
    conn->execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, s VARCHAR(20))"));
    const QString insert = QStringLiteral("INSERT INTO t (id, s) VALUES (?, ?)");
    const QString byId = QStringLiteral("SELECT s FROM t WHERE id = ?");
    conn->execute(insert, {1, QStringLiteral("uno")});
    QCOMPARE(scalar(*conn, byId, {1}).toString(), QStringLiteral("uno"));
    QCOMPARE(runsOf(*conn, byId), 1);
    conn->reopen();
    QCOMPARE(runsOf(*conn, byId), 0);
    QCOMPARE(scalar(*conn, byId, {1}).toString(), QStringLiteral("uno"));
    conn->execute(insert, {2, QStringLiteral("due")});
    QCOMPARE(runsOf(*conn, insert), 1);
    if (conn->engine() == Engine::PostgreSQL)
        QCOMPARE(serverRuns(*conn, insert), 1);

    // A schema change drops them too: the next run is prepared on the new columns.
    const QString all = QStringLiteral("SELECT * FROM t WHERE id = ?");
    QCOMPARE(Recordset::open(all, *conn, {1})->fieldCount(), 2);
    conn->execute(QStringLiteral("ALTER TABLE t ADD COLUMN n INTEGER"));
    QCOMPARE(runsOf(*conn, all), 0);
    QCOMPARE(Recordset::open(all, *conn, {1})->fieldCount(), 3);

    // Closed and taken from a pool that was drained: a handle of its own.
    conn->close();
    ConnectionPool::instance().drain();
    auto next = db.openConnection();
    QCOMPARE(runsOf(*next, byId), 0);
    QCOMPARE(scalar(*next, byId, {2}).toString(), QStringLiteral("due"));
}

// A pooled handle whose server session ended is closed with its statements; the next
// connection runs them on a session of its own.
void TstConnectionPool::lostHandleTakesNoStatements()
{
    TestDatabase db(Engine::PostgreSQL);
    if (!db.failure().isEmpty())
        QFAIL(qPrintable(db.failure()));
    auto conn = db.openConnection();
    conn->execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, s VARCHAR(20))"));
    const QString byId = QStringLiteral("SELECT s FROM t WHERE id = ?");
    conn->execute(QStringLiteral("INSERT INTO t (id, s) VALUES (?, ?)"), {1, QStringLiteral("uno")});
    QCOMPARE(scalar(*conn, byId, {1}).toString(), QStringLiteral("uno"));
    const int pid = sessionMark(*conn).toInt();
    conn.reset();
    db.connection().execute(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
    QTRY_COMPARE(
        scalar(db.connection(), QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"), {pid}).toInt(),
        0);
    auto next = db.openConnection();
    QVERIFY(sessionMark(*next).toInt() != pid);
    QCOMPARE(runsOf(*next, byId), 0);
    QCOMPARE(scalar(*next, byId, {1}).toString(), QStringLiteral("uno"));
}

// Another session changes the columns under a kept SELECT *: the statement is prepared
// again and answers the new columns, in a transaction and outside one.
void TstConnectionPool::planChangedByAnotherSession()
{
    TestDatabase db(Engine::PostgreSQL);
    if (!db.failure().isEmpty())
        QFAIL(qPrintable(db.failure()));
    auto conn = db.openConnection();
    auto other = db.openConnection();
    conn->execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, n INTEGER)"));
    conn->execute(QStringLiteral("INSERT INTO t VALUES (1, 10)"));
    const QString all = QStringLiteral("SELECT * FROM t WHERE id = ?");
    QCOMPARE(Recordset::open(all, *conn, {1})->fieldCount(), 2);
    QCOMPARE(Recordset::open(all, *conn, {1})->fieldCount(), 2);
    other->execute(QStringLiteral("ALTER TABLE t ADD COLUMN a INTEGER"));
    QCOMPARE(Recordset::open(all, *conn, {1})->fieldCount(), 3);
    QCOMPARE(runsOf(*conn, all), 1);
    // Changed again before a transaction that runs it after a write of its own.
    other->execute(QStringLiteral("ALTER TABLE t ADD COLUMN b INTEGER"));
    conn->beginTrans();
    conn->execute(QStringLiteral("UPDATE t SET n = ? WHERE id = ?"), {11, 1});
    const auto rs = Recordset::open(all, *conn, {1});
    QCOMPARE(rs->fieldCount(), 4);
    QCOMPARE(rs->value(1).toInt(), 11);
    conn->commitTrans();
    QCOMPARE(scalar(*other, QStringLiteral("SELECT n FROM t")).toInt(), 11);
}

QTEST_GUILESS_MAIN(TstConnectionPool)
#include "tst_connectionpool.moc"
