/*
 * Checks what a Connection promises its callers on each engine and driver: transactions that end
 * completely, errors with stable numbers, bound values that arrive unchanged, and statements that
 * can be run again. A test typically makes its tables on one connection, acts, and then reads
 * through a second connection, which sees committed work only. The small helpers below do that
 * reading, so most checks come down to one scalar value or a row count. Lock tests time the second
 * connection, and the pool test counts the names registered with QSqlDatabase, so it has to start
 * from a drained pool.
 */
#include <Connection.h>
#include <ConnectionPool.h>
#include <Recordset.h>
#include <RecordInUse.h>
#include <TestDatabase.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QtTest>

#include <limits>

using namespace zelmor;
using namespace zelmor::ado;
using zelmor::test::TestDatabase;

namespace {

// Gives the first column of the first row, or a null QVariant when there is no row; tests use
// isNull() on it to show that a row is absent.
QVariant scalar(Connection &c, const QString &sql, const QVariantList &params = {})
{
    auto rs = Recordset::open(sql, c, params);
    return rs->eof() ? QVariant() : rs->value(0);
}

// The text is appended to the FROM as it stands, so a caller may pass a condition too, as in "t
// WHERE s = 'CITTÀ'".
qint64 count(Connection &c, const QString &table)
{
    return scalar(c, QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
}

// The column type that compares text without regard to case: citext on PostgreSQL, and on SQLite
// the UNOCASE collation, which is not one of SQLite's own.
QString textType(const Connection &c)
{
    return c.engine() == Engine::PostgreSQL ? QStringLiteral("citext") : QStringLiteral("TEXT COLLATE UNOCASE");
}

// Returns 0 when the statement was accepted, so comparing the result with an error number also
// catches a statement that should have failed and did not.
long errorNumberOf(Connection &c, const QString &sql)
{
    try {
        c.execute(sql);
    } catch (const PlatformError &e) {
        return e.number();
    }
    return 0;
}

} // namespace

// Slots fed by addServerTypeRows use ZELMOR_TEST_SERVER_TYPE_DATABASE, and those fed by
// addEngineRows use ZELMOR_TEST_DATABASE. Keep the pairs together, since the macros depend on the
// current data row.
class TstConnection : public QObject {
    Q_OBJECT
private slots:
    void commitKeepsRollbackLeavesNothing_data() { test::addServerTypeRows(); }
    void commitKeepsRollbackLeavesNothing();
    void failedStatementKeepsTransaction_data() { test::addServerTypeRows(); }
    void failedStatementKeepsTransaction();
    void destroyedConnectionReleasesLock_data() { test::addServerTypeRows(); }
    void destroyedConnectionReleasesLock();
    void refusedCommitLeavesNothing_data() { test::addServerTypeRows(); }
    void refusedCommitLeavesNothing();
    void errorFillsCollection_data() { test::addEngineRows(); }
    void errorFillsCollection();
    void constraintViolationNumber_data() { test::addServerTypeRows(); }
    void constraintViolationNumber();
    void removedRowInUse_data();
    void removedRowInUse();
    void boundTextRoundTrip_data() { test::addServerTypeRows(); }
    void boundTextRoundTrip();
    void boundDateMatchesLiteral_data();
    void boundDateMatchesLiteral();
    void asyncOpen_data() { test::addEngineRows(); }
    void asyncOpen();
    void ownDatabaseNameRemoved();
    void yearFunction_data() { test::addServerTypeRows(); }
    void yearFunction();
    void unicodeCaseInsensitive_data() { test::addServerTypeRows(); }
    void unicodeCaseInsensitive();
    void repeatedStatementInTransaction_data() { test::addServerTypeRows(); }
    void repeatedStatementInTransaction();
    void repeatedStatementAfterSchemaChange_data() { test::addServerTypeRows(); }
    void repeatedStatementAfterSchemaChange();
    void handleKeepsPreparedStatement();
    void wholeNumbers_data() { test::addServerTypeRows(); }
    void wholeNumbers();
};

void TstConnection::commitKeepsRollbackLeavesNothing()
{
    // Besides db and conn, the macro leaves serverType in scope, which the tests use to open
    // further connections of the same kind.
    ZELMOR_TEST_SERVER_TYPE_DATABASE(db, conn);
    conn->execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, n INTEGER)"));
    conn->beginTrans();
    conn->execute(QStringLiteral("INSERT INTO t VALUES (1, 10)"));
    conn->execute(QStringLiteral("INSERT INTO t VALUES (2, 20)"));
    conn->commitTrans();
    QVERIFY(!conn->inTransaction());

