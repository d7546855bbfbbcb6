// The agenda on both engines: starting by owner, the slots and their colours, how
// appointments are laid (spans, periods, bells, masks), the double click, the
// refresh from the editor, the bold days, the personal activities, the splitter and
// the print request.

#include "AgendaFixture.h"

#include <AgendaWindows.h>
#include <CLog.h>
#include <ChildGrid.h>
#include <ModalClicker.h>
#include <MonthView.h>
#include <RecordingWindow.h>
#include <Settings.h>
#include <WindowRegistry.h>
#include <frmAgenda.h>
#include <frmAppuntamento.h>
#include <frmAttivitaPersonali.h>

#include <QApplication>
#include <QBrush>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

using namespace zelmor::test;
using namespace agendatest;
using Agenda = RecordWindowDriver<frmAgenda>;

namespace {

// The backgrounds of the day's slots. startAndSlots pins the borders: 07.30 and 17.00 are olive,
// 08.00 and 16.30 light yellow.
const QColor kOlive(192, 192, 0);
const QColor kLightYellow(255, 255, 192);

// The reports that reach the log, as "module.procedure".
class Reports {
public:
    // Makes its own log the global one for as long as it lives. One object at a time: the
    // destructor of a second would clear mLog while the first still listens.
    Reports()
    {
        mLog = &m_log;
        QObject::connect(&m_log, &CLog::evtNewError, &m_log, [this](const QString &block) {
            // A report arrives as one text with its fields parted by the broken bar. value() gives
            // an empty string for a field that isn't there, so a short report still adds an entry.
            const QStringList fields = block.split(QChar(0x00A6));
            routines << fields.value(0) + QLatin1Char('.') + fields.value(1);
        });
    }
    // The global pointer is cleared before m_log is destroyed, so nothing can log through a
    // dangling one.
    ~Reports() { mLog = nullptr; }
    QStringList routines;

private:
    CLog m_log;
};

ChildGrid *diario(Agenda &w)
{
    return w.child<ChildGrid>("flxDiario");
}

MonthView *months(Agenda &w)
{
    return w.child<MonthView>("mvwCalendar");
}

// A click on the day in the month view.
void showDay(Agenda &w, const QDate &day)
{
    // The signal carries the day itself, so no mouse position has to be worked out, and the first
    // month's calendar can send a day of another month too.
    emit months(w)->month(0)->clicked(day);
}

// The row of a slot time in the day grid.
int rowOf(ChildGrid *grid, const QString &time)
{
    // Row 0 is the header. textMatrix counts it, so the result is 1 or more, while setCurrentCell,
    // rowSpan and the cell signals count from the first slot and need row - 1. A time that starts
    // no slot, such as 08.15 with half-hour slots, gives -1.
    for (int row = 1; row < grid->rows(); ++row)
        if (grid->textMatrix(row, 2) == time)
            return row;
    return -1;
}

// What a cell shows beside its text: its colours, its font, its picture.
class ShownCell {
public:
    // Keeps the place and not the values: the roles are read from the grid at each call, so a
    // ShownCell made before a change shows the cell as it is after it. The grid must outlive it.
    ShownCell(ChildGrid *grid, int row, int col) : m_grid(grid), m_row(row), m_col(col) {}
    // Returning itself lets a test write cell(...)->background(), as it would with a pointer to an
    // item.
    const ShownCell *operator->() const { return this; }
    // The row counts the header, as in textMatrix, so what rowOf returns goes in unchanged.
    QVariant data(int role) const { return m_grid->cellData(m_row, m_col, role); }
    QBrush background() const { return qvariant_cast<QBrush>(data(Qt::BackgroundRole)); }
    // A role that isn't set gives a default brush, whose colour is black. A check for black text
    // therefore passes with or without a colour set on the cell.
    QBrush foreground() const { return qvariant_cast<QBrush>(data(Qt::ForegroundRole)); }
    QFont font() const { return qvariant_cast<QFont>(data(Qt::FontRole)); }

private:
    ChildGrid *m_grid;
    int m_row;
    int m_col;
};

ShownCell cell(ChildGrid *grid, int row, int col)
{
    return {grid, row, col};
}

// Moves the current cell first and then sends the signal, the order in which a real double click
// would reach the window. row counts the header, and both calls get it less 1.
void doubleClick(ChildGrid *grid, int row, int col = 3)
{
    grid->setCurrentCell(row - 1, col);
    emit grid->cellDoubleClicked(row - 1, col);
}

// Finds the open windows of one type among the top-level ones. A window that is closed but not yet
// deleted is left out by the visibility test, so the counts in the tests mean windows on screen.
template <class T>
QList<T *> openWindows()
{
    QList<T *> found;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<T *>(w); window && window->isVisible())
            found << window;
    return found;
}

