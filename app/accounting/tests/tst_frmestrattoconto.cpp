// The account statement on both engines: the opening balance and the lines of a
// period for an account, lines without reason listed and carried into the next
// period, the text filters as LIKE patterns, Codice Partita, Refresh, the report list
// of a reopening, clearing the filters, and the journal window a double click opens.

#include "PrimaNotaFixture.h"
#include "RecordingWindow.h"

#include <ChildGrid.h>
#include <WindowRegistry.h>
#include <frmEstrattoConto.h>

#include <QComboBox>
#include <QtTest>

using namespace zelmor::test;

namespace {

const QString kEstratto = QStringLiteral("frmEstrattoConto");
using Estratto = RecordWindowDriver<frmEstrattoConto>;

// One entry on Cassa (account 1) against Ricavi (3): a positive amount a debit of
// Cassa, a negative one a credit; reason 1 unless none.
void addMovement(TestSession &s, int rid, const QString &isoDate, int amount, bool reason = true,
                 const QString &description = QStringLiteral("Movimento"), const QString &partita = {})
{
    // The first arg() fills both places of %1, so Progressivo equals the RID. The calls with two
    // arguments fill their places in one pass, so a percent sign in a text is not taken for a
    // place marker. Texts are put between the quotes as they are, so callers pass them without
    // apostrophes. Importo is stored without sign.
    s.exec(
        QStringLiteral("INSERT INTO PrimaNota (RID, Progressivo, Data, DataValuta, FK_Causale, Importo, Descrizione, "
                       "CodicePartita) VALUES (%1, %1, '%2 00:00:00', '%2 00:00:00', %3, %4, '%5', %6)")
            .arg(rid)
            .arg(isoDate, reason ? QStringLiteral("1") : QStringLiteral("NULL"))
            .arg(std::abs(amount))
            .arg(description, partita.isEmpty() ? QStringLiteral("NULL") : u'\'' + partita + u'\''));
    // The sign survives only in the side chosen: -200 becomes Avere 200 on Cassa and Dare 200 on
    // Ricavi. Zero counts as a debit.
    const char *cassa = amount >= 0 ? "Dare" : "Avere";
    const char *ricavi = amount >= 0 ? "Avere" : "Dare";
    s.exec(QStringLiteral("INSERT INTO PrimaNotaDettagli (FK_PrimaNota, FK_Conto, %1) VALUES (%2, 1, %3)")
               .arg(QLatin1String(cassa))
               .arg(rid)
               .arg(std::abs(amount)));
    // The counter line has the same amount on the other side, so the entry balances. textFilters()
    // relies on it, as a statement without an account lists both lines with opposite signs.
    s.exec(QStringLiteral("INSERT INTO PrimaNotaDettagli (FK_PrimaNota, FK_Conto, %1) VALUES (%2, 3, %3)")
               .arg(QLatin1String(ricavi))
               .arg(rid)
               .arg(std::abs(amount)));
}

// The balance before March is 500 - 200 = 300, and March adds 100 - 50, closing at 350. Entry 3
// alone has the description Affitto and the code P1, so a filter on either one singles it out.
void addCassa(TestSession &s)
{
    addBooks(s);
    addMovement(s, 1, QStringLiteral("2024-02-10"), 500);
    addMovement(s, 2, QStringLiteral("2024-02-20"), -200);
    addMovement(s, 3, QStringLiteral("2024-03-05"), 100, true, QStringLiteral("Affitto"), QStringLiteral("P1"));
    addMovement(s, 4, QStringLiteral("2024-03-20"), -50);
}

// Sets the dates but starts no search. The tests click cmdAction_0 or press Aggiorna afterwards.
void period(const Estratto &w, const QDate &from, const QDate &to)
{
    w.child<QDateEdit>("dtpDataInizio")->setDate(from);
    w.child<QDateEdit>("dtpDataFine")->setDate(to);
}

// Each row as "Prog.|IDPN|Data Operazione|Data Valuta|Causale|Conto|Importo".
QStringList rowsOf(const Estratto &w)
{
    // Row 0 is the header, so reading starts at 1 and a cleared grid gives an empty list. Column 5
    // is left out of the text.
    auto *grid = w.child<ChildGrid>("flxConto");
    QStringList rows;
    for (int r = 1; r < grid->rows(); ++r) {
        QStringList cells;
        for (int c : {0, 1, 2, 3, 4, 6, 7})
            cells << grid->textMatrix(r, c);
        rows << cells.join(u'|');
    }
    return rows;
}

// The code is looked up when the box loses focus, so typing alone is not enough. sendEvent()
// delivers the event before it returns, which lets the caller check the label at once and allows
// the event to live on the stack.
void leaveBox(const Estratto &w, const char *name, const QString &text)
{
    w.type(name, text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w.child(name), &out);
}

} // namespace

