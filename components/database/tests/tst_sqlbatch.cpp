// The database object's batch call on both engines: the statements cut within the
// engine's bound values, Null values, and the refused row told and reported, inside a
// transaction and outside one.

#include "DbFixture.h"

#include <AdoTransaction.h>
#include <CAdoSqlServer.h>
#include <Settings.h>
#include <TestResponder.h>

#include <QtTest>

using namespace zelmor::test;

namespace {

// Application name handed to the database object, so the windows and settings of these tests stay
// under one name.
const QString App = QStringLiteral("Prova - Zelmor");

// The database object on a database with the service schema and a table W, which
// refuses the name 'BAD'; the error windows it shows are kept.
struct BatchDatabase {
    // A constructor cannot leave a test through QVERIFY, so it notes the reason in failure and
    // stops there; BATCH_DATABASE checks that text once the object is built.
    explicit BatchDatabase(TestDatabase &test) : db(test)
    {
        failure = applyServiceSchema(db);
        if (!failure.isEmpty())
            return;
        // A CHECK whose result is unknown counts as met, so a Null name passes here and just 'BAD'
        // is refused. The nullValues test depends on that.
        db.connection().execute(QStringLiteral("CREATE TABLE W (Nome TEXT CHECK (Nome <> 'BAD'), Numero INTEGER, "
                                               "Altro INTEGER)"));
        ado.setTipoServer(qint16(db.defaultServerType()));
        ado.setAppName(App);
        if (!ado.Connect(db.connectionString(), QStringLiteral("login")))
            failure = QStringLiteral("cannot connect the database object");
    }

    TestDatabase &db;
    QString failure;
    CAdoSqlServer ado;
    // Keeps the warning windows. Message boxes go to the responder instead, which is why a refused
    // constraint leaves this one empty.
    WarningWatcher watcher;
};

// A macro and not a function because QVERIFY2 returns from the function it is expanded in, and the
// test itself must end when the set-up failed. It also declares ado and watcher, so it fits once
// in a scope, and the call supplies the last semicolon.
#define BATCH_DATABASE(var)                                                                                            \
    ZELMOR_TEST_DATABASE(var##Test);                                                                                   \
    BatchDatabase var(var##Test);                                                                                      \
    QVERIFY2(var.failure.isEmpty(), qPrintable(var.failure));                                                          \
    CAdoSqlServer &ado = var.ado;                                                                                      \
    const WarningWatcher &watcher = var.watcher

// With maxRows at 0 the engine's limit alone cuts the batch; any other value is the batch's own
// cap on the rows of a statement.
SqlBatch insertW(qsizetype maxRows = 0)
{
    return {QStringLiteral("INSERT INTO W (Nome, Numero, Altro) VALUES "), QStringLiteral("(?, ?, ?)"), QString(),
            maxRows};
}

// Row i holds its own index, so a lost or misplaced row can be recognised: row 999 is {'N999',
// 999, 5}. With bad at 999 just its name changes, to 'BAD'; the default of -1 matches no index.
QList<QVariantList> rowsW(int count, int bad = -1)
{
    QList<QVariantList> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i)
        rows << QVariantList{i == bad ? QStringLiteral("BAD") : QStringLiteral("N%1").arg(i), i, i % 7};
    return rows;
}

// The condition is joined to the statement as it stands, so it must bring its own leading space.
qint64 countW(TestDatabase &db, const QString &where = QString())
{
    return scalar(db, QStringLiteral("SELECT COUNT(*) FROM W") + where).toLongLong();
}

} // namespace

class tst_SqlBatch : public QObject {
    Q_OBJECT
private slots:
    // Runs before each data row too, so a test counts its message boxes from none.
    void init() { m_responder = std::make_unique<zelmor::ui::TestResponder>(); }
    void cleanup() { m_responder.reset(); }

    void statementText()
    {
        const SqlBatch batch{QStringLiteral("INSERT INTO W (A, B) SELECT v.column1, v.column2 FROM (VALUES "),
                             QStringLiteral("(?, ?)"), QStringLiteral(") AS v"), 0};
        // The row group is repeated with a comma between, while the head and the tail appear once
        // however many rows there are.
        QCOMPARE(batch.text(1),
                 QStringLiteral("INSERT INTO W (A, B) SELECT v.column1, v.column2 FROM (VALUES (?, ?)) AS v"));
        QCOMPARE(batch.text(3), QStringLiteral("INSERT INTO W (A, B) SELECT v.column1, v.column2 FROM (VALUES "
                                               "(?, ?), (?, ?), (?, ?)) AS v"));
    }

