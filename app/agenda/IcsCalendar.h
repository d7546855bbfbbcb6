#pragma once
// The desktop's calendar in place of the mail client's: an appointment becomes an
// iCalendar file (RFC 5545, methods of RFC 5546) in the settings folder's "calendario",
// opened with the desktop's calendar program. The item ID is the event's UID: the one
// held, else a new one, so a later export updates the same event and a delete cancels
// it. Failures throw PlatformError and answer nothing.

#include "AppointmentCalendar.h"

#include <QDateTime>

struct IcsOrganizer {
    QString name;    // the user's description
    QString address; // user name "@" host
};

// The calendar text of the item (method PUBLISH, or CANCEL of the held UID), its lines
// folded at 75 octets and ended by CRLF.
QByteArray icsText(const CalendarItem &item, const QString &uid, bool cancel, const IcsOrganizer &organizer,
                   const QDateTime &stamp);

class IcsCalendar : public AppointmentCalendar {
public:
    // Writes <configFolder()>/calendario/<UID>.ics and hands it to the desktop; the UID
    // once the desktop took it (delete mode, or no UID held to cancel: empty).
    QString saveToOutlook(const CalendarItem &item, bool elimina) override;
};
