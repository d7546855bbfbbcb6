/*
 * Covers the points where SQLite and PostgreSQL need different SQL: row limits, text building,
 * null handling, the current time, sort order and the key of a new row. Each test takes its rows
 * from test::addEngineRows(), gets a connection from ZELMOR_TEST_DATABASE and asks that connection
 * for its Dialect. Each also creates its own table t, so it needs a database that does not have
 * one yet.
 */
#include <Connection.h>
#include <Dialect.h>
#include <Recordset.h>
#include <TestDatabase.h>

#include <QtTest>

using namespace zelmor;
using namespace zelmor::ado;

// Each helper's form is run on the engine: what counts is what the engine answers.
class TstDialect : public QObject {
    Q_OBJECT
private slots:
    void formsRunOnEngine_data() { test::addEngineRows(); }
    void formsRunOnEngine();
    void nullsSortLowest_data() { test::addEngineRows(); }
    void nullsSortLowest();
    void identityOfNewRow_data() { test::addEngineRows(); }
    void identityOfNewRow();
};

namespace {

// Needs a query that yields at least one row, since it reads the first column of the current row
// without checking for the end.
QVariant scalar(Connection &c, const QString &sql)
{
    return Recordset::open(sql, c)->value(0);
}

} // namespace

void TstDialect::formsRunOnEngine()
{
    ZELMOR_TEST_DATABASE(db);
    Connection &c = db.connection();
    const Dialect d = c.dialect();
    QCOMPARE(d.engine(), db.engine());
    // Types 3 and 2 are the ODBC routes; the dialect depends on the engine behind the driver, not
    // on the route.
    QCOMPARE(Dialect::forServerType(3).engine(), Engine::PostgreSQL);
    QCOMPARE(Dialect::forServerType(2).engine(), Engine::SQLite);
    c.execute(QStringLiteral("CREATE TABLE t (n INTEGER, s TEXT)"));
    c.execute(QStringLiteral("INSERT INTO t VALUES (1205, 'a'), (77, NULL), (3, 'c')"));

    QCOMPARE(Recordset::open(d.top(2, QStringLiteral("SELECT n FROM t ORDER BY n")), c)->RecordCount(), 2);
    QCOMPARE(scalar(c, QStringLiteral("SELECT ") + d.concat({QStringLiteral("'a'"), QStringLiteral("'b'"),
                                                            d.charFn(65)})).toString(),
             QStringLiteral("abA"));
    // n is an integer, which PostgreSQL will not match with LIKE unless it is converted to text.
    // Of 1205, 77 and 3 only 1205 starts with 12, hence the count of 1.
    QCOMPARE(scalar(c, QStringLiteral("SELECT COUNT(*) FROM t WHERE ") + d.likeNumber(QStringLiteral("n"),
                                                                                    QStringLiteral("'12%'"))).toInt(),
             1);
    QCOMPARE(scalar(c, QStringLiteral("SELECT ") + d.isNull(QStringLiteral("s"), QStringLiteral("'-'"))
                           + QStringLiteral(" FROM t WHERE n = 77")).toString(),
             QStringLiteral("-"));
    const QString now = scalar(c, QStringLiteral("SELECT ") + d.currentDateTime()).toString();
    // SQLite has no date type and answers with text. That text carries no zone and is parsed as
    // local time, so a form yielding UTC would be off by the machine's offset.
    const QDateTime when = db.engine() == Engine::SQLite
        ? QDateTime::fromString(now, QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        : scalar(c, QStringLiteral("SELECT ") + d.currentDateTime()).toDateTime();
    QVERIFY2(qAbs(when.secsTo(QDateTime::currentDateTime())) < 60, qPrintable(now));
}

void TstDialect::nullsSortLowest()
{
    ZELMOR_TEST_DATABASE(db);
    Connection &c = db.connection();
    c.execute(QStringLiteral("CREATE TABLE t (n INTEGER)"));
    // Left alone, PostgreSQL sorts nulls above all values and SQLite below them, so orderBy() has
    // to even this out.
    c.execute(QStringLiteral("INSERT INTO t VALUES (2), (NULL), (1)"));
    for (const bool desc : {false, true}) {
        auto rs = Recordset::open(QStringLiteral("SELECT n FROM t ORDER BY ") + c.dialect().orderBy(QStringLiteral("n"), desc), c);
        QStringList order;
        for (; !rs->eof(); rs->MoveNext())
            order << (rs->value(0).isNull() ? QStringLiteral("null") : rs->value(0).toString());
        // Null counts as the lowest value, so it comes first going up and last going down.
        QCOMPARE(order, desc ? QStringList({"2", "1", "null"}) : QStringList({"null", "1", "2"}));
    }
}

void TstDialect::identityOfNewRow()
{
    ZELMOR_TEST_DATABASE(db);
    Connection &c = db.connection();
    const Dialect d = c.dialect();
    c.execute(db.engine() == Engine::SQLite
                  ? QStringLiteral("CREATE TABLE t (RID INTEGER PRIMARY KEY, s TEXT)")
                  : QStringLiteral("CREATE TABLE t (RID serial PRIMARY KEY, s TEXT)"));
    // This row takes key 1, so the insert under test must report 2.
    c.execute(QStringLiteral("INSERT INTO t (s) VALUES ('a')"));
    qint64 id = 0;
    const QString insert = d.insertReturningId(QStringLiteral("INSERT INTO t (s) VALUES ('b')"), QStringLiteral("RID"));
    // When the dialect returns the key from the insert itself, the statement yields a row and must
    // be opened as a record set. Otherwise it is executed and the connection is asked afterwards.
    // Doing both would insert twice.
    if (d.identityFromInsert()) {
        id = Recordset::open(insert, c)->value(0).toLongLong();
    } else {
        c.execute(insert);
        id = c.lastInsertId();
    }
    QCOMPARE(id, 2);
    // lastInsertId() must also agree when the insert went through Recordset::open().
    QCOMPARE(c.lastInsertId(), 2);
}

QTEST_GUILESS_MAIN(TstDialect)
#include "tst_dialect.moc"
