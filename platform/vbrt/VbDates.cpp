/*
 * Provides the VB date functions on top of QDateTime, counting days from 30 December 1899. CDate
 * turns dates, times, Italian day-first texts and serial numbers into a date-time, and DateAdd,
 * DateDiff and the part getters build on it. Steps of days or less go through a linear count of
 * seconds, while months, quarters and years go through addMonths, which shortens the day where
 * needed. Parsed and computed dates are limited to the years 100 to 9999, and failures are raised
 * as VB errors. The time zone is pinned during static initialisation, before these functions are
 * used from main.
 */
#include "VbDates.h"

#include "VbErrors.h"
#include "VbNumbers.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace zelmor::vb {

namespace {

// Serial 0. It also stands in as the date of a value that is only a time.
const QDate DayZero(1899, 12, 30);
constexpr qint64 SecondsPerDay = 86400;

bool yearInRange(int year) { return year >= 100 && year <= 9999; }

QDateTime checkedDate(const QDate &date, const QTime &time = QTime(0, 0))
{
    if (!date.isValid() || !yearInRange(date.year()))
        raise(err::Overflow);
    return QDateTime(date, time);
}

// Seconds counted linearly from day 0 (no special case before day 0).
qint64 linearSeconds(const QDateTime &d)
{
    // The integer division drops milliseconds, so whatever passes through here comes out in whole
    // seconds.
    return DayZero.daysTo(d.date()) * SecondsPerDay + d.time().msecsSinceStartOfDay() / 1000;
}

QDateTime fromLinearSeconds(qint64 seconds)
{
    // Rounds down rather than toward zero, which keeps rest within 0 to 86399. For -1 second, days
    // is -1 and rest 86399: 23:59:59 on the day before day 0.
    const qint64 days = seconds >= 0 ? seconds / SecondsPerDay : -((-seconds + SecondsPerDay - 1) / SecondsPerDay);
    const qint64 rest = seconds - days * SecondsPerDay;
    return checkedDate(DayZero.addDays(days), QTime(0, 0).addSecs(int(rest)));
}

// Goes by the digits typed, not the value: "29" is 2029 and "30" is 1930, but "0029" stays year
// 29, which makeDate then refuses.
int windowedYear(int year, int digits)
{
    if (digits <= 2)
        return year < 30 ? 2000 + year : 1900 + year;
    return year;
}

// Accepts ASCII digits alone, so signs, blanks and letters fail. The callers allow at most four
// digits, so toInt cannot overflow.
std::optional<int> number(const QString &part, int minDigits, int maxDigits)
{
    if (part.size() < minDigits || part.size() > maxDigits)
        return std::nullopt;
    for (QChar c : part)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return part.toInt();
}

std::optional<QDate> makeDate(int y, int m, int d)
{
    const QDate date(y, m, d);
    if (!date.isValid() || !yearInRange(y))
        return std::nullopt;
    return date;
}

std::optional<QDate> parseDatePart(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[/.-]"));
    const QStringList parts = text.split(separators);
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    // A separator that occurs must fill every gap: "1/2-2024" has three parts but one slash, so it
    // is refused.
    for (QChar sep : {u'/', u'-', u'.'})
        if (text.contains(sep) && text.count(sep) != parts.size() - 1)
            return std::nullopt; // mixed separators
    if (parts.size() == 2) {
        const auto d = number(parts[0], 1, 2);
        if (!d)
            return std::nullopt;
        // The first number, read as d, is the month in this form: "03/2024" is 1 March 2024.
        if (const auto y = number(parts[1], 4, 4))
            return makeDate(*y, *d, 1); // month and year
        // Day and month without a year take the current one, so "5/3" depends on today's date and
        // "29/2" is refused outside leap years.
        const auto m = number(parts[1], 1, 2);
        return m ? makeDate(QDate::currentDate().year(), *m, *d) : std::nullopt;
    }
    if (const auto y = number(parts[0], 3, 4)) { // year first: 2024-03-05
        const auto m = number(parts[1], 1, 2), d = number(parts[2], 1, 2);
        return m && d ? makeDate(*y, *m, *d) : std::nullopt;
    }
    const auto d = number(parts[0], 1, 2), m = number(parts[1], 1, 2), y = number(parts[2], 1, 4);
    if (!d || !m || !y)
        return std::nullopt;
    return makeDate(windowedYear(*y, int(parts[2].size())), *m, *d);
}

std::optional<QTime> parseTimePart(const QString &text)
{
    // A dot separates hours and minutes only when the text has no colon.
    const QChar sep = text.contains(u':') ? u':' : u'.';
    const QStringList parts = text.split(sep);
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    const auto h = number(parts[0], 1, 2), n = number(parts[1], 1, 2);
    const auto s = parts.size() == 3 ? number(parts[2], 1, 2) : std::optional<int>(0);
    if (!h || !n || !s || *h > 23 || *n > 59 || *s > 59)
        return std::nullopt;
    return QTime(*h, *n, *s);
}

std::optional<QDateTime> parseDateText(const QString &text)
{
    // The file database's stored form first: lists read thousands of them.
    if (const auto stored = ReadStoredDateTime(text))
        return QDateTime(stored->date, stored->time);
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList tokens = text.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (tokens.size() == 1) {
        const QString &t = tokens[0];
        // The date reading goes first, which matters for dots: "14.10" is 14 October of this year,
        // while "14.30" fails as a date, there being no month 30, and is then read as half past
        // two in the afternoon.
        if (!t.contains(u':'))
            if (const auto date = parseDatePart(t))
                return QDateTime(*date, QTime(0, 0));
        if (!t.contains(u'/') && !t.contains(u'-'))
            if (const auto time = parseTimePart(t))
                return QDateTime(DayZero, *time);
        return std::nullopt;
    }
    // The order is fixed, date and then time; "14:30 5/3/2024" is refused.
    if (tokens.size() == 2 && !tokens[0].contains(u':') && !tokens[1].contains(u'/') && !tokens[1].contains(u'-')) {
        const auto date = parseDatePart(tokens[0]);
        const auto time = parseTimePart(tokens[1]);
        if (date && time)
            return QDateTime(*date, *time);
    }
    return std::nullopt;
}

bool isStringOrBytes(const QVariant &v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QByteArray;
}

// Day of the week with Sunday = 1.
int sundayWeekday(const QDate &d) { return d.dayOfWeek() % 7 + 1; }

int firstDayOrSystem(int firstDayOfWeek)
{
    if (firstDayOfWeek < 0 || firstDayOfWeek > 7)
        raise(err::InvalidCall);
    return firstDayOfWeek == 0 ? 2 : firstDayOfWeek; // the Italian week starts on Monday
}

int weekdayFrom(const QDate &d, int firstDayOfWeek)
{
    // Adding 7 keeps the remainder from going negative: Sunday (1) in a week starting on Monday
    // (2) gives (1 - 2 + 7) % 7 + 1 = 7.
    return (sundayWeekday(d) - firstDayOrSystem(firstDayOfWeek) + 7) % 7 + 1;
}

QDateTime addMonths(const QDateTime &d, qint64 months)
{
    // Counts months from year 0, so carrying into another year is plain division, rounded down for
    // negative counts. 31 January 2024 plus one month is index 24289, which is year 2024 and month
    // 2.
    const qint64 index = qint64(d.date().year()) * 12 + (d.date().month() - 1) + months;
    const int year = int(index >= 0 ? index / 12 : (index - 11) / 12);
    const int month = int(index - qint64(year) * 12) + 1;
    // Raises InvalidCall, where checkedDate raises Overflow for a year out of range.
    if (!yearInRange(year))
        raise(err::InvalidCall);
    // The day is cut to the length of the target month, so 31 January 2024 plus one month is 29
    // February. Going back a month does not restore the 31st.
    const int day = std::min(d.date().day(), QDate(year, month, 1).daysInMonth());
    return QDateTime(QDate(year, month, day), d.time());
}

// Before main, while the process has one thread: setenv is not safe beside another.
[[maybe_unused]] const bool localZonePinned = PinLocalTimeZone();

const char *const MonthNames[] = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                                  "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};
// Starts with Sunday to match the index computed in WeekdayName. The accented names are why the
// lookup decodes UTF-8.
const char *const DayNames[] = {"domenica", "lunedì", "martedì", "mercoledì", "giovedì", "venerdì", "sabato"};

} // namespace