    // The expected value is the engine's limit of bound values divided by the values of a row,
    // rounded down: 65535 / 4 gives 16383 rows, which bind 65532 values. Types 1 and 2 share the
    // limit 32766, types 0 and 3 the limit 65535. The batch's own cap counts just when it is
    // lower.
    void rowsPerStatement_data()
    {
        QTest::addColumn<int>("serverType");
        QTest::addColumn<int>("valuesPerRow");
        QTest::addColumn<int>("maxRows");
        QTest::addColumn<int>("rows");
        QTest::newRow("SQLite, one value") << 1 << 1 << 0 << 32766;
        QTest::newRow("SQLite ODBC, three values") << 2 << 3 << 0 << 10922;
        QTest::newRow("PostgreSQL, one value") << 0 << 1 << 0 << 65535;
        QTest::newRow("PostgreSQL ODBC, four values") << 3 << 4 << 0 << 16383;
        QTest::newRow("the batch's own cap") << 0 << 4 << 1000 << 1000;
        QTest::newRow("a cap above the limit") << 1 << 2 << 20000 << 16383;
        // 32766 / 40000 rounds down to 0, but a statement without rows would never get through the
        // batch, so the least answer is 1.
        QTest::newRow("a row beyond the limit goes alone") << 1 << 40000 << 0 << 1;
    }
    void rowsPerStatement()
    {
        QFETCH(int, serverType);
        QFETCH(int, valuesPerRow);
        QFETCH(int, maxRows);
        QFETCH(int, rows);
        SqlBatch batch;
        batch.maxRows = maxRows;
        QCOMPARE(batch.rowsPerStatement(valuesPerRow, serverType), qsizetype(rows));
    }

    // More rows than one statement of the engine binds, the last statement short; three
    // values a row fill a SQLite statement to its last bound value.
    void boundValueLimit_data() { addEngineRows(); }
    void boundValueLimit()
    {
        BATCH_DATABASE(db);
        // This is 43707 rows. At 21845 rows a statement PostgreSQL needs two full ones and a last
        // one of 17; at 10922 SQLite needs four full ones and a last one of 19.
        const int count = 2 * 65535 / 3 + 17;
        {
            // The braces end the transaction before the second call below, which is meant to run
            // without one.
            AdoTransaction tx(ado, QStringLiteral("frmW.save"));
            const SqlBatchOutcome outcome = ado.executeBatch(insertW(), rowsW(count), QStringLiteral("frmW.save"));
            QVERIFY(outcome.ok());
            QCOMPARE(outcome.written, qint64(count));
            QVERIFY(tx.commit());
        }
        QCOMPARE(countW(db.db), qint64(count));
        // The numbers run from 0 to count - 1, so their sum is known: 955129071 for 43707 rows. A
        // row written twice in place of another would pass the count but not this.
        QCOMPARE(scalar(db.db, QStringLiteral("SELECT SUM(Numero) FROM W")).toLongLong(),
                 qint64(count) * (count - 1) / 2);
        // Outside a transaction as well.
        const SqlBatchOutcome again = ado.executeBatch(insertW(), rowsW(count), QStringLiteral("frmW.save"));
        QCOMPARE(again.written, qint64(count));
        QCOMPARE(countW(db.db), qint64(2 * count));
        QVERIFY(watcher.shown().isEmpty());
        // An empty list is no error: it writes nothing.
        QCOMPARE(ado.executeBatch(insertW(), {}, QStringLiteral("frmW.save")).written, qint64(0));
    }

    void nullValues_data() { addEngineRows(); }
    void nullValues()
    {
        BATCH_DATABASE(db);
        // Null comes in two shapes, a variant without a type and a typed one without a value, and
        // both must reach the column as Null. The apostrophe in the last name shows that bound
        // text needs no doubling.
        const QList<QVariantList> rows{{QVariant(), 1, QVariant()},
                                       {QVariant(QMetaType::fromType<QString>()), QVariant(), 2},
                                       {QStringLiteral("C'è"), 3, QVariant(QMetaType::fromType<int>())}};
        // The cap of 2 cuts the three rows into a statement of two and one of a single row, so
        // Nulls are bound in statements of both lengths.
        QCOMPARE(ado.executeBatch(insertW(2), rows, QStringLiteral("frmW.save")).written, qint64(3));
        QCOMPARE(countW(db.db, QStringLiteral(" WHERE Nome IS NULL")), qint64(2));
        QCOMPARE(countW(db.db, QStringLiteral(" WHERE Numero IS NULL")), qint64(1));
        QCOMPARE(countW(db.db, QStringLiteral(" WHERE Altro IS NULL")), qint64(2));
        QCOMPARE(scalar(db.db, QStringLiteral("SELECT Nome FROM W WHERE Numero = 3")).toString(),
                 QStringLiteral("C'è"));
        QVERIFY(watcher.shown().isEmpty());
    }

