// Due-date generation from payment terms, on both engines, and the month-end dates.

#include "NumberingFixture.h"

#include <Scadenze.h>

#include <Money.h>
#include <VbDates.h>

#include <QtTest>

using namespace zelmor::test;
using zelmor::vb::Money;

namespace {

// 2024 is a leap year, which counts in the expected dates: 30 days later is 9 February, 60 days 10
// March and 90 days 9 April.
const QDateTime kBase = QDate(2024, 1, 10).startOfDay();

// Term 1 with its instalments ("RID:days:percent", written in the order given) and
// the journal entry 1 that the due dates belong to.
void writeTerm(ProgramDatabase &pdb, const QString &acconto, bool rimessa, bool fineMese, int nRate,
               const QStringList &details)
{
    // The contacts' link to a payment term is cleared before the terms are deleted, so none still
    // refers to one. The percentage is put into the SQL text, so it is written with a point, as
    // "12.5". The entry's own amount is 0: the due dates are worked out from the amount passed to
    // the call.
    pdb.exec({QStringLiteral("DELETE FROM Scadenze"), QStringLiteral("DELETE FROM PrimaNotaDettagli"),
              QStringLiteral("DELETE FROM PrimaNota"), QStringLiteral("DELETE FROM DettagliPagamenti"),
              QStringLiteral("UPDATE Contatti SET FK_Pagamento = NULL"), QStringLiteral("DELETE FROM Pagamenti"),
              QStringLiteral("INSERT INTO Pagamenti (RID, ACCONTO, RIMESSADIRETTA, FINEMESE, NRATE) VALUES "
                             "(1, %1, %2, %3, %4)")
                  .arg(acconto)
                  .arg(rimessa ? 1 : 0)
                  .arg(fineMese ? 1 : 0)
                  .arg(nRate),
              QStringLiteral("INSERT INTO PrimaNota (RID, Progressivo, Importo) VALUES (1, 1, 0)")});
    for (const QString &detail : details) {
        const QStringList f = detail.split(QLatin1Char(':'));
        pdb.exec({QStringLiteral("INSERT INTO DettagliPagamenti (RID, FK_PAGAMENTO, NGIORNI, PERCENTUALE) VALUES "
                                 "(%1, 1, %2, %3)")
                      .arg(f.at(0), f.at(1), f.at(2))});
    }
}

// The entry's due dates in the order written: "09/02/2024 500,00".
QStringList storedDueDates(ProgramDatabase &pdb)
{
    QStringList out;
    // RID is given by the database, so it shows the order in which the due dates were generated,
    // even where two have the same date.
    const auto rs = zelmor::ado::Recordset::open(
        QStringLiteral("SELECT DATA, IMPORTO FROM Scadenze WHERE FK_PrimaNota = 1 ORDER BY RID"), pdb.db().connection());
    for (; !rs->eof(); rs->MoveNext())
        out << zelmor::vb::CDate(rs->value(0)).toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ')
                   + Money::fromSql(rs->value(1)).format(QStringLiteral("0.00"));
    return out;
}

} // namespace