// A TZ already in the environment wins and gives false. Otherwise TZ is pointed at the system's
// zone file, and tzset makes the C library take it up at once.
bool PinLocalTimeZone()
{
    if (std::getenv("TZ"))
        return false;
    ::setenv("TZ", ":/etc/localtime", 0);
    ::tzset();
    return true;
}

double DateToSerial(const QDateTime &date)
{
    const qint64 days = DayZero.daysTo(date.date());
    const double fraction = date.time().msecsSinceStartOfDay() / (SecondsPerDay * 1000.0);
    // Before day 0 the fraction counts away from zero: 06:00 on 29 December 1899 is -1.25, not
    // -0.75. Serials there do not rise with time, which is why date arithmetic uses linearSeconds.
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

QDateTime SerialToDate(double serial)
{
    // The bound keeps the conversions to integers below in range; checkedDate applies the exact
    // year limits afterwards.
    if (!std::isfinite(serial) || std::fabs(serial) > 3e6)
        raise(err::Overflow);
    // Reverses the rule of DateToSerial: -1.25 splits into day -1 and 21600 seconds, 06:00 on 29
    // December 1899.
    double whole = std::trunc(serial);
    qint64 seconds = std::llround(std::fabs(serial - whole) * SecondsPerDay);
    QDate date = DayZero.addDays(qint64(whole));
    // Rounding can reach a full day: 1.999999 gives 86400 seconds, which QTime cannot hold, so it
    // becomes midnight of the next day.
    if (seconds >= SecondsPerDay) {
        date = date.addDays(1);
        seconds = 0;
    }
    return checkedDate(date, QTime(0, 0).addSecs(int(seconds)));
}

bool IsDate(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QDate: return value.toDate().isValid();
    case QMetaType::QDateTime: return value.toDateTime().isValid();
    case QMetaType::QTime: return value.toTime().isValid();
    case QMetaType::QString:
    case QMetaType::QByteArray: return parseDateText(value.toString()).has_value();
    // Numbers are not dates here, although CDate accepts them as serials.
    default: return false;
    }
}

