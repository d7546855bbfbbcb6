// The SQLite extension through QSQLITE and the SQLite ODBC driver; letter case also on
// PostgreSQL (citext), since statements must behave the same on every engine.

#include "SqliteTestDb.h"
#include "TestConnection.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace zelmor::test;

namespace {

// Gives the first column of the first row. An invalid variant comes back both when the statement
// fails and when it yields no row; error tells them apart, as it stays empty without a failure.
// SQL NULL is a row, so it never sets error.
QVariant scalar(QSqlDatabase db, const QString &sql, QString *error = nullptr)
{
    QSqlQuery query(db);
    if (!query.exec(sql) || !query.next()) {
        if (error)
            *error = query.lastError().text();
        return {};
    }
    return query.value(0);
}

} // namespace

class SqlExtTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this once before the others, and its failure skips them all, which gives one
    // clear message instead of one per row.
    void initTestCase()
    {
        QVERIFY2(!sqliteExtensionPath().isEmpty(), "ZELMOR_SQLITE_EXT is not set");
    }

    // A null expected value stands for SQL NULL, which is what the date functions give for text
    // that is not a proper date.
    void functions_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("expected");
        const QVariant null;
        QTest::newRow("year of date") << "SELECT YEAR('2024-01-15')" << QVariant(2024);
        QTest::newRow("month of date-time") << "SELECT MONTH('2024-02-29 08:30:00')" << QVariant(2);
        QTest::newRow("day of date-time") << "SELECT DAY('2024-02-29 08:30:00')" << QVariant(29);
        QTest::newRow("year of null") << "SELECT YEAR(NULL)" << null;
        QTest::newRow("not a date") << "SELECT MONTH('15/01/2024')" << null;
        QTest::newRow("month out of range") << "SELECT MONTH('2024-13-01')" << null;
        QTest::newRow("junk after the date") << "SELECT DAY('2024-01-15x')" << null;
        // August plus 6 is February 2024, which has no 31st, so the day drops to the last one, 29
        // in a leap year. A date without a time comes back with midnight.
        QTest::newRow("add months to a missing day") << "SELECT ADDMONTHS('2023-08-31', 6)" << QVariant(QStringLiteral("2024-02-29 00:00:00"));
        QTest::newRow("add months, no leap year") << "SELECT ADDMONTHS('2022-08-31 10:15:00', 6)" << QVariant(QStringLiteral("2023-02-28 10:15:00"));
        // 27 months are 2 years and 3 months: November 2024 becomes February 2027, and day 30
        // drops to 28.
        QTest::newRow("add months over years") << "SELECT ADDMONTHS('2024-11-30 00:00:00', 27)" << QVariant(QStringLiteral("2027-02-28 00:00:00"));
        QTest::newRow("subtract months") << "SELECT ADDMONTHS('2024-03-31', -1)" << QVariant(QStringLiteral("2024-02-29 00:00:00"));
        QTest::newRow("add months to null") << "SELECT ADDMONTHS(NULL, 6)" << null;
        QTest::newRow("add null months") << "SELECT ADDMONTHS('2024-03-31', NULL)" << null;
        QTest::newRow("add months to no date") << "SELECT ADDMONTHS('31/08/2023', 6)" << null;
        QTest::newRow("equal ignoring case") << "SELECT 'Città' = 'CITTÀ' COLLATE UNOCASE" << QVariant(1);
        // Byte order would say no, as "a" comes after "A"; ignoring case, "ab" is the beginning of
        // "abc" and sorts first.
        QTest::newRow("shorter sorts first") << "SELECT 'ab' < 'ABC' COLLATE UNOCASE" << QVariant(1);
        QTest::newRow("order ignores case") << "SELECT 'b' > 'A' COLLATE UNOCASE" << QVariant(1);
        // Case is ignored but accents are not.
        QTest::newRow("different letters") << "SELECT 'Città' = 'Citta' COLLATE UNOCASE" << QVariant(0);
        // SQLite's own LIKE ignores case only for ASCII letters, so this row needs the
        // extension's.
        QTest::newRow("like accented") << "SELECT 'Città' LIKE 'CITTÀ'" << QVariant(1);
        // "ù" is two bytes in UTF-8, yet "_" has to take it as one character.
        QTest::newRow("like one char") << "SELECT 'Perù' LIKE 'PER_'" << QVariant(1);
        QTest::newRow("like one char needs one") << "SELECT 'ac' LIKE 'a_c'" << QVariant(0);
        QTest::newRow("like many") << "SELECT 'Rossi' LIKE '%SS%'" << QVariant(1);
        QTest::newRow("like all of it") << "SELECT 'Rossi' LIKE 'ross'" << QVariant(0);
        QTest::newRow("like empty") << "SELECT '' LIKE '%'" << QVariant(1);
        QTest::newRow("escape percent") << "SELECT '50%' LIKE '50!%' ESCAPE '!'" << QVariant(1);
        QTest::newRow("escaped percent is literal") << "SELECT '500' LIKE '50!%' ESCAPE '!'" << QVariant(0);
        // An escape character with nothing after it matches nothing, not even itself.
        QTest::newRow("escape at end") << "SELECT 'ab!' LIKE 'ab!' ESCAPE '!'" << QVariant(0);
        QTest::newRow("like null text") << "SELECT NULL LIKE 'a'" << null;
        QTest::newRow("like null escape") << "SELECT 'a' LIKE 'a' ESCAPE NULL" << null;
        // With this many "%" a matcher that tries every split would take practically forever; the
        // row has to end as well as match.
        QTest::newRow("like backtracks")
            << "SELECT 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab' LIKE '%a%a%a%a%a%a%a%a%a%a%a%ab'"
            << QVariant(1);
        QTest::newRow("upper") << "SELECT upper('città')" << QVariant(QStringLiteral("CITTÀ"));
        // The result is longer than the input, since "ß" becomes two letters.
        QTest::newRow("upper full mapping") << "SELECT upper('straße')" << QVariant(QStringLiteral("STRASSE"));
        QTest::newRow("lower") << "SELECT lower('ÀÈ Rossi')" << QVariant(QStringLiteral("àè rossi"));
        QTest::newRow("lower null") << "SELECT lower(NULL)" << null;
    }

    // Runs each row on a new database through both SQLite drivers, which must agree.
    void functions()
    {
        QFETCH(QString, sql);
        QFETCH(QVariant, expected);
        for (TestEngine kind : {TestEngine::Sqlite, TestEngine::SqliteOdbc}) {
            TestConnection fixture(kind);
            QVERIFY2(fixture.error().isEmpty(), qPrintable(fixture.error()));
            QString error;
            const QVariant value = scalar(fixture.db(), sql, &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            // Compared first because a null turns into an empty text, which the comparison below
            // could not tell from a real one.
            QCOMPARE(value.isNull(), expected.isNull());
            if (!expected.isNull())
                QCOMPARE(value.toString(), expected.toString());
        }
    }

    void likeRejectsLongEscape()
    {
        TestConnection fixture(TestEngine::Sqlite);
        QVERIFY2(fixture.error().isEmpty(), qPrintable(fixture.error()));
        QString error;
        // The returned value is of no interest; the statement must fail, and error carries the
        // message.
        scalar(fixture.db(), QStringLiteral("SELECT 'a' LIKE 'a' ESCAPE 'ab'"), &error);
        QVERIFY2(error.contains(QStringLiteral("ESCAPE expression must be a single character")), qPrintable(error));
    }

    void now()
    {
        for (TestEngine kind : {TestEngine::Sqlite, TestEngine::SqliteOdbc}) {
            TestConnection fixture(kind);
            QVERIFY2(fixture.error().isEmpty(), qPrintable(fixture.error()));
            for (const char *fn : {"NOW()", "GETDATE()"}) {
                const QString text = scalar(fixture.db(), QStringLiteral("SELECT %1").arg(QLatin1String(fn))).toString();
                const QDateTime when = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                QVERIFY2(when.isValid(), qPrintable(text));
                // The text is read as local time and compared with the local clock, so a function
                // giving UTC would fail wherever the two differ. A minute leaves room for a slow
                // run.
                QVERIFY(qAbs(when.secsTo(QDateTime::currentDateTime())) < 60);
            }
            QCOMPARE(scalar(fixture.db(), QStringLiteral("SELECT YEAR(NOW())")).toInt(), QDate::currentDate().year());
        }
    }

    void textColumns_data()
    {
        QTest::addColumn<TestEngine>("kind");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QStringList>("expected");
        // The expected names stand in the order of ORDER BY Nome, so "Rossetti" comes before
        // "Rossi". In '50!%%' the first "%" is escaped and literal, the second matches the rest.
        const QList<std::pair<const char *, QStringList>> cases = {
            {"Nome = 'CITTÀ'", {"Città"}},
            {"Nome = 'rossi'", {"Rossi"}},
            {"Nome IN ('BIANCHI', 'x')", {"Bianchi"}},
            {"Nome LIKE 'cit%'", {"Città"}},
            {"Nome LIKE 'ro%'", {"Rossetti", "Rossi"}},
            {"Nome LIKE '%À'", {"Città"}},
            {"Nome LIKE 'r_ssi'", {"Rossi"}},
            {"Nome LIKE '50!%%' ESCAPE '!'", {"50% sconto"}},
            {"Nome NOT LIKE '%i'", {"50% sconto", "Città"}},
        };
        // Nine conditions on three engines give 27 rows; the engine's name in the tag shows which
        // one disagrees.
        for (TestEngine kind : {TestEngine::Sqlite, TestEngine::SqliteOdbc, TestEngine::Postgres}) {
            for (const auto &[where, expected] : cases)
                QTest::addRow("%s: %s", testEngineName(kind), where) << kind << QString::fromUtf8(where) << expected;
        }
    }

    void textColumns()
    {
        QFETCH(TestEngine, kind);
        QFETCH(QString, where);
        QFETCH(QStringList, expected);
        TestConnection fixture(kind);
        QVERIFY2(fixture.error().isEmpty(), qPrintable(fixture.error()));
        QSqlQuery query(fixture.db());
        // The column type alone makes comparisons ignore case, so the conditions are the same text
        // on each engine.
        QVERIFY2(query.exec(QStringLiteral("CREATE TABLE Nomi (Nome %1)").arg(fixture.textType())),
                 qPrintable(query.lastError().text()));
        for (const char *name : {"Città", "Rossi", "Rossetti", "Bianchi", "50% sconto"})
            QVERIFY2(query.exec(QStringLiteral("INSERT INTO Nomi VALUES ('%1')").arg(QString::fromUtf8(name))),
                     qPrintable(query.lastError().text()));
        // The condition is put in by a single arg(), so the "%" signs in its patterns are not
        // taken for place markers.
        QVERIFY2(query.exec(QStringLiteral("SELECT Nome FROM Nomi WHERE %1 ORDER BY Nome").arg(where)),
                 qPrintable(query.lastError().text()));
        QStringList found;
        while (query.next())
            found << query.value(0).toString();
        QCOMPARE(found, expected);
    }

    void uniqueIgnoresCase_data()
    {
        QTest::addColumn<TestEngine>("kind");
        QTest::newRow("sqlite") << TestEngine::Sqlite;
        QTest::newRow("pg") << TestEngine::Postgres;
    }

    void uniqueIgnoresCase()
    {
        QFETCH(TestEngine, kind);
        TestConnection fixture(kind);
        QVERIFY2(fixture.error().isEmpty(), qPrintable(fixture.error()));
        QSqlQuery query(fixture.db());
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE Utente (UserName %1 UNIQUE)").arg(fixture.textType())));
        QVERIFY(query.exec(QStringLiteral("INSERT INTO Utente VALUES ('Città')")));
        // Must fail: the unique index compares by the column's own rule, under which both
        // spellings are the same name.
        QVERIFY(!query.exec(QStringLiteral("INSERT INTO Utente VALUES ('CITTÀ')")));
    }
};

QTEST_GUILESS_MAIN(SqlExtTest)
#include "tst_sqlext.moc"
