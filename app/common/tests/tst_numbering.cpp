// Resource and yearly numbering on both roads: the tables of the file database and
// the stored procedures of PostgreSQL, one row per server type.

#include "NumberingFixture.h"

#include <Numbering.h>

#include <QThread>
#include <QtTest>

#include <algorithm>

using namespace zelmor::test;

namespace {

const QString kLabel = QStringLiteral("tst.getNewProgressivo");

qint32 drawResource(qint16 type)
{
    return getNewProgressivoRisorsa(type, kLabel);
}

qint32 drawYearly(qint16 year, qint16 counter)
{
    return getNewNumeratoreAnnuale(year, counter, kLabel);
}

void resetCounters(ProgramDatabase &pdb)
{
    pdb.exec({QStringLiteral("DELETE FROM NumeratoriAnnuali"), QStringLiteral("DELETE FROM NumeratoriRisorse"),
              QStringLiteral("INSERT INTO NumeratoriRisorse (RID, Numero) VALUES (1, 0)"),
              QStringLiteral("INSERT INTO NumeratoriRisorse (RID, Numero) VALUES (12, 41)")});
}

// Draws count numbers, each in a transaction of its own that holds the counter a
// moment, and prints them one a line.
int drawWorker(const QStringList &args)
{
    const QString kind = args.value(0);
    const auto ado = workerDatabase(args.value(1).toInt());
    if (!ado)
        return 2;
    const int count = args.value(2).toInt();
    QTextStream out(stdout);
    for (int i = 0; i < count; ++i) {
        if (!ado->beginTrasaction())
            return 3;
        const qint32 n = kind == u"resource" ? drawResource(12) : drawYearly(2024, 1);
        QThread::msleep(5);
        if (!ado->commitTrasaction())
            return 4;
        out << n << Qt::endl;
    }
    return 0;
}

} // namespace

class TestNumbering : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase() { releaseSchemaDatabases(); }

    void resourceNumbers_data() { addServerTypeRows(); }
    void resourceNumbers()
    {
        QFETCH(int, serverType);
        NUMBERING_DATABASE_OF_TYPE(pdb, serverType);
        resetCounters(pdb);

        QCOMPARE(drawResource(12), 42);
        QCOMPARE(pdb.scalar(QStringLiteral("SELECT Numero FROM NumeratoriRisorse WHERE RID = 12")).toInt(), 42);
        QCOMPARE(drawResource(1), 1);
        QCOMPARE(drawResource(12), 43);
        // A type without its row gets the row at its first draw.
        QCOMPARE(drawResource(5), 1);
        QCOMPARE(drawResource(5), 2);
        QCOMPARE(pdb.scalar(QStringLiteral("SELECT Numero FROM NumeratoriRisorse WHERE RID = 5")).toInt(), 2);
    }

    void yearlyNumbers_data() { addServerTypeRows(); }
    void yearlyNumbers()
    {
        QFETCH(int, serverType);
        NUMBERING_DATABASE_OF_TYPE(pdb, serverType);
        resetCounters(pdb);

        // The year comes first, the counter second.
        QCOMPARE(drawYearly(2024, 1), 1);
        QCOMPARE(pdb.rows(QStringLiteral("SELECT Numeratore, Anno, Numero FROM NumeratoriAnnuali")),
                 QStringList{QStringLiteral("1|2024|1")});
        QCOMPARE(drawYearly(2024, 1), 2);
        QCOMPARE(drawYearly(2024, 2), 1);
        QCOMPARE(drawYearly(2024, 1), 3);
        QCOMPARE(drawYearly(2025, 1), 1);
        QCOMPARE(drawYearly(2024, 2), 2);
        QCOMPARE(pdb.rows(QStringLiteral("SELECT Numeratore, Anno, Numero FROM NumeratoriAnnuali "
                                         "ORDER BY Numeratore, Anno")),
                 (QStringList{QStringLiteral("1|2024|3"), QStringLiteral("1|2025|1"), QStringLiteral("2|2024|2")}));
    }

    // A counter at the end of its range draws nothing and stays where it is.
    void exhaustedCounterDrawsNothing_data() { addServerTypeRows(); }
    void exhaustedCounterDrawsNothing()
    {
        QFETCH(int, serverType);
        NUMBERING_DATABASE_OF_TYPE(pdb, serverType);
        resetCounters(pdb);
        pdb.exec({QStringLiteral("UPDATE NumeratoriRisorse SET Numero = 2147483647 WHERE RID = 12"),
                  QStringLiteral("INSERT INTO NumeratoriAnnuali (Numeratore, Anno, Numero) VALUES (3, 2024, 2147483647)")});
        ErrorWindows windows;
        ReportedErrors reported;

        QCOMPARE(drawResource(12), -1);
        QCOMPARE(drawYearly(2024, 3), -1);
        QCOMPARE(pdb.scalar(QStringLiteral("SELECT Numero FROM NumeratoriRisorse WHERE RID = 12")).toLongLong(),
                 2147483647LL);
        QCOMPARE(pdb.scalar(QStringLiteral("SELECT Numero FROM NumeratoriAnnuali WHERE Numeratore = 3")).toLongLong(),
                 2147483647LL);
        // Each failure is reported once: by the routine on the file database, by the
        // database object for the server's procedure.
        QCOMPARE(reported.routines().size() + windows.shown(), 2);
    }

    void noDatabaseObject()
    {
        ReportedErrors reported;
        CAdoSqlServer *saved = mAdo;
        mAdo = nullptr;
        QCOMPARE(drawResource(1), -1);
        QCOMPARE(drawYearly(2024, 1), -1);
        mAdo = saved;
        QCOMPARE(reported.routines(),
                 (QStringList{QStringLiteral("BNorv.getNewProgressivoRisorsa"),
                              QStringLiteral("BNorv.getNewNumeratoreAnnuale")}));
    }

    // Two users drawing at the same time: two processes on the SQLite file, two
    // connections on PostgreSQL, 20 numbers each.
    void concurrentDraws_data()
    {
        QTest::addColumn<int>("serverType");
        QTest::addColumn<QString>("kind");
        QTest::newRow("sqlite resource") << 1 << QStringLiteral("resource");
        QTest::newRow("sqlite yearly") << 1 << QStringLiteral("yearly");
        QTest::newRow("postgres resource") << 0 << QStringLiteral("resource");
        QTest::newRow("postgres yearly") << 0 << QStringLiteral("yearly");
    }
    void concurrentDraws()
    {
        QFETCH(int, serverType);
        QFETCH(QString, kind);
        NUMBERING_DATABASE_OF_TYPE(pdb, serverType);
        resetCounters(pdb);
        const qint32 first = kind == u"resource" ? 42 : 1;

        const QList<QStringList> outputs =
            runTwoWorkers(pdb.connectionString(), {kind, QString::number(serverType), QStringLiteral("20")});
        QList<qint32> all;
        for (const QStringList &output : outputs) {
            QCOMPARE(output.size(), 20);
            QList<qint32> mine;
            for (const QString &line : output)
                mine << line.toInt();
            QVERIFY(std::is_sorted(mine.begin(), mine.end()));
            all << mine;
        }
        std::sort(all.begin(), all.end());
        QList<qint32> expected;
        for (qint32 n = first; n < first + 40; ++n)
            expected << n;
        QCOMPARE(all, expected);
    }
};

NUMBERING_TEST_MAIN(TestNumbering, drawWorker)
#include "tst_numbering.moc"