std::optional<StoredDateTime> ReadStoredDateTime(QStringView text)
{
    // Only "YYYY-MM-DD", alone or followed by " HH:MM:SS", has these lengths, and the test makes
    // the fixed positions below valid to read.
    if (text.size() != 10 && text.size() != 19)
        return std::nullopt;
    // Gives -1 when a character is not a digit, hence the tests for negative fields below.
    const auto field = [&](int at, int length) {
        int n = 0;
        for (int i = at; i < at + length; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return -1;
            n = n * 10 + (c - u'0');
        }
        return n;
    };
    // No value here means only that the text is not in stored form. "05/03/2024" also has ten
    // characters, stops at this test and is left to the general parser.
    if (text[4] != u'-' || text[7] != u'-')
        return std::nullopt;
    const int year = field(0, 4), month = field(5, 2), day = field(8, 2);
    if (year < 0 || month < 0 || day < 0 || !yearInRange(year) || !QDate::isValid(year, month, day))
        return std::nullopt;
    if (text.size() == 10)
        return StoredDateTime{QDate(year, month, day), QTime(0, 0)};
    if (text[10] != u' ' || text[13] != u':' || text[16] != u':')
        return std::nullopt;
    const int hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
    if (hour < 0 || minute < 0 || second < 0 || !QTime::isValid(hour, minute, second))
        return std::nullopt;
    return StoredDateTime{QDate(year, month, day), QTime(hour, minute, second)};
}

