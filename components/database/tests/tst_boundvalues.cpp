// Bound values through the database object on both engines: values stored exactly as
// given, the last command and the command log showing them (a secret list only its
// placeholders), failures reported with the rendered text, and the transaction guard.

#include "DbFixture.h"

#include <AdoTransaction.h>
#include <CAdoSqlServer.h>
#include <Money.h>
#include <Settings.h>
#include <TestResponder.h>

#include <QtTest>

using namespace zelmor::test;
using zelmor::vb::Money;

namespace {

// Settings are stored under this name. init() clears them, commandLog() saves its switch under it,
// and login() gives it to the database object, so all three must use the same string.
const QString App = QStringLiteral("Prova - Zelmor");

// Server type and application name are set before Connect(). A failed QVERIFY returns only from
// this helper, not from the test that called it.
void login(CAdoSqlServer &ado, TestDatabase &db)
{
    ado.setTipoServer(qint16(db.defaultServerType()));
    ado.setAppName(App);
    QVERIFY(ado.Connect(db.connectionString(), QStringLiteral("login")));
}

// A table of every kind the windows bind.
void createTableV(TestDatabase &db)
{
    // Columns differ by engine. An amount is NUMERIC(19,4) on PostgreSQL but REAL otherwise, and a
    // date is TIMESTAMP or plain TEXT, so the tests compare amounts as Money units and dates by
    // their leading text.
    const bool pg = db.engine() == Engine::PostgreSQL;
    db.connection().execute(
        QStringLiteral("CREATE TABLE V (RID %1, Nome %2, Numero INTEGER, Importo %3, Data %4)")
            .arg(pg ? QStringLiteral("SERIAL PRIMARY KEY") : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"),
                 pg ? QStringLiteral("TEXT") : QStringLiteral("TEXT"),
                 pg ? QStringLiteral("NUMERIC(19,4)") : QStringLiteral("REAL"),
                 pg ? QStringLiteral("TIMESTAMP") : QStringLiteral("TEXT")));
}

// The service schema, table V and a login on the database.
void openTableV(CAdoSqlServer &ado, TestDatabase &db)
{
    // The schema and table are made through db before the object logs in. A failed check here
    // leaves only this function, which is why the ZELMOR_TABLE_V macro looks at
    // currentTestFailed() and returns from the test itself.
    QCOMPARE(applyServiceSchema(db), QString());
    createTableV(db);
    login(ado, db);
}

// A test database with the service schema and table V, and a database object logged in on it.
#define ZELMOR_TABLE_V(db, ado)                                                                                        \
    ZELMOR_TEST_DATABASE(db);                                                                                          \
    CAdoSqlServer ado;                                                                                                 \
    openTableV(ado, db);                                                                                               \
    if (QTest::currentTestFailed())                                                                                    \
    return

} // namespace

