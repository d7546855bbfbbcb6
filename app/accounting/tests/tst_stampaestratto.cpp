// The statement print on both engines: the grid's rows as the user's scratch rows,
// the filter text, the bar code row and the preview's request; a failing insert, the
// rows of another user of the same host, the print right, and the request printed.

#include "PrimaNotaFixture.h"

#include <PrintFixture.h>
#include <PrintFilters.h>
#include <frmEstrattoConto.h>

#include <VbDates.h>

#include <QDateEdit>
#include <QPushButton>
#include <QtTest>

using namespace zelmor::test;

namespace {

const QString kEstratto = QStringLiteral("frmEstrattoConto");
using Estratto = RecordWindowDriver<frmEstrattoConto>;

// Cassa: 300 before March, 100 and -50 in March.
void addStatement(TestSession &s)
{
    // The account and cause that the entries name come from here, so this runs before any
    // addEntry.
    addBooks(s);
    // Lies before the period the tests extract, so it does not get a row of its own but forms the
    // opening balance of 300.
    addEntry(s, 1, QStringLiteral("2024-02-10 00:00:00"), QStringLiteral("300"));
    addEntry(s, 2, QStringLiteral("2024-03-05 00:00:00"), QStringLiteral("100"));
    addEntry(s, 3, QStringLiteral("2024-03-20 00:00:00"), QStringLiteral("-50"));
}

// Fills in the criteria and loads the grid. The focus event makes the window take up the account
// code before the button is clicked; setting the text alone would not signal that the box was
// left.
void extract(const Estratto &w, const QDate &from, const QDate &to)
{
    w.type("txtConto", QStringLiteral("01.01"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w.child("txtConto"), &out);
    w.child<QDateEdit>("dtpDataInizio")->setDate(from);
    w.child<QDateEdit>("dtpDataFine")->setDate(to);
    w.child<QPushButton>("cmdAction_0")->click();
}

// Prints what the grid holds at this moment, so extract has to be called first.
void print(const Estratto &w)
{
    w.child<QPushButton>("cmdAction_2")->click();
}

// The key's rows as "Prog|Data|DataValuta|Causale|Importo", in the order written.
QStringList scratchRows(TestSession &s, const QString &key)
{
    // Sorted by value date and then by number, so the opening balance, dated on the first day of
    // the period, comes before the entries of later days.
    const auto rs = zelmor::ado::Recordset::open(
        QStringLiteral("SELECT Prog, Data, DataValuta, Causale, Importo, Conto FROM TMP_ESTRATTO WHERE COMPUTER = ? "
                       "ORDER BY DataValuta, Prog"),
        s.database().connection(), {key});
    QStringList rows;
    for (; !rs->eof(); rs->MoveNext()) {
        // An absent date is written as null, which keeps it apart from a date that was stored but
        // is wrong.
        const auto day = [&](int i) {
            return rs->value(i).isNull() ? QStringLiteral("null")
                                         : zelmor::vb::CDate(rs->value(i)).date().toString(QStringLiteral("dd/MM/yyyy"));
        };
        // Six fields are joined, the account's name last. The opening balance belongs to no entry
        // and has no account, so its line begins with null and ends with a bare bar.
        rows << QStringList{rs->value(0).isNull() ? QStringLiteral("null") : rs->value(0).toString(), day(1), day(2),
                            rs->value(3).toString(),
                            QString::number(zelmor::vb::Money::fromSql(rs->value(4)).toDouble()),
                            rs->value(5).toString()}
                    .join(u'|');
    }
    return rows;
}

} // namespace

class tst_StampaEstratto : public QObject {
    Q_OBJECT
private slots:
    // The path is global and is set once, before any window builds the name of its report.
    void initTestCase() { PathReports = sourceDir() + QStringLiteral("/reports"); }
    void init() { AnnoCorrente = 2024; }

