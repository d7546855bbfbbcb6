/*
 * Turns an appointment into an iCalendar file and has the desktop open it. saveToOutlook settles
 * the UID, derives the file path from it, writes the text that icsText builds, and answers the UID
 * once the desktop has opened the file. icsText gathers plain content lines first and folds them
 * at the end, so the helpers that escape values need not care about line length. Because name and
 * UID stay the same for a held item, a later export replaces the earlier file.
 */
#include "IcsCalendar.h"

#include <CFunctions.h>
#include <CSecurity.h>
#include <Desktop.h>
#include <Globals.h>
#include <PlatformError.h>
#include <SafePath.h>
#include <SettingsLocation.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUuid>

namespace {

// Folding counts UTF-8 bytes, not characters, so accented letters use up more of the line.
constexpr int kFoldOctets = 75;
constexpr long kCalendarError = 5;

// TEXT values: backslash, semicolon, comma and line breaks escaped.
QString escaped(const QString &text)
{
    // The order matters. CRLF goes first, or one break would become two; the backslash goes before
    // the others, or the backslashes they add would be doubled.
    QString value = text;
    value.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    value.replace(u'\r', u'\n');
    value.replace(u'\\', QStringLiteral("\\\\"));
    value.replace(u';', QStringLiteral("\\;"));
    value.replace(u',', QStringLiteral("\\,"));
    value.replace(u'\n', QStringLiteral("\\n"));
    return value;
}

// A parameter value: quoted, without the quotes and control characters it cannot hold.
QString parameter(const QString &text)
{
    QString value;
    for (const QChar c : text)
        if (c != u'"' && c.unicode() >= 0x20 && c.unicode() != 0x7f)
            value += c;
    return u'"' + value + u'"';
}

// One content line folded at 75 octets, never inside a character, ended by CRLF.
QByteArray folded(const QString &line)
{
    const QByteArray utf8 = line.toUtf8();
    QByteArray out;
    // A line of 160 ASCII bytes gives pieces of 75, 74 and 11: after the first, the leading space
    // takes one of the 75 octets. If a two-byte character begins at offset 74, the first cut moves
    // back from 75 to 74.
    int start = 0;
    int room = kFoldOctets;
    while (utf8.size() - start > room) {
        int end = start + room;
        // Back over continuation bytes (10xxxxxx) to the start of a character.
        while (end > start && (uchar(utf8.at(end)) & 0xC0) == 0x80)
            --end;
        out += utf8.mid(start, end - start) + "\r\n ";
        start = end;
        room = kFoldOctets - 1;
    }
    out += utf8.mid(start) + "\r\n";
    return out;
}

QString utcStamp(const QDateTime &moment)
{
    // The Z claims UTC, so the moment is converted first.
    return moment.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

// Later exports carry a higher sequence: seconds since 2000.
qint64 sequence(const QDateTime &stamp)
{
    // The resolution is one second, so two exports within the same second get equal numbers.
    return QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC).secsTo(stamp.toUTC());
}

// The file of a UID: the UID itself when it is a plain name, else its digest.
QString fileName(const QString &uid)
{
    // The first character cannot be a dot and the length is at most 128, so a held ID with slashes
    // or spaces takes the digest below. The digest depends on the UID alone, so an update finds
    // the same file again.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9@_-][A-Za-z0-9@._-]{0,127}$"));
    if (plain.match(uid).hasMatch() && zelmor::office::isSafeName(uid + QStringLiteral(".ics")))
        return uid + QStringLiteral(".ics");
    return QString::fromLatin1(QCryptographicHash::hash(uid.toUtf8(), QCryptographicHash::Sha1).toHex()) +
           QStringLiteral(".ics");
}

IcsOrganizer currentOrganizer()
{
    // Without a security object or a user name the address still gets a local part, utente.
    const QString user = mSec ? mSec->UserName() : QString();
    return {mSec ? mSec->UserDescription() : QString(),
            (user.isEmpty() ? QStringLiteral("utente") : user) + u'@' + CFunctions::instance().getComputerName()};
}

} // namespace

