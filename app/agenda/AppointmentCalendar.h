#pragma once
// The calendar as the appointment editor reaches it: one call writes an appointment's
// item (or deletes it) and answers the item's ID. The desktop's calendar (IcsCalendar)
// serves unless another one is installed.

#include <QDateTime>
#include <QString>

struct CalendarItem {
    QDateTime start;
    QDateTime end;
    QString subject;
    QString notes;
    QString place;
    // The reminder, that many minutes before the start (a negative lead: after it).
    bool reminderSet = false;
    qint32 reminder = 0;
    // The item ID the appointment already holds; empty when none.
    QString heldId;
};

class AppointmentCalendar {
public:
    virtual ~AppointmentCalendar() = default;
    // Writes the item (elimina false) and answers its ID, or deletes the held one and
    // answers empty. A failure throws PlatformError.
    virtual QString saveToOutlook(const CalendarItem &item, bool elimina) = 0;

    // The calendar in use: the one installed, else the desktop's; the caller keeps an
    // installed one alive while installed (null uninstalls it).
    static AppointmentCalendar *installed();
    static void install(AppointmentCalendar *calendar);
};