// writeTerm() sets up term 1 and entry 1, generaScadenzePagamento() writes the due dates, and
// storedDueDates() reads them back. The month-end tests call getDataFineMese() directly and need
// no database.
class TestScadenze : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase() { releaseSchemaDatabases(); }

    void dueDates_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("acconto");
        // Alone, this flag changes nothing. With fineMese both instalments fall on 31/01, the end
        // of the starting month, and their days no longer count. fineMese alone adds the days
        // first and then goes to the month's end: 9 February becomes 29 February.
        QTest::addColumn<bool>("rimessa");
        QTest::addColumn<bool>("fineMese");
        // The number of instalments to use. The term may have more rows than this, and the extra
        // ones are left out.
        QTest::addColumn<int>("nRate");
        QTest::addColumn<QStringList>("details");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QStringList>("expected");
        const QStringList halves{"1:30:50", "2:60:50"};
        // These add up to 99.99, not 100, so the last instalment is not raised to cover the rest:
        // 100 gives three times 33,33.
        const QStringList thirds{"1:30:33.33", "2:60:33.33", "3:90:33.33"};
        struct Case {
            const char *name;
            const char *acconto;
            bool rimessa, fineMese;
            int nRate;
            QStringList details;
            const char *amount;
            QStringList expected;
        };
        // A down payment is due on the starting date and the percentages apply to what is left: 30
        // of 1000 gives 300, then half of 700 twice. Its decimals are cut, so 12.5 counts as 12.
        // When the percentages make 100, the last instalment takes the rest: 1,00 - 0,33 - 0,33 =
        // 0,34. Half a cent rounds away from zero, so 0,05 splits into 0,03 and 0,02, and a
        // negative amount mirrors this. A term without rows writes nothing, not even the down
        // payment.
        const QList<Case> cases{
            {"days", "0", false, false, 2, halves, "1000", {"09/02/2024 500,00", "10/03/2024 500,00"}},
            {"month end", "0", false, true, 2, halves, "1000", {"29/02/2024 500,00", "31/03/2024 500,00"}},
            {"direct remittance", "0", true, false, 2, halves, "1000", {"09/02/2024 500,00", "10/03/2024 500,00"}},
            {"both flags", "0", true, true, 2, halves, "1000", {"31/01/2024 500,00", "31/01/2024 500,00"}},
            {"down payment first", "30", false, false, 2, halves, "1000",
             {"10/01/2024 300,00", "09/02/2024 350,00", "10/03/2024 350,00"}},
            {"down payment whole percent", "12.5", false, false, 2, halves, "1000",
             {"10/01/2024 120,00", "09/02/2024 440,00", "10/03/2024 440,00"}},
            {"thirds of 100", "0", false, false, 3, thirds, "100",
             {"09/02/2024 33,33", "10/03/2024 33,33", "09/04/2024 33,33"}},
            {"last takes the rest", "0", false, false, 3, {"1:30:33.33", "2:60:33.33", "3:90:33.34"}, "1",
             {"09/02/2024 0,33", "10/03/2024 0,33", "09/04/2024 0,34"}},
            {"fewer instalments than rows", "0", false, false, 2, thirds, "100",
             {"09/02/2024 33,33", "10/03/2024 33,33"}},
            {"half cent away from zero", "0", false, false, 2, halves, "0,05", {"09/02/2024 0,03", "10/03/2024 0,02"}},
            {"credit note", "0", false, false, 2, halves, "-0,05", {"09/02/2024 -0,03", "10/03/2024 -0,02"}},
            {"rows by RID", "0", false, false, 2, {"20:60:30", "10:30:70"}, "1000",
             {"09/02/2024 700,00", "10/03/2024 300,00"}},
            {"term without rows", "30", false, false, 2, {}, "1000", {}},
        };
        for (const auto &[engineName, engine] :
             {std::pair{"sqlite", Engine::SQLite}, std::pair{"postgres", Engine::PostgreSQL}}) {
            for (const Case &c : cases)
                QTest::addRow("%s %s", engineName, c.name)
                    << int(engine) << QString::fromLatin1(c.acconto) << c.rimessa << c.fineMese << c.nRate << c.details
                    << QString::fromLatin1(c.amount) << c.expected;
        }
    }
    void dueDates()
    {
        QFETCH(QString, acconto);
        QFETCH(bool, rimessa);
        QFETCH(bool, fineMese);
        QFETCH(int, nRate);
        QFETCH(QStringList, details);
        QFETCH(QString, amount);
        QFETCH(QStringList, expected);
        NUMBERING_ENGINE_DATABASE(pdb);
        writeTerm(pdb, acconto, rimessa, fineMese, nRate, details);
        // An older due date of the same entry, which must be gone after generating, even for the
        // term that writes none.
        pdb.exec({QStringLiteral("INSERT INTO Scadenze (FK_PrimaNota, DATA, IMPORTO) VALUES (1, '2023-01-01', 1)")});
        ReportedErrors reported;

        QVERIFY(generaScadenzePagamento(1, 1, Money::fromText(amount), kBase));
        QCOMPARE(storedDueDates(pdb), expected);
        // Generating again leaves one set.
        QVERIFY(generaScadenzePagamento(1, 1, Money::fromText(amount), kBase));
        QCOMPARE(storedDueDates(pdb), expected);
        QVERIFY(reported.routines().isEmpty());
    }

    // A term that does not fit, or a read that fails, keeps the entry's due dates.
    void failuresDeleteNothing_data() { addEngineRows(); }
    // Each failure is checked against the due dates stored by a first, successful run.
    void failuresDeleteNothing()
    {
        NUMBERING_ENGINE_DATABASE(pdb);
        writeTerm(pdb, QStringLiteral("0"), false, false, 2, {QStringLiteral("1:30:50"), QStringLiteral("2:60:50")});
        QVERIFY(generaScadenzePagamento(1, 1, Money::fromText(QStringLiteral("1000")), kBase));
        const QStringList before = storedDueDates(pdb);
        ReportedErrors reported;
        ErrorWindows windows;

        // Three instalments are asked for and the term has two rows. The call must refuse this
        // before it deletes anything.
        pdb.exec({QStringLiteral("UPDATE Pagamenti SET NRATE = 3")});
        QVERIFY(!generaScadenzePagamento(1, 1, Money::fromText(QStringLiteral("1000")), kBase));
        QCOMPARE(reported.routines(), QStringList{QStringLiteral("BNorv.generaScadenzePagamento")});
        QCOMPARE(storedDueDates(pdb), before);

        // One instalment fits the two rows again, so only the lost connection can make the next
        // call fail. Had it worked, one due date would be stored where there were two, and the
        // comparison would show it.
        pdb.exec({QStringLiteral("UPDATE Pagamenti SET NRATE = 1")});
        mAdo->TerminateConnection();
        QVERIFY(!generaScadenzePagamento(1, 1, Money::fromText(QStringLiteral("1000")), kBase));
        // The lost connection shows one error window. The stored dates can still be read, because
        // pdb uses a connection of its own.
        QCOMPARE(windows.shown(), 1);
        QCOMPARE(storedDueDates(pdb), before);
    }

    void dataFineMese_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QDate>("expected");
        // The days are added first, then the date moves to the end of the month reached: 31
        // January + 30 is 1 March, hence 31 March and not the end of February. An empty text means
        // no shift, and a negative number goes back, so 1 March - 1 gives 29 February.
        QTest::newRow("31/01 + 30") << QDate(2024, 1, 31) << QStringLiteral("30") << QDate(2024, 3, 31);
        QTest::newRow("15/12 + 20") << QDate(2023, 12, 15) << QStringLiteral("20") << QDate(2024, 1, 31);
        QTest::newRow("no shift, leap year") << QDate(2024, 2, 15) << QString() << QDate(2024, 2, 29);
        QTest::newRow("year end") << QDate(2024, 12, 31) << QStringLiteral("1") << QDate(2025, 1, 31);
        QTest::newRow("backwards") << QDate(2024, 3, 1) << QStringLiteral("-1") << QDate(2024, 2, 29);
    }
    void dataFineMese()
    {
        QFETCH(QDate, date);
        QFETCH(QString, days);
        QFETCH(QDate, expected);
        QCOMPARE(getDataFineMese(date.startOfDay(), days), expected.startOfDay());
    }

    void dataFineMeseFailure()
    {
        ReportedErrors reported;
        // 30/12/1899 is day zero of Visual Basic dates. It is the result both for days that are
        // not a number and for an invalid date, and each of the two calls reports one error.
        QCOMPARE(getDataFineMese(QDate(2024, 2, 15).startOfDay(), QStringLiteral("trenta")).date(),
                 QDate(1899, 12, 30));
        QCOMPARE(getDataFineMese(QDateTime(), QStringLiteral("30")).date(), QDate(1899, 12, 30));
        QCOMPARE(reported.routines(),
                 (QStringList{QStringLiteral("BNorv.getDataFineMese"), QStringLiteral("BNorv.getDataFineMese")}));
    }
};

// No test here starts a worker, so the worker function just returns 1.
NUMBERING_TEST_MAIN(TestScadenze, [](const QStringList &) { return 1; })
#include "tst_scadenze.moc"