QDateTime CDate(const QVariant &value)
{
    if (value.isNull())
        raise(err::InvalidUseOfNull);
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        if (value.toDate().isValid())
            return QDateTime(value.toDate(), QTime(0, 0));
        // An invalid date or time leaves the switch and ends in TypeMismatch, as unreadable text
        // does.
        break;
    case QMetaType::QDateTime:
        if (value.toDateTime().isValid())
            return value.toDateTime();
        break;
    case QMetaType::QTime:
        if (value.toTime().isValid())
            return QDateTime(DayZero, value.toTime());
        break;
    default:
        if (isStringOrBytes(value)) {
            if (const auto parsed = parseDateText(value.toString()))
                return *parsed;
            // Text is not tried as a serial number: the string "45000" raises TypeMismatch, while
            // the number 45000 is converted.
            break;
        }
        return SerialToDate(CDbl(value));
    }
    raise(err::TypeMismatch);
}

QDateTime DateSerial(int year, int month, int day)
{
    if (year >= 0 && year <= 99)
        year = windowedYear(year, 2);
    if (!yearInRange(year))
        raise(err::InvalidCall);
    // Starting from 1 January, addMonths never has to shorten the day, and month and day may lie
    // outside their usual ranges: (2024, 14, 1) is 1 February 2025 and (2024, 3, 0) is 29 February
    // 2024.
    const QDateTime first = addMonths(QDateTime(QDate(year, 1, 1), QTime(0, 0)), qint64(month) - 1);
    return checkedDate(first.date().addDays(qint64(day) - 1));
}

QDateTime TimeSerial(int hour, int minute, int second)
{
    // Values past their usual range carry into the date: 25 hours is 01:00 on 31 December 1899,
    // and -1 hour is 23:00 on 29 December.
    return fromLinearSeconds(qint64(hour) * 3600 + qint64(minute) * 60 + second);
}

QDateTime DateAdd(const QString &interval, int number, const QVariant &date)
{
    const QDateTime d = CDate(date);
    const QString i = interval.toLower();
    if (i == u"yyyy")
        return addMonths(d, qint64(number) * 12);
    if (i == u"q")
        return addMonths(d, qint64(number) * 3);
    if (i == u"m")
        return addMonths(d, number);
    qint64 seconds = 0;
    // "w" adds plain days just like "d"; weekends are not skipped.
    if (i == u"y" || i == u"d" || i == u"w")
        seconds = qint64(number) * SecondsPerDay;
    else if (i == u"ww")
        seconds = qint64(number) * 7 * SecondsPerDay;
    else if (i == u"h")
        seconds = qint64(number) * 3600;
    else if (i == u"n")
        seconds = qint64(number) * 60;
    else if (i == u"s")
        seconds = number;
    else
        raise(err::InvalidCall);
    // Milliseconds are lost on this path, whereas the month, quarter and year steps keep the time
    // as it was.
    return fromLinearSeconds(linearSeconds(d) + seconds);
}

