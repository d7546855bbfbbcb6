// Journal posting: the lines from the posting reason's accounts, the journal number
// per year, rewriting an entry, the failures, two users posting at once, and the
// lookups on posting reasons and document types.

#include "NumberingFixture.h"

#include <DocumentNumbering.h>
#include <PrimaNota.h>
#include <PrimaNotaLookups.h>

#include <Money.h>
#include <TestResponder.h>

#include <QThread>
#include <QtTest>

using namespace zelmor::test;
using zelmor::vb::Money;

namespace {

// Accounts: 10 customer, 20 revenue, 30 VAT, 31 other VAT, 40 cost, 50 supplier.
// Reasons: 1 sale, 2 purchase, 3 second debit and second credit, 4 first accounts only.
// Contact 7: the customer of the entries.
void resetJournal(ProgramDatabase &pdb)
{
    // Rows that refer to others go first: due dates and lines before their entries, document types
    // before posting reasons, reasons before accounts. The order therefore holds even where the
    // schema enforces the references. Counter 1 is put back because posting draws the journal
    // number from it. Of the contacts only row 7 is replaced; the others stay as they are.
    pdb.exec({QStringLiteral("DELETE FROM Scadenze"), QStringLiteral("DELETE FROM PrimaNotaDettagli"),
              QStringLiteral("DELETE FROM PrimaNota"), QStringLiteral("DELETE FROM CONTATORI"),
              QStringLiteral("DELETE FROM TipoDocumenti"), QStringLiteral("DELETE FROM Causali"),
              QStringLiteral("DELETE FROM PianoConti"), QStringLiteral("DELETE FROM NUMERATORI"),
              QStringLiteral("INSERT INTO NUMERATORI (RID, DESCRIZIONE) VALUES (1, 'Prima Nota')"),
              QStringLiteral("DELETE FROM Contatti WHERE RID = 7"),
              QStringLiteral("INSERT INTO Contatti (RID, Denominazione) VALUES (7, 'Cliente')")});
    // The accounts must exist before the reasons below name them. %1 stands twice in the text, so
    // RID and CODICE get the same number and a line can be recognised by its account.
    for (int account : {10, 20, 30, 31, 40, 50})
        pdb.exec({QStringLiteral("INSERT INTO PianoConti (RID, CODICE) VALUES (%1, '%1')").arg(account)});
    // Besides the accounts, the reasons differ in GENERASCADENZE: -1, 0, NULL, and not given at
    // all. lookups() depends on the first three, as -1 must read as true and both 0 and NULL as
    // false. A NULL account means that side has no second line.
    pdb.exec({QStringLiteral("INSERT INTO Causali (RID, GENERASCADENZE, FK_CONTODARE1, FK_CONTODARE2, FK_CONTOAVERE1, "
                             "FK_CONTOAVERE2) VALUES (1, -1, 10, NULL, 20, 30)"),
              QStringLiteral("INSERT INTO Causali (RID, GENERASCADENZE, FK_CONTODARE1, FK_CONTODARE2, FK_CONTOAVERE1, "
                             "FK_CONTOAVERE2) VALUES (2, 0, 40, 30, 50, NULL)"),
              QStringLiteral("INSERT INTO Causali (RID, GENERASCADENZE, FK_CONTODARE1, FK_CONTODARE2, FK_CONTOAVERE1, "
                             "FK_CONTOAVERE2) VALUES (3, NULL, 10, 30, 20, 31)"),
              QStringLiteral("INSERT INTO Causali (RID, FK_CONTODARE1, FK_CONTOAVERE1) VALUES (4, 10, 20)")});
}

// Midnight at the start of the day. documentNumbers() takes .date() of it where a plain date is
// wanted.
QDateTime day(int y, int m, int d)
{
    return QDate(y, m, d).startOfDay();
}

// Entry 0 writes a new entry and an existing RID rewrites that one; the result is the entry's RID,
// or -1 on failure. Amounts are texts with a decimal comma, such as "100,01". The one date is
// passed for both date arguments. The description carries an apostrophe, so a posting also shows
// that such a text is stored unchanged. A contatto of 0 is stored as Null.
qint32 post(qint32 entry, qint32 causale, const QString &amount, const QString &second, const QDateTime &date,
            qint32 contatto = 7)
{
    return salvaPrimaNota(entry, causale, contatto, QStringLiteral("Fattura n. 1 dell'anno"), QStringLiteral("Rif."),
                          Money::fromText(amount), date, date, Money::fromText(second), 0, 0);
}

// The entry's lines in the order they were written: "D 10 122,00".
QStringList linesOf(ProgramDatabase &pdb, qint32 entry)
{
    // The query needs an explicit order, because SQL promises none without it. Both names are the
    // engine's own row position, used here in place of a column that records the order of writing.
    const QString order = pdb.engine() == Engine::SQLite ? QStringLiteral("rowid") : QStringLiteral("ctid");
    QStringList out;
    for (const QString &row : pdb.rows(QStringLiteral("SELECT FK_Conto, Dare, Avere FROM PrimaNotaDettagli WHERE "
                                                      "FK_PrimaNota = %1 ORDER BY %2")
                                           .arg(entry)
                                           .arg(order))) {
        // rows() gives one text per record, with the columns joined by '|' and a Null shown as
        // "-".
        const QStringList f = row.split(QLatin1Char('|'));
        // A line is a debit when Dare is not Null, whatever its amount. A debit of zero thus still
        // prints as "D 30 0,00", and a negative one such as -122 is not mistaken for the "-" of a
        // Null.
        const bool debit = f.at(1) != u"-";
        out << QStringLiteral("%1 %2 %3")
                   .arg(debit ? QStringLiteral("D") : QStringLiteral("A"), f.at(0),
                        Money::fromSql(f.at(debit ? 1 : 2)).format(QStringLiteral("0.00")));
    }
    return out;
}

// Posts count entries of 2024, each in a transaction of its own that holds the
// counter a moment, and prints their RIDs.
int postWorker(const QStringList &args)
{
    // args holds the list given to runTwoWorkers: the name "post", the server type, then the
    // count. The return value tells where a worker stopped: 2 for no database, 3 for a transaction
    // that did not begin, 4 for a failed posting or commit.
    const auto ado = workerDatabase(args.value(1).toInt());
    if (!ado)
        return 2;
    QTextStream out(stdout);
    for (int i = 0; i < args.value(2).toInt(); ++i) {
        if (!ado->beginTrasaction())
            return 3;
        const qint32 entry = post(0, 1, QStringLiteral("122"), QStringLiteral("22"), day(2024, 6, 1));
        // The number is drawn but not yet committed at this point. Waiting here keeps the
        // transaction open, which makes it likely that the other worker asks for the same counter
        // in the meantime.
        QThread::msleep(5);
        if (entry < 1 || !ado->commitTrasaction())
            return 4;
        // Printed only after the commit, so each line of output stands for an entry that is really
        // stored. concurrentPostings() counts these lines.
        out << entry << Qt::endl;
    }
    return 0;
}

} // namespace