    conn->beginTrans();
    // execute returns the number of rows changed, and inside the transaction that is both
    // committed rows.
    QCOMPARE(conn->execute(QStringLiteral("UPDATE t SET n = n + 1")), 2);
    conn->execute(QStringLiteral("INSERT INTO t VALUES (3, 30)"));
    conn->rollbackTrans();

    auto other = db.openConnection(serverType);
    QCOMPARE(count(*other, QStringLiteral("t")), 2);
    // 10 + 20 = 30. Had the rolled-back work stayed, the sum would be 11 + 21 + 30 = 62.
    QCOMPARE(scalar(*other, QStringLiteral("SELECT SUM(n) FROM t")).toInt(), 30);
}

void TstConnection::failedStatementKeepsTransaction()
{
    ZELMOR_TEST_SERVER_TYPE_DATABASE(db, conn);
    conn->execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY)"));
    conn->beginTrans();
    conn->execute(QStringLiteral("INSERT INTO t VALUES (1)"));
    // PostgreSQL refuses everything after an error until a rollback, so the connection must undo
    // the failed statement alone for the later insert to work. One failure breaks a key, the other
    // names an unknown column.
    QVERIFY_THROWS_EXCEPTION(PlatformError, conn->execute(QStringLiteral("INSERT INTO t VALUES (1)")));
    QVERIFY_THROWS_EXCEPTION(PlatformError, conn->execute(QStringLiteral("SELECT nosuchcolumn FROM t")));
    conn->execute(QStringLiteral("INSERT INTO t VALUES (2)"));
    // Rows 1 and 2: the insert before the failures is still there, and the one after them was
    // accepted.
    QCOMPARE(count(*conn, QStringLiteral("t")), 2);
    conn->commitTrans();
    QCOMPARE(count(*db.openConnection(serverType), QStringLiteral("t")), 2);
}

void TstConnection::destroyedConnectionReleasesLock()
{
    ZELMOR_TEST_SERVER_TYPE_DATABASE(db, conn);
    conn->execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, n INTEGER)"));
    conn->execute(QStringLiteral("INSERT INTO t VALUES (1, 0)"));
    auto second = db.openConnection(serverType);
    // PostgreSQL waits for a row lock without limit by default. The timeout turns a lock left
    // behind into an error instead of a test that hangs.
    if (second->engine() == Engine::PostgreSQL)
        second->execute(QStringLiteral("SET lock_timeout = '3s'"));

    conn->beginTrans();
    conn->execute(QStringLiteral("UPDATE t SET n = 1 WHERE id = 1"));
    // Destroyed with its transaction still open, the connection has to roll back, or the row it
    // updated stays locked.
    conn.reset();

    QElapsedTimer timer;
    timer.start();
    second->execute(QStringLiteral("UPDATE t SET n = 2 WHERE id = 1"));
    // The limit is below the 3 second lock timeout, so a wait that nearly reached the timeout does
    // not pass as a quick success.
    QVERIFY2(timer.elapsed() < 2000, "the second connection waited for a lock");
    QCOMPARE(scalar(*second, QStringLiteral("SELECT n FROM t")).toInt(), 2);
}

