// The suite's schema on a PostgreSQL test database: copied from the template the first
// application made, or applied statement by statement where a copy cannot take the
// database's place; both give the same tables and columns.

#include "TestDatabase.h"
#include "TestSchema.h"

#include <QtTest>

using zelmor::test::Engine;
using zelmor::test::TestDatabase;

namespace {

// "table.column type" of every column in the public schema, sorted.
QStringList columnsOf(zelmor::ado::Connection &conn)
{
    QStringList columns;
    conn.run(QStringLiteral("SELECT table_name, column_name, data_type FROM information_schema.columns"
                            " WHERE table_schema = 'public' ORDER BY 1, 2"),
             {}, [&](QSqlQuery &q) {
                 while (q.next())
                     columns << q.value(0).toString() + u'.' + q.value(1).toString() + u' ' + q.value(2).toString();
             });
    return columns;
}

qint64 count(zelmor::ado::Connection &conn, const QString &sql)
{
    qint64 n = -1;
    conn.run(sql, {}, [&](QSqlQuery &q) { n = q.next() ? q.value(0).toLongLong() : -1; });
    return n;
}

} // namespace

class TstTestSchema : public QObject {
    Q_OBJECT

private slots:
    void copyMatchesStatements();
    void heldDatabaseKeepsItsRows();
};

// A second session on the database keeps it from being replaced: the schema is then applied
// statement by statement, and gives what the copy gives.
void TstTestSchema::copyMatchesStatements()
{
    TestDatabase copied(Engine::PostgreSQL);
    QVERIFY2(copied.failure().isEmpty(), qPrintable(copied.failure()));
    QCOMPARE(zelmor::test::applySchema(copied), QString());

    TestDatabase applied(Engine::PostgreSQL);
    QVERIFY2(applied.failure().isEmpty(), qPrintable(applied.failure()));
    const auto holder = applied.openConnection();
    QCOMPARE(zelmor::test::applySchema(applied), QString());

    const QStringList columns = columnsOf(copied.connection());
    QVERIFY(!columns.filter(QRegularExpression(QStringLiteral("^contatti\\.denominazione "))).isEmpty());
    QCOMPARE(columns, columnsOf(applied.connection()));
    const QString users = QStringLiteral("SELECT COUNT(*) FROM utente");
    QCOMPARE(count(copied.connection(), users), count(applied.connection(), users));
    // The copy is the test's own: what it writes is not in the next copy.
    copied.connection().execute(QStringLiteral("CREATE TABLE only_here (id integer)"));
    TestDatabase next(Engine::PostgreSQL);
    QCOMPARE(zelmor::test::applySchema(next), QString());
    QCOMPARE(count(next.connection(), QStringLiteral("SELECT COUNT(*) FROM pg_tables WHERE tablename = 'only_here'")),
             0);
}

// A database that already holds a table is never dropped for a copy.
void TstTestSchema::heldDatabaseKeepsItsRows()
{
    TestDatabase db(Engine::PostgreSQL);
    QVERIFY2(db.failure().isEmpty(), qPrintable(db.failure()));
    db.connection().execute(QStringLiteral("CREATE TABLE mine (id integer)"));
    db.connection().execute(QStringLiteral("INSERT INTO mine VALUES (7)"));
    QCOMPARE(zelmor::test::applySchema(db), QString());
    QCOMPARE(count(db.connection(), QStringLiteral("SELECT id FROM mine")), 7);
    QVERIFY(count(db.connection(), QStringLiteral("SELECT COUNT(*) FROM utente")) >= 0);
}

QTEST_MAIN(TstTestSchema)
#include "tst_testschema.moc"
