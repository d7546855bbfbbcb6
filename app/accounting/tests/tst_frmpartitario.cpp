// The ledger print on both engines: the report list and its OK button, the account
// only through its search, the selection and filter texts of a period, the rights, a
// dialog that stays open, and the preview's request printed with the running balance.

#include "PrimaNotaFixture.h"

#include <BrowseStandIn.h>
#include <PrintFixture.h>
#include <ReportedErrors.h>
#include <frmPartitario.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace zelmor::test;

namespace {

// Gives both tests the form plus lookups by object name. The name and type passed to child() must
// match a widget of the form, because findChild returns null otherwise and the helpers use the
// result without checking it.
struct Ledger {
    frmPartitario form;
    template <typename T = QWidget>
    T *child(const char *name) const
    {
        return form.findChild<T *>(QLatin1String(name));
    }
    void period(const QDate &first, const QDate &last)
    {
        child<QDateEdit>("dtpDataInizio")->setDate(first);
        child<QDateEdit>("dtpDataFine")->setDate(last);
    }
    // QTest delivers the press and release before returning, so a test can check the outcome on
    // the next line.
    void ok() { QTest::mouseClick(child<QPushButton>("cmdOK"), Qt::LeftButton); }
    // Returns the entries in combo order with repeats kept, so comparing the list also catches a
    // wrong order or a report listed twice.
    QStringList reports() const
    {
        QStringList list;
        auto *combo = child<QComboBox>("cmbReport");
        for (int i = 0; i < combo->count(); ++i)
            list << combo->itemText(i);
        return list;
    }
};

// The RIDs matter to the tests: search.answer() picks an account by RID, not by code. The doubled
// quote is SQL escaping, so account 13 is stored with a single apostrophe in its name.
void addAccounts(TestSession &s)
{
    s.exec(QStringLiteral("INSERT INTO PianoConti (RID, CODICE, DESCRIZIONE) VALUES (12, '01.12', 'Cassa'), "
                          "(13, '01.13', 'Cassa dell''Ente'), (14, '03.01', 'Ricavi')"));
}

// An entry on account 12 against 14: a positive amount a debit of 12.
void addLine(TestSession &s, int rid, const QString &isoDate, int amount)
{
    // The rid also serves as Progressivo and in the text "Riga n", which is how the tests
    // recognise a line in the printed output.
    s.exec(QStringLiteral("INSERT INTO PrimaNota (RID, Progressivo, Data, DataValuta, Descrizione) VALUES "
                          "(%1, %1, '%2', '%2', 'Riga %1')")
               .arg(rid)
               .arg(isoDate));
    // The sign only chooses the column and the amount is stored positive: -50 becomes Avere 50 on
    // account 12 and, below, Dare 50 on account 14.
    s.exec(QStringLiteral("INSERT INTO PrimaNotaDettagli (FK_PrimaNota, FK_Conto, %1) VALUES (%2, 12, %3)")
               .arg(QLatin1String(amount >= 0 ? "Dare" : "Avere"))
               .arg(rid)
               .arg(std::abs(amount)));
    s.exec(QStringLiteral("INSERT INTO PrimaNotaDettagli (FK_PrimaNota, FK_Conto, %1) VALUES (%2, 14, %3)")
               .arg(QLatin1String(amount >= 0 ? "Avere" : "Dare"))
               .arg(rid)
               .arg(std::abs(amount)));
}

} // namespace

class tst_frmPartitario : public QObject {
    Q_OBJECT
private slots:
    // Must be set before a form builds a report path: the request checked below starts with this
    // folder.
    void initTestCase() { PathReports = sourceDir() + QStringLiteral("/reports"); }

    void printsAnAccount_data() { addEngineRows(); }
    void printsAnAccount()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        // The last digit matters for printing: with "1001" OK produces a request, while
        // reportsAndRights uses "1000" and is refused there.
        session.grant(QStringLiteral("frmEstrattoConto"), QStringLiteral("1001"));
        addAccounts(session);
        // The entries straddle the period 5 March to 4 April: 1 falls the day before and 5 the day
        // after, 2 sits on the first day and 4 on the last at 15:00. The outside amounts, 999 and
        // 777, occur nowhere else, so finding either in the print means a line leaked in.
        addLine(session, 1, QStringLiteral("2024-03-04 00:00:00"), 999);
        addLine(session, 2, QStringLiteral("2024-03-05 00:00:00"), 300);
        addLine(session, 3, QStringLiteral("2024-03-20 00:00:00"), -50);
        addLine(session, 4, QStringLiteral("2024-04-04 15:00:00"), 100);
        addLine(session, 5, QStringLiteral("2024-04-05 00:00:00"), 777);
        zelmor::ui::TestResponder responder;
        BrowseStandIn search;
        PreviewRecording preview;
        Ledger w;
        QVERIFY(w.form.startMe({}));
        const QDate today = QDate::currentDate();
        // A fresh form proposes the whole current month, from its first day to its last.
        QCOMPARE(w.child<QDateEdit>("dtpDataInizio")->date(), QDate(today.year(), today.month(), 1));
        QCOMPARE(w.child<QDateEdit>("dtpDataFine")->date(),
                 QDate(today.year(), today.month(), today.daysInMonth()));
        QCOMPARE(w.reports(), QStringList{QStringLiteral("Partitario.rpt")});
        QVERIFY(w.child<QPushButton>("cmdOK")->isEnabled());
        w.form.show();
        w.period(QDate(2024, 3, 5), QDate(2024, 4, 4));

