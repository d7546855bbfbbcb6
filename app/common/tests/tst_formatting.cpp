/*
 * Checks how dates of mixed origin are written as text: stored texts, typed texts, QDate, QTime
 * and QDateTime values go in as a QVariant, and dd/mm/yyyy comes out, with hh:mm:ss added by the
 * second function. What can't be read as a date gives an empty text rather than an error. Each
 * data table feeds one short slot that compares a single value, so a new case needs only a new
 * row.
 */
#include <Formatting.h>

#include <QDateTime>
#include <QTest>

class TestFormatting : public QObject {
    Q_OBJECT
private slots:
    void formattaData_data();
    void formattaData();
    void formattaDataOra_data();
    void formattaDataOra();
};

void TestFormatting::formattaData_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("stored date") << QVariant("2024-01-05 00:00:00") << "05/01/2024";
    QTest::newRow("stored date and time") << QVariant("2005-12-31 23:59:59") << "31/12/2005";
    QTest::newRow("stored day alone") << QVariant("2006-01-02") << "02/01/2006";
    // 2023 is not a leap year, so 29 February is refused instead of rolling over to 1 March.
    QTest::newRow("stored no such day") << QVariant("2023-02-29 00:00:00") << "";
    // Hour 25 spoils the whole value, although this function writes only the day, which is valid
    // here.
    QTest::newRow("stored bad time") << QVariant("2024-01-05 25:00:00") << "";
    // Typed text is read day first and a two-digit year is completed: 5/1/24 is 5 January 2024.
    QTest::newRow("typed date") << QVariant("5/1/24") << "05/01/2024";
    QTest::newRow("typed with blanks") << QVariant(" 05/01/2024 ") << "05/01/2024";
    QTest::newRow("date") << QVariant(QDate(2024, 1, 5)) << "05/01/2024";
    QTest::newRow("date-time") << QVariant(QDateTime(QDate(987, 6, 7), QTime(8, 9))) << "07/06/0987";
    QTest::newRow("no date") << QVariant("domani") << "";
    // A plain number is not taken as a count of days; it gives an empty text.
    QTest::newRow("number") << QVariant(45000) << "";
    QTest::newRow("null") << QVariant() << "";
}

void TestFormatting::formattaData()
{
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(::formattaData(value), expected);
}

// The quick reading of stored texts and typed values writes what the general reading
// and Format write.
void TestFormatting::formattaDataOra_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("stored date and time") << QVariant("2024-01-15 08:30:05") << "15/01/2024 08:30:05";
    QTest::newRow("stored last second") << QVariant("2005-12-31 23:59:59") << "31/12/2005 23:59:59";
    QTest::newRow("stored day alone") << QVariant("2006-01-02") << "02/01/2006 00:00:00";
    QTest::newRow("stored no such day") << QVariant("2023-02-29 00:00:00") << "";
    QTest::newRow("stored bad time") << QVariant("2024-01-05 25:00:00") << "";
    // A dot is accepted between hours and minutes, and the seconds left out are written as 00.
    QTest::newRow("typed with time") << QVariant("5/1/24 14.30") << "05/01/2024 14:30:00";
    QTest::newRow("date-time") << QVariant(QDateTime(QDate(987, 6, 7), QTime(8, 9, 10))) << "07/06/0987 08:09:10";
    // Milliseconds are cut, not rounded: 3.999 seconds stay 03 and do not become 04.
    QTest::newRow("date-time with milliseconds")
        << QVariant(QDateTime(QDate(2024, 3, 4), QTime(1, 2, 3, 999))) << "04/03/2024 01:02:03";
    QTest::newRow("date") << QVariant(QDate(2024, 1, 5)) << "05/01/2024 00:00:00";
    // A time without a day is put on day 0 of the date count, 30 December 1899.
    QTest::newRow("time alone on day 0") << QVariant(QTime(8, 15)) << "30/12/1899 08:15:00";
    // The year of a real date is kept and padded to four digits; unlike the typed "24" above, it
    // is not moved into a nearby century.
    QTest::newRow("year 99") << QVariant(QDate(99, 1, 1)) << "01/01/0099 00:00:00";
    QTest::newRow("no date") << QVariant("domani") << "";
    QTest::newRow("null") << QVariant() << "";
}

void TestFormatting::formattaDataOra()
{
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(::formattaDataOra(value), expected);
}

QTEST_GUILESS_MAIN(TestFormatting)
#include "tst_formatting.moc"