    void printsTheGrid_data() { addEngineRows(); }
    void printsTheGrid()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addStatement(session);
        const QString key = printScratchKey();
        // Same host, other user: the key must tell the two apart, or one user's print would delete
        // the rows another is printing.
        const QString otherUser = QSysInfo::machineHostName() + QStringLiteral("/5");
        // One old row under the user's own key, which the print has to replace, and one under the
        // other key, which it has to leave alone.
        session.exec(QStringLiteral("INSERT INTO TMP_ESTRATTO (COMPUTER, Causale, Importo) VALUES ('%1', 'VECCHIA', 1), "
                                    "('%2', 'ALTRUI', 2)")
                         .arg(key, otherUser));
        PreviewRecording preview;
        Estratto w(session, kEstratto, QStringLiteral("1001"));
        QVERIFY(w.open());
        extract(w, {2024, 3, 1}, {2024, 3, 31});
        print(w);
        // The 300 of February appear as the balance on 1 March, without a number. The entries of
        // the period follow with their own amounts and not with a running balance.
        QCOMPARE(scratchRows(session, key), (QStringList{"null|01/03/2024|01/03/2024|SALDO AL 01/03/2024|300|",
                                                         "2|05/03/2024|05/03/2024|Vendita|100|Cassa",
                                                         "3|20/03/2024|20/03/2024|Vendita|-50|Cassa"}));
        QCOMPARE(scratchRows(session, otherUser), QStringList{QStringLiteral("null|null|null|ALTRUI|2|")});
        const QVariantMap barCode =
            session.row(QStringLiteral("SELECT RID, sRID, Codice, Info FROM ReportAddInformation WHERE UtenteID = 0"));
        // The map's names are in capitals whatever the case in the SELECT, so SRID and CODICE are
        // asked for in that form.
        QCOMPARE(barCode.value("RID").toInt(), -1);
        QCOMPARE(barCode.value("SRID").toString(), key);
        // The code is ESC and the two ends of the period as day, month and two-digit year:
        // 01/03/2024 becomes 010324.
        QCOMPARE(barCode.value("CODICE").toString(), QStringLiteral("ESC-010324-310324"));
        QCOMPARE(barCode.value("INFO").toString(), QStringLiteral("Estratto Conto: periodo 01/03/2024 - 31/03/2024"));
        QCOMPARE(preview.requests().size(), 1);
        const OpenRequest request = preview.requests().first();
        QCOMPARE(request.text, folderPath(PathReports) + QStringLiteral("/EstrattoConto.rpt"));
        QCOMPARE(request.caption, QStringLiteral("Estratto Conto"));
        // The scratch table is shared, so the report has to be limited to the rows under this
        // user's key.
        QCOMPARE(request.selection, QStringLiteral("{TMP_ESTRATTO.Computer} = '") + key + u'\'');
        QCOMPARE(request.formulas, QStringLiteral("FILTRI = 'Data inizio: 01/03/2024  -  Data Fine: 31/03/2024' + "
                                                  "CHR(13) + 'Conto: Cassa' + CHR(13) + ''"));
        QVERIFY(w.messages().isEmpty());

