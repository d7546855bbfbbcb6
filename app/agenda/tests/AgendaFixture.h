/*
 * Gives the agenda tests a known starting point and short ways to act on it. A test calls
 * prepareUsers first, which sets both database rows and the global agenda settings, then writes
 * appointments with addAppointment and drives windows through press and button. RecordingCalendar
 * stands in for the installed calendar while it lives, so a test can read back what was sent to
 * it.
 */
#pragma once
// The agenda's test session: the framework's session with the user 0 "Mario Rossi"
// (the logged-in user), 5 "Altro" and 3 "Terzo", the rights of "frmAgenda", and
// helpers to write appointments and activities and to press a window's toolbars.

#include <AppointmentCalendar.h>
#include <Globals.h>
#include <RecordWindowDriver.h>
#include <TestSession.h>
#include <VbDates.h>

#include <QAction>
#include <QDateTime>
#include <QToolBar>

namespace agendatest {

// Meant to run once per session database, since it inserts user 3 afresh. User 0 must already
// exist, because it is just updated.
inline void prepareUsers(zelmor::test::TestSession &session, const QString &rights = QStringLiteral("1111"))
{
    session.exec(QStringLiteral("UPDATE Utente SET Descrizione = 'Mario Rossi' WHERE RID = 0"));
    session.exec(QStringLiteral(
        "INSERT INTO Utente (RID, UserName, Descrizione, FK_GruppoUtenti) VALUES (3, 'terzo', 'Terzo', 2)"));
    session.grant(QStringLiteral("frmAgenda"), rights);
    // These are globals, set again here so that values from an earlier test don't carry over.
    IDUtenteCorrente = 0;
    IntervalloAgenda = 30;
    LivDisAge = 0;
}

inline QString sqlMoment(const QDateTime &moment)
{
    // In a Qt format two single quotes give one literal quote, so the result is a ready SQL
    // literal: '2024-01-15 09:30:00'. An invalid moment gives empty text, so it must be valid.
    return moment.toString(QStringLiteral("''yyyy-MM-dd HH:mm:ss''"));
}

// The defaults describe a plain appointment of user 0, made by user 0. Start and end have no
// default and must be set.
struct Appointment {
    qint32 owner = 0;
    qint32 creator = 0;
    QDateTime start;
    QDateTime end;
    QString subject = QStringLiteral("Visita");
    int privato = 0;
    int period = 1;
    int notifica = 0;
};

// Writes the appointment and answers its RID.
inline qint32 addAppointment(zelmor::test::TestSession &session, const Appointment &a)
{
    // The first arg call fills %1 to %3 at once, and each later one fills the lowest marker left,
    // so their order must follow the numbers. The subject goes in unescaped and must hold no
    // apostrophe.
    session.exec(QStringLiteral("INSERT INTO Diario (Oggetto, Testo, DataInizio, DataFine, Notifica, Minuti, Private, "
                                "FK_Creator, FK_Periodo, FK_Utente, Tutti, Hide, Letto) "
                                "VALUES ('%1', 'note', %2, %3, %4, 0, %5, %6, %7, %8, 0, 0, 0)")
                     .arg(a.subject, sqlMoment(a.start), sqlMoment(a.end))
                     .arg(a.notifica)
                     .arg(a.privato)
                     .arg(a.creator)
                     .arg(a.period)
                     .arg(a.owner));
    // The highest RID is the new row as long as RIDs grow and nothing else inserts meanwhile.
    return session.scalar(QStringLiteral("SELECT MAX(RID) FROM Diario")).toInt();
}

// The year is fixed at 2024 and the month comes last, January by default: at(15, 9, 30) is 15
// January 2024, 09:30.
inline QDateTime at(int day, int hour, int minute = 0, int month = 1)
{
    return QDateTime(QDate(2024, month, day), QTime(hour, minute));
}

inline QDateTime moment(const QVariant &stored)
{
    // A Null column becomes an invalid QDateTime, which a test can check with isValid.
    return stored.isNull() ? QDateTime() : zelmor::vb::CDate(stored);
}

// Triggers the toolbar's button of that key.
inline void press(QWidget *window, const char *toolbar, const char *key)
{
    auto *bar = window->findChild<QToolBar *>(QLatin1String(toolbar));
    // QVERIFY and QFAIL return from this helper alone; the calling test is marked failed but goes
    // on.
    QVERIFY(bar);
    for (QAction *action : bar->actions())
        if (action->objectName() == QLatin1String(key)) {
            action->trigger();
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no button %1 in %2").arg(QLatin1String(key), QLatin1String(toolbar))));
}

// For looking at a button's state without pressing it; a missing toolbar or key gives null and no
// test failure.
inline QAction *button(QWidget *window, const char *toolbar, const char *key)
{
    auto *bar = window->findChild<QToolBar *>(QLatin1String(toolbar));
    for (QAction *action : bar ? bar->actions() : QList<QAction *>{})
        if (action->objectName() == QLatin1String(key))
            return action;
    return nullptr;
}

// A calendar that keeps every call and answers "ID-<n>" when writing.
class RecordingCalendar : public AppointmentCalendar {
public:
    // Installs itself on creation and leaves no calendar installed on destruction, so keep one
    // alive at a time.
    RecordingCalendar() { AppointmentCalendar::install(this); }
    ~RecordingCalendar() override { AppointmentCalendar::install(nullptr); }
    QString saveToOutlook(const CalendarItem &item, bool elimina) override
    {
        calls.append({item, elimina});
        // The call is stored first, so numbers start at 1 and deletions count too: write, delete,
        // write answers "ID-1", an empty text, then "ID-3".
        return elimina ? QString() : QStringLiteral("ID-%1").arg(calls.size());
    }
    QList<QPair<CalendarItem, bool>> calls;
};

} // namespace agendatest