class tst_frmEstrattoConto : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test row. The year is a global, and doubleClickOpensTheEntry() expects it
    // in the request for the journal.
    void init() { AnnoCorrente = 2024; }

    void statementOfAnAccount_data() { addEngineRows(); }
    void statementOfAnAccount()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addCassa(session);
        Estratto w(session, kEstratto, QStringLiteral("1000"));
        QVERIFY(w.open());
        QCOMPARE(w.buttons(), QStringLiteral("000000000100"));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Estratto Conto"));
        // Leaving the box resolves the code to the account, and its name in the label shows that
        // it was found.
        leaveBox(w, "txtConto", QStringLiteral("01.01"));
        QCOMPARE(w.text("lblConto"), QStringLiteral("Cassa"));
        period(w, {2024, 3, 1}, {2024, 3, 31});
        w.child<QPushButton>("cmdAction_0")->click();
        // The first line is the opening balance: it has no number, -1 in place of an entry's RID,
        // and the first day of the period as its date. 300,00 is February's 500 - 200.
        QCOMPARE(rowsOf(w), (QStringList{"|-1|01/03/2024|01/03/2024|SALDO AL 01/03/2024||300,00",
                                         "3|3|05/03/2024|05/03/2024|Vendita|Cassa|100,00",
                                         "4|4|20/03/2024|20/03/2024|Vendita|Cassa|-50,00"}));
        // 300 + 100 - 50 = 350.
        QCOMPARE(w.text("lblSaldoFinale"), QStringLiteral("350,00"));

        // A line without reason is listed and counted; April opens where March ends.
        addMovement(session, 5, QStringLiteral("2024-03-10"), 80, false);
        // Refresh repeats the search with the filters as they stand, so the new entry appears
        // without another click. It lands at index 2 because lines go by date: opening balance, 5
        // March, 10 March. The balance grows from 350 to 430.
        QVERIFY(w.press(ButtonState::Aggiorna));
        QCOMPARE(rowsOf(w).value(2), QStringLiteral("5|5|10/03/2024|10/03/2024||Cassa|80,00"));
        QCOMPARE(w.text("lblSaldoFinale"), QStringLiteral("430,00"));
        period(w, {2024, 4, 1}, {2024, 4, 30});
        w.child<QPushButton>("cmdAction_0")->click();
        // April has no movements, so the opening balance is the one line, and it must equal the
        // closing balance of March with the line without reason included.
        QCOMPARE(rowsOf(w), QStringList{QStringLiteral("|-1|01/04/2024|01/04/2024|SALDO AL 01/04/2024||430,00")});
        QCOMPARE(w.text("lblSaldoFinale"), QStringLiteral("430,00"));

        // Nothing before the period.
        period(w, {2024, 1, 1}, {2024, 1, 31});
        w.child<QPushButton>("cmdAction_0")->click();
        // The first movement is of 10 February, so January opens and closes at zero, and the
        // opening line is shown all the same.
        QCOMPARE(rowsOf(w), QStringList{QStringLiteral("|-1|01/01/2024|01/01/2024|SALDO AL 01/01/2024||0,00")});
        QCOMPARE(w.text("lblSaldoFinale"), QStringLiteral("0,00"));
    }

    void textFilters_data() { addEngineRows(); }
    void textFilters()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addCassa(session);
        Estratto w(session, kEstratto, QStringLiteral("1000"));
        QVERIFY(w.open());
        period(w, {2024, 3, 1}, {2024, 3, 31});
        // Without an account every line of an entry is listed.
        w.type("txtDescrizione", QStringLiteral("Aff%"));
        w.child<QPushButton>("cmdAction_0")->click();
        // mid(1) drops the opening balance. The two lines belong to the same entry and date, so
        // they are sorted here instead of relying on the order the engine returns.
        QStringList lines = rowsOf(w).mid(1);
        lines.sort();
        QCOMPARE(lines, (QStringList{"3|3|05/03/2024|05/03/2024|Vendita|Cassa|100,00",
                                     "3|3|05/03/2024|05/03/2024|Vendita|Ricavi|-100,00"}));
        // Without a wildcard only the whole text matches.
        w.type("txtDescrizione", QStringLiteral("Aff"));
        w.child<QPushButton>("cmdAction_0")->click();
        // The one row left is the opening balance.
        QCOMPARE(rowsOf(w).size(), 1);
        // The description has to be emptied first: "Aff" matches nothing, and together with the
        // code it would still hide entry 3.
        w.type("txtDescrizione", QString());
        w.type("txtCodicePartita", QStringLiteral("P1"));
        leaveBox(w, "txtConto", QStringLiteral("01.01"));
        w.child<QPushButton>("cmdAction_0")->click();
        QCOMPARE(rowsOf(w).mid(1), QStringList{QStringLiteral("3|3|05/03/2024|05/03/2024|Vendita|Cassa|100,00")});

        // Clearing: today to today, no filters, no rows.
        w.child<QPushButton>("cmdAction_1")->click();
        QCOMPARE(w.child<QDateEdit>("dtpDataInizio")->date(), QDate::currentDate());
        QCOMPARE(w.child<QDateEdit>("dtpDataFine")->date(), QDate::currentDate());
        QCOMPARE(w.text("txtConto"), QString());
        // The account is kept in the tag beside the visible code, and -1 stands for none. It is
        // checked apart from the text, since an empty box says nothing about the tag.
        QCOMPARE(w.child<QLineEdit>("txtConto")->property("tag").toString(), QStringLiteral("-1"));
        QCOMPARE(w.text("txtCodicePartita"), QString());
        QCOMPARE(w.text("lblSaldoFinale"), QString());
        // Only the header is left. A search without matches would still show the opening balance
        // and give 2.
        QCOMPARE(w.child<ChildGrid>("flxConto")->rows(), 1);
    }

    void openingAndReports_data() { addEngineRows(); }
    void openingAndReports()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        {
            // The block destroys the refused window before the next one is made. The 0 in first
            // place is what denies the opening; the other windows here open with "1000".
            Estratto w(session, kEstratto, QStringLiteral("0110"));
            // The answer is queued before open(), because the message is shown and answered during
            // that call.
            w.answers().answer(zelmor::ui::vbOK);
            QVERIFY(!w.open());
            QVERIFY(w.messages().value(0).startsWith(QStringLiteral("Accesso negato!")));
        }
        Estratto w(session, kEstratto, QStringLiteral("1000"));
        const QDate today = QDate::currentDate();
        // The period is already set before the window is opened: the first day of the current
        // month to its last. The end is checked through the day after it, which holds whatever the
        // length of the month.
        QCOMPARE(w.child<QDateEdit>("dtpDataInizio")->date(), QDate(today.year(), today.month(), 1));
        QCOMPARE(w.child<QDateEdit>("dtpDataFine")->date().addDays(1),
                 QDate(today.year(), today.month(), 1).addMonths(1));
        QVERIFY(w.open());
        // Opening twice is deliberate: the list of reports must be filled anew and not extended,
        // so the count below stays at 1.
        QVERIFY(w.open());
        auto *reports = w.child<QComboBox>("cmbReport");
        QCOMPARE(reports->count(), 1);
        QCOMPARE(reports->currentText(), QStringLiteral("EstrattoConto.rpt"));
    }

    void doubleClickOpensTheEntry_data() { addEngineRows(); }
    void doubleClickOpensTheEntry()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addCassa(session);
        auto &registry = WindowRegistry::instance();
        // The factory puts a recording window in place of the journal, so the test sees the
        // request without needing the real window.
        registry.registerWindow(kPrimaNota, [] { return new RecordingWindow(kPrimaNota); });
        // The list of starts is static and would still hold those of the previous row.
        RecordingWindow::started().clear();
        Estratto w(session, kEstratto, QStringLiteral("1000"));
        QVERIFY(w.open());
        leaveBox(w, "txtConto", QStringLiteral("01.01"));
        period(w, {2024, 3, 1}, {2024, 3, 31});
        w.child<QPushButton>("cmdAction_0")->click();
        auto *grid = w.child<ChildGrid>("flxConto");
        // Row 1 is the opening balance, which has no entry and must open nothing. Row 2 is entry
        // 3, opened twice, so three double clicks give two starts.
        for (int row : {1, 2, 2}) {
            grid->setRow(row);
            w.window()->flxConto_DblClick();
        }
        const QList<RecordingWindow::Start> started = RecordingWindow::started();
        QCOMPARE(started.size(), 2);
        QCOMPARE(started.at(0).request.rid, 3);
        QCOMPARE(started.at(0).request.year, qint16(2024));
        // The second double click opens a window of its own instead of reusing the first.
        QVERIFY(started.at(0).window != started.at(1).window);
        // The windows opened have no other owner in this test, so they are deleted here, before
        // their factory is taken out of the registry.
        for (const auto &start : started)
            delete start.window.data();
        registry.unregisterWindow(kPrimaNota);
    }
};

QTEST_MAIN(tst_frmEstrattoConto)
#include "tst_frmestrattoconto.moc"