QByteArray icsText(const CalendarItem &item, const QString &uid, bool cancel, const IcsOrganizer &organizer,
                   const QDateTime &stamp)
{
    // DTSTAMP and SEQUENCE both come from the one stamp passed in, so they agree within a file.
    QStringList lines{QStringLiteral("BEGIN:VCALENDAR"), QStringLiteral("VERSION:2.0"),
                      QStringLiteral("PRODID:-//Zelmor//Norv//IT"), QStringLiteral("CALSCALE:GREGORIAN"),
                      cancel ? QStringLiteral("METHOD:CANCEL") : QStringLiteral("METHOD:PUBLISH"),
                      QStringLiteral("BEGIN:VEVENT"), QStringLiteral("UID:") + escaped(uid),
                      QStringLiteral("DTSTAMP:") + utcStamp(stamp),
                      QStringLiteral("ORGANIZER;CN=") + parameter(organizer.name) + QStringLiteral(":mailto:") +
                          organizer.address,
                      QStringLiteral("SEQUENCE:") + QString::number(sequence(stamp))};
    // A cancellation carries no times or texts; the UID tells which event is meant.
    if (cancel) {
        lines << QStringLiteral("STATUS:CANCELLED");
    } else {
        // The start has no Z and no zone, so it is read as local time. The length is in whole
        // minutes: 09:00 to 10:30 gives PT90M, and an end before the start gives PT0M.
        lines << QStringLiteral("DTSTART:") + item.start.toString(QStringLiteral("yyyyMMdd'T'HHmmss"))
              << QStringLiteral("DURATION:PT%1M").arg(qMax<qint64>(0, item.start.secsTo(item.end) / 60))
              << QStringLiteral("SUMMARY:") + escaped(item.subject);
        // An empty text is no value: an empty notes or place is left out.
        if (!item.notes.isEmpty())
            lines << QStringLiteral("DESCRIPTION:") + escaped(item.notes);
        if (!item.place.isEmpty())
            lines << QStringLiteral("LOCATION:") + escaped(item.place);
        if (item.reminderSet) {
            // A reminder of 15 gives -PT15M, before the start, while -10 gives PT10M, after it.
            // Widening to 64 bits before the sign changes keeps the lowest 32-bit value from
            // overflowing.
            lines << QStringLiteral("BEGIN:VALARM") << QStringLiteral("ACTION:DISPLAY")
                  << QStringLiteral("DESCRIPTION:") + escaped(item.subject)
                  << (item.reminder >= 0 ? QStringLiteral("TRIGGER:-PT%1M").arg(item.reminder)
                                         : QStringLiteral("TRIGGER:PT%1M").arg(-qint64(item.reminder)))
                  << QStringLiteral("END:VALARM");
        }
    }
    lines << QStringLiteral("END:VEVENT") << QStringLiteral("END:VCALENDAR");
    QByteArray text;
    for (const QString &line : std::as_const(lines))
        text += folded(line);
    return text;
}

QString IcsCalendar::saveToOutlook(const CalendarItem &item, bool elimina)
{
    // With no UID held there is nothing to cancel, so no file is written and no program opened.
    if (elimina && item.heldId.isEmpty())
        return {};
    // A new UUID without braces fits the plain pattern of fileName and so serves as the file name
    // itself.
    const QString uid =
        item.heldId.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : item.heldId;
    const QString folder = zelmor::settings::configFolder() + QStringLiteral("/calendario");
    if (!QDir().mkpath(folder))
        throw zelmor::PlatformError(kCalendarError, QStringLiteral("Impossibile creare la cartella ") + folder);
    // The files hold subjects and notes, so the folder is set to be open to its owner alone.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString path = zelmor::office::safeJoin(folder, fileName(uid));
    // An empty path is how safeJoin's refusal shows here; it must not reach QSaveFile.
    if (path.isEmpty())
        throw zelmor::PlatformError(kCalendarError, QStringLiteral("Nome di file non valido: ") + uid);
    // QSaveFile writes to a temporary file and replaces the target in commit, so a failed write
    // leaves an earlier export as it was. The tests stop at the first failure.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(icsText(item, uid, elimina, currentOrganizer(), QDateTime::currentDateTimeUtc())) < 0 ||
        !file.commit())
        throw zelmor::PlatformError(kCalendarError, QStringLiteral("Impossibile scrivere ") + path);
    // The file is already in place at this point. If the desktop does not open it, the exception
    // keeps the caller from getting a UID.
    const auto opened = zelmor::office::Desktop::current().openUrl(QUrl::fromLocalFile(path));
    if (opened != zelmor::office::OpenResult::Opened)
        throw zelmor::PlatformError(kCalendarError, QStringLiteral("Il calendario non ha aperto ") + path);
    return elimina ? QString() : uid;
}
