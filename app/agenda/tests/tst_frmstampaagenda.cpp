// The agenda prints on both engines, over the day grid of a real agenda: the daily
// print's scratch rows (free, taken and masked slots) and its selection, a refused
// insert that keeps the earlier rows; the week of a day and its formulas; the free
// period and its missing date; the print right; the requests printed.

#include "AgendaFixture.h"

#include <AgendaWindows.h>
#include <ChildGrid.h>
#include <ErrorWindowCloser.h>
#include <MonthView.h>
#include <PrintFixture.h>
#include <PrintFilters.h>
#include <frmAgenda.h>
#include <frmStampaAgenda.h>

#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace zelmor::test;
using namespace agendatest;
using Agenda = RecordWindowDriver<frmAgenda>;

namespace {

// The agenda of the owner on the day, as the print dialog gets it.
struct Printing {
    // Opens the owner's agenda on the day and builds the request from it, so the dialog prints
    // from a grid filled by the real window and not from one made up for the test.
    Printing(TestSession &session, qint32 owner, const QDate &day) : agenda(session)
    {
        QVERIFY(agenda.open({.rid = owner}));
        // Setting a date on the calendar in code does not emit clicked, so the signal is emitted
        // by hand to make the agenda turn to the day.
        emit agenda.child<MonthView>("mvwCalendar")->month(0)->clicked(day);
        // The request only points at the grid, which belongs to the agenda window; the agenda has
        // to stay alive as long as the dialog may read it.
        request.grid = agenda.child<ChildGrid>("flxDiario");
        request.startsAt = QDateTime(day, QTime(0, 0));
        request.ownerRID = owner;
        // The owner's name travels as the caption. It comes back as PROPRIETARIO in the scratch
        // rows and as fNomeAgenda in the formulas.
        request.caption = session.scalar(QStringLiteral("SELECT Descrizione FROM Utente WHERE RID = %1").arg(owner))
                              .toString();
    }
    void click(const char *button) { QTest::mouseClick(dialog.findChild<QPushButton *>(button), Qt::LeftButton); }
    // The hours have to be written as the lists have them, such as "08.00". findText gives -1 for
    // another text, and setCurrentIndex(-1) then leaves the list with nothing chosen.
    void setHours(const QString &from, const QString &to)
    {
        auto *start = dialog.findChild<QComboBox *>("cmbOraInizio");
        auto *end = dialog.findChild<QComboBox *>("cmbOraFine");
        start->setCurrentIndex(start->findText(from));
        end->setCurrentIndex(end->findText(to));
    }
    // Members are destroyed in reverse order: the dialog goes first and the agenda, which owns the
    // grid, last. Keep the agenda above the other two.
    Agenda agenda;
    OpenRequest request;
    frmStampaAgenda dialog;
};

// user 5's agenda: 08.30-09.30 "Visita" of 15/01, the private "Segreto" of user 3 on
// 16/01 (masked for the logged-in user 0), 10.00 "Domenica" of 21/01, "Fuori" of 22/01.
void addWeek(TestSession &s)
{
    // The first two appointments have to stay in this order, as dailyPrint expects them with the
    // ids 1 and 2. No subject is given here; the fixture's own is "Visita".
    addAppointment(s, {.owner = 5, .creator = 5, .start = at(15, 8, 30), .end = at(15, 9, 30), .period = 3});
    // This one lies on 15/01 as well, from 11.00 to 12.00, so the daily print of that day has a
    // masked slot. Its creator 3 is neither the owner nor the logged-in user.
    addAppointment(s, {.owner = 5, .creator = 3, .start = at(15, 11), .end = at(15, 12), .subject = "Segreto",
                       .privato = -1});
    // The 21st is the Sunday that closes the week of 15/01 and the 22nd the Monday after it, so
    // the two test both sides of the week's end.
    addAppointment(s, {.owner = 5, .creator = 5, .start = at(21, 10), .end = at(21, 11), .subject = "Domenica"});
    addAppointment(s, {.owner = 5, .creator = 5, .start = at(22, 10), .end = at(22, 11), .subject = "Fuori"});
}

// Lists the scratch rows of one key as ORA|FK_DIARIO|FK_PERIODO|OGGETTO|PROPRIETARIO. The key is
// bound as a parameter, while the condition is pasted in as SQL; its default 1 = 1 holds for each
// row. ORA is text, but with two-digit hours its order is that of the day.
QStringList scratch(TestSession &s, const QString &key, const QString &where = QStringLiteral("1 = 1"))
{
    const auto rs = zelmor::ado::Recordset::open(
        QStringLiteral("SELECT ORA, FK_DIARIO, FK_PERIODO, OGGETTO, PROPRIETARIO FROM DiarioReport WHERE "
                       "NOMECOMPUTER = ? AND ") +
            where + QStringLiteral(" ORDER BY ORA"),
        s.database().connection(), {key});
    QStringList rows;
    for (; !rs->eof(); rs->MoveNext()) {
        // A Null becomes an empty text and stays distinct from a stored 0: a free slot written by
        // the print reads "0|0", the rows the tests insert without ids read "|".
        const auto number = [&](int i) { return rs->value(i).isNull() ? QString() : rs->value(i).toString(); };
        rows << QStringList{rs->value(0).toString(), number(1), number(2), rs->value(3).toString(),
                            rs->value(4).toString()}
                    .join(u'|');
    }
    return rows;
}

} // namespace

