/*
 * Checks the date functions with Qt Test: reading text into dates, serial numbers, date
 * arithmetic, weekdays and Italian names. Most tests come in pairs, where the slot ending in _data
 * fills a table and its partner runs once per row, fetching the columns by name. An invalid
 * QDateTime in the expected column of the text table stands for a text that must be refused.
 * Errors are compared by number through a small helper. One test changes the TZ variable of the
 * whole process, so it has to put the starting value back before the following tests run.
 */
#include "VbDates.h"
#include "VbErrors.h"

#include <QTest>
#include <QTimeZone>

#include <ctime>

using namespace zelmor;
using namespace zelmor::vb;

namespace {
// Runs the callable and returns the number of the PlatformError it throws, or 0 when it returns
// normally, so a missing error shows up as a plain mismatch in QCOMPARE. Exceptions of other types
// are not caught here and pass on to the caller.
template <typename F> long errorOf(F f)
{
    try {
        f();
    } catch (const PlatformError &e) {
        return e.number();
    }
    return 0;
}

// Builds a date-time in the system's local zone, at midnight unless a time is given. Two such
// values compare as instants, so expected and actual must both be in local time.
QDateTime at(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, n, s));
}
} // namespace

// Qt Test finds the tests through the private slots and runs them in the order declared here. A
// slot whose name ends in _data is not a test itself: it is called just before the slot it is
// named after, so localZone runs ahead of texts although texts_data stands first.
class TestVbDates : public QObject {
    Q_OBJECT
private slots:
    void texts_data();
    void localZone_data();
    void localZone();
    void texts();
    void nonTextValues();
    void storedForm_data();
    void storedForm();
    void serials_data();
    void serials();
    void dateSerial_data();
    void dateSerial();
    void dateAdd_data();
    void dateAdd();
    void dateDiff_data();
    void dateDiff();
    void weekday_data();
    void weekday();
    void names();
};

void TestVbDates::texts_data()
{
    // A text without a year takes the current one, so that row's expected date has to be worked
    // out when the test runs.
    const int year = QDate::currentDate().year();
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected"); // invalid: not a date
    QTest::newRow("dd/mm/yyyy") << "05/03/2024" << at(2024, 3, 5);
    QTest::newRow("d/m/yy") << "5/3/24" << at(2024, 3, 5);
    QTest::newRow("dashes") << "05-03-2024" << at(2024, 3, 5);
    QTest::newRow("points") << "05.03.2024" << at(2024, 3, 5);
    QTest::newRow("day and month") << "05/03" << at(year, 3, 5);
    // Two fields normally mean day and month, as in 05/03. Here 2024 cannot be a month, so the
    // pair is read as month and year and the day becomes the first.
    QTest::newRow("month and year") << "03/2024" << at(2024, 3, 1);
    QTest::newRow("iso") << "2024-03-05" << at(2024, 3, 5);
    QTest::newRow("with time") << "05/03/2024 14:30" << at(2024, 3, 5, 14, 30);
    QTest::newRow("with seconds") << "05/03/2024 14:30:15" << at(2024, 3, 5, 14, 30, 15);
    QTest::newRow("time with point") << "05/03/2024 14.30" << at(2024, 3, 5, 14, 30);
    QTest::newRow("blanks around") << "  05/03/2024  " << at(2024, 3, 5);
    // This row and the next fix where two-digit years change century: 29 gives 2029 and 30 gives
    // 1930.
    QTest::newRow("year 29 is 2029") << "01/01/29" << at(2029, 1, 1);
    QTest::newRow("year 30 is 1930") << "01/01/30" << at(1930, 1, 1);
    QTest::newRow("year 00 is 2000") << "01/01/00" << at(2000, 1, 1);
    QTest::newRow("leap day") << "29/02/2024" << at(2024, 2, 29);
    QTest::newRow("time alone on day 0") << "14:30" << at(1899, 12, 30, 14, 30);
    // Two numbers joined by a point can also be a time. 30 is no month, so 14.30 reads as half
    // past two on day 0, 30 December 1899.
    QTest::newRow("time alone with point") << "14.30" << at(1899, 12, 30, 14, 30);
    QTest::newRow("31 February") << "31/02/2024" << QDateTime();
    QTest::newRow("29 February, no leap year") << "29/02/2023" << QDateTime();
    QTest::newRow("month 13") << "01/13/2024" << QDateTime();
    QTest::newRow("hour 24") << "05/03/2024 24:00" << QDateTime();
    QTest::newRow("minute 60") << "10:60" << QDateTime();
    // Both separators must be the same character, although a slash, a dash and a point are each
    // accepted when used throughout.
    QTest::newRow("mixed separators") << "05/03-2024" << QDateTime();
    QTest::newRow("number") << "2024" << QDateTime();
    QTest::newRow("empty") << "" << QDateTime();
    QTest::newRow("text") << "oggi" << QDateTime();
    QTest::newRow("time before date") << "14:30 05/03/2024" << QDateTime();
}