void TstConnection::refusedCommitLeavesNothing()
{
    ZELMOR_TEST_SERVER_TYPE_DATABASE(db, conn);
    conn->execute(QStringLiteral("CREATE TABLE parent (id INTEGER PRIMARY KEY)"));
    // The deferred check lets the child with the missing parent 99 be inserted, so that
    // commitTrans is the call that fails.
    conn->execute(QStringLiteral("CREATE TABLE child (id INTEGER PRIMARY KEY, pid INTEGER"
                                 " REFERENCES parent (id) DEFERRABLE INITIALLY DEFERRED)"));
    conn->beginTrans();
    conn->execute(QStringLiteral("INSERT INTO parent VALUES (1)"));
    conn->execute(QStringLiteral("INSERT INTO child VALUES (1, 99)"));
    try {
        conn->commitTrans();
        QFAIL("the commit was accepted");
    } catch (const PlatformError &e) {
        QCOMPARE(e.number(), ado::errnum::ConstraintViolation);
    }
    // SQLite leaves the transaction open when a COMMIT fails on a deferred foreign key, so
    // commitTrans must roll back itself for this to hold there. PostgreSQL ends it on its own.
    QVERIFY(!conn->inTransaction());

    auto second = db.openConnection(serverType);
    if (second->engine() == Engine::PostgreSQL)
        second->execute(QStringLiteral("SET lock_timeout = '3s'"));
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(count(*second, QStringLiteral("parent")), 0);
    QCOMPARE(count(*second, QStringLiteral("child")), 0);
    // A write, because a leftover lock could still let the two counts through. It also supplies
    // the parent row that the first connection refers to below.
    second->execute(QStringLiteral("INSERT INTO parent VALUES (1)"));
    QVERIFY2(timer.elapsed() < 2000, "a lock outlived the refused commit");
    // The first connection goes on working.
    conn->execute(QStringLiteral("INSERT INTO child VALUES (2, 1)"));
    // The child inserted by the first connection is visible here at once, so that connection was
    // no longer inside a transaction.
    QCOMPARE(count(*second, QStringLiteral("child")), 1);
}

void TstConnection::errorFillsCollection()
{
    ZELMOR_TEST_DATABASE(db);
    Connection &conn = db.connection();
    QCOMPARE(conn.errors().count(), 0);
    try {
        // The misspelt keyword gives a syntax error on both engines, and its text must appear in
        // the description.
        conn.execute(QStringLiteral("SELEKT 1"));
        QFAIL("no error");
    } catch (const PlatformError &e) {
        QCOMPARE(conn.errors().count(), 1);
        const Error &error = conn.errors().item(0);
        // The exception and the entry in the collection describe the same failure, so a caller may
        // read either.
        QCOMPARE(error.number, e.number());
        QCOMPARE(error.number, ado::errnum::CommandFailed);
        QCOMPARE(error.description, e.description());
        QVERIFY(error.description.contains(QLatin1String("SELEKT"), Qt::CaseInsensitive));
        QCOMPARE(error.source, e.source());
        // 42601 is PostgreSQL's SQLSTATE for a syntax error; SQLite reports its general error code
        // 1.
        if (db.engine() == Engine::PostgreSQL)
            QCOMPARE(error.sqlState, QStringLiteral("42601"));
        else
            QCOMPARE(error.nativeError, 1L);
    }
    // Committing with no transaction open is an error too. It is added to the first one, as the
    // collection grows until clear() is called.
    QVERIFY_THROWS_EXCEPTION(PlatformError, conn.commitTrans());
    QCOMPARE(conn.errors().count(), 2);
    conn.errors().clear();
    QCOMPARE(conn.errors().count(), 0);
}

void TstConnection::constraintViolationNumber()
{
    ZELMOR_TEST_SERVER_TYPE_DATABASE(db, conn);
    conn->execute(QStringLiteral("CREATE TABLE parent (id INTEGER PRIMARY KEY, code INTEGER UNIQUE)"));
    conn->execute(QStringLiteral("CREATE TABLE child (id INTEGER PRIMARY KEY, pid INTEGER NOT NULL REFERENCES parent (id))"));
    conn->execute(QStringLiteral("INSERT INTO parent VALUES (1, 7)"));
    // Each statement breaks one rule only: (1, 8) repeats the id with a new code, and (2, 7)
    // repeats the code with a new id.
    const QStringList violations = {
        QStringLiteral("INSERT INTO parent VALUES (1, 8)"),      // primary key
        QStringLiteral("INSERT INTO parent VALUES (2, 7)"),      // unique
        QStringLiteral("INSERT INTO child VALUES (1, NULL)"),    // not null
        QStringLiteral("INSERT INTO child VALUES (1, 5)"),       // foreign key
    };
    // Shows that child accepts a valid row. It uses id 9 so that the two failing inserts with id 1
    // cannot fail on the primary key instead.
    conn->execute(QStringLiteral("INSERT INTO child VALUES (9, 1)"));
    for (const QString &sql : violations)
        QVERIFY2(errorNumberOf(*conn, sql) == ado::errnum::ConstraintViolation, qPrintable(sql));
    // A missing table is a failure of another kind and must not get the constraint number.
    QCOMPARE(errorNumberOf(*conn, QStringLiteral("INSERT INTO nosuchtable VALUES (1)")), ado::errnum::CommandFailed);
}