    // A refused row in the first, a middle and the last statement.
    void refusedRow_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("bad");
        for (const Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
            const QByteArray prefix = engine == Engine::SQLite ? "sqlite/" : "postgres/";
            // With 1000 rows a statement, 0 and 999 are the ends of the first statement, 1000
            // opens the second, 1717 lies inside it, and 2499 closes the short last one.
            for (const int bad : {0, 999, 1000, 1717, 2499})
                QTest::newRow(prefix + QByteArray::number(bad)) << int(engine) << bad;
        }
    }
    void refusedRow()
    {
        QFETCH(int, bad);
        BATCH_DATABASE(db);
        const QList<QVariantList> rows = rowsW(2500, bad);
        {
            // Inside a transaction the row itself is told and reported.
            AdoTransaction tx(ado, QStringLiteral("frmW.save"));
            const SqlBatchOutcome outcome = ado.executeBatch(insertW(1000), rows, QStringLiteral("frmW.save"));
            // The index is that of the row itself, not of its statement: for 1717 the 1717 rows
            // before it count as written, including the 717 that shared its statement.
            QCOMPARE(outcome.refused, qsizetype(bad));
            QCOMPARE(outcome.written, qint64(bad));
            // A refused constraint is told in its message box, with the row's statement as
            // the last command.
            QCOMPARE(m_responder->texts().size(), 1);
            QVERIFY(m_responder->texts().at(0).startsWith(QStringLiteral("Violazione di un vincolo generico\n")));
            // The command shown is that of one row with its values, not the text of a thousand
            // rows; for 1717 it ends in ['BAD', 1717, 2].
            QCOMPARE(ado.getLastSQLCommand(),
                     QStringLiteral("INSERT INTO W (Nome, Numero, Altro) VALUES (?, ?, ?) -- ['BAD', %1, %2]")
                         .arg(bad)
                         .arg(bad % 7));
            // The transaction goes on: the caller decides.
            QVERIFY(ado.executeSQL(QStringLiteral("INSERT INTO W (Nome) VALUES (?)"), {QStringLiteral("dopo")},
                                   QStringLiteral("frmW.save")));
        }
        // The transaction left its scope without a commit, so the rows before the refused one and
        // the 'dopo' row are gone together.
        QCOMPARE(countW(db.db), qint64(0));

        // Outside one, the statements before the refused one stay written.
        const SqlBatchOutcome outcome = ado.executeBatch(insertW(1000), rows, QStringLiteral("frmW.save"));
        // Integer division gives the first row of the refused statement: 1717 becomes 1000, and
        // 999 becomes 0. Here refused points to where the statement starts, not to the bad row.
        QCOMPARE(outcome.refused, qsizetype(bad / 1000 * 1000));
        QCOMPARE(outcome.written, qint64(bad / 1000 * 1000));
        QCOMPARE(countW(db.db), outcome.written);
        // The second call adds one message to the one shown inside the transaction.
        QCOMPARE(m_responder->texts().size(), 2);
        QVERIFY(watcher.shown().isEmpty());
    }

    void unevenRows_data() { addEngineRows(); }
    void unevenRows()
    {
        BATCH_DATABASE(db);
        QList<QVariantList> rows = rowsW(5);
        // Row 3 is left with two values for three placeholders.
        rows[3].removeLast();
        const SqlBatchOutcome outcome = ado.executeBatch(insertW(), rows, QStringLiteral("frmW.save"));
        QCOMPARE(outcome.refused, qsizetype(3));
        // The three complete rows before it are not written either, though no transaction is open
        // to undo them.
        QCOMPARE(outcome.written, qint64(0));
        QCOMPARE(countW(db.db), qint64(0));
        // This mistake is told in a warning window, unlike a refused constraint, which gets a
        // message box.
        QCOMPARE(watcher.shown().size(), 1);
    }

private:
    std::unique_ptr<zelmor::ui::TestResponder> m_responder;
};

QTEST_MAIN(tst_SqlBatch)
#include "tst_sqlbatch.moc"