void TestVbDates::texts()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    // IsDate and CDate are held to the same verdict: a text IsDate accepts must convert, and one
    // it refuses must raise a type mismatch.
    QCOMPARE(IsDate(text), expected.isValid());
    if (expected.isValid())
        QCOMPARE(CDate(text), expected);
    else
        QCOMPARE(errorOf([&] { CDate(text); }), err::TypeMismatch);
}

void TestVbDates::localZone_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("date and time") << "05/03/2024 14:30:15";
    QTest::newRow("stored form") << "2024-03-04 00:00:00";
    // Where the system's zone keeps summer time: the hour skipped and the hour repeated.
    QTest::newRow("spring forward") << "31/03/2024 02:30";
    QTest::newRow("fall back") << "27/10/2024 02:30";
    QTest::newRow("summer") << "15/07/2024 12:00";
}

// The TZ pinned before main reads the system's zone as an unset TZ does: the same
// date-times, offsets and instants, and Qt names the same system zone.
void TestVbDates::localZone()
{
    QFETCH(QString, text);
    const QByteArray started = qgetenv("TZ");
    QVERIFY2(qEnvironmentVariableIsSet("TZ"), "the zone was not pinned before main");
    // The C library keeps the zone it last loaded, so tzset must come after each change to TZ and
    // before the conversion. The offset and the instant are part of the result because date and
    // time alone cannot tell the two 02:30 of a repeated hour apart.
    const auto read = [&] {
        ::tzset();
        const QDateTime d = CDate(text);
        return std::tuple(d.date(), d.time(), d.offsetFromUtc(), d.toMSecsSinceEpoch(), QTimeZone::systemTimeZoneId());
    };
    // The reading without TZ is the reference. It has to be taken first, because PinLocalTimeZone
    // sets the variable, and it returns true only when it did so.
    qunsetenv("TZ");
    const auto unset = read();
    QVERIFY(PinLocalTimeZone());
    QCOMPARE(qgetenv("TZ"), QByteArray(":/etc/localtime"));
    const auto pinned = read();
    QCOMPARE(std::get<0>(pinned), std::get<0>(unset));
    QCOMPARE(std::get<1>(pinned), std::get<1>(unset));
    QCOMPARE(std::get<2>(pinned), std::get<2>(unset));
    QCOMPARE(std::get<3>(pinned), std::get<3>(unset));
    QCOMPARE(std::get<4>(pinned), std::get<4>(unset));
    qputenv("TZ", "Europe/Rome");
    QVERIFY(!PinLocalTimeZone()); // a zone already set stays
    QCOMPARE(qgetenv("TZ"), QByteArray("Europe/Rome"));
    qputenv("TZ", "");
    QVERIFY(!PinLocalTimeZone());
    QCOMPARE(qgetenv("TZ"), QByteArray());
    // Puts the starting zone back for the next row and the later tests. The check at the top needs
    // TZ to be set, and tzset makes the C library drop the zone used here.
    qputenv("TZ", started);
    ::tzset();
}