void TstConnection::removedRowInUse_data()
{
    QTest::addColumn<int>("serverType");
    QTest::addColumn<bool>("deferred");
    QTest::addColumn<bool>("transaction");
    // Three cases for each server type, because the refusal comes from a different place: the
    // commit, the DELETE itself, or the end of a DELETE that is its own transaction.
    for (int type : {0, 1, 2, 3}) {
        const QByteArray name = "type" + QByteArray::number(type);
        QTest::newRow(name + " checked at commit") << type << true << true;
        QTest::newRow(name + " checked by the statement") << type << false << true;
        QTest::newRow(name + " deferred, no transaction") << type << true << false;
    }
}

// A row that another table still references cannot be removed: the refusal names the
// referencing table (the engine's, or on SQLite the one of the schema whose rows use
// the removed one) and the row stays.
void TstConnection::removedRowInUse()
{
    QFETCH(bool, deferred);
    QFETCH(bool, transaction);
    ZELMOR_TEST_SERVER_TYPE_DATABASE(db, conn);
    // Goes into the %1 of both tables below; left empty, the foreign key is checked by the
    // statement.
    const QString when = deferred ? QStringLiteral(" DEFERRABLE INITIALLY DEFERRED") : QString();
    conn->execute(QStringLiteral("CREATE TABLE pagamenti (id INTEGER PRIMARY KEY)"));
    conn->execute(QStringLiteral("CREATE TABLE banche (id INTEGER PRIMARY KEY, pid INTEGER REFERENCES pagamenti (id)%1)").arg(when));
    conn->execute(QStringLiteral("CREATE TABLE contatti (id INTEGER PRIMARY KEY, pid INTEGER REFERENCES pagamenti (id)%1)").arg(when));
    conn->execute(QStringLiteral("INSERT INTO pagamenti VALUES (1)"));
    conn->execute(QStringLiteral("INSERT INTO pagamenti VALUES (2)"));
    // Payment 1 is used by banche and payment 2 by contatti. Both tables refer to pagamenti, so
    // naming the right one for payment 2 depends on the rows, not just on the schema.
    conn->execute(QStringLiteral("INSERT INTO banche VALUES (1, 1)"));
    conn->execute(QStringLiteral("INSERT INTO contatti VALUES (1, 2)"));
    // Stays 0 if nothing is thrown, so an accepted delete fails the comparison below.
    long number = 0;
    QString description;
    try {
        if (transaction)
            conn->beginTrans();
        conn->execute(QStringLiteral("DELETE FROM pagamenti WHERE id = ?"), {2});
        if (transaction)
            conn->commitTrans();
    } catch (const PlatformError &e) {
        number = e.number();
        description = e.description();
    }
    // RecordInUse comes from zelmor::errnum and replaces the general
    // ado::errnum::ConstraintViolation when a removal is refused.
    QCOMPARE(number, zelmor::errnum::RecordInUse);
    QCOMPARE(description, QString::fromUtf8("Impossibile eliminare: il record è usato da altri dati (contatti)."));
    // Still open when the DELETE was refused, but already ended when the commit was, hence the
    // test before rolling back.
    if (conn->inTransaction())
        conn->rollbackTrans();
    QCOMPARE(count(*conn, QStringLiteral("pagamenti")), 2);
    // A row no other uses goes; a reference to a row that never was stays a plain violation.
    conn->execute(QStringLiteral("DELETE FROM banche"));
    // Emptying banche freed payment 1, while payment 2 is still used by contatti, so one row
    // remains.
    conn->execute(QStringLiteral("DELETE FROM pagamenti WHERE id = ?"), {1});
    QCOMPARE(count(*conn, QStringLiteral("pagamenti")), 1);
    QCOMPARE(errorNumberOf(*conn, QStringLiteral("INSERT INTO banche VALUES (5, 99)")), ado::errnum::ConstraintViolation);
}