        // A code typed by hand is not the account.
        w.child<QLineEdit>("txtConto")->setText(QStringLiteral("01.12"));
        w.ok();
        QCOMPARE(responder.texts(), QStringList{QStringLiteral("Specificare un conto!")});
        QVERIFY(preview.requests().isEmpty());

        // The answer has to be set before the click, since the click runs the search that consumes
        // it.
        search.answer(12);
        QTest::mouseClick(w.child<QPushButton>("cmdSfoglia_0"), Qt::LeftButton);
        QCOMPARE(search.requests.size(), 1);
        QCOMPARE(search.requests.first().sql,
                 QStringLiteral("SELECT RID, CODICE, DESCRIZIONE FROM PianoConti ORDER BY CODICE"));
        QCOMPARE(w.child<QLabel>("lblConto")->text(), QStringLiteral("Cassa"));
        // Typing another code afterwards keeps the account chosen.
        w.child<QLineEdit>("txtConto")->setText(QStringLiteral("01.13"));
        // The field now shows the code of account 13, yet the selection below must still end in
        // 12.
        w.ok();
        QCOMPARE(preview.requests().size(), 1);
        const OpenRequest request = preview.requests().first();
        QCOMPARE(request.text, folderPath(PathReports) + QStringLiteral("/Partitario.rpt"));
        QCOMPARE(request.caption, QStringLiteral("Partitario"));
        QCOMPARE(request.selection, QStringLiteral("{PrimaNota.DataValuta} in Date(2024, 3, 5) to Date(2024, 4, 4) "
                                                   "AND {PrimaNotaDettagli.FK_Conto} = 12"));
        // The filter text repeats the selection's dates as day/month/year and names the account by
        // description. Its third part stays empty here.
        QCOMPARE(request.formulas, QStringLiteral("FILTRI = 'Data inizio: 05/03/2024  -  Data Fine: 04/04/2024' + "
                                                  "CHR(13) + 'Conto: Cassa' + CHR(13) + ''"));
        QVERIFY(w.form.isVisible());
        QCOMPARE(responder.texts().size(), 1);

        // The period's lines, the last day's afternoon too, with the running balance.
        const QString text = printedText(db, request);
        // The balance runs 300, then 300 - 50 = 250, then 250 + 100 = 350.
        for (const char *expected : {"Partitario", "Data inizio: 05/03/2024", "Conto: Cassa", "Riga 2", "Riga 3",
                                     "Riga 4", "300,00", "250,00", "350,00"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(text));
        for (const char *absent : {"Riga 1", "Riga 5", "999", "777"})
            QVERIFY2(!text.contains(QString::fromUtf8(absent)), qPrintable(text));

        // A second print from the same dialog, and an apostrophe printed once.
        search.answer(13);
        QTest::mouseClick(w.child<QPushButton>("cmdSfoglia_0"), Qt::LeftButton);
        w.ok();
        QCOMPARE(preview.requests().size(), 2);
        // Inside the quoted formula text the apostrophe must be doubled, or it would end the
        // literal early.
        QVERIFY(preview.requests().last().formulas.contains(QStringLiteral("'Conto: Cassa dell''Ente'")));
        QVERIFY(preview.requests().last().selection.endsWith(QStringLiteral("= 13")));

        // Reopening lists each report once.
        QVERIFY(w.form.startMe({}));
        QCOMPARE(w.reports(), QStringList{QStringLiteral("Partitario.rpt")});
    }

    void reportsAndRights_data() { addEngineRows(); }
    void reportsAndRights()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addAccounts(session);
        zelmor::ui::TestResponder responder;
        BrowseStandIn search;
        PreviewRecording preview;
        {
            Ledger w;
            QVERIFY(!w.form.startMe({}));
            QCOMPARE(responder.texts(), QStringList{kNoAccess});
        }
        session.grant(QStringLiteral("frmEstrattoConto"), QStringLiteral("1000"));
        // The form fills its report list from the rows of Funzionalita 9; with none left it still
        // opens, but OK is disabled.
        session.exec(QStringLiteral("DELETE FROM FunzionalitaReport WHERE Funzionalita = 9"));
        Ledger w;
        QVERIFY(w.form.startMe({}));
        QVERIFY(w.reports().isEmpty());
        QVERIFY(!w.child<QPushButton>("cmdOK")->isEnabled());
        session.exec(QStringLiteral("INSERT INTO FunzionalitaReport (RID, Funzionalita, Report) VALUES "
                                    "(90, 9, 'Partitario.rpt'), (91, 9, 'PartitarioBreve.rpt')"));
        // Starting the same form again rereads the table, so the new rows appear and OK can be
        // used.
        QVERIFY(w.form.startMe({}));
        QCOMPARE(w.reports(), (QStringList{QStringLiteral("Partitario.rpt"), QStringLiteral("PartitarioBreve.rpt")}));
        w.form.show();
        // An account is chosen first so that the refusal comes from the rights and not from the
        // missing account message.
        search.answer(12);
        QTest::mouseClick(w.child<QPushButton>("cmdSfoglia_0"), Qt::LeftButton);
        w.ok();
        // The first message came from startMe without any grant, the second from OK.
        QCOMPARE(responder.texts(), (QStringList{kNoAccess, kNoAccess}));
        QVERIFY(preview.requests().isEmpty());
    }
};

QTEST_MAIN(tst_frmPartitario)
#include "tst_frmpartitario.moc"