void TestVbDates::storedForm_data()
{
    QTest::addColumn<QString>("text");
    // False means that the quick reader declines the text, not that the text is no date:
    // 05/03/2024 is declined here yet CDate reads it. The form taken is a four-digit year, month
    // and day with dashes, alone or followed by a blank and a time with seconds.
    QTest::addColumn<bool>("read");
    QTest::newRow("date and time") << "2024-03-05 14:30:15" << true;
    QTest::newRow("midnight") << "2024-03-05 00:00:00" << true;
    QTest::newRow("date alone") << "2024-03-05" << true;
    QTest::newRow("leap day") << "2024-02-29 00:00:00" << true;
    QTest::newRow("last second") << "9999-12-31 23:59:59" << true;
    QTest::newRow("no leap day") << "2023-02-29 00:00:00" << false;
    QTest::newRow("month 13") << "2024-13-01" << false;
    QTest::newRow("day 0") << "2024-03-00" << false;
    QTest::newRow("hour 24") << "2024-03-05 24:00:00" << false;
    QTest::newRow("second 60") << "2024-03-05 10:00:60" << false;
    QTest::newRow("year 99") << "0099-01-01" << false;
    QTest::newRow("no seconds") << "2024-03-05 14:30" << false;
    QTest::newRow("T separator") << "2024-03-05T14:30:15" << false;
    QTest::newRow("sign in a field") << "2024-+3-05" << false;
    QTest::newRow("day first") << "05/03/2024" << false;
    QTest::newRow("empty") << "" << false;
}

// What the quick reader takes it reads as the general reader does; the rest it leaves
// to the general reader.
void TestVbDates::storedForm()
{
    QFETCH(QString, text);
    QFETCH(bool, read);
    // The result is an optional, so an unsuitable text gives no value instead of an error.
    const auto stored = ReadStoredDateTime(text);
    QCOMPARE(stored.has_value(), read);
    if (!read)
        return;
    const QDateTime general = CDate(text);
    QCOMPARE(QDateTime(stored->date, stored->time), general);
    // These functions are given the text itself, so their own way of reading it is compared with
    // the parts of the date that CDate returned.
    QCOMPARE(Year(text), general.date().year());
    QCOMPARE(Day(text), general.date().day());
    QCOMPARE(Weekday(text, 2), Weekday(general, 2));
    QCOMPARE(Second(text), general.time().second());
}

void TestVbDates::nonTextValues()
{
    QVERIFY(IsDate(QDate(2024, 3, 5)));
    QCOMPARE(CDate(QDate(2024, 3, 5)), at(2024, 3, 5));
    QCOMPARE(CDate(at(2024, 3, 5, 9, 1)), at(2024, 3, 5, 9, 1));
    // A time without a date is placed on day 0, 30 December 1899.
    QCOMPARE(CDate(QTime(8, 15)), at(1899, 12, 30, 8, 15));
    // IsDate refuses a plain number, yet CDate converts one as a serial: 45356 whole days after
    // day 0 is 5 March 2024, and the half day makes it noon.
    QVERIFY(!IsDate(45000));
    QCOMPARE(CDate(45356.5), at(2024, 3, 5, 12, 0));
    QVERIFY(!IsDate(QVariant()));
    // A null value has its own error, distinct from the type mismatch raised for unreadable text.
    QCOMPARE(errorOf([] { CDate(QVariant()); }), err::InvalidUseOfNull);
    QCOMPARE(errorOf([] { CDate(1e9); }), err::Overflow);
}

void TestVbDates::serials_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<double>("serial");
    QTest::newRow("day 0") << at(1899, 12, 30) << 0.0;
    QTest::newRow("2024-03-05") << at(2024, 3, 5) << 45356.0;
    QTest::newRow("noon") << at(2024, 3, 5, 12) << 45356.5;
    // Below zero the whole part counts days back but the fraction still counts forward from
    // midnight. For -1.25, one day back is 29 December 1899, and 0.25 of a day gives 06:00 on that
    // same date.
    QTest::newRow("before day 0, time counts forward") << at(1899, 12, 29, 6) << -1.25;
    QTest::newRow("1 January 1900") << at(1900, 1, 1) << 2.0;
}