void TstConnection::boundTextRoundTrip()
{
    ZELMOR_TEST_SERVER_TYPE_DATABASE(db, conn);
    conn->execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, s %1)").arg(textType(*conn)));
    // Has a single apostrophe, a doubled one that must not shrink to one, and non-ASCII signs.
    // Bound text must not be treated as SQL or rewritten.
    const QString text = QStringLiteral("l'uomo ¤ D''Arco ¤¤ Città €");
    conn->execute(QStringLiteral("INSERT INTO t (id, s) VALUES (?, ?)"), {1, text});
    QCOMPARE(scalar(*conn, QStringLiteral("SELECT s FROM t")).toString(), text);
    // The same value must also match when bound in a condition, not only when stored.
    QCOMPARE(scalar(*conn, QStringLiteral("SELECT id FROM t WHERE s = ?"), {text}).toInt(), 1);
}

void TstConnection::boundDateMatchesLiteral_data()
{
    // SQLite types only: dates are kept there as text, so the exact form of a bound date decides
    // whether it matches.
    QTest::addColumn<int>("serverType");
    QTest::newRow("type1") << 1;
    QTest::newRow("type2") << 2;
}

void TstConnection::boundDateMatchesLiteral()
{
    ZELMOR_TEST_SERVER_TYPE_DATABASE(db, conn);
    conn->execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, d TEXT, dt TEXT)"));
    conn->execute(QStringLiteral("INSERT INTO t VALUES (1, '2024-01-15 00:00:00', '2024-01-15 08:30:00')"));
    // A QDate must be bound with a midnight time. As text, '2024-01-15' would not equal the stored
    // '2024-01-15 00:00:00'.
    QCOMPARE(scalar(*conn, QStringLiteral("SELECT id FROM t WHERE d = ?"), {QDate(2024, 1, 15)}).toInt(), 1);
    QCOMPARE(scalar(*conn, QStringLiteral("SELECT id FROM t WHERE dt = ?"),
                    {QDateTime(QDate(2024, 1, 15), QTime(8, 30))}).toInt(), 1);
    // Writing uses the same form as comparing, so dates stored through a parameter are found by
    // later conditions.
    conn->execute(QStringLiteral("INSERT INTO t VALUES (2, ?, NULL)"), {QDate(2024, 2, 1)});
    QCOMPARE(scalar(*conn, QStringLiteral("SELECT d FROM t WHERE id = 2")).toString(),
             QStringLiteral("2024-02-01 00:00:00"));
}

void TstConnection::asyncOpen()
{
    ZELMOR_TEST_DATABASE(db);
    Connection good;
    QSignalSpy spy(&good, &Connection::connectComplete);
    good.openAsync(db.connectionString(), 5);
    // openAsync returns with the connection only marked as connecting; the attempt itself needs
    // the event loop, which QTRY_COMPARE runs.
    QCOMPARE(good.state(), int(Connection::StateConnecting));
    QCOMPARE(spy.count(), 0); // nothing happens before the event loop runs
    QTRY_COMPARE(spy.count(), 1);
    // The signal carries the status, the Error and the connection, in that order.
    QCOMPARE(spy.at(0).at(0).toInt(), int(Connection::StatusOK));
    QCOMPARE(spy.at(0).at(2).value<Connection *>(), &good);
    QCOMPARE(good.state(), int(Connection::StateOpen));
    QCOMPARE(scalar(good, QStringLiteral("SELECT 1 + 1")).toInt(), 2);

    // SQLite would create a missing file but not a missing folder, so the path has to lie in a
    // folder that does not exist. On PostgreSQL the database name is replaced by an unknown one.
    const QString wrong = db.engine() == Engine::SQLite
        ? QStringLiteral("Provider=SQLite;Data Source=/nonexistent/folder/x.db")
        : db.connectionString().replace(db.name(), QStringLiteral("no_such_database"));
    Connection bad;
    QSignalSpy badSpy(&bad, &Connection::connectComplete);
    bad.openAsync(wrong, 5);
    QTRY_COMPARE(badSpy.count(), 1);
    QCOMPARE(badSpy.at(0).at(0).toInt(), int(Connection::StatusErrorsOccurred));
    const auto error = badSpy.at(0).at(1).value<Error>();
    // A failed opening is not thrown: it arrives in the signal and is also kept in the
    // connection's own collection.
    QCOMPARE(error.number, ado::errnum::Unspecified);
    QVERIFY(!error.description.isEmpty());
    QCOMPARE(bad.state(), int(Connection::StateClosed));
    QCOMPARE(bad.errors().count(), 1);
}

