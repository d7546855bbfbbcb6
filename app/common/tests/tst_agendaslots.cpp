// Agenda time slots, and the current kilometres of a vehicle on both engines.

#include "NumberingFixture.h"

#include <AgendaSlots.h>
#include <VehicleKm.h>

#include <QtTest>

using namespace zelmor::test;

// Checks the conversions between slot indexes, slot numbers and clock times, the count of slots in
// a day, and the kilometre reading of a vehicle. The slot tests are mostly tables of a _data
// function and need no database, while kmAttuali runs once per engine row on a schema database
// that is kept between rows. Failures are watched through ReportedErrors, which has to exist
// before the calls it is to record. cleanupTestCase drops the databases at the end.
class TestAgendaSlots : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase() { releaseSchemaDatabases(); }

    // The index counts from 0 and the text is index times length in minutes: 17 × 30 = 510
    // minutes, so 08.30, and 7 × 7 = 49 minutes, so 00.49. A length of 0 gives midnight.
    void timeCiclo_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("expected");
        QTest::newRow("17 of 30") << 17 << 30 << QStringLiteral("08.30");
        QTest::newRow("first") << 0 << 30 << QStringLiteral("00.00");
        QTest::newRow("last of 30") << 47 << 30 << QStringLiteral("23.30");
        QTest::newRow("5 of 15") << 5 << 15 << QStringLiteral("01.15");
        QTest::newRow("7 of 7") << 7 << 7 << QStringLiteral("00.49");
        QTest::newRow("length 0") << 17 << 0 << QStringLiteral("00.00");
    }
    void timeCiclo()
    {
        QFETCH(int, index);
        QFETCH(int, length);
        QFETCH(QString, expected);
        QCOMPARE(getTimeCiclo(qint16(index), qint16(length)), expected);
    }

    // Slot numbers count from 1, unlike the indexes above: 08:30 is minute 510, 510 / 30 = 17, so
    // slot 18. With 45 minutes, 08:16 is minute 496, eleven full slots and one minute more, so
    // slot 12.
    void cicloTime_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("expected");
        QTest::newRow("08:30 of 30") << QStringLiteral("08:30") << 30 << QStringLiteral("18");
        QTest::newRow("midnight") << QStringLiteral("00:00") << 30 << QStringLiteral("1");
        QTest::newRow("23:59") << QStringLiteral("23:59") << 30 << QStringLiteral("48");
        // 08:44 is minute 524, in slot 35 of 15 minutes; rounding the 59 seconds up to 08:45 would
        // give 36.
        QTest::newRow("seconds do not count") << QStringLiteral("08:44:59") << 15 << QStringLiteral("35");
        QTest::newRow("hours and minutes apart") << QStringLiteral("01:30") << 45 << QStringLiteral("3");
        QTest::newRow("45 minutes, within a slot") << QStringLiteral("08:16") << 45 << QStringLiteral("12");
        QTest::newRow("point separator") << QStringLiteral("08.30") << 30 << QStringLiteral("18");
    }
    void cicloTime()
    {
        QFETCH(QString, time);
        QFETCH(int, length);
        QFETCH(QString, expected);
        QCOMPARE(getCicloTime(time, qint16(length)), expected);
    }

    // The same rules on QTime values: seconds are cut off, not rounded, and 23:01 is minute 1381,
    // past 46 full half hours, so slot 47.
    void slotOfTime()
    {
        QCOMPARE(slotTimeText(QTime(8, 5, 59)), QStringLiteral("08.05"));
        QCOMPARE(slotNumber(QTime(23, 30), 30), 48);
        QCOMPARE(slotNumber(QTime(1, 30), 45), 3);
        QCOMPARE(slotNumber(QTime(23, 1), 30), 47); // "23.01" would read as a date
    }

    // The count is 1440 minutes divided by the length and rounded, not cut: 1440 / 7 = 205.7 gives
    // 206. Exact halves go to the even neighbour, so 22.5 gives 22 and 1.5 gives 2.
    void countCiclo_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("expected");
        QTest::newRow("30") << 30 << 48;
        QTest::newRow("15") << 15 << 96;
        QTest::newRow("45") << 45 << 32;
        QTest::newRow("7") << 7 << 206;
        QTest::newRow("60") << 60 << 24;
        QTest::newRow("1") << 1 << 1440;
        QTest::newRow("half to even down") << 64 << 22;  // 22.5
        QTest::newRow("half to even up") << 960 << 2;    // 1.5
    }
    void countCiclo()
    {
        QFETCH(int, length);
        QFETCH(int, expected);
        QCOMPARE(getCountCiclo(qint16(length)), qint16(expected));
    }

    // Each failing call returns an empty text or 0 and adds one report, and the reports are
    // compared in call order. 32767 slots of 2 minutes make 65534 minutes, far beyond the 1440 of
    // a day.
    void slotFailuresAreReported()
    {
        ReportedErrors reported;
        QCOMPARE(getTimeCiclo(32767, 2), QString());
        QCOMPARE(getCicloTime(QStringLiteral("alle otto"), 30), QString());
        QCOMPARE(getCicloTime(QStringLiteral("08:30"), 0), QString());
        QCOMPARE(getCountCiclo(0), qint16(0));
        QCOMPARE(reported.routines(),
                 (QStringList{QStringLiteral("BNorv.getTimeCiclo"), QStringLiteral("BNorv.getCicloTime"),
                              QStringLiteral("BNorv.getCicloTime"), QStringLiteral("BNorv.getCountCiclo")}));
    }

    // Vehicle 1: trips out of order, one not yet back; 2: no trip; 3: only a trip not
    // yet back; 4: the latest return without kilometres.
    void kmAttuali_data() { addEngineRows(); }
    void kmAttuali()
    {
        NUMBERING_ENGINE_DATABASE(pdb);
        // The database outlives a single test, so rows left by an earlier run would change the
        // readings.
        pdb.exec({QStringLiteral("DELETE FROM MovimentazioneVeicoli"), QStringLiteral("DELETE FROM Veicoli")});
        for (int v = 1; v <= 4; ++v)
            pdb.exec({QStringLiteral("INSERT INTO Veicoli (RID, TARGA) VALUES (%1, 'AA00%1BB')").arg(v)});
        // One arg call fills both places of %1, so vehicle 2 gets the plate AA002BB.
        const QList<std::tuple<int, const char *, const char *>> trips{
            {1, "'2024-03-01 18:00:00'", "1500"}, {1, "'2024-05-02 08:30:00'", "2600"},
            {1, "NULL", "NULL"},                  {1, "'2024-05-02 07:00:00'", "2550"},
            {1, "'2024-04-10 12:00:00'", "2100"}, {3, "NULL", "NULL"},
            {4, "'2024-01-01 10:00:00'", "900"},  {4, "'2024-02-01 10:00:00'", "NULL"},
        };
        // The texts go into the statement as they are: the dates bring their own quotes, and NULL
        // becomes a database null, not a word.
        for (const auto &[vehicle, back, km] : trips)
            pdb.exec({QStringLiteral("INSERT INTO MovimentazioneVeicoli (FK_AUTOMEZZO, DATAORARIENTRO, KMRIENTRO) "
                                     "VALUES (%1, %2, %3)")
                          .arg(vehicle)
                          .arg(QLatin1String(back), QLatin1String(km))});
        ReportedErrors reported;

        // The return of 2 May at 08:30 wins over the one at 07:00 that day, so the time counts as
        // well as the date, and the trip not yet back does not hide it.
        QCOMPARE(getKmAttuali(1), 2600);
        QCOMPARE(getKmAttuali(2), 0);
        // Checked before the next calls, to show that a vehicle without trips gives 0 with no
        // report, while vehicles 3 and 4 give 0 with one report each.
        QVERIFY(reported.routines().isEmpty());
        QCOMPARE(getKmAttuali(3), 0);
        QCOMPARE(getKmAttuali(4), 0);
        QCOMPARE(reported.routines(),
                 (QStringList{QStringLiteral("BNorv.getKmAttuali"), QStringLiteral("BNorv.getKmAttuali")}));
        // No hourglass may remain, even after the two calls that failed.
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

// These tests start no worker processes, so a run with --worker just ends with exit code 1.
NUMBERING_TEST_MAIN(TestAgendaSlots, [](const QStringList &) { return 1; })
#include "tst_agendaslots.moc"