// QtTest pairs each slot with the _data slot of the same name and runs init() and cleanup() around
// every data row, so no row inherits settings or a responder from the one before.
class tst_BoundValues : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Removes what an earlier row saved, such as the command log switch of commandLog(), which
        // would otherwise stay on for later tests.
        zelmor::settings::DeleteSetting(App);
        m_responder = std::make_unique<zelmor::ui::TestResponder>();
    }
    // Runs after a failed row too, so the responder never outlives the row it was made for.
    void cleanup() { m_responder.reset(); }

    void rendering_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        // An apostrophe is doubled inside the quotes, as in an SQL literal.
        QTest::newRow("apostrophe") << QVariant(QStringLiteral("D'Angelo")) << QStringLiteral("'D''Angelo'");
        QTest::newRow("integer") << QVariant(12) << QStringLiteral("12");
        QTest::newRow("null") << QVariant() << QStringLiteral("NULL");
        // A null that carries a text type must still show as NULL, not as an empty quoted string.
        QTest::newRow("null text") << QVariant(QMetaType::fromType<QString>()) << QStringLiteral("NULL");
        // Money units are ten-thousandths: 12345678 shows as 1234.5678. The next row, -500, shows
        // as -0.0500, so all four decimals are kept.
        QTest::newRow("money") << Money::fromUnits(12345678).toVariant() << QStringLiteral("1234.5678");
        QTest::newRow("negative money") << Money::fromUnits(-500).toVariant() << QStringLiteral("-0.0500");
        QTest::newRow("date") << QVariant(QDate(2024, 1, 15)) << QStringLiteral("'2024-01-15'");
        // The time has no seconds given, yet the text shows them as 00.
        QTest::newRow("date-time") << QVariant(QDateTime(QDate(2024, 1, 15), QTime(8, 30)))
                                   << QStringLiteral("'2024-01-15 08:30:00'");
        QTest::newRow("double") << QVariant(1.5) << QStringLiteral("1.5");
    }
    void rendering()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        QCOMPARE(renderSqlValue(value), shown);
        // The statement keeps its question marks and the values follow in brackets. For the
        // apostrophe row the result is X ? ? -- ['D''Angelo', 1]; the extra 1 checks the
        // separator.
        QCOMPARE(SqlValues({value, 1}).render(QStringLiteral("X ? ?")), QStringLiteral("X ? ? -- [") + shown + ", 1]");
        // A secret list adds nothing at all, not even empty brackets.
        QCOMPARE(SqlValues::secret({value}).render(QStringLiteral("X ?")), QStringLiteral("X ?"));
    }

    void storedAsGiven_data() { addEngineRows(); }
    void storedAsGiven()
    {
        ZELMOR_TABLE_V(db, ado);
        WarningWatcher watcher;

        const QString insert = QStringLiteral("INSERT INTO V (Nome, Numero, Importo, Data) VALUES (?, ?, ?, ?)");
        // The returned key is used below to read back exactly this row.
        const qint32 first = ado.getIDByInsert(
            insert,
            {QStringLiteral("D'Angelo \u00A4a\u00A4"), 12, Money::fromUnits(12345678).toVariant(), QDate(2024, 1, 15)},
            QStringLiteral("frmV.save"));
        QVERIFY(first > 0);
        // Checked before the next statement replaces it. The doubled apostrophe belongs to the
        // rendered text only; the stored name, read back below, has a single one.
        QCOMPARE(ado.getLastSQLCommand(),
                 insert + QStringLiteral(" -- ['D''Angelo \u00A4a\u00A4', 12, 1234.5678, '2024-01-15']"));
        // One typed null and three untyped ones must all be written as NULL.
        QVERIFY(ado.executeSQL(insert, {QVariant(QMetaType::fromType<QString>()), QVariant(), QVariant(), QVariant()}));
        QCOMPARE(scalar(db, QStringLiteral("SELECT Nome FROM V WHERE RID = %1").arg(first)).toString(),
                 QStringLiteral("D'Angelo \u00A4a\u00A4"));
        // Comparing whole units avoids comparing a floating-point value where the column is REAL.
        QCOMPARE(Money::fromSql(scalar(db, QStringLiteral("SELECT Importo FROM V WHERE RID = %1").arg(first))).units(),
                 12345678);
        // Only the start is compared, since a TIMESTAMP column also returns a time of day.
        QVERIFY(scalar(db, QStringLiteral("SELECT Data FROM V WHERE RID = %1").arg(first))
                    .toString()
                    .startsWith("2024-01-15"));
        // Must run before the next insert, and counts only the row of nulls: the first row has
        // both a name and a date.
        QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM V WHERE Nome IS NULL AND Data IS NULL")).toInt(), 1);
        // A Null amount is written Null, not 0.
        QVERIFY(
            ado.executeSQL(insert, {QStringLiteral("nullo"), 1, QVariant(QMetaType::fromType<Money>()), QVariant()}));
        QVERIFY(scalar(db, QStringLiteral("SELECT Importo FROM V WHERE Nome = 'nullo'")).isNull());

        const AdoRecordset rs =
            ado.getNewRecordset(QStringLiteral("SELECT RID FROM V WHERE Nome = ? AND Numero = ?"),
                                {QStringLiteral("D'Angelo \u00A4a\u00A4"), 12}, QStringLiteral("frmV.find"));
        QVERIFY(rs);
        QCOMPARE(rs->RecordCount(), 1);
        QCOMPARE(ado.getValueBySQL(QStringLiteral("SELECT COUNT(*) FROM V WHERE Numero = ?"), SqlValues{12}), 1);
        QVERIFY(watcher.shown().isEmpty());

        // A failure is reported with the statement as the log shows it.
        QVERIFY(!ado.executeSQL(QStringLiteral("INSERT INTO Manca (Nome) VALUES (?)"), {QStringLiteral("x")},
                                QStringLiteral("frmV.save")));
        // The watcher was empty just before, so this one warning comes from the failed insert into
        // a table that was never created.
        QCOMPARE(watcher.shown().size(), 1);
        QCOMPARE(watcher.shown().at(0).extra, QStringLiteral("SQL=INSERT INTO Manca (Nome) VALUES (?) -- ['x']"));
    }

    // The rows written: 1, then 0 when the condition keeps the row out; -1 after a
    // failure, reported as executeSQL reports it.
    void rowsWritten_data() { addEngineRows(); }
    void rowsWritten()
    {
        ZELMOR_TABLE_V(db, ado);
        WarningWatcher watcher;

        const QString insert = QStringLiteral("INSERT INTO V (Nome, Numero) SELECT ?, ? WHERE NOT EXISTS "
                                              "(SELECT RID FROM V WHERE Nome = ?)");
        // Three values for three placeholders, in order: the name and number to insert, then the
        // name again for the NOT EXISTS condition.
        const SqlValues values{QStringLiteral("A1"), 3, QStringLiteral("A1")};
        QCOMPARE(ado.executeSQLRows(insert, values, QStringLiteral("frmV.import")), qint64(1));
        // The same statement now finds A1 and writes nothing. That is 0, a success, and must stay
        // distinct from the -1 of a failure.
        QCOMPARE(ado.executeSQLRows(insert, values, QStringLiteral("frmV.import")), qint64(0));
        // There is no WHERE, so the count of 1 relies on the table holding just the A1 row.
        QCOMPARE(ado.executeSQLRows(QStringLiteral("UPDATE V SET Numero = ?"), {4}, QStringLiteral("frmV.u")),
                 qint64(1));
        QCOMPARE(ado.getLastSQLCommand(), QStringLiteral("UPDATE V SET Numero = ? -- [4]"));
        QVERIFY(watcher.shown().isEmpty());
        QCOMPARE(ado.executeSQLRows(QStringLiteral("INSERT INTO Manca (Nome) VALUES (?)"), {QStringLiteral("x")},
                                    QStringLiteral("frmV.import")),
                 qint64(-1));
        QCOMPARE(watcher.shown().size(), 1);
        QCOMPARE(watcher.shown().at(0).extra, QStringLiteral("SQL=INSERT INTO Manca (Nome) VALUES (?) -- ['x']"));
    }

    // A list's keys: the first column of every row as whole numbers, a Null as 0, in the
    // statement's order with its values bound; null after a failure, reported as
    // getNewRecordset reports it.
    void wholeNumbers_data() { addEngineRows(); }
    void wholeNumbers()
    {
        ZELMOR_TABLE_V(db, ado);
        WarningWatcher watcher;
        const QString insert = QStringLiteral("INSERT INTO V (Nome, Numero) VALUES (?, ?)");
        // The null number of b is there to come back as 0.
        for (const auto &[nome, numero] : {std::pair{"a", QVariant(3)}, std::pair{"b", QVariant()},
                                           std::pair{"c", QVariant(-7)}, std::pair{"d", QVariant(12)}})
            QVERIFY(ado.executeSQL(insert, {QString::fromLatin1(nome), numero}));

        // Descending names reverse the order of insertion, so d, c, b, a must give 12, -7, 0, 3.
        const QString sql = QStringLiteral("SELECT Numero FROM V WHERE Nome >= ? ORDER BY Nome DESC");
        QCOMPARE(ado.getWholeNumbers(sql, {QStringLiteral("a")}, QStringLiteral("frmV.keys")),
                 (std::vector<qint64>{12, -7, 0, 3}));
        QCOMPARE(ado.getLastSQLCommand(),
                 QStringLiteral("SELECT Numero FROM V WHERE Nome >= ? ORDER BY Nome DESC -- ['a']"));
        QCOMPARE(ado.getWholeNumbers(sql, {QStringLiteral("d")}), (std::vector<qint64>{12}));
        // No matching row gives an empty list, which callers can tell apart from the null result
        // of a failure checked below.
        QCOMPARE(ado.getWholeNumbers(sql, {QStringLiteral("e")}), std::vector<qint64>{});
        QVERIFY(watcher.shown().isEmpty());

        QVERIFY(!ado.getWholeNumbers(QStringLiteral("SELECT Numero FROM Manca WHERE Nome = ?"), {QStringLiteral("x")},
                                     QStringLiteral("frmV.keys")));
        QCOMPARE(watcher.shown().size(), 1);
        QCOMPARE(watcher.shown().at(0).extra, QStringLiteral("SQL=SELECT Numero FROM Manca WHERE Nome = ? -- ['x']"));
    }

    void commandLog_data() { addEngineRows(); }
    void commandLog()
    {
        // Set up by hand instead of with ZELMOR_TABLE_V, because the log setting has to be saved
        // before the object logs in.
        ZELMOR_TEST_DATABASE(db);
        QCOMPARE(applyServiceSchema(db), QString());
        createTableV(db);
        zelmor::settings::SaveSetting(App, QStringLiteral("Logs"), QStringLiteral("SqlCommand"), QStringLiteral("1"));
        CAdoSqlServer ado;
        login(ado, db);
        WarningWatcher watcher;

        // V is empty, so both updates match no row; they still succeed and must still be logged.
        QVERIFY(ado.executeSQL(QStringLiteral("UPDATE V SET Nome = ? WHERE RID = ?"), {QStringLiteral("D'Angelo"), 12},
                               QStringLiteral("frmV.save")));
        QVERIFY(ado.executeSQL(QStringLiteral("UPDATE V SET Nome = ? WHERE RID = ?"),
                               SqlValues::secret({QStringLiteral("parola"), 12}), QStringLiteral("frmUtente.save")));
        // Exactly the two updates: the table was created through db, not through the object that
        // logs.
        QCOMPARE(count(db), 2);
        QCOMPARE(
            scalar(db, QStringLiteral("SELECT SqlCommand FROM SqlCommands WHERE Sorgente = 'frmV.save'")).toString(),
            QStringLiteral("UPDATE V SET Nome = ? WHERE RID = ? -- ['D''Angelo', 12]"));
        // The source name finds the row, and its text holds neither the password nor the 12, since
        // the whole list is secret.
        QCOMPARE(scalar(db, QStringLiteral("SELECT SqlCommand FROM SqlCommands WHERE Sorgente = 'frmUtente.save'"))
                     .toString(),
                 QStringLiteral("UPDATE V SET Nome = ? WHERE RID = ?"));
        QVERIFY(watcher.shown().isEmpty());
    }

    void transactionGuard_data() { addEngineRows(); }
    void transactionGuard()
    {
        ZELMOR_TABLE_V(db, ado);
        WarningWatcher watcher;
        const QString insert = QStringLiteral("INSERT INTO V (Nome) VALUES (?)");
        {
            // The braces matter: the guard's destructor ends the transaction when the block
            // closes.
            AdoTransaction tx(ado, QStringLiteral("frmV.save"));
            QVERIFY(tx && ado.inTransaction());
            QVERIFY(ado.executeSQL(insert, {QStringLiteral("lost")}, QStringLiteral("frmV.save")));
        } // not committed: rolled back
        QVERIFY(!ado.inTransaction());
        {
            AdoTransaction tx(ado, QStringLiteral("frmV.save"));
            QVERIFY(ado.executeSQL(insert, {QStringLiteral("kept")}, QStringLiteral("frmV.save")));
            {
                // Inside a pending transaction the guard joins it: the outer one decides.
                AdoTransaction inner(ado, QStringLiteral("frmV.detail"));
                QVERIFY(inner && ado.executeSQL(insert, {QStringLiteral("inner")}, QStringLiteral("frmV.detail")));
                // The inner commit reports success, yet the transaction stays pending until the
                // outer guard commits.
                QVERIFY(inner.commit());
                QVERIFY(ado.inTransaction());
            }
            QVERIFY(tx.commit());
            QVERIFY(!tx.commit()); // once
        }
        // The two rows are kept and inner; lost went with the first guard's rollback.
        QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM V")).toInt(), 2);
        QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM V WHERE Nome = 'lost'")).toInt(), 0);
        QVERIFY(watcher.shown().isEmpty());
    }

private:
    // Counts log rows from every source, read through db so that the count itself adds none.
    static int count(TestDatabase &db)
    {
        return scalar(db, QStringLiteral("SELECT COUNT(*) FROM SqlCommands")).toInt();
    }
    // A pointer, so that init() can build a new responder for each row and cleanup() can destroy
    // it.
    std::unique_ptr<zelmor::ui::TestResponder> m_responder;
};

// Supplies main(). The moc file is included below because the Q_OBJECT class is defined in this
// source file, not in a header.
QTEST_MAIN(tst_BoundValues)
#include "tst_boundvalues.moc"