void TstConnection::ownDatabaseNameRemoved()
{
    // Handles left idle by earlier tests would be counted in "before" and then vanish at the last
    // drain, so they are removed first.
    ConnectionPool::instance().drain();
    const qsizetype before = QSqlDatabase::connectionNames().size();
    QTemporaryDir dir;
    const QString cs = QStringLiteral("Provider=SQLite;Data Source=") + dir.filePath(QStringLiteral("a.db"));
    {
        Connection a;
        Connection b;
        a.open(cs);
        b.open(cs);
        // Two connections open at the same time on one string still need a handle each, hence two
        // names.
        QCOMPARE(QSqlDatabase::connectionNames().size(), before + 2);
        // The closed handle goes to the pool and the next open takes it back, so the count stays
        // at two.
        a.close();
        a.open(cs); // reopening does not leak a name
        QCOMPARE(QSqlDatabase::connectionNames().size(), before + 2);
    }
    // Both handles wait in the pool until it is drained.
    QCOMPARE(QSqlDatabase::connectionNames().size(), before + 2);
    ConnectionPool::instance().drain();
    QCOMPARE(QSqlDatabase::connectionNames().size(), before);
}

void TstConnection::yearFunction()
{
    ZELMOR_TEST_SERVER_TYPE_DATABASE(db, conn);
    if (conn->engine() == Engine::PostgreSQL) {
        // Stands in for the schema's function in this test only.
        conn->execute(QStringLiteral("CREATE OR REPLACE FUNCTION year(timestamp) RETURNS integer"
                                     " AS 'SELECT EXTRACT(YEAR FROM $1)::integer' LANGUAGE sql IMMUTABLE"));
        conn->execute(QStringLiteral("CREATE TABLE t (d timestamp)"));
    } else {
        // SQLite has no YEAR function of its own; the connection has to provide it.
        conn->execute(QStringLiteral("CREATE TABLE t (d TEXT)"));
    }
    conn->execute(QStringLiteral("INSERT INTO t VALUES ('2024-03-05 10:00:00')"));
    QCOMPARE(scalar(*conn, QStringLiteral("SELECT YEAR(d) FROM t")).toInt(), 2024);
}

void TstConnection::unicodeCaseInsensitive()
{
    ZELMOR_TEST_SERVER_TYPE_DATABASE(db, conn);
    conn->execute(QStringLiteral("CREATE TABLE t (s %1)").arg(textType(*conn)));
    conn->execute(QStringLiteral("INSERT INTO t VALUES (?)"), {QStringLiteral("Città")});
    // SQLite's built-in NOCASE and LIKE fold ASCII letters only, so matching "à" with "À" needs
    // Unicode-aware versions of both the collation and LIKE.
    QCOMPARE(count(*conn, QStringLiteral("t WHERE s = 'CITTÀ'")), 1);
    QCOMPARE(count(*conn, QStringLiteral("t WHERE s LIKE 'cit%'")), 1);
    QCOMPARE(count(*conn, QStringLiteral("t WHERE s LIKE 'CITTÀ'")), 1);
}