qint64 DateDiff(const QString &interval, const QVariant &date1, const QVariant &date2, int firstDayOfWeek)
{
    const QDateTime a = CDate(date1), b = CDate(date2);
    const QString i = interval.toLower();
    const auto floorDiv = [](qint64 x, qint64 y) { return x >= 0 ? x / y : -((-x + y - 1) / y); };
    // Counts calendar boundaries, not elapsed time: 31 December to 1 January is one year. Quarters
    // and months work the same way.
    if (i == u"yyyy")
        return b.date().year() - a.date().year();
    if (i == u"q")
        return (b.date().year() * 4 + (b.date().month() - 1) / 3) - (a.date().year() * 4 + (a.date().month() - 1) / 3);
    if (i == u"m")
        return (b.date().year() * 12 + b.date().month()) - (a.date().year() * 12 + a.date().month());
    const qint64 days = a.date().daysTo(b.date());
    if (i == u"y" || i == u"d")
        return days;
    // Whole weeks elapsed, cut toward zero, so 13 days give 1; "ww" counts week starts instead.
    if (i == u"w")
        return days / 7;
    if (i == u"ww") {
        // Each date is moved back to the first day of its week, so the difference is an exact
        // multiple of 7. With weeks from Monday, Saturday to the next Monday is 1.
        const qint64 startA = DayZero.daysTo(a.date()) - (weekdayFrom(a.date(), firstDayOfWeek) - 1);
        const qint64 startB = DayZero.daysTo(b.date()) - (weekdayFrom(b.date(), firstDayOfWeek) - 1);
        return (startB - startA) / 7;
    }
    const qint64 sa = linearSeconds(a), sb = linearSeconds(b);
    // Counts clock hours crossed, so 10:59 to 11:01 is 1. Rounding down keeps this right before
    // day 0, where the seconds are negative.
    if (i == u"h")
        return floorDiv(sb, 3600) - floorDiv(sa, 3600);
    if (i == u"n")
        return floorDiv(sb, 60) - floorDiv(sa, 60);
    if (i == u"s")
        return sb - sa;
    raise(err::InvalidCall);
}

namespace {

// The day and the time of a date, a stored text read without making a local date-time.
StoredDateTime partsOf(const QVariant &date)
{
    if (date.metaType().id() == QMetaType::QString)
        if (const auto stored = ReadStoredDateTime(date.toString()))
            return *stored;
    const QDateTime d = CDate(date);
    return {d.date(), d.time()};
}

} // namespace

int Weekday(const QVariant &date, int firstDayOfWeek)
{
    return weekdayFrom(partsOf(date).date, firstDayOfWeek);
}

int Day(const QVariant &date)
{
    return partsOf(date).date.day();
}
int Month(const QVariant &date)
{
    return partsOf(date).date.month();
}
int Year(const QVariant &date)
{
    return partsOf(date).date.year();
}
// A date without a time is read as midnight, so it gives 0.
int Hour(const QVariant &date)
{
    return partsOf(date).time.hour();
}
int Minute(const QVariant &date)
{
    return partsOf(date).time.minute();
}
int Second(const QVariant &date)
{
    return partsOf(date).time.second();
}

QString MonthName(int month, bool abbreviate)
{
    if (month < 1 || month > 12)
        raise(err::InvalidCall);
    const QString name = QString::fromUtf8(MonthNames[month - 1]);
    return abbreviate ? name.left(3) : name;
}

QString WeekdayName(int weekday, bool abbreviate, int firstDayOfWeek)
{
    if (weekday < 1 || weekday > 7)
        raise(err::InvalidCall);
    // Weekday 1 with the system setting (2, Monday) gives (0 + 2 - 1) % 7 = 1, "lunedì".
    const int sunday = (weekday - 1 + firstDayOrSystem(firstDayOfWeek) - 1) % 7; // 0 = Sunday
    const QString name = QString::fromUtf8(DayNames[sunday]);
    return abbreviate ? name.left(3) : name;
}

QDateTime Date()
{
    return QDateTime(QDate::currentDate(), QTime(0, 0));
}

QDateTime Now()
{
    // The clock is read once, so date and time belong to the same instant even around midnight;
    // milliseconds are then dropped.
    const QDateTime now = QDateTime::currentDateTime();
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

QDateTime Time()
{
    // Carries day 0 as its date, as CDate does for a bare time.
    return QDateTime(DayZero, Now().time());
}

} // namespace zelmor::vb