        // Runs the recorded request through the real report. The balances are worked out there:
        // 300,00, then 400,00 after the 100 and 350,00 after the -50.
        const QString text = printedText(db, request);
        for (const char *expected : {"Estratto Conto", "SALDO AL 01/03/2024", "300,00", "400,00", "350,00"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(text));
        for (const char *absent : {"VECCHIA", "ALTRUI"})
            QVERIFY2(!text.contains(QString::fromUtf8(absent)), qPrintable(text));

        // A description filter, a grouped amount; a second print opens a second preview.
        addEntry(session, 4, QStringLiteral("2024-03-25 00:00:00"), QStringLiteral("1234.5"));
        w.type("txtDescrizione", QStringLiteral("l'affitto"));
        w.child<QPushButton>("cmdAction_0")->click();
        w.type("txtDescrizione", QString());
        w.child<QPushButton>("cmdAction_0")->click();
        // The filter is typed again after an extraction without it. The print must take its rows
        // from the grid, which still holds all of March, and its filter text from the boxes as
        // they are now.
        w.type("txtDescrizione", QStringLiteral("l'affitto"));
        print(w);
        QCOMPARE(preview.requests().size(), 2);
        QCOMPARE(preview.requests().last().formulas,
                 QStringLiteral("FILTRI = 'Data inizio: 01/03/2024  -  Data Fine: 31/03/2024' + CHR(13) + 'Conto: "
                                "Cassa' + CHR(13) + 'Descrizione: l''affitto' + CHR(13) + ''"));
        // Row 3 counts from 0 and follows the opening balance and entries 2 and 3. The grid groups
        // thousands, and the amount must still be stored as 1234.5.
        QCOMPARE(scratchRows(session, key).value(3), QStringLiteral("4|25/03/2024|25/03/2024|Vendita|1234.5|Cassa"));
    }

    // A refused insert: no preview, the key's earlier rows kept.
    void failingInsert_data() { addEngineRows(); }
    // The print removes the key's old rows and writes new ones, so a failure halfway must undo
    // both. Otherwise the user would be left with part of a statement.
    void failingInsert()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addStatement(session);
        addEntry(session, 4, QStringLiteral("2024-03-25 00:00:00"), QStringLiteral("1234.5"));
        session.exec(QStringLiteral("DROP TABLE TMP_ESTRATTO"));
        // The check refuses amounts from 1000 up. Entry 4 with 1234.5 breaks it, while 300, 100
        // and -50 pass, so the failure comes only after other rows have been accepted.
        session.exec(QStringLiteral(
            "CREATE TABLE TMP_ESTRATTO (COMPUTER VARCHAR(255), Prog INTEGER, Data TIMESTAMP, DataValuta TIMESTAMP, "
            "Causale VARCHAR(255), Contropartita VARCHAR(255), Conto VARCHAR(255), Importo NUMERIC(19,4) "
            "CHECK (Importo < 1000), Descrizione VARCHAR(255), Riferimento VARCHAR(255), CANTIERE VARCHAR(255))"));
        const QString key = printScratchKey();
        session.exec(QStringLiteral("INSERT INTO TMP_ESTRATTO (COMPUTER, Causale, Importo) VALUES ('%1', 'VECCHIA', 1)")
                         .arg(key));
        PreviewRecording preview;
        Estratto w(session, kEstratto, QStringLiteral("1001"));
        QVERIFY(w.open());
        extract(w, {2024, 3, 1}, {2024, 3, 31});
        print(w);
        QVERIFY(preview.requests().isEmpty());
        QCOMPARE(scratchRows(session, key), QStringList{QStringLiteral("null|null|null|VECCHIA|1|")});
        // No bar code row is left either: it belongs to the same print and must not announce a
        // statement that was never written.
        QVERIFY(session.row(QStringLiteral("SELECT Codice FROM ReportAddInformation WHERE UtenteID = 0")).isEmpty());
    }

    void printRight_data() { addEngineRows(); }
    void printRight()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addStatement(session);
        PreviewRecording preview;
        // The first digit still allows the extraction, so the grid is filled and the missing last
        // digit is the one reason for the refusal.
        Estratto w(session, kEstratto, QStringLiteral("1000"));
        QVERIFY(w.open());
        extract(w, {2024, 3, 1}, {2024, 3, 31});
        print(w);
        QCOMPARE(w.messages().size(), 1);
        QVERIFY(w.messages().first().startsWith(QStringLiteral("Accesso negato!")));
        QVERIFY(preview.requests().isEmpty());
        // Counts the rows of all keys: the right is checked before anything is written to the
        // scratch table.
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM TMP_ESTRATTO")).toInt(), 0);
    }
};

QTEST_MAIN(tst_StampaEstratto)
#include "tst_stampaestratto.moc"