// A statement run again in a transaction takes each run's values; a refused run undoes
// itself only, and the runs after it go on.
void TstConnection::repeatedStatementInTransaction()
{
    ZELMOR_TEST_SERVER_TYPE_DATABASE(db, conn);
    conn->execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, s %1)").arg(textType(*conn)));
    // Inserts only when no row has the same text, so a repeated text gives 0 rows changed instead
    // of an error. The three values are bound by position: id, text, text to look for.
    const QString insert = QStringLiteral("INSERT INTO t (id, s) SELECT ?, ? WHERE NOT EXISTS (SELECT id FROM t WHERE s = ?)");
    const QString byId = QStringLiteral("SELECT s FROM t WHERE id = ?");
    conn->beginTrans();
    QCOMPARE(conn->execute(insert, {1, QStringLiteral("uno"), QStringLiteral("uno")}), 1);
    QCOMPARE(conn->execute(insert, {2, QStringLiteral("due"), QStringLiteral("due")}), 1);
    // "UNO" equals the stored "uno" because the column ignores case, so nothing is inserted and id
    // 3 stays free.
    QCOMPARE(conn->execute(insert, {3, QStringLiteral("UNO"), QStringLiteral("UNO")}), 0);
    // "tre" is new, so the insert is tried and fails on the existing id 2. The next line runs the
    // same text with id 3 and must succeed.
    QVERIFY_THROWS_EXCEPTION(PlatformError, conn->execute(insert, {2, QStringLiteral("tre"), QStringLiteral("tre")}));
    QCOMPARE(conn->execute(insert, {3, QStringLiteral("tre"), QStringLiteral("tre")}), 1);
    QCOMPARE(scalar(*conn, byId, {2}).toString(), QStringLiteral("due"));
    QCOMPARE(scalar(*conn, byId, {3}).toString(), QStringLiteral("tre"));
    QVERIFY(scalar(*conn, byId, {4}).isNull());
    conn->commitTrans();
    auto other = db.openConnection(serverType);
    QCOMPARE(count(*other, QStringLiteral("t")), 3);

    // The next transaction starts afresh, and a rolled-back one leaves nothing.
    conn->beginTrans();
    QCOMPARE(conn->execute(insert, {4, QStringLiteral("quattro"), QStringLiteral("quattro")}), 1);
    conn->rollbackTrans();
    conn->beginTrans();
    QCOMPARE(conn->execute(insert, {5, QStringLiteral("cinque"), QStringLiteral("cinque")}), 1);
    conn->commitTrans();
    // The three rows from before plus row 5; row 4 went with its rollback.
    QCOMPARE(count(*other, QStringLiteral("t")), 4);
    QVERIFY(scalar(*other, byId, {4}).isNull());
}

// A column added between two runs of one SELECT * in a transaction shows in the second.
void TstConnection::repeatedStatementAfterSchemaChange()
{
    ZELMOR_TEST_SERVER_TYPE_DATABASE(db, conn);
    conn->execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, n INTEGER)"));
    conn->execute(QStringLiteral("INSERT INTO t VALUES (1, 10)"));
    // One text for both runs, so that a statement kept from the first could be used again with its
    // old two columns.
    const QString all = QStringLiteral("SELECT * FROM t WHERE id = ?");
    conn->beginTrans();
    QCOMPARE(Recordset::open(all, *conn, {1})->fieldCount(), 2);
    conn->execute(QStringLiteral("ALTER TABLE t ADD COLUMN extra INTEGER"));
    const auto rs = Recordset::open(all, *conn, {1});
    QCOMPARE(rs->fieldCount(), 3);
    // The new column is added at the end, so index 1 is still n.
    QCOMPARE(rs->value(1).toInt(), 10);
    conn->commitTrans();
}