// Each test that uses a database calls resetJournal() first, so it starts from the same accounts,
// reasons and counter whatever ran before it, and can be run alone. The tests post through post()
// or call the lookups, then read the tables back through pdb to compare what was stored, not only
// what was returned.
class TestPrimaNota : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this once, after the last test, so the databases are given back only when no
    // test needs them any more.
    void cleanupTestCase() { releaseSchemaDatabases(); }

    void postingLines_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("causale");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QStringList>("lines");
        // The side that has a second account is split: the second line takes the second amount and
        // the first line the rest. For the sale, 122 is debited to 10 while the credit becomes 122
        // - 22 = 100 on 20 and 22 on 30. Reason 3 has a second account on both sides; only the
        // debit is split, and account 31 gets no line. A second amount of 0 still writes its line,
        // and without a second account the amount is ignored. In cents, 100,01 - 18,04 = 81,97.
        const QList<std::tuple<const char *, int, const char *, const char *, QStringList>> cases{
            {"sale", 1, "122", "22", {"D 10 122,00", "A 20 100,00", "A 30 22,00"}},
            {"purchase", 2, "122", "22", {"D 40 100,00", "D 30 22,00", "A 50 122,00"}},
            {"credit note", 1, "-122", "-22", {"D 10 -122,00", "A 20 -100,00", "A 30 -22,00"}},
            {"second debit wins", 3, "122", "22", {"D 10 100,00", "D 30 22,00", "A 20 122,00"}},
            {"second amount 0", 2, "122", "0", {"D 40 122,00", "D 30 0,00", "A 50 122,00"}},
            {"first accounts only", 4, "122", "22", {"D 10 122,00", "A 20 122,00"}},
            {"cents", 1, "100,01", "18,04", {"D 10 100,01", "A 20 81,97", "A 30 18,04"}},
        };
        // Every case becomes one row per engine. The engine goes in as an int, since the column
        // was added as int and QtTest checks the type of each value.
        for (const auto &[engineName, engine] : {std::pair{"sqlite", Engine::SQLite}, std::pair{"postgres", Engine::PostgreSQL}}) {
            for (const auto &[name, causale, amount, second, lines] : cases)
                QTest::addRow("%s %s", engineName, name) << int(engine) << causale << QString::fromLatin1(amount)
                                                         << QString::fromLatin1(second) << lines;
        }
    }
    void postingLines()
    {
        QFETCH(int, causale);
        QFETCH(QString, amount);
        QFETCH(QString, second);
        QFETCH(QStringList, lines);
        NUMBERING_ENGINE_DATABASE(pdb);
        resetJournal(pdb);
        zelmor::ui::TestResponder boxes;

        // The RID is needed by the queries below, so a failed posting must stop the test here.
        const qint32 entry = post(0, causale, amount, second, day(2024, 3, 1));
        QVERIFY(entry > 0);
        QCOMPARE(linesOf(pdb, entry), lines);
        // The dashes are Nulls: these postings leave payment and bank empty.
        QCOMPARE(pdb.rows(QStringLiteral("SELECT Descrizione, FK_Causale, FK_Contatto, FK_Pagamento, FK_Banca FROM "
                                         "PrimaNota WHERE RID = %1")
                              .arg(entry)),
                 QStringList{QStringLiteral("Fattura n. 1 dell'anno|%1|7|-|-").arg(causale)});
        // Compared as Money and not as text, so the check does not depend on how an engine writes
        // its decimals.
        QCOMPARE(Money::fromSql(pdb.scalar(QStringLiteral("SELECT Importo FROM PrimaNota WHERE RID = %1").arg(entry))),
                 Money::fromText(amount));
        // TestResponder records the message boxes asked for; a posting that succeeds must ask for
        // none.
        QVERIFY(boxes.requests().isEmpty());
    }

    void numberPerYearAndRewrite_data() { addEngineRows(); }
    void numberPerYearAndRewrite()
    {
        NUMBERING_ENGINE_DATABASE(pdb);
        resetJournal(pdb);
        zelmor::ui::TestResponder boxes;
        const auto progressivo = [&](qint32 entry) {
            return pdb.scalar(QStringLiteral("SELECT Progressivo FROM PrimaNota WHERE RID = %1").arg(entry)).toInt();
        };

        // The first posting of a year also creates that year's CONTATORI row, with the counter's
        // description as its note.
        const qint32 first = post(0, 1, QStringLiteral("122"), QStringLiteral("22"), day(2024, 3, 1));
        QCOMPARE(progressivo(first), 1);
        QCOMPARE(pdb.rows(QStringLiteral("SELECT NCONTATORE, ANNO, NUMERO, NOTE FROM CONTATORI")),
                 QStringList{QStringLiteral("1|2024|1|Prima Nota")});
        // 31 December still counts in 2024 and gets 2, while 1 January starts 2025 again from 1.
        QCOMPARE(progressivo(post(0, 1, QStringLiteral("10"), QStringLiteral("0"), day(2024, 12, 31))), 2);
        QCOMPARE(progressivo(post(0, 1, QStringLiteral("10"), QStringLiteral("0"), day(2025, 1, 1))), 1);
        // This call draws a number as well: it moves 2024 to 3 although no entry uses it. That is
        // why the counter is expected at 3 further down, with only two entries posted in that
        // year.
        QCOMPARE(getNewProgressivoPrimaNota(day(2024, 7, 1)), 3);

        // Rewritten in its year it keeps its number; dated into another, it takes that
        // year's next one (2025 gave 1), then keeps it; the lines are replaced.
        QCOMPARE(post(first, 1, QStringLiteral("60"), QStringLiteral("10"), day(2024, 12, 1)), first);
        QCOMPARE(progressivo(first), 1);
        // 2025 stood at 1, so the entry moves to number 2. The second rewrite within 2025 must not
        // draw again, which the counter row "2025|2" confirms. Reason 4 has no second accounts, so
        // the three old lines must give way to two.
        QCOMPARE(post(first, 4, QStringLiteral("50"), QStringLiteral("0"), day(2025, 2, 1), 0), first);
        QCOMPARE(progressivo(first), 2);
        QCOMPARE(post(first, 4, QStringLiteral("50"), QStringLiteral("0"), day(2025, 3, 1), 0), first);
        QCOMPARE(progressivo(first), 2);
        QCOMPARE(pdb.rows(QStringLiteral("SELECT ANNO, NUMERO FROM CONTATORI ORDER BY ANNO")),
                 (QStringList{QStringLiteral("2024|3"), QStringLiteral("2025|2")}));
        QCOMPARE(linesOf(pdb, first), (QStringList{QStringLiteral("D 10 50,00"), QStringLiteral("A 20 50,00")}));
        // The contact passed as 0 comes back as Null, and reason and date are those of the last
        // rewrite.
        QCOMPARE(pdb.rows(QStringLiteral("SELECT FK_Causale, FK_Contatto, YEAR(Data) FROM PrimaNota WHERE RID = %1")
                              .arg(first)),
                 QStringList{QStringLiteral("4|-|2025")});
        // A missing counter fails the rewrite into another year; nothing is drawn.
        pdb.exec({QStringLiteral("DELETE FROM NUMERATORI")});
        ReportedErrors reported;
        // 2026 differs from the entry's year, so a number has to be drawn and the draw fails. The
        // entry keeps number 2, and the failure is reported under the routine that draws the
        // number, with no message box.
        QCOMPARE(post(first, 4, QStringLiteral("50"), QStringLiteral("0"), day(2026, 1, 1), 0), -1);
        QCOMPARE(reported.routines(), QStringList{QStringLiteral("BNorv.getNewProgressivoPrimaNota")});
        QCOMPARE(progressivo(first), 2);
        QVERIFY(boxes.requests().isEmpty());
    }

    void unknownReasonRollsBack_data() { addEngineRows(); }
    void unknownReasonRollsBack()
    {
        NUMBERING_ENGINE_DATABASE(pdb);
        resetJournal(pdb);
        zelmor::ui::TestResponder boxes;
        // The answer is queued before the posting, because the failure opens a message box.
        boxes.answer(zelmor::ui::vbOK);

        // The transaction belongs to the caller: post() only returns -1, and the rollback is done
        // here. The three counts below are taken after it, so they show the state the caller ends
        // with, including a counter without the year's row.
        QVERIFY(mAdo->beginTrasaction());
        QCOMPARE(post(0, 99, QStringLiteral("122"), QStringLiteral("22"), day(2024, 3, 1)), -1);
        QVERIFY(mAdo->rollbackTrasaction());
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Impossibile assegnare i conti DARE/AVERE!")});
        QCOMPARE(boxes.requests().first().style, int(zelmor::ui::vbOKOnly + zelmor::ui::vbCritical));
        QCOMPARE(pdb.scalar(QStringLiteral("SELECT COUNT(*) FROM PrimaNota")).toInt(), 0);
        QCOMPARE(pdb.scalar(QStringLiteral("SELECT COUNT(*) FROM CONTATORI")).toInt(), 0);
        QCOMPARE(pdb.scalar(QStringLiteral("SELECT COUNT(*) FROM PrimaNotaDettagli")).toInt(), 0);
    }

    void missingCounterWritesNothing_data() { addEngineRows(); }
    void missingCounterWritesNothing()
    {
        NUMBERING_ENGINE_DATABASE(pdb);
        resetJournal(pdb);
        // Without this row there is no counter to draw from. The test opens no transaction of its
        // own, so the empty tables below are not the result of a rollback made here.
        pdb.exec({QStringLiteral("DELETE FROM NUMERATORI")});
        ReportedErrors reported;

        QCOMPARE(post(0, 1, QStringLiteral("122"), QStringLiteral("22"), day(2024, 3, 1)), -1);
        QCOMPARE(reported.routines(), QStringList{QStringLiteral("BNorv.getNewProgressivoPrimaNota")});
        QCOMPARE(pdb.scalar(QStringLiteral("SELECT COUNT(*) FROM PrimaNota")).toInt(), 0);
        QCOMPARE(pdb.scalar(QStringLiteral("SELECT COUNT(*) FROM CONTATORI")).toInt(), 0);
    }

    // The document types' counters: a year's first draw creates its row, a type
    // without counter draws nothing.
    void documentNumbers_data() { addEngineRows(); }
    void documentNumbers()
    {
        NUMBERING_ENGINE_DATABASE(pdb);
        resetJournal(pdb);
        // Type 1 draws from counter 3 and type 2 has none. Counter 3 is separate from the
        // journal's counter 1, so its numbers start at 1.
        pdb.exec({QStringLiteral("INSERT INTO NUMERATORI (RID, DESCRIZIONE) VALUES (3, 'Ordini')"),
                  QStringLiteral("INSERT INTO TipoDocumenti (RID, DESCRIZIONE, NCONTATORE) VALUES (1, 'Ordine', 3), "
                                 "(2, 'Nota', NULL)")});
        const QString label = QStringLiteral("test.getNewNumeroByNumeratore");
        QVERIFY(mAdo->beginTrasaction());
        QCOMPARE(getNewNumeroByNumeratore(1, day(2024, 3, 5).date(), label), 1);
        QVERIFY(mAdo->commitTrasaction());
        // The row created by this routine has the note "n/d", unlike the journal's, which carries
        // the description of the counter.
        QCOMPARE(pdb.rows(QStringLiteral("SELECT NCONTATORE, ANNO, NUMERO, NOTE FROM CONTATORI")),
                 QStringList{QStringLiteral("3|2024|1|n/d")});
        QCOMPARE(getNewNumeroByNumeratore(1, day(2024, 12, 31).date(), label), 2);
        QCOMPARE(getNewNumeroByNumeratore(1, day(2025, 1, 1).date(), label), 1);
        // Rolled back with the save that drew it.
        QVERIFY(mAdo->beginTrasaction());
        // 2025 stood at 1, so the draw gives 2. After the rollback the same call gives 2 again, so
        // a save that fails leaves no gap in the numbers.
        QCOMPARE(getNewNumeroByNumeratore(1, day(2025, 6, 1).date(), label), 2);
        QVERIFY(mAdo->rollbackTrasaction());
        QCOMPARE(getNewNumeroByNumeratore(1, day(2025, 6, 1).date(), label), 2);

        ReportedErrors reported;
        // Without a counter the result is -1. The error is reported under the routine's own name,
        // not under the label passed in.
        QCOMPARE(getNewNumeroByNumeratore(2, day(2024, 3, 5).date(), label), -1);
        QCOMPARE(reported.routines(), QStringList{QStringLiteral("BNorv.getNewNumeroByNumeratore")});
        // One row for 2024 and one for 2025; the failed draw added none.
        QCOMPARE(pdb.scalar(QStringLiteral("SELECT COUNT(*) FROM CONTATORI")).toInt(), 2);
    }

    // Two users posting entries of the same year at the same time.
    void concurrentPostings_data() { addEngineRows(); }
    void concurrentPostings()
    {
        NUMBERING_ENGINE_DATABASE(pdb);
        resetJournal(pdb);

        // Each of the two workers posts 10 entries to this same database, all dated 2024, so both
        // draw from one counter row.
        const QList<QStringList> outputs =
            runTwoWorkers(pdb.connectionString(), {QStringLiteral("post"), QString::number(pdb.serverType()),
                                                   QStringLiteral("10")});
        // A worker that stops early prints fewer lines, so 20 means that all postings of both were
        // committed.
        QCOMPARE(outputs.value(0).size() + outputs.value(1).size(), 20);
        QStringList expected;
        for (int n = 1; n <= 20; ++n)
            expected << QString::number(n);
        // The sorted numbers must be exactly 1 to 20: a number drawn twice or skipped would break
        // the sequence, whichever worker came first.
        QCOMPARE(pdb.rows(QStringLiteral("SELECT Progressivo FROM PrimaNota ORDER BY Progressivo")), expected);
        QCOMPARE(pdb.scalar(QStringLiteral("SELECT NUMERO FROM CONTATORI")).toInt(), 20);
    }

    // An entry that cannot be used is skipped and the rest of the list still counts. From
    // "7,-1,2.5,6," only 6 remains, since 7 and -1 are out of range and 2.5 is not whole. 0 is a
    // valid state, and blanks around a number do no harm.
    void statesToOpen_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QList<qint32>>("states");
        QTest::newRow("two states") << QStringLiteral("1,3,") << QList<qint32>{1, 3};
        QTest::newRow("empty") << QString() << QList<qint32>{};
        QTest::newRow("not a number") << QStringLiteral("1,x,") << QList<qint32>{1};
        QTest::newRow("out of range and decimals") << QStringLiteral("7,-1,2.5,6,") << QList<qint32>{6};
        QTest::newRow("blanks and no last comma") << QStringLiteral(" 0 , 4") << QList<qint32>{0, 4};
    }
    void statesToOpen()
    {
        QFETCH(QString, list);
        QFETCH(QList<qint32>, states);
        QCOMPARE(statiDaAprire(list), states);
    }

    void lookups_data() { addEngineRows(); }
    void lookups()
    {
        NUMBERING_ENGINE_DATABASE(pdb);
        resetJournal(pdb);
        // Type 1 has every field set, type 2 has Null for reason and states, and type 3 has a Null
        // TIPOFORM. The states are stored with dashes, "0-1-", and getStatiDaAprire() turns them
        // into the numbers 0 and 1.
        pdb.exec({QStringLiteral("INSERT INTO TipoDocumenti (RID, DESCRIZIONE, FK_CAUSALE, GARELAVDAAPRIRE, TIPOFORM) "
                                 "VALUES (1, 'Fattura', 1, '0-1-', 1)"),
                  QStringLiteral("INSERT INTO TipoDocumenti (RID, DESCRIZIONE, FK_CAUSALE, GARELAVDAAPRIRE, TIPOFORM) "
                                 "VALUES (2, 'Nota d''accredito', NULL, NULL, 0)"),
                  QStringLiteral("INSERT INTO TipoDocumenti (RID, DESCRIZIONE, TIPOFORM) VALUES (3, 'DDT', NULL)")});
        ReportedErrors reported;

        QCOMPARE(getGeneraScadenze(1), true);
        QCOMPARE(getGeneraScadenze(2), false);
        QCOMPARE(getGeneraScadenze(3), false); // Null flag
        QCOMPARE(getGeneraScadenze(99), false);

        // The RID may be given as a number or as text. No reason and an unknown type both give 0.
        QCOMPARE(getCausaleByDocumento(1), 1);
        QCOMPARE(getCausaleByDocumento(QStringLiteral("1")), 1);
        QCOMPARE(getCausaleByDocumento(2), 0);
        QCOMPARE(getCausaleByDocumento(99), 0);

        // The name may contain an apostrophe, and upper or lower case makes no difference. A text
        // with quotes in it is compared as one whole name, so it finds nothing and gives -1.
        QCOMPARE(getIDTipoDoc(QStringLiteral("Nota d'accredito")), 2);
        QCOMPARE(getIDTipoDoc(QStringLiteral("FATTURA")), 1);
        QCOMPARE(getIDTipoDoc(QStringLiteral("Fattura' OR ''='")), -1);
        QCOMPARE(getIDTipoDoc(QStringLiteral("Nessuno")), -1);

        // TIPOFORM 0 means true and 1 means false; an unknown name is false without an error.
        QCOMPARE(getTipoDocCompatto(QStringLiteral("Nota d'accredito")), true);
        QCOMPARE(getTipoDocCompatto(QStringLiteral("Fattura")), false);
        QCOMPARE(getTipoDocCompatto(QStringLiteral("Nessuno")), false);
        // This must stand before the next call, which is the first one here expected to report
        // something.
        QVERIFY(reported.routines().isEmpty());
        QCOMPARE(getTipoDocCompatto(QStringLiteral("DDT")), false); // Null TIPOFORM: reported

        QCOMPARE(getTipoDaAprire(1), QStringLiteral("0-1-"));
        QCOMPARE(getTipoDaAprire(2), QString());
        QCOMPARE(getTipoDaAprire(99), QString());
        QCOMPARE(getStatiDaAprire(1), (QList<qint32>{0, 1}));
        QVERIFY(getStatiDaAprire(2).isEmpty());

        // The text form accepts only a number: this one gives 0 and a report, not the reason of
        // type 1.
        QCOMPARE(getCausaleByDocumento(QStringLiteral("1 OR 1=1")), 0);
        QCOMPARE(reported.routines(), (QStringList{QStringLiteral("BNorv.getTipoDocCompatto"),
                                                   QStringLiteral("BNorv.getCausaleByDocumento")}));
    }
};

// postWorker is handed over together with the test class, so that concurrentPostings() can have it
// run by its workers.
NUMBERING_TEST_MAIN(TestPrimaNota, postWorker)
#include "tst_primanota.moc"