// Closes editors of both kinds, so that the next count starts from zero.
void closeEditors()
{
    for (QWidget *w : openWindows<frmAppuntamento>())
        w->close();
    for (QWidget *w : openWindows<frmAttivitaPersonali>())
        w->close();
    // Delivers pending deleteLater requests at once. Otherwise a closed window could live on into
    // the next test, after the session it was opened on has gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Each test with engine rows makes its own session and opens agendas on it. Editors are reached as
// top-level windows and the day is changed through showDay, so most checks compare the grid's
// texts and roles with rows inserted just before.
class tst_frmAgenda : public QObject {
    Q_OBJECT
private slots:
    // The agenda opens its editors through the window registry, so the types have to be there
    // before a test double clicks a slot.
    void initTestCase() { registerAgendaWindows(); }
    // Runs after a failed test too, so an editor it left open can't spoil the counts of the next
    // one.
    void cleanup() { closeEditors(); }

    // The registration leaves a type alone that is registered already.
    void registrationKeepsWhatIsThere()
    {
        auto &registry = WindowRegistry::instance();
        const QString type = QStringLiteral("frmAttivitaPersonali");
        // The type was registered in initTestCase and has to be taken out first, so that the
        // recording window is the one already there when registerAgendaWindows runs again.
        registry.unregisterWindow(type);
        registry.registerWindow(type, [type] { return new RecordingWindow(type); });
        registerAgendaWindows();
        std::unique_ptr<QWidget> made(registry.makeWindow(type));
        QVERIFY(qobject_cast<RecordingWindow *>(made.get()));
        QCOMPARE(registry.role(QStringLiteral("frmAgenda")), WindowRegistry::Role::RecordWindow);
        // Puts the real window back. The later tests look for frmAttivitaPersonali objects and
        // would find none with the recording one registered.
        registry.unregisterWindow(type);
        registerAgendaWindows();
        made.reset(registry.makeWindow(type));
        QVERIFY(qobject_cast<frmAttivitaPersonali *>(made.get()));
    }

    void startAndSlots_data() { addEngineRows(); }
    void startAndSlots()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        prepareUsers(session);
        Agenda w(session);
        // rid names the owner of the agenda: 0 is the current user here, 5 is another user in the
        // later tests, and -1 asks for the owner in a dialog.
        QVERIFY(w.open({.rid = 0}));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Agenda di [Mario Rossi]"));
        QCOMPARE(w.window()->getFormInfoState(), QStringLiteral("000000000110"));
        // Activation brings the window's own state to the buttons; deactivation sets every one of
        // them to 0 again.
        w.window()->formActivated();
        QCOMPARE(w.buttons(), QStringLiteral("000000000110"));
        w.window()->formDeactivated();
        QCOMPARE(w.buttons(), QStringLiteral("000000000000"));
        QVERIFY(button(w.window(), "tlbApp", "attivita")->isEnabled());

        showDay(w, QDate(2024, 1, 15));
        ChildGrid *grid = diario(w);
        QCOMPARE(grid->textMatrix(0, 3), QStringLiteral("lunedì 15 gennaio 2024"));
        QCOMPARE(grid->cols(), 8);
        // A day has 1440 / 30 = 48 slots, and the header makes 49 rows. Row 48 begins after 47
        // half hours, at 23.30.
        QCOMPARE(grid->rows(), 49);
        QCOMPARE(grid->textMatrix(1, 2), QStringLiteral("00.00"));
        QCOMPARE(grid->textMatrix(48, 2), QStringLiteral("23.30"));
        for (const auto &[time, colour] : {std::pair{"07.30", kOlive}, std::pair{"17.00", kOlive},
                                           std::pair{"08.00", kLightYellow}, std::pair{"16.30", kLightYellow}})
            QCOMPARE(cell(grid, rowOf(grid, QLatin1String(time)), 2)->background().color(), colour);

        const int first = rowOf(grid, QStringLiteral("08.00"));
        const int second = rowOf(grid, QStringLiteral("07.30"));
        // The current cell is in the time column, yet the highlight goes to column 3 of that row
        // and the time keeps its colour.
        grid->setCurrentCell(first - 1, 2);
        QCOMPARE(cell(grid, first, 3)->background().color(), QColor(0, 128, 128));
        QCOMPARE(cell(grid, first, 2)->background().color(), kLightYellow);
        grid->setCurrentCell(second - 1, 3);
        // On leaving, the row gets back its own slot colour, light yellow here. An olive slot has
        // to return to olive, so the colour can't be a fixed one.
        QCOMPARE(cell(grid, first, 3)->background().color(), kLightYellow);
        QCOMPARE(cell(grid, second, 3)->background().color(), QColor(0, 128, 128));

        // Set before the second agenda is made, which then has 1440 / 45 = 32 slots and a header.
        // Row 3 begins after two slots, 90 minutes, at 01.30.
        IntervalloAgenda = 45;
        Agenda other(session);
        QVERIFY(other.open({.rid = 0}));
        QCOMPARE(diario(other)->rows(), 33);
        QCOMPARE(diario(other)->textMatrix(2, 2), QStringLiteral("00.45"));
        QCOMPARE(diario(other)->textMatrix(3, 2), QStringLiteral("01.30"));
    }

    void refusedStarts_data() { addEngineRows(); }
    void refusedStarts()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        prepareUsers(session);
        // This agenda stays open through the test as the witness that a start given up in the
        // dialog leaves another window as it was.
        Agenda open(session);
        QVERIFY(open.open({.rid = 0}));
        {
            Agenda picked(session);
            // The action is set before the start, because open doesn't return until the dialog has
            // been answered.
            zelmor::ui::test::onModal(
                [](QWidget *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click(); });
            QVERIFY(!picked.open({.rid = -1}));
            QVERIFY(!picked.window()->isVisible());
        }
        QVERIFY(open.window()->isVisible());
        QCOMPARE(open.window()->windowTitle(), QStringLiteral("Agenda di [Mario Rossi]"));
        {
            Agenda picked(session);
            zelmor::ui::test::onModal([](QWidget *dialog) {
                // The owner is picked by the name shown in the list, and the RID behind it is
                // checked below through owner().
                auto *list = dialog->findChild<QTreeWidget *>();
                list->setCurrentItem(list->findItems(QStringLiteral("Altro"), Qt::MatchExactly).value(0));
                dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
            });
            QVERIFY(picked.open({.rid = -1}));
            QCOMPARE(picked.window()->windowTitle(), QStringLiteral("Agenda di [Altro]"));
            QCOMPARE(picked.window()->owner(), 5);
        }
        // Rights are changed last, so the agendas above open under the earlier ones. With the
        // first flag at 0 the start fails with a message and not silently.
        session.grant(QStringLiteral("frmAgenda"), QStringLiteral("0111"));
        Agenda refused(session);
        QVERIFY(!refused.open({.rid = 0}));
        QCOMPARE(refused.messages().size(), 1);
        QVERIFY(refused.messages().first().startsWith(QStringLiteral("Accesso negato!")));
    }

    void layingAppointments_data() { addEngineRows(); }
    // Lays appointments whose ends fall on, between and beyond the slot borders, then reads the
    // RID column to see which rows each one took.
    void layingAppointments()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        prepareUsers(session);
        const qint32 hour = addAppointment(
            session,
            {.start = at(15, 8), .end = at(15, 9), .subject = QStringLiteral("Ora"), .period = 3, .notifica = 1});
        // These 70 minutes hold two whole half hours, and the 10 left over take no row. The
        // quarter of an hour below holds none and still has to appear somewhere.
        const qint32 longer = addAppointment(session, {.start = at(18, 8), .end = at(18, 9, 10)});
        const qint32 quarter = addAppointment(session, {.start = at(16, 8), .end = at(16, 8, 15)});
        // This one ends exactly at midnight and so belongs to the 15th alone; the next one runs an
        // hour past it and must appear on both days.
        const qint32 evening = addAppointment(session, {.start = at(15, 22), .end = at(16, 0)});
        const qint32 night = addAppointment(session, {.start = at(15, 23), .end = at(16, 1)});
        addAppointment(session, {.start = at(15, 7), .end = at(15, 7, 30), .notifica = 1});
        const qint32 loose =
            addAppointment(session, {.start = at(15, 12), .end = at(15, 12, 30), .period = -1, .notifica = 1});
        addAppointment(session, {.owner = 5, .start = at(15, 14), .end = at(15, 15)});
        // Listening starts before the agenda opens, so a report made while a day is being drawn is
        // caught.
        Reports reports;
        Agenda w(session);
        QVERIFY(w.open({.rid = 0}));
        showDay(w, QDate(2024, 1, 15));
        ChildGrid *grid = diario(w);
        // Column 1 holds the appointment's RID. A free slot has an empty text there, which toInt
        // turns into 0.
        const auto ridAt = [grid](const char *time) {
            return grid->textMatrix(rowOf(grid, QLatin1String(time)), 1).toInt();
        };
        QCOMPARE(ridAt("08.00"), hour);
        QCOMPARE(ridAt("08.30"), hour);
        // The end is not part of the appointment: 08.00 to 09.00 takes the rows 08.00 and 08.30
        // and leaves 09.00 free.
        QCOMPARE(ridAt("09.00"), 0);
        const int eight = rowOf(grid, QStringLiteral("08.00"));
        QCOMPARE(grid->textMatrix(eight, 3), QStringLiteral("(Ora) note"));
        // The two rows are joined into one cell in the text column. rowSpan counts without the
        // header, hence the row less 1.
        QCOMPARE(grid->rowSpan(eight - 1, 3), 2);
        QCOMPARE(cell(grid, eight, 3)->background().color(), QColor(0, 0, 192));
        QCOMPARE(cell(grid, eight, 3)->foreground().color(), QColor(255, 255, 255));
        QVERIFY(cell(grid, eight, 2)->font().bold());
        QCOMPARE(cell(grid, eight, 2)->data(frmAgenda::PictureRole).toString(), QStringLiteral("bell"));
        // The reminder at 07.00 shows the dark bell, the ones at 08.00 and 12.00 the other. The
        // name of the picture is kept in a role of its own, so it can be compared as text.
        QCOMPARE(cell(grid, rowOf(grid, QStringLiteral("07.00")), 2)->data(frmAgenda::PictureRole).toString(),
                 QStringLiteral("bell_dark"));
        QVERIFY(!cell(grid, rowOf(grid, QStringLiteral("09.00")), 2)->font().bold());
        // The evening runs to the day's end; the night, starting later, takes the shared rows.
        QCOMPARE(ridAt("22.00"), evening);
        QCOMPARE(ridAt("22.30"), evening);
        QCOMPARE(ridAt("23.00"), night);
        QCOMPARE(ridAt("23.30"), night);
        // Without a period: the slot's background, black text, bold time and the bell.
        const int noon = rowOf(grid, QStringLiteral("12.00"));
        QCOMPARE(ridAt("12.00"), loose);
        QCOMPARE(cell(grid, noon, 3)->background().color(), kLightYellow);
        QCOMPARE(cell(grid, noon, 3)->foreground().color(), QColor(0, 0, 0));
        QVERIFY(cell(grid, noon, 2)->font().bold());
        QCOMPARE(cell(grid, noon, 2)->data(frmAgenda::PictureRole).toString(), QStringLiteral("bell"));
        QCOMPARE(ridAt("14.00"), 0); // another owner's
        // Checked here so that the one report expected at the end can come from nothing but the
        // unknown period.
        QVERIFY(reports.routines.isEmpty());

        showDay(w, QDate(2024, 1, 16));
        QCOMPARE(ridAt("00.00"), night);
        QCOMPARE(ridAt("00.30"), night);
        QCOMPARE(ridAt("01.00"), 0);
        QCOMPARE(ridAt("08.00"), quarter); // covers no row by the slots: laid on its start's
        QCOMPARE(ridAt("08.30"), 0);
        // The appointment that ended at 00:00 must not take the first row of the new day, nor any
        // other.
        for (int row = 1; row < grid->rows(); ++row)
            QVERIFY(grid->textMatrix(row, 1).toInt() != evening);

        // Ending at 09.10 covers the same two rows as ending at 09.00.
        showDay(w, QDate(2024, 1, 18));
        QCOMPARE(ridAt("08.00"), longer);
        QCOMPARE(ridAt("08.30"), longer);
        QCOMPARE(ridAt("09.00"), 0);

        // A period that is none of the four keeps its texts and is reported.
        addAppointment(session, {.start = at(17, 10), .end = at(17, 11), .period = 7});
        // The appointment was added after the agenda had opened, so this also needs the day to be
        // read again from the database.
        showDay(w, QDate(2024, 1, 17));
        QVERIFY(ridAt("10.00") > 0);
        QVERIFY(!cell(grid, rowOf(grid, QStringLiteral("10.00")), 2)->font().bold());
        QCOMPARE(reports.routines, QStringList{QStringLiteral("frmAgenda.addNote")});
    }

    void slotsOf45Minutes_data() { addEngineRows(); }
    void slotsOf45Minutes()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        prepareUsers(session);
        IntervalloAgenda = 45;
        // One slot long and beginning 90 minutes into the day: 90 / 45 = 2 slots before it, so it
        // lies on row 3. Placing it by half hours would put it on row 4.
        const qint32 rid = addAppointment(session, {.start = at(15, 1, 30), .end = at(15, 2, 15)});
        Agenda w(session);
        QVERIFY(w.open({.rid = 0}));
        showDay(w, QDate(2024, 1, 15));
        ChildGrid *grid = diario(w);
        QCOMPARE(grid->textMatrix(3, 2), QStringLiteral("01.30"));
        QCOMPARE(grid->textMatrix(3, 1).toInt(), rid);
        QCOMPARE(grid->textMatrix(2, 1), QString());
        QCOMPARE(grid->textMatrix(4, 1), QString());
        // The way back is checked too: the row has to lead to an editor that shows 01.30 as its
        // start.
        doubleClick(grid, 3);
        const QList<frmAppuntamento *> editors = openWindows<frmAppuntamento>();
        QCOMPARE(editors.size(), 1);
        QCOMPARE(editors.first()->findChild<QComboBox *>(QStringLiteral("cmbOraInizio"))->currentText(),
                 QStringLiteral("01.30"));
    }

    void anotherUsersAgenda_data() { addEngineRows(); }
    void anotherUsersAgenda()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        prepareUsers(session);
        // Four cases of who may read a text, for user 0. In agenda 5 a private entry made by user
        // 3 is masked, one made by user 0 is shown, and one that isn't private can be opened. In
        // the own agenda a private entry made by user 3 is shown.
        addAppointment(session, {.owner = 5, .creator = 3, .start = at(15, 9), .end = at(15, 10), .privato = -1});
        addAppointment(session, {.owner = 5,
                                 .creator = 0,
                                 .start = at(15, 11),
                                 .end = at(15, 11, 30),
                                 .subject = QStringLiteral("Mio"),
                                 .privato = -1});
        const qint32 third =
            addAppointment(session, {.owner = 5, .creator = 3, .start = at(15, 14), .end = at(15, 15)});
        addAppointment(session, {.owner = 0,
                                 .creator = 3,
                                 .start = at(15, 9),
                                 .end = at(15, 10),
                                 .subject = QStringLiteral("Suo"),
                                 .privato = -1});
        Agenda w(session);
        QVERIFY(w.open({.rid = 5}));
        QCOMPARE(w.window()->windowTitle(), QStringLiteral("Agenda di [Altro]"));
        showDay(w, QDate(2024, 1, 15));
        ChildGrid *grid = diario(w);
        const int nine = rowOf(grid, QStringLiteral("09.00"));
        QCOMPARE(grid->textMatrix(nine, 3), QStringLiteral("************"));
        // Each row of a masked appointment carries the mask, so the row below can't give the text
        // away.
        QCOMPARE(grid->textMatrix(nine + 1, 3), QStringLiteral("************"));
        QCOMPARE(grid->textMatrix(rowOf(grid, QStringLiteral("11.00")), 3), QStringLiteral("(Mio) note"));
        // The mask covers the double click as well: a message comes up and no editor opens.
        doubleClick(grid, nine);
        QCOMPARE(w.messages(),
                 QStringList{QStringLiteral("Impossibile visualizzare l'appuntamento perchè è nascosto!")});
        QCOMPARE(w.answers().requests().last().style, int(zelmor::ui::vbInformation));
        QVERIFY(openWindows<frmAppuntamento>().isEmpty());

        // The discretion option locks a third user's appointment.
        for (const int level : {1, 0}) {
            // The level is set before the editor opens. With 1 the save and delete buttons are
            // disabled, with 0 they are enabled, on the same appointment.
            LivDisAge = quint8(level);
            doubleClick(grid, rowOf(grid, QStringLiteral("14.00")));
            const QList<frmAppuntamento *> editors = openWindows<frmAppuntamento>();
            QCOMPARE(editors.size(), 1);
            QCOMPARE(editors.first()->recordID(), third);
            QCOMPARE(button(editors.first(), "tlbApp", "salva")->isEnabled(), level == 0);
            QCOMPARE(button(editors.first(), "tlbApp", "elimina")->isEnabled(), level == 0);
            // Closing inside the loop keeps the count at one editor for the second level.
            closeEditors();
        }

        // A free slot opens a new appointment there, in this owner's agenda.
        doubleClick(grid, rowOf(grid, QStringLiteral("09.30")) + 2);
        // Two rows below 09.30 is 10.30, and with half-hour slots the new appointment is offered
        // until 11.00. Record 0 means that it isn't stored yet.
        const QList<frmAppuntamento *> editors = openWindows<frmAppuntamento>();
        QCOMPARE(editors.size(), 1);
        frmAppuntamento *editor = editors.first();
        QCOMPARE(editor->recordID(), 0);
        QCOMPARE(editor->owner(), 5);
        QCOMPARE(editor->findChild<QDateEdit *>(QStringLiteral("dtpDataInizio"))->date(), QDate(2024, 1, 15));
        QCOMPARE(editor->findChild<QComboBox *>(QStringLiteral("cmbOraInizio"))->currentText(),
                 QStringLiteral("10.30"));
        QCOMPARE(editor->findChild<QComboBox *>(QStringLiteral("cmbOraFine"))->currentText(), QStringLiteral("11.00"));
        closeEditors();

        // Another user's agenda lists no activities and offers none.
        session.exec(QStringLiteral("INSERT INTO AttivitaPersonali (Oggetto, FK_Utente) VALUES ('Sua', 5)"));
        w.window()->refreshRecord();
        // The one row left is the header: user 5 has an activity, but it isn't listed for user 0.
        QCOMPARE(w.child<ChildGrid>("flxAttivita")->rows(), 1);
        QVERIFY(!button(w.window(), "tlbApp", "attivita")->isEnabled());
        // Row -1 is a double click outside the list's rows. It opens an editor on record 0, a new
        // activity.
        emit w.child<ChildGrid>("flxAttivita")->cellDoubleClicked(-1, 4);
        QCOMPARE(openWindows<frmAttivitaPersonali>().size(), 1);
        QCOMPARE(openWindows<frmAttivitaPersonali>().first()->recordID(), 0);

        // The own agenda masks nothing.
        Agenda own(session);
        // The row number found in the other agenda can be used again, since both grids have the
        // same slots.
        QVERIFY(own.open({.rid = 0}));
        showDay(own, QDate(2024, 1, 15));
        QCOMPARE(diario(own)->textMatrix(nine, 3), QStringLiteral("(Suo) note"));
    }

    void freeSlotOpensEditor_data() { addEngineRows(); }
    void freeSlotOpensEditor()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        prepareUsers(session);
        Agenda w(session);
        QVERIFY(w.open({.rid = 0}));
        showDay(w, QDate(2024, 1, 15));
        ChildGrid *grid = diario(w);
        doubleClick(grid, rowOf(grid, QStringLiteral("09.30")));
        QList<frmAppuntamento *> editors = openWindows<frmAppuntamento>();
        QCOMPARE(editors.size(), 1);
        frmAppuntamento *editor = editors.first();
        QCOMPARE(editor->findChild<QDateEdit *>(QStringLiteral("dtpDataInizio"))->date(), QDate(2024, 1, 15));
        QCOMPARE(editor->findChild<QComboBox *>(QStringLiteral("cmbOraInizio"))->currentText(),
                 QStringLiteral("09.30"));
        QCOMPARE(editor->findChild<QComboBox *>(QStringLiteral("cmbOraFine"))->currentText(), QStringLiteral("10.00"));

        // Saved on the day shown: the grid and the bold days follow.
        QTRY_VERIFY_WITH_TIMEOUT(!w.child<QTimer>("tmrCalendar")->isActive(), 10000);
        // The count is taken once the timer is idle. A read still pending from the opening or from
        // showDay would otherwise be added to the one expected from the save.
        const int reads = w.window()->boldDayReads();
        editor->findChild<QComboBox *>(QStringLiteral("cmbOggetto"))->setEditText(QStringLiteral("Nuovo"));
        editor->tlbApp_ButtonClick(QStringLiteral("salva"));
        // The text is the subject in brackets, a blank and the notes. There are no notes here, so
        // it ends with the blank.
        QCOMPARE(grid->textMatrix(rowOf(grid, QStringLiteral("09.30")), 3), QStringLiteral("(Nuovo) "));
        // The grid follows the save at once, while the bold days wait for the timer, which is why
        // this check has to poll.
        QTRY_COMPARE_WITH_TIMEOUT(w.window()->boldDayReads(), reads + 1, 10000);
        QVERIFY(months(w)->isBold(QDate(2024, 1, 15)));

        // Moved to another day: nothing here changes.
        editor->findChild<QDateEdit *>(QStringLiteral("dtpDataInizio"))->setDate(QDate(2024, 1, 20));
        // The end moves with the start, so the appointment keeps its half hour on the new day.
        editor->findChild<QDateEdit *>(QStringLiteral("dtpDataFine"))->setDate(QDate(2024, 1, 20));
        editor->tlbApp_ButtonClick(QStringLiteral("salva"));
        // The saved day isn't the one shown, so the save doesn't redraw the grid: the row drawn
        // before stays, and no read of the bold days is started.
        QCOMPARE(grid->textMatrix(rowOf(grid, QStringLiteral("09.30")), 3), QStringLiteral("(Nuovo) "));
        QVERIFY(!w.child<QTimer>("tmrCalendar")->isActive());

        // The toolbar's new appointment starts on the day shown, for this owner.
        press(w.window(), "tlbApp", "appuntamento");
        editors = openWindows<frmAppuntamento>();
        // The first editor is still open, so the new one makes two.
        QCOMPARE(editors.size(), 2);
    }

    void boldDays_data() { addEngineRows(); }
    void boldDays()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        prepareUsers(session);
        // Runs over four days, of which the start alone turns bold: 30 January does, 31 January
        // and 1 February don't, although the view covers them.
        addAppointment(session, {.start = at(30, 10), .end = QDateTime(QDate(2024, 2, 2), QTime(12, 0))});
        // The last argument of at is the month, so this one lies on 1 March. It is private and
        // still counts, being in the user's own agenda.
        addAppointment(session, {.start = at(1, 9, 0, 3), .end = at(1, 10, 0, 3), .privato = -1});
        addAppointment(session, {.owner = 5, .start = at(10, 9), .end = at(10, 10)});
        Agenda w(session);
        QVERIFY(w.open({.rid = 0}));
        // Narrow enough for one month, so that the widening below has something to change.
        w.window()->resize(200, 600);
        w.window()->show();
        MonthView *view = months(w);
        showDay(w, QDate(2024, 1, 15));
        QTRY_VERIFY_WITH_TIMEOUT(view->isBold(QDate(2024, 1, 30)), 10000);
        QVERIFY(!view->isBold(QDate(2024, 1, 31)));
        QVERIFY(!view->isBold(QDate(2024, 2, 1)));
        QVERIFY(!view->isBold(QDate(2024, 1, 10)));
        // 1 January 2024 is a Monday, and the calendar then shows a whole week of December before
        // it.
        QCOMPARE(view->firstVisibleDay(), QDate(2023, 12, 25));
        QTRY_VERIFY_WITH_TIMEOUT(!w.child<QTimer>("tmrCalendar")->isActive(), 10000);

        // Wide enough for two months: 84 days from the first visible one.
        QCOMPARE(view->monthColumns(), 1);
        QVERIFY(!view->isBold(QDate(2024, 3, 1)));
        // Three month widths beside the day grid leave room for two months and the splitter. The
        // 84 days from 25 December run to 17 March, so 1 March comes into the range and the view
        // has to ask for the bold days again.
        w.window()->resize(w.child("flxDiario")->width() + 3 * view->monthWidth(), 600);
        QTRY_COMPARE_WITH_TIMEOUT(view->monthColumns(), 2, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(view->isBold(QDate(2024, 3, 1)), 10000);

        // Requests close together are read once.
        QTRY_VERIFY_WITH_TIMEOUT(!w.child<QTimer>("tmrCalendar")->isActive(), 10000);
        const int reads = w.window()->boldDayReads();
        for (int i = 0; i < 3; ++i)
            emit view->boldDaysRequested();
        // Three requests in a row raise the count by one, because they end in a single run of the
        // timer.
        QTRY_COMPARE_WITH_TIMEOUT(w.window()->boldDayReads(), reads + 1, 10000);
        QVERIFY(!w.child<QTimer>("tmrCalendar")->isActive());
    }

    void activities_data() { addEngineRows(); }
    void activities()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        prepareUsers(session);
        // Taken once, so that all the due dates and the expected values start from the same day.
        const QDate today = QDate::currentDate();
        // In a Qt date format two quotes stand for one literal quote, so the result is already an
        // SQL literal, such as '2024-01-15 00:00:00'.
        const auto day = [](const QDate &d) { return d.toString(QStringLiteral("''yyyy-MM-dd 00:00:00''")); };
        session.exec(QStringLiteral("INSERT INTO AttivitaPersonali (Oggetto, DataScadenza, FK_Utente) VALUES "
                                    "('Oggi', %1, 0)")
                         .arg(day(today)));
        session.exec(QStringLiteral("INSERT INTO AttivitaPersonali (Oggetto, DataScadenza, FK_Utente) VALUES "
                                    "('Domani', %1, 0)")
                         .arg(day(today.addDays(1))));
        session.exec(QStringLiteral("INSERT INTO AttivitaPersonali (Oggetto, FK_Utente) VALUES ('Senza data', 0)"));
        session.exec(QStringLiteral("INSERT INTO AttivitaPersonali (Oggetto, DataScadenza, DataFine, FK_Utente) "
                                    "VALUES ('Fatta', %1, %1, 0)")
                         .arg(day(today.addDays(-3))));
        session.exec(QStringLiteral("INSERT INTO AttivitaPersonali (Oggetto, FK_Utente) VALUES ('Altrui', 5)"));
        Agenda w(session);
        QVERIFY(w.open({.rid = 0}));
        auto *list = w.child<ChildGrid>("flxAttivita");
        // The header and four activities; the one of user 5 is left out.
        QCOMPARE(list->rows(), 5);
        QCOMPARE(list->textMatrix(0, 4), QStringLiteral("Attività personali"));
        const QStringList order{list->textMatrix(1, 4), list->textMatrix(2, 4), list->textMatrix(3, 4),
                                list->textMatrix(4, 4)};
        // Without a due date comes first, then by date, and the finished one comes last although
        // its due date is the earliest.
        QCOMPARE(order, (QStringList{"Senza data", "Oggi", "Domani", "Fatta"}));
        const auto colour = [list](int row) { return cell(list, row, 4)->foreground().color(); };
        const auto picture = [list](int row) { return cell(list, row, 2)->data(frmAgenda::PictureRole).toString(); };
        QCOMPARE(colour(1), QColor(0, 0, 0));
        // Due today and still open is red, due tomorrow is black. A finished activity is grey even
        // with a due date in the past.
        QCOMPARE(colour(2), QColor(255, 0, 0));
        QCOMPARE(colour(3), QColor(0, 0, 0));
        QCOMPARE(colour(4), QColor(128, 128, 128));
        QCOMPARE(picture(2), QStringLiteral("imgNoCheck"));
        QCOMPARE(picture(4), QStringLiteral("imgCheck"));
        QCOMPARE(list->textMatrix(2, 3), today.toString(QStringLiteral("dd/MM/yyyy")));

        const auto click = [list](int row, int col) {
            list->setCurrentCell(row - 1, col);
            emit list->cellClicked(row - 1, col);
        };
        const QString doneOf = QStringLiteral("SELECT DataFine FROM AttivitaPersonali WHERE Oggetto = 'Oggi'");
        // A click on the text column changes nothing. The check column alone marks an activity as
        // done.
        click(2, 4);
        QVERIFY(session.scalar(doneOf).isNull());
        QCOMPARE(picture(2), QStringLiteral("imgNoCheck"));
        click(2, 2);
        // The day is stored without the time of the click, as midnight.
        QCOMPARE(moment(session.scalar(doneOf)), QDateTime(today, QTime(0, 0)));
        QCOMPARE(picture(2), QStringLiteral("imgCheck"));
        QCOMPARE(colour(2), QColor(128, 128, 128));
        click(2, 2);
        QVERIFY(session.scalar(doneOf).isNull());
        QCOMPARE(picture(2), QStringLiteral("imgNoCheck"));
        // Red again: the colour follows from the due date and the end date together, so clearing
        // the end has to bring it back.
        QCOMPARE(colour(2), QColor(255, 0, 0));

        // An activity saved in the editor opened from here reloads the list.
        press(w.window(), "tlbApp", "attivita");
        const QList<frmAttivitaPersonali *> editors = openWindows<frmAttivitaPersonali>();
        QCOMPARE(editors.size(), 1);
        editors.first()->findChild<QLineEdit *>(QStringLiteral("txtOggetto"))->setText(QStringLiteral("Nuova"));
        editors.first()->tlbApp_ButtonClick(QStringLiteral("salva"));
        QCOMPARE(list->rows(), 6);
        // Its place against the other activity without a due date isn't fixed, so either of the
        // first two rows is accepted.
        QVERIFY(list->textMatrix(1, 4) == u"Nuova" || list->textMatrix(2, 4) == u"Nuova");
    }

    void splitterWidth_data() { addEngineRows(); }
    void splitterWidth()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        prepareUsers(session);
        {
            Agenda w(session);
            QVERIFY(w.open({.rid = 0}));
            w.window()->resize(900, 600);
            auto *split = w.child("pctSplit");
            // The splitter gets its place when the layout has settled. The release below is
            // reckoned from x(), so reading it too early would drop the bar elsewhere.
            QTRY_VERIFY_WITH_TIMEOUT(split->x() > 40, 10000);
            QTest::mousePress(split, Qt::LeftButton, {}, QPoint(1, 5));
            QVERIFY(w.child("pctSpiltMove")->isVisible());
            // The point is relative to the splitter. Taking off x() puts the release at 500 / 15 =
            // 33 pixels from the left edge of its parent.
            QTest::mouseRelease(split, Qt::LeftButton, {}, QPoint(500 / 15 - split->x(), 5));
            QVERIFY(!w.child("pctSpiltMove")->isVisible());
            // The width is held in units of which 15 make a pixel. The drop at about 500 units is
            // raised to 1000, and the grid gets 1000 / 15 = 66 pixels.
            QCOMPARE(w.window()->diarioWidth(), 1000);
            QCOMPARE(w.child("flxDiario")->width(), 1000 / 15);
            w.window()->close();
            QCOMPARE(zelmor::settings::GetSetting(APP_TITLE, QStringLiteral("Agenda"), QStringLiteral("DiarioWidth"),
                                                  QString()),
                     QStringLiteral("1000"));
        }
        // A new window has to take the width from the setting, since the first one is closed and
        // destroyed by now.
        Agenda again(session);
        QVERIFY(again.open({.rid = 0}));
        QCOMPARE(again.window()->diarioWidth(), 1000);
    }

    void printRequest_data() { addEngineRows(); }
    void printRequest()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        prepareUsers(session);
        // A recording window takes the type, so the print request can be read without the real
        // print window being shown.
        WindowRegistry::instance().registerWindow(
            QStringLiteral("frmStampaAgenda"), [] { return new RecordingWindow(QStringLiteral("frmStampaAgenda")); });
        // The list is shared by all recording windows, so entries of an earlier engine row have to
        // go first.
        RecordingWindow::started().clear();
        Agenda w(session);
        QVERIFY(w.open({.rid = 5}));
        showDay(w, QDate(2024, 1, 15));
        w.press(ButtonState::Stampa);
        QCOMPARE(RecordingWindow::started().size(), 1);
        const OpenRequest request = RecordingWindow::started().first().request;
        // The request holds the grid as a plain table view, hence the cast. It is the very grid on
        // screen, not a copy of its contents.
        QCOMPARE(request.grid, static_cast<QTableView *>(diario(w)));
        // The day shown, at midnight, whatever slot is current.
        QCOMPARE(request.startsAt, QDateTime(QDate(2024, 1, 15), QTime(0, 0)));
        QCOMPARE(request.ownerRID, 5);
        QCOMPARE(request.caption, QStringLiteral("Altro"));
        // The window made for the request isn't owned by the agenda under test and is deleted by
        // hand. Taking the type out afterwards leaves the registry as it was for the next run.
        delete RecordingWindow::started().first().window;
        WindowRegistry::instance().unregisterWindow(QStringLiteral("frmStampaAgenda"));
    }
};

QTEST_MAIN(tst_frmAgenda)
#include "tst_frmagenda.moc"