void TestVbDates::serials()
{
    QFETCH(QDateTime, date);
    QFETCH(double, serial);
    // QCOMPARE allows a tiny relative difference between doubles, while the date on the way back
    // must match to the millisecond.
    QCOMPARE(DateToSerial(date), serial);
    QCOMPARE(SerialToDate(serial), date);
}

void TestVbDates::dateSerial_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("d");
    QTest::addColumn<QDateTime>("expected");
    QTest::newRow("plain") << 2024 << 3 << 5 << at(2024, 3, 5);
    // Months and days outside their usual range carry over into the neighbouring month or year.
    // Month 13 of 2024 is January 2025, and day 0 of March is the day before 1 March, 29 February
    // in a leap year.
    QTest::newRow("month 13") << 2024 << 13 << 1 << at(2025, 1, 1);
    QTest::newRow("month 0") << 2024 << 0 << 1 << at(2023, 12, 1);
    QTest::newRow("day 0 is last of previous month") << 2024 << 3 << 0 << at(2024, 2, 29);
    QTest::newRow("day 32") << 2024 << 1 << 32 << at(2024, 2, 1);
    QTest::newRow("two-digit year") << 24 << 3 << 5 << at(2024, 3, 5);
    QTest::newRow("two-digit year 95") << 95 << 3 << 5 << at(1995, 3, 5);
}

void TestVbDates::dateSerial()
{
    QFETCH(int, y);
    QFETCH(int, m);
    QFETCH(int, d);
    QFETCH(QDateTime, expected);
    QCOMPARE(DateSerial(y, m, d), expected);
}

void TestVbDates::dateAdd_data()
{
    QTest::addColumn<QString>("interval");
    QTest::addColumn<int>("number");
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("expected");
    QTest::newRow("days") << "d" << 10 << at(2024, 2, 25) << at(2024, 3, 6);
    QTest::newRow("negative days") << "d" << -5 << at(2024, 3, 1) << at(2024, 2, 25);
    // When the target month is too short the day is cut to its last one and does not spill over:
    // 31 January plus one month is 29 February 2024, or 28 February in 2023.
    QTest::newRow("month clamps, leap") << "m" << 1 << at(2024, 1, 31) << at(2024, 2, 29);
    QTest::newRow("month clamps") << "m" << 1 << at(2023, 1, 31) << at(2023, 2, 28);
    QTest::newRow("month keeps time") << "m" << 1 << at(2024, 1, 15, 9, 30) << at(2024, 2, 15, 9, 30);
    QTest::newRow("months back over a year") << "m" << -3 << at(2024, 2, 10) << at(2023, 11, 10);
    QTest::newRow("year from leap day") << "yyyy" << 1 << at(2024, 2, 29) << at(2025, 2, 28);
    QTest::newRow("weeks") << "ww" << 2 << at(2024, 3, 5) << at(2024, 3, 19);
    QTest::newRow("hours past midnight") << "h" << 3 << at(2024, 3, 5, 22) << at(2024, 3, 6, 1);
    // Minutes are written n, because m already means months. Ten past midnight less 30 minutes
    // falls on the day before.
    QTest::newRow("minutes back past midnight") << "n" << -30 << at(2024, 3, 5, 0, 10) << at(2024, 3, 4, 23, 40);
    QTest::newRow("upper case") << "D" << 1 << at(2024, 12, 31) << at(2025, 1, 1);
}

void TestVbDates::dateAdd()
{
    QFETCH(QString, interval);
    QFETCH(int, number);
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, expected);
    QCOMPARE(DateAdd(interval, number, from), expected);
}

