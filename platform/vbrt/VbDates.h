#pragma once
// Dates of the original runtime. A date is a QDateTime in local time without
// time-zone arithmetic: all calculations work on the calendar date and the time of
// day, as the runtime's day-count dates did. A date alone has the time 00:00:00; a
// time alone lies on day 0, 30/12/1899.

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

namespace zelmor::vb {

// The runtime's serial form: days since 30/12/1899, the time as the fraction (for
// days before day 0 the fraction still counts forward: -1.25 is 29/12/1899 06:00).
double DateToSerial(const QDateTime &date);
QDateTime SerialToDate(double serial); // error 6 outside the years 100-9999

// QDate/QDateTime/QTime values, and texts that read as a date day first:
// "05/03/2024", "5/3/24", "05-03-2024", "05.03.2024", "05/03" (this year),
// "03/2024" (the first of the month), "2024-03-05", each with an optional time
// "14:30", "14:30:15", "14.30"; or a time alone. Two-digit years 00-29 are 2000-2029,
// 30-99 1930-1999. Numbers are not dates for IsDate; CDate takes them as serials.
bool IsDate(const QVariant &value);
QDateTime CDate(const QVariant &value);

// The file database's stored form, "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DD" alone, read
// without the general parser, since lists and reports read thousands of them. Any
// other text, or a day or time that does not exist, gives nullopt: the general
// functions above still read those.
struct StoredDateTime {
    QDate date;
    QTime time;
};
std::optional<StoredDateTime> ReadStoredDateTime(QStringView text);

// Months and days out of range carry over (month 13 is January of the next year,
// day 0 the last day of the month before); years 0-99 as in CDate.
QDateTime DateSerial(int year, int month, int day);
QDateTime TimeSerial(int hour, int minute, int second);

// Intervals "yyyy", "q", "m", "y", "d", "w", "ww", "h", "n", "s" (any letter case).
// Adding months keeps the day when it exists, else the month's last day.
QDateTime DateAdd(const QString &interval, int number, const QVariant &date);
// The number of interval boundaries between the two dates ("ww" counts the weeks
// starting on firstDayOfWeek, "w" whole weeks of seven days).
qint64 DateDiff(const QString &interval, const QVariant &date1, const QVariant &date2, int firstDayOfWeek = 1);

// Day of the week 1-7; firstDayOfWeek 1 = Sunday (the default) ... 7 = Saturday,
// 0 = the system's first day, Monday in the Italian locale.
int Weekday(const QVariant &date, int firstDayOfWeek = 1);
int Day(const QVariant &date);
int Month(const QVariant &date);
int Year(const QVariant &date);
int Hour(const QVariant &date);
int Minute(const QVariant &date);
int Second(const QVariant &date);

// Italian names, lower case as the locale writes them ("marzo", "mar"; "lunedì",
// "lun"). WeekdayName's default first day is the system's (Monday).
QString MonthName(int month, bool abbreviate = false);
QString WeekdayName(int weekday, bool abbreviate = false, int firstDayOfWeek = 0);

QDateTime Date(); // today at 00:00:00
QDateTime Now();  // to the second
QDateTime Time(); // the time of day on day 0

// Local date-times look up the zone in the C library, which, while TZ is unset, checks
// /etc/localtime on disk again for every one (a list of 10,000 dates stats the file
// 10,000 times); with TZ set and unchanged it keeps what it read. So every program that
// links these dates pins TZ, when unset, to ":/etc/localtime" before main and any
// thread starts: the same file read the same way, and Qt still names the system's zone
// from it. A TZ already set, even empty, is left as it is. Answers whether it pinned.
bool PinLocalTimeZone();

} // namespace zelmor::vb
