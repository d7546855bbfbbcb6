// The due-date summary driven offscreen on both engines: the period, the rows, keys
// and total, the print's texts, the journal opened on a double click and the rights.

#include "FattureFixture.h"

#include <Dialogs.h>
#include <RecordingWindow.h>
#include <ReportedErrors.h>
#include <WindowRegistry.h>
#include <frmRiepilogoScadenze.h>

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

using namespace zelmor::test;

namespace {

// Entry 120 of D'Amico (12) with terms 1, operation 28/12/2023, value 15/01/2024, and
// its instalments (RID 57 first); entry 121 of Rossi Srl without terms.
void addEntries(TestSession &s)
{
    // Only the keys of contact, terms and bank are stored here, so addInvoiceBooks must run first:
    // the names the tests expect, such as D'Amico and Zeta Banca, come from its data. The two
    // dates of entry 120 fall in different years on purpose, so a test can tell which one was
    // used.
    s.exec(QStringLiteral("INSERT INTO PrimaNota (RID, Progressivo, Data, DataValuta, FK_Causale, Importo, Descrizione, "
                          "FK_Contatto, FK_Pagamento, FK_Banca) VALUES (120, 7, '2023-12-28 00:00:00', "
                          "'2024-01-15 00:00:00', 1, 1000, 'Rate', 12, 1, 21), (121, 8, '2024-01-15 00:00:00', "
                          "'2024-01-15 00:00:00', 1, 50, 'Senza termini', 10, NULL, NULL)"));
    // The dates sit on the edges of the period April to May 2024: 59 falls on its last day and
    // counts, 60 one day later and must not. 57, 58 and 59 add up to exactly 1000. 61 lies inside
    // the period, so its absence can only come from the missing terms of entry 121.
    s.exec(QStringLiteral("INSERT INTO Scadenze (RID, FK_PrimaNota, DATA, IMPORTO) VALUES "
                          "(57, 120, '2024-04-10 00:00:00', 333.33), (58, 120, '2024-04-20 00:00:00', 333.33), "
                          "(59, 120, '2024-05-31 00:00:00', 333.34), (60, 120, '2024-06-01 00:00:00', 5), "
                          "(61, 121, '2024-04-15 00:00:00', 50)"));
}

// Opens the summary under given rights and drives it through its widgets' object names. The
// members' order matters: the responder is built before the window and destroyed after it, so it
// is there for the window's whole life.
struct Summary {
    explicit Summary(TestSession &session, const QString &rights = QStringLiteral("1111"))
    {
        // The rights are those of frmPrimaNota, the journal, not of the summary itself. By the
        // tests below, a first digit 0 stops the listing and a last digit 0 stops the print.
        session.grant(QStringLiteral("frmPrimaNota"), rights);
        window = std::make_unique<frmRiepilogoScadenze>();
        window->startMe({});
    }
    // findChild searches the whole widget tree and returns null for an unknown name or a wrong
    // type. The callers use the result unchecked, so a widget renamed in the form must be renamed
    // here too.
    template <typename T = QWidget>
    T *child(const char *name) const
    {
        return window->findChild<T *>(QLatin1String(name));
    }
    // Sets the two dates only; the tests then click action 0 to list the rows again.
    void period(const QDate &from, const QDate &to) const
    {
        child<QDateEdit>("dtpDataDa")->setDate(from);
        child<QDateEdit>("dtpDataA")->setDate(to);
    }
    // setText moves no focus, so the event that follows leaving the box is sent by hand. sendEvent
    // delivers it at once, hence the code has been handled when this returns, even if the window
    // was never shown.
    void counterpart(const QString &code) const
    {
        auto *box = child<QLineEdit>("txtContropartita");
        box->setText(code);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &out);
    }
    // The model is asked of the view at each call and not kept, so a model exchanged by a new
    // listing cannot leave a stale pointer behind.
    QAbstractItemModel *rows() const { return child<QTreeView>("lswElement")->model(); }
    // The displayed texts of one column from top to bottom. With no rows the list is empty, so the
    // tests also use it to count rows.
    QStringList column(int index) const
    {
        QStringList out;
        for (int i = 0; i < rows()->rowCount(); ++i)
            out << rows()->index(i, index).data().toString();
        return out;
    }
    zelmor::ui::TestResponder answers;
    std::unique_ptr<frmRiepilogoScadenze> window;
};

} // namespace