void TestVbDates::dateDiff_data()
{
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QDateTime>("a");
    QTest::addColumn<QDateTime>("b");
    // QTest checks that each streamed value has its column's type, which is why the expected
    // numbers carry the LL suffix.
    QTest::addColumn<qlonglong>("expected");
    // Most units count the boundaries crossed, not the time elapsed. From 23:00 to 01:00 is two
    // hours, but one midnight lies between, so the answer is 1.
    QTest::newRow("days ignore time") << "d" << at(2024, 3, 5, 23) << at(2024, 3, 6, 1) << 1LL;
    QTest::newRow("days backwards") << "d" << at(2024, 3, 6) << at(2024, 3, 1) << -5LL;
    QTest::newRow("months count boundaries") << "m" << at(2024, 1, 31) << at(2024, 2, 1) << 1LL;
    QTest::newRow("years count boundaries") << "yyyy" << at(2023, 12, 31) << at(2024, 1, 1) << 1LL;
    QTest::newRow("hours count boundaries") << "h" << at(2024, 3, 5, 10, 59) << at(2024, 3, 5, 11, 1) << 1LL;
    QTest::newRow("minutes") << "n" << at(2024, 3, 5, 10) << at(2024, 3, 5, 12, 30) << 150LL;
    // w counts full spans of seven days: 13 days hold one. The ww row below counts the Sundays
    // crossed, so two days can be enough.
    QTest::newRow("whole weeks") << "w" << at(2024, 3, 1) << at(2024, 3, 14) << 1LL;
    // Friday 1 March to Sunday 3 March crosses one Sunday.
    QTest::newRow("calendar weeks") << "ww" << at(2024, 3, 1) << at(2024, 3, 3) << 1LL;
}

void TestVbDates::dateDiff()
{
    QFETCH(QString, interval);
    QFETCH(QDateTime, a);
    QFETCH(QDateTime, b);
    QFETCH(qlonglong, expected);
    QCOMPARE(DateDiff(interval, a, b), expected);
}

void TestVbDates::weekday_data()
{
    QTest::addColumn<QDate>("date");
    // Names the day that counts as 1, from 1 for Sunday to 7 for Saturday, with 0 for the system's
    // choice. Tuesday is therefore 3 when counted from Sunday and 2 from Monday.
    QTest::addColumn<int>("firstDay");
    QTest::addColumn<int>("expected");
    QTest::newRow("Sunday, default") << QDate(2024, 3, 3) << 1 << 1;
    QTest::newRow("Tuesday, default") << QDate(2024, 3, 5) << 1 << 3;
    QTest::newRow("Tuesday, Monday first") << QDate(2024, 3, 5) << 2 << 2;
    QTest::newRow("Sunday, Monday first") << QDate(2024, 3, 3) << 2 << 7;
    QTest::newRow("Tuesday, system (Monday)") << QDate(2024, 3, 5) << 0 << 2;
    QTest::newRow("Saturday, Saturday first") << QDate(2024, 3, 2) << 7 << 1;
}

void TestVbDates::weekday()
{
    QFETCH(QDate, date);
    QFETCH(int, firstDay);
    QFETCH(int, expected);
    QCOMPARE(Weekday(date, firstDay), expected);
}

void TestVbDates::names()
{
    QCOMPARE(MonthName(3), QStringLiteral("marzo"));
    QCOMPARE(MonthName(12, true), QStringLiteral("dic"));
    // Without a first day WeekdayName counts from Monday, so 1 is lunedì. Passing 1 as the first
    // day makes the same index domenica.
    QCOMPARE(WeekdayName(1), QString::fromUtf8("lunedì"));
    QCOMPARE(WeekdayName(1, false, 1), QStringLiteral("domenica"));
    QCOMPARE(WeekdayName(7, true), QStringLiteral("dom"));
    QCOMPARE(errorOf([] { MonthName(13); }), err::InvalidCall);
    // Packs the parts into one number so that a single comparison covers them: 5 * 100 + 3 is 503,
    // and two lines below 14 * 10000 + 30 * 100 + 15 is 143015.
    QCOMPARE(Day(at(2024, 3, 5, 14, 30, 15)) * 100 + Month("05/03/2024"), 503);
    QCOMPARE(Year("5/3/24"), 2024);
    QCOMPARE(Hour("14:30:15") * 10000 + Minute("14:30:15") * 100 + Second("14:30:15"), 143015);
    QCOMPARE(Date().time(), QTime(0, 0));
    QCOMPARE(Time().date(), QDate(1899, 12, 30));
}

QTEST_APPLESS_MAIN(TestVbDates)
#include "tst_vbdates.moc"