// A statement run many times is prepared again on the server, never twice at once; a
// failed run drops it, and the handle keeps it after its transaction, for the next one.
void TstConnection::handleKeepsPreparedStatement()
{
    // PostgreSQL only, as the test reads the server's own list of prepared statements. The
    // database is made directly, without a macro, so its failure has to be checked here.
    TestDatabase db(Engine::PostgreSQL);
    if (!db.failure().isEmpty())
        QFAIL(qPrintable(db.failure()));
    auto conn = db.openConnection(0);
    conn->execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY)"));
    // Counts the session's prepared statements that insert into t. The pattern is bound, so this
    // query's own text does not contain it and is not counted.
    const auto prepared = [&conn] {
        return scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE ?"),
                      {QStringLiteral("%INSERT INTO t %")})
            .toInt();
    };
    conn->beginTrans();
    for (int id = 1; id <= 300; ++id)
        conn->execute(QStringLiteral("INSERT INTO t VALUES (?)"), {id});
    // 300 runs leave one prepared statement, not one for each run.
    QCOMPARE(prepared(), 1);
    // Id 2 already exists. The failed run must take its prepared statement with it, which brings
    // the count to 0.
    QVERIFY_THROWS_EXCEPTION(PlatformError, conn->execute(QStringLiteral("INSERT INTO t VALUES (?)"), {2}));
    QCOMPARE(prepared(), 0);
    conn->commitTrans();
    conn->beginTrans();
    // Prepares the statement afresh; the rollback that follows removes the row but not the
    // prepared statement.
    conn->execute(QStringLiteral("INSERT INTO t VALUES (?)"), {301});
    conn->rollbackTrans();
    QCOMPARE(prepared(), 1);
    conn->beginTrans();
    conn->execute(QStringLiteral("INSERT INTO t VALUES (?)"), {302});
    conn->commitTrans();
    QCOMPARE(prepared(), 1);
    // Ids 1 to 300 and 302; 301 was rolled back.
    QCOMPARE(count(*conn, QStringLiteral("t")), 301);
    // Prepared statements belong to the server session, and reopening starts a new one, so none is
    // left.
    conn->reopen();
    QCOMPARE(prepared(), 0);
}

// The first column of every row as whole numbers, in order, a Null as 0, the values
// bound and the statement run again; a row that fails past the first fails the read as
// any statement fails, and the connection goes on.
void TstConnection::wholeNumbers()
{
    ZELMOR_TEST_SERVER_TYPE_DATABASE(db, conn);
    conn->execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, n BIGINT)"));
    const QString insert = QStringLiteral("INSERT INTO t (id, n) VALUES (?, ?)");
    conn->execute(insert, {1, 7});
    conn->execute(insert, {2, QVariant()});
    // Too large for 32 bits, so a reader that narrows the value on its way would show here.
    conn->execute(insert, {3, qint64(-9000000000)});
    conn->execute(insert, {4, 5});
    const QString sql = QStringLiteral("SELECT n FROM t WHERE id >= ? ORDER BY id");
    QCOMPARE(conn->readWholeNumbers(sql, {1}), (std::vector<qint64>{7, 0, -9000000000, 5}));
    QCOMPARE(conn->readWholeNumbers(sql, {3}), (std::vector<qint64>{-9000000000, 5}));
    // No id is 5 yet: no rows give an empty vector, not an error.
    QCOMPARE(conn->readWholeNumbers(sql, {5}), std::vector<qint64>{});
    QCOMPARE(conn->readWholeNumbers(QStringLiteral("SELECT id FROM t ORDER BY id DESC")),
             (std::vector<qint64>{4, 3, 2, 1}));

    // The smallest 64-bit value has no positive counterpart, so abs() on it overflows and both
    // engines report an error. As row 5, it fails only after four rows that can be read.
    conn->execute(insert, {5, std::numeric_limits<qint64>::min()});
    // Cleared so that the count of 1 below belongs to the failed read alone.
    conn->errors().clear();
    try {
        conn->readWholeNumbers(QStringLiteral("SELECT abs(n) FROM t WHERE id > ? ORDER BY id"), {0});
        QFAIL("no error");
    } catch (const PlatformError &e) {
        QCOMPARE(e.number(), ado::errnum::CommandFailed);
        QCOMPARE(conn->errors().count(), 1);
        QVERIFY(!e.description().isEmpty());
    }
    // The plain column still reads the same row: only abs() failed, and the earlier statement
    // works again after the error.
    QCOMPARE(conn->readWholeNumbers(sql, {4}), (std::vector<qint64>{5, std::numeric_limits<qint64>::min()}));
    QCOMPARE(count(*conn, QStringLiteral("t")), 5);
}

QTEST_GUILESS_MAIN(TstConnection)
#include "tst_connection.moc"
