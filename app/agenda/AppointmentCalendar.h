#pragma once
// The mail client's calendar as the appointment editor reaches it: one call writes an
// appointment's item (or deletes it) and answers the item's ID. Nothing is installed
// by default, so no appointment leaves the suite until a calendar is.

#include <QDateTime>
#include <QString>

struct CalendarItem {
    QDateTime start;
    QDateTime end;
    QString subject;
    QString notes;
    QString place;
    // Minutes before the start; -1: no reminder.
    qint32 reminder = -1;
    // The item ID the appointment already holds; empty when none.
    QString heldId;
};

class AppointmentCalendar {
public:
    virtual ~AppointmentCalendar() = default;
    // Writes the item (elimina false) and answers its ID, or deletes the held one and
    // answers empty; empty after a failure too.
    virtual QString saveToOutlook(const CalendarItem &item, bool elimina) = 0;

    // The calendar in use (null: none); the caller keeps it alive while installed.
    static AppointmentCalendar *installed();
    static void install(AppointmentCalendar *calendar);
};
