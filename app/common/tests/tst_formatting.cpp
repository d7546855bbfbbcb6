#include <Formatting.h>

#include <QDateTime>
#include <QTest>

class TestFormatting : public QObject {
    Q_OBJECT
private slots:
    void formattaData_data();
    void formattaData();
};

void TestFormatting::formattaData_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("stored date") << QVariant("2024-01-05 00:00:00") << "05/01/2024";
    QTest::newRow("stored date and time") << QVariant("2005-12-31 23:59:59") << "31/12/2005";
    QTest::newRow("stored day alone") << QVariant("2006-01-02") << "02/01/2006";
    QTest::newRow("stored no such day") << QVariant("2023-02-29 00:00:00") << "";
    QTest::newRow("stored bad time") << QVariant("2024-01-05 25:00:00") << "";
    QTest::newRow("typed date") << QVariant("5/1/24") << "05/01/2024";
    QTest::newRow("typed with blanks") << QVariant(" 05/01/2024 ") << "05/01/2024";
    QTest::newRow("date") << QVariant(QDate(2024, 1, 5)) << "05/01/2024";
    QTest::newRow("date-time") << QVariant(QDateTime(QDate(987, 6, 7), QTime(8, 9))) << "07/06/0987";
    QTest::newRow("no date") << QVariant("domani") << "";
    QTest::newRow("number") << QVariant(45000) << "";
    QTest::newRow("null") << QVariant() << "";
}

void TestFormatting::formattaData()
{
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(::formattaData(value), expected);
}

QTEST_GUILESS_MAIN(TestFormatting)
#include "tst_formatting.moc"