class tst_frmStampaAgenda : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerAgendaWindows();
        PathReports = sourceDir() + QStringLiteral("/reports");
    }

    void dailyPrint_data() { addEngineRows(); }
    void dailyPrint()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        prepareUsers(session);
        addWeek(session);
        const QString key = printScratchKey();
        // Two old rows: VECCHIO under the key of this print, which has to be replaced, and ALTRUI
        // under another key of the same machine, which has to stay.
        session.exec(QStringLiteral("INSERT INTO DiarioReport (ORA, OGGETTO, NOMECOMPUTER) VALUES ('01.00', 'VECCHIO', "
                                    "'%1'), ('01.00', 'ALTRUI', '%2')")
                         .arg(key, QSysInfo::machineHostName() + QStringLiteral("/5")));
        PreviewRecording preview;
        Printing p(session, 5, QDate(2024, 1, 15));
        QVERIFY(p.dialog.startMe(p.request));
        QCOMPARE(p.dialog.windowTitle(), QStringLiteral("Stampa Agenda"));
        auto *start = p.dialog.findChild<QComboBox *>("cmbOraInizio");
        auto *end = p.dialog.findChild<QComboBox *>("cmbOraFine");
        // One entry for each half hour of the day, 24 times 2, from 00.00 to 23.30.
        QCOMPARE(start->count(), 48);
        QCOMPARE(start->currentText(), QStringLiteral("00.00"));
        QCOMPARE(end->currentText(), QStringLiteral("23.30"));
        p.dialog.show();
        // The hours narrow only the selection of the report. The scratch rows still cover the
        // whole day, hence the 48 below.
        p.setHours(QStringLiteral("08.00"), QStringLiteral("12.00"));
        p.click("cmdStampaGiornaliera");
        QVERIFY(!p.dialog.isVisible());
        QCOMPARE(scratch(session, key).size(), 48);
        // The 08.30-09.30 visit fills the slots 08.30 and 09.00, since its end is not part of it.
        // The private one keeps its id and period and loses only its subject. The free slot has
        // zeros and no subject, yet still names the owner.
        QCOMPARE(scratch(session, key, QStringLiteral("ORA IN ('00.00', '08.30', '09.00', '11.00', '11.30')")),
                 (QStringList{"00.00|0|0||Altro", "08.30|1|3|Visita|Altro", "09.00|1|3|Visita|Altro",
                              "11.00|2|1|************|Altro", "11.30|2|1|************|Altro"}));
        QCOMPARE(scratch(session, QSysInfo::machineHostName() + QStringLiteral("/5")),
                 QStringList{QStringLiteral("01.00|||ALTRUI|")});
        // Each row carries the day at midnight; the time of the slot is only in ORA.
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM DiarioReport WHERE DATA = '2024-01-15 00:00:00' AND "
                                               "NOMECOMPUTER = '%1'")
                                    .arg(key))
                     .toInt(),
                 48);
        QCOMPARE(preview.requests().size(), 1);
        const OpenRequest request = preview.requests().first();
        QCOMPARE(request.text, folderPath(PathReports) + QStringLiteral("/agenda.rpt"));
        // The hours are compared as text, which works because they are padded to two digits:
        // '08.00' sorts before '12.00'. Both ends are included.
        QCOMPARE(request.selection, QStringLiteral("{DiarioReport.NOMECOMPUTER}='") + key +
                                        QStringLiteral("' AND {DiarioReport.ORA} >= '08.00' AND {DiarioReport.ORA} "
                                                       "<= '12.00'"));
        QCOMPARE(request.caption, QStringLiteral("Stampa Agenda del 15/01/2024"));
        // The daily report gets no formulas; the owner's name printed below is in the scratch
        // rows.
        QCOMPARE(request.formulas, QString());
        const QString text = printedText(db, request);
        for (const char *expected : {"Agenda", "Altro", "08.00", "12.00", "Visita", "************"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(text));
        // 07.30 and 12.30 are the slots just outside the chosen hours. VECCHIO and ALTRUI would
        // show that rows of an earlier print or of another key had come in.
        for (const char *absent : {"07.30", "12.30", "VECCHIO", "ALTRUI", "Segreto"})
            QVERIFY2(!text.contains(QString::fromUtf8(absent)), qPrintable(text));
    }

    // A refused insert: nothing printed, the earlier rows of the key kept.
    void dailyPrintFails_data() { addEngineRows(); }
    void dailyPrintFails()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        prepareUsers(session);
        session.exec(QStringLiteral("DROP TABLE DiarioReport"));
        // The same columns, with a check that refuses the 10.00 slot alone. A print that has
        // already cleared the old rows and written other slots has to take all of that back.
        session.exec(QStringLiteral("CREATE TABLE DiarioReport (ORA VARCHAR(10) CHECK (ORA <> '10.00'), FK_DIARIO "
                                    "INTEGER, FK_PERIODO INTEGER, DATA TIMESTAMP, OGGETTO VARCHAR(255), PROPRIETARIO "
                                    "VARCHAR(255), NOMECOMPUTER VARCHAR(255))"));
        const QString key = printScratchKey();
        session.exec(QStringLiteral("INSERT INTO DiarioReport (ORA, OGGETTO, NOMECOMPUTER) VALUES ('01.00', 'VECCHIO', "
                                    "'%1')")
                         .arg(key));
        // Created before the click, so that an error window opened during the print does not hold
        // the test up.
        ErrorWindowCloser closer;
        PreviewRecording preview;
        Printing p(session, 0, QDate(2024, 1, 15));
        QVERIFY(p.dialog.startMe(p.request));
        p.dialog.show();
        p.click("cmdStampaGiornaliera");
        QVERIFY(preview.requests().isEmpty());
        // Only the old row is left: no slot of the failed print remains, and clearing the key was
        // undone too.
        QCOMPARE(scratch(session, key), QStringList{QStringLiteral("01.00|||VECCHIO|")});
        // A failed print closes the dialog all the same, unlike a refused right, which leaves it
        // open.
        QVERIFY(!p.dialog.isVisible());
    }

    // These rows have no engine column, because the week is worked out from the day alone and
    // needs no database.
    void week_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        // Weeks run from Monday to Sunday: Sunday 21/01 belongs to the week that began on the
        // 15th, not to the one starting the next day.
        QTest::newRow("sunday") << QDate(2024, 1, 21) << QDate(2024, 1, 15) << QDate(2024, 1, 21);
        QTest::newRow("monday") << QDate(2024, 1, 15) << QDate(2024, 1, 15) << QDate(2024, 1, 21);
        // 31/12/2024 is a Tuesday, so its week starts one day earlier, on 30/12, and ends on
        // 05/01/2025.
        QTest::newRow("across the year") << QDate(2024, 12, 31) << QDate(2024, 12, 30) << QDate(2025, 1, 5);
    }
    void week()
    {
        QFETCH(QDate, day);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        frmStampaAgenda dialog;
        OpenRequest request;
        // Only the day is set, with no grid and no owner: startMe has to work out the week without
        // them.
        request.startsAt = QDateTime(day, QTime(0, 0));
        QVERIFY(dialog.startMe(request));
        QCOMPARE(dialog.firstDay(), first);
        QCOMPARE(dialog.lastDay(), last);
    }

    void weeklyAndFreePeriod_data() { addEngineRows(); }
    void weeklyAndFreePeriod()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        prepareUsers(session);
        addWeek(session);
        PreviewRecording preview;
        {
            // The day given is the last of its week, so the print has to reach back to the 15th.
            // The block destroys this agenda and dialog before the second pair is made.
            Printing p(session, 5, QDate(2024, 1, 21));
            QVERIFY(p.dialog.startMe(p.request));
            p.dialog.show();
            p.click("cmdStampaSettimana");
            QVERIFY(!p.dialog.isVisible());
        }
        QCOMPARE(preview.requests().size(), 1);
        const OpenRequest weekly = preview.requests().first();
        QCOMPARE(weekly.text, folderPath(PathReports) + QStringLiteral("/settimanale.rpt"));
        QCOMPARE(weekly.formulas, QStringLiteral("fNomeAgenda = 'Altro'¤fDataIN = '15/01/2024'¤fDataOUT = '21/01/2024'"));
        QCOMPARE(weekly.selection, QStringLiteral("{v_DiarioSettimanale.DataInizio} IN CDate('15/01/2024') TO "
                                                  "CDate('21/01/2024') AND {v_DiarioSettimanale.FK_Utente} = 5"));
        QCOMPARE(weekly.caption, QStringLiteral("Stampa Agenda Settimanale: 15/01/2024 - 21/01/2024"));
        const QString text = printedText(db, weekly);
        // "Domenica" is at 10.00 of the last day, so that day has to be printed beyond its
        // midnight. The asterisks show that the weekly print masks the private appointment too.
        for (const char *expected : {"Agenda Settimanale", "Altro", "21/01/2024", "10.00", "Domenica", "Visita",
                                     "************"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(text));
        for (const char *absent : {"Segreto", "Fuori"})
            QVERIFY2(!text.contains(QString::fromUtf8(absent)), qPrintable(text));

        // The free period: both dates needed; an owner's apostrophe doubled.
        session.exec(QStringLiteral("UPDATE Utente SET Descrizione = 'D''Angelo' WHERE RID = 5"));
        // Built after the UPDATE, because the constructor reads the owner's name when it fills the
        // request.
        Printing p(session, 5, QDate(2024, 1, 21));
        QVERIFY(p.dialog.startMe(p.request));
        p.dialog.show();
        // A short date is accepted and written out in full: 16/1/24 comes back as 16/01/2024 in
        // the formulas and the caption.
        p.dialog.findChild<QLineEdit *>("txtDataIN")->setText(QStringLiteral("16/1/24"));
        p.click("cmdStampaLibera");
        // The dialog's message is read from the agenda's driver, which collects the messages of
        // both windows.
        QCOMPARE(p.agenda.messages(), QStringList{QStringLiteral("Digitare Data inizio e Data fine")});
        QVERIFY(p.dialog.isVisible());
        // The one request is still the weekly one; the missing date added none.
        QCOMPARE(preview.requests().size(), 1);
        p.dialog.findChild<QLineEdit *>("txtDataOUT")->setText(QStringLiteral("22/01/2024"));
        p.click("cmdStampaLibera");
        QCOMPARE(preview.requests().size(), 2);
        const OpenRequest free = preview.requests().last();
        QCOMPARE(free.text, folderPath(PathReports) + QStringLiteral("/AgendaPers.rpt"));
        QCOMPARE(free.formulas,
                 QStringLiteral("fNomeAgenda = 'D''Angelo'¤fDataIN = '16/01/2024'¤fDataOUT = '22/01/2024'"));
        QCOMPARE(free.caption, QStringLiteral("Stampa Agenda Personalizzata: 16/01/2024 - 22/01/2024"));
        const QString freeText = printedText(db, free);
        // The apostrophe doubled in the formula prints single. "Fuori", on the 22nd at 10.00, is
        // in because the last day counts whole.
        for (const char *expected : {"Agenda Personalizzata", "D'Angelo", "Domenica", "Fuori"})
            QVERIFY2(freeText.contains(QString::fromUtf8(expected)), qPrintable(freeText));
        // "Visita" is on the 15th, the day before the period begins.
        QVERIFY2(!freeText.contains(QStringLiteral("Visita")), qPrintable(freeText));
    }

    void printRight_data() { addEngineRows(); }
    void printRight()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        // With "1000" the agenda and the dialog still open; only the prints are refused.
        prepareUsers(session, QStringLiteral("1000"));
        PreviewRecording preview;
        Printing p(session, 0, QDate(2024, 1, 15));
        QVERIFY(p.dialog.startMe(p.request));
        p.dialog.show();
        for (const char *button : {"cmdStampaGiornaliera", "cmdStampaSettimana"})
            p.click(button);
        // One refusal for each of the two buttons, and the dialog stays open after the first so
        // that the second can be clicked.
        QCOMPARE(p.agenda.messages().size(), 2);
        QVERIFY(p.agenda.messages().first().startsWith(QStringLiteral("Accesso negato!")));
        QVERIFY(preview.requests().isEmpty());
        // The daily print writes its scratch rows only after the right has been checked, so a
        // refusal leaves the table empty.
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM DiarioReport")).toInt(), 0);
        QVERIFY(p.dialog.isVisible());
    }
};

// As the class with Q_OBJECT is declared in this .cpp file, its moc code is included at the end.
QTEST_MAIN(tst_frmStampaAgenda)
#include "tst_frmstampaagenda.moc"