class tst_frmRiepilogoScadenze : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and each of its data rows. The list of started
    // windows and the registry outlive a single test, so both are put back to a known state here.
    void init()
    {
        RecordingWindow::started().clear();
        auto &registry = WindowRegistry::instance();
        for (const char *type : {"frmPreview", "frmPrimaNota"}) {
            const QString name = QLatin1String(type);
            registry.unregisterWindow(name);
            // The factory is called long after the loop has ended, so it takes the name by value.
            // A recording window stands in for the journal and the preview, and the tests read the
            // request it was started with.
            registry.registerWindow(name, [name] { return new RecordingWindow(name); });
        }
    }

    // The period ends on the same day of the next month, cut to that month's length: 31 January
    // 2024 gives 29 February, a leap year, and 31 December passes into the next year.
    void periodOfTheDay_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QDate>("end");
        QTest::newRow("end of January") << QDate(2024, 1, 31) << QDate(2024, 2, 29);
        QTest::newRow("mid month") << QDate(2024, 3, 15) << QDate(2024, 4, 15);
        QTest::newRow("December") << QDate(2023, 12, 31) << QDate(2024, 1, 31);
    }
    void periodOfTheDay()
    {
        QFETCH(QDate, day);
        QFETCH(QDate, end);
        QCOMPARE(periodoRiepilogo(day), std::make_pair(day, end));
    }

    void rowsAndTotal_data() { addEngineRows(); }
    void rowsAndTotal()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addInvoiceBooks(session);
        addEntries(session);
        Summary s(session);
        QCOMPARE(s.child<QDateEdit>("dtpDataDa")->date(), QDate::currentDate());
        // Both ends count: the instalment of 31 May is listed and that of 1 June is not.
        s.period(QDate(2024, 4, 1), QDate(2024, 5, 31));
        s.window->cmdAction_Click(0);
        QCOMPARE(s.column(10), (QStringList{"333,33", "333,33", "333,34"}));
        // Column 6 repeats the amount of the whole entry on each of its instalments, while column
        // 10 holds the single instalment. The total therefore has to add column 10: 333,33 +
        // 333,33 + 333,34 = 1.000,00, where column 6 would give 3.000,00.
        QCOMPARE(s.column(6), (QStringList{"1.000,00", "1.000,00", "1.000,00"}));
        QCOMPARE(s.column(0), (QStringList{"0012", "0012", "0012"}));
        QCOMPARE(s.column(2), (QStringList{"0007", "0007", "0007"}));
        QCOMPARE(s.column(4).value(0), QStringLiteral("15/01/2024"));
        QCOMPARE(s.column(9), (QStringList{"10/04/2024", "20/04/2024", "31/05/2024"}));
        QCOMPARE(s.column(12).value(0), QStringLiteral("Zeta Banca"));
        QCOMPARE(s.child<QLabel>("lblTotScadenze")->text(), QStringLiteral("1.000,00"));
        // The row's key is kept in the first column's user role as SC, the entry's RID and the
        // instalment's RID, which tells apart several rows of one entry.
        QCOMPARE(s.rows()->index(0, 0).data(Qt::UserRole).toString(), QStringLiteral("SC_120_57"));
        QCOMPARE(s.rows()->headerData(10, Qt::Horizontal).toString(), QStringLiteral("Importo Rata"));
        QCOMPARE(s.rows()->index(0, 10).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(s.rows()->index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));

        // A double click opens the entry in the year of its operation date.
        auto *list = s.child<QTreeView>("lswElement");
        // The view must be laid out on an exposed window before visualRect can give a position
        // that a mouse event will hit.
        s.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
        const QModelIndex first = s.rows()->index(0, 2);
        list->scrollTo(first);
        const QPoint at = list->visualRect(first).center();
        // An item view takes a double click only on the item it last saw pressed, so a single
        // click on the same point goes first.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        // Runs the event loop for up to ten seconds, so the opening may also be deferred. The
        // comparison after it then requires exactly one window.
        QTRY_COMPARE_WITH_TIMEOUT(RecordingWindow::started().size(), 1, 10000);
        QCOMPARE(RecordingWindow::started().size(), 1);
        QCOMPARE(RecordingWindow::started().at(0).request.rid, 120);
        // The value date of entry 120 would give 2024, so 2023 proves that the operation date sets
        // the year.
        QCOMPARE(RecordingWindow::started().at(0).request.year, qint16(2023));

        // Counterpart 12 keeps its rows; Rossi Srl has no entry with terms.
        s.counterpart(QStringLiteral("12"));
        s.window->cmdAction_Click(0);
        QCOMPARE(s.column(0).size(), 3);
        // Action 2 prints the current list. The journal opened before is still the first recorded
        // window, so the print is read from the last one.
        s.window->cmdAction_Click(2);
        const OpenRequest print = RecordingWindow::started().last().request;
        // Each formula is a name and a quoted text closed by ¤, the last one included. The
        // apostrophe of D'Amico is doubled inside its quotes, or the text would end after the D.
        QCOMPARE(print.formulas, QStringLiteral("fDataInizio='01/04/2024'¤fDataFine='31/05/2024'¤"
                                                "fContropartita='D''Amico'¤"));
        // The report selects its own rows, so the counterpart's key and both dates must repeat the
        // criteria of the list, with each date written as year, month, day.
        QCOMPARE(print.selection, QStringLiteral("{PrimaNota.FK_CONTATTO} = 12 AND {Scadenze.DATA} IN "
                                                 "Date(2024,4,1) TO Date(2024,5,31) "));
        QCOMPARE(print.caption, QStringLiteral("Riepilogo Scadenze dal 01/04/2024 al 31/05/2024"));
        QVERIFY(print.text.endsWith(QStringLiteral("RiepilogoScadenze.rpt")));
        s.counterpart(QStringLiteral("10"));
        s.window->cmdAction_Click(0);
        QVERIFY(s.column(0).isEmpty());
        // Drops the messages so far, so that the comparison below sees the print's message alone.
        s.answers.clear();
        s.window->cmdAction_Click(2);
        QCOMPARE(s.answers.texts(), QStringList{QStringLiteral("Non ci sono informazioni da stampare.\nProvare a "
                                                               "cambiare criteri di ricerca")});
    }

    // The rows of two entries alternate by due date; each keeps its entry's cells.
    void entriesAlternate_data() { addEngineRows(); }
    void entriesAlternate()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addInvoiceBooks(session);
        addEntries(session);
        // This entry has the same terms as 120 but no bank, so its rows must show an empty bank
        // cell and not the one of the row above. Its 80 is split into 40 and 40.
        session.exec(QStringLiteral("INSERT INTO PrimaNota (RID, Progressivo, Data, DataValuta, FK_Causale, Importo, "
                                    "Descrizione, FK_Contatto, FK_Pagamento, FK_Banca) VALUES (122, 9, "
                                    "'2024-02-01 00:00:00', '2024-02-02 00:00:00', 1, 80, 'Altre rate', 10, 1, NULL)"));
        session.exec(QStringLiteral("INSERT INTO Scadenze (RID, FK_PrimaNota, DATA, IMPORTO) VALUES "
                                    "(70, 122, '2024-04-15 00:00:00', 40), (71, 122, '2024-05-01 00:00:00', 40)"));
        Summary s(session);
        s.period(QDate(2024, 4, 1), QDate(2024, 5, 31));
        s.window->cmdAction_Click(0);
        // Sorted by due date the instalments run 57, 70, 58, 71, 59, so the entry changes at every
        // row. Cells carried over from the previous row, or rows grouped by entry, would show up
        // in these columns.
        QCOMPARE(s.column(2), (QStringList{"0007", "0009", "0007", "0009", "0007"}));
        QCOMPARE(s.column(1), (QStringList{"D'Amico", "Rossi Srl", "D'Amico", "Rossi Srl", "D'Amico"}));
        QCOMPARE(s.column(4), (QStringList{"15/01/2024", "02/02/2024", "15/01/2024", "02/02/2024", "15/01/2024"}));
        QCOMPARE(s.column(6), (QStringList{"1.000,00", "80,00", "1.000,00", "80,00", "1.000,00"}));
        QCOMPARE(s.column(9), (QStringList{"10/04/2024", "15/04/2024", "20/04/2024", "01/05/2024", "31/05/2024"}));
        QCOMPARE(s.column(10), (QStringList{"333,33", "40,00", "333,33", "40,00", "333,34"}));
        QCOMPARE(s.column(12), (QStringList{"Zeta Banca", "", "Zeta Banca", "", "Zeta Banca"}));
        QCOMPARE(s.rows()->index(3, 0).data(Qt::UserRole).toString(), QStringLiteral("SC_122_71"));
        QCOMPARE(s.rows()->index(4, 0).data(Qt::UserRole).toString(), QStringLiteral("SC_120_59"));
        // 333,33 + 333,33 + 333,34 of one entry and 40,00 + 40,00 of the other make 1.080,00.
        QCOMPARE(s.child<QLabel>("lblTotScadenze")->text(), QStringLiteral("1.080,00"));
    }

    // The invoice posted with its terms is listed at its gross total.
    void invoiceInstalments_data() { addEngineRows(); }
    void invoiceInstalments()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addInvoiceBooks(session);
        {
            // The block ends the life of the invoice window and its responder before the summary
            // brings its own.
            Fatture w(session, QStringLiteral("frmFatture"));
            QVERIFY(w.open(invoices()));
            QVERIFY(w.press(ButtonState::Nuovo));
            fillInvoice(w, QStringLiteral("15/03/2024"), QStringLiteral("22"), QStringLiteral("1.000,00"));
            // The save is a blocking call, so the answers to its questions are queued before the
            // button is pressed.
            w.answers().answer(zelmor::ui::vbNo).answer(zelmor::ui::vbNo);
            QVERIFY(w.press(ButtonState::Salva));
        }
        Summary s(session);
        s.period(QDate(2024, 4, 1), QDate(2024, 5, 31));
        s.window->cmdAction_Click(0);
        // The net 1.000,00 at 22 becomes 1.220,00, in two instalments of 610,00 that both fall due
        // in April or May.
        QCOMPARE(s.column(10), (QStringList{"610,00", "610,00"}));
        QCOMPARE(s.child<QLabel>("lblTotScadenze")->text(), QStringLiteral("1.220,00"));
    }

    void noRightListsNothing_data() { addEngineRows(); }
    void noRightListsNothing()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addInvoiceBooks(session);
        addEntries(session);
        // Compared with the rights of the print test below, 1110, only the first digit differs, so
        // that digit alone empties the list.
        Summary s(session, QStringLiteral("0110"));
        s.period(QDate(2024, 4, 1), QDate(2024, 5, 31));
        s.window->cmdAction_Click(0);
        // The refusal is told once, and the list stays empty though three instalments fall in the
        // period.
        QCOMPARE(s.answers.texts().size(), 1);
        QVERIFY(s.column(0).isEmpty());
    }

    // Without the print right the list is shown and its print refused.
    void noPrintRightPrintsNothing_data() { addEngineRows(); }
    void noPrintRightPrintsNothing()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addInvoiceBooks(session);
        addEntries(session);
        Summary s(session, QStringLiteral("1110"));
        s.period(QDate(2024, 4, 1), QDate(2024, 5, 31));
        s.window->cmdAction_Click(0);
        QCOMPARE(s.column(9), (QStringList{"10/04/2024", "20/04/2024", "31/05/2024"}));
        s.answers.clear();
        s.window->cmdAction_Click(2);
        QCOMPARE(s.answers.texts(), QStringList{kNoAccess});
        // The list of started windows was emptied by init, so an empty list here means this very
        // print opened no preview.
        QVERIFY(RecordingWindow::started().isEmpty());
    }
};

QTEST_MAIN(tst_frmRiepilogoScadenze)
#include "tst_frmriepilogoscadenze.moc"
