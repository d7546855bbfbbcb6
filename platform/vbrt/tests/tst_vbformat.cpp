/*
 * Checks how values become text: Format with a pattern, and CStr and AsText without one. Tables
 * give a value, a pattern and the expected Italian text, with numbers, dates and other kinds of
 * value in separate tables. The amounts test has no expected text of its own: it formats each
 * value directly and again from its CStr text, and the two must agree. That comparison cannot
 * notice a mistake shared by both ways, so the fixed results in the other tables are needed beside
 * it.
 */
#include "Money.h"
#include "VbErrors.h"
#include "VbFormat.h"

#include <QDateTime>
#include <QTest>

#include <limits>

using namespace zelmor;
using namespace zelmor::vb;

class TestVbFormat : public QObject {
    Q_OBJECT
private slots:
    void numbers_data();
    void numbers();
    void dates_data();
    void dates();
    void values_data();
    void values();
    void amountsAsTheirText_data();
    void amountsAsTheirText();
    void cstr_data();
    void cstr();
};

void TestVbFormat::numbers_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    // Patterns use the comma for grouping and the point for decimals, while the output follows
    // Italian use and swaps them: 1234.5 becomes 1.234,50.
    const QString amount = QStringLiteral("###,##0.00");
    QTest::newRow("amount") << QVariant(1234.5) << amount << "1.234,50";
    QTest::newRow("amount zero") << QVariant(0) << amount << "0,00";
    QTest::newRow("amount small") << QVariant(0.5) << amount << "0,50";
    QTest::newRow("amount negative") << QVariant(-1234567.891) << amount << "-1.234.567,89";
    QTest::newRow("amount half cent up") << QVariant(0.005) << amount << "0,01";
    // The double nearest to 1.005 lies slightly below it, so rounding the binary value would give
    // 1,00. The result has to come from the decimal digits as written, where the last 5 is an
    // exact half and rounds up. The same holds for 2.675.
    QTest::newRow("amount 1.005 read as written") << QVariant(1.005) << amount << "1,01";
    QTest::newRow("amount 2.675 read as written") << QVariant(2.675) << amount << "2,68";
    // Halves round away from zero, so -0.125 goes to -0,13 and not to -0,12.
    QTest::newRow("amount negative half away") << QVariant(-0.125) << amount << "-0,13";
    // The sign comes from the value before rounding, so it stays even when the digits shown are
    // all zero.
    QTest::newRow("amount tiny negative keeps sign") << QVariant(-0.001) << amount << "-0,00";
    QTest::newRow("amount huge") << QVariant(1e20) << amount << "100.000.000.000.000.000.000,00";
    // Money units are ten-thousandths: 12345678905 units are 1234567.8905. In the next two rows
    // 1.2345 rounds down to 1,23 and 1.2350, an exact half cent, rounds up to 1,24.
    QTest::newRow("amount exact money") << Money::fromUnits(12345678905).toVariant() << amount << "1.234.567,89";
    QTest::newRow("amount money half") << Money::fromUnits(12345).toVariant() << amount << "1,23";
    QTest::newRow("amount money half up") << Money::fromUnits(12350).toVariant() << amount << "1,24";
    // This number has more digits than a double can hold exactly, so a detour through double would
    // change the last ones.
    QTest::newRow("amount long long") << QVariant(qlonglong(123456789012345678)) << amount
                                      << "123.456.789.012.345.678,00";
    QTest::newRow("whole") << QVariant(1234.5) << "###,##0" << "1.235";
    QTest::newRow("whole half away") << QVariant(-2.5) << "###,##0" << "-3";
    QTest::newRow("whole below thousand") << QVariant(999) << "###,##0" << "999";
    QTest::newRow("whole million") << QVariant(1000000) << "###,##0" << "1.000.000";
    // A point with no places after it still writes the decimal comma, although the value is
    // rounded to a whole number.
    QTest::newRow("trailing marker") << QVariant(1234.5) << "###,##0." << "1.235,";
    QTest::newRow("trailing marker zero") << QVariant(0) << "###,##0." << "0,";
    QTest::newRow("no grouping trailing marker") << QVariant(1234.4) << "##0." << "1234,";
    // A comma between digit places is grouping, never a decimal mark. So 0,00 is three required
    // digits without decimals: 5 is padded to 005 and 1234.5 rounds to 1.235.
    QTest::newRow("0,00 groups, no decimals") << QVariant(1234.5) << "0,00" << "1.235";
    QTest::newRow("0,00 pads to three") << QVariant(5) << "0,00" << "005";
    QTest::newRow("0,000 pads and groups") << QVariant(5) << "0,000" << "0.005";
    QTest::newRow("0,000 large") << QVariant(1234567) << "0,000" << "1.234.567";
    // Padding zeros are grouped like other digits: five places turn 12 into 00012, then 00.012.
    QTest::newRow("0,0000") << QVariant(12) << "0,0000" << "00.012";
    QTest::newRow("four digits") << QVariant(42) << "0000" << "0042";
    // The zeros set a minimum width. Longer numbers keep their digits and are not cut.
    QTest::newRow("four digits overflowing") << QVariant(123456) << "0000" << "123456";
    QTest::newRow("four digits negative") << QVariant(-42) << "0000" << "-0042";
    // The lowest 64-bit value has no positive counterpart in its own type, so code that pads the
    // digits after dropping the sign must not simply negate it.
    QTest::newRow("four digits, lowest long long") << QVariant(std::numeric_limits<qint64>::min()) << "0000"
                                                   << "-9223372036854775808";
    QTest::newRow("twelve digits") << QVariant(0) << "000000000000" << "000000000000";
    QTest::newRow("seven digits") << QVariant(1234) << "0000000" << "0001234";
    QTest::newRow("three digits long long") << QVariant(qlonglong(7)) << "000" << "007";
    QTest::newRow("three digits lowest long long") << QVariant(std::numeric_limits<qlonglong>::min()) << "000"
                                                   << "-9223372036854775808";
    QTest::newRow("three digits text") << QVariant("7") << "000" << "007";
    QTest::newRow("seven digits rounds") << QVariant(12.5) << "0000000" << "0000013";
    QTest::newRow("00.00") << QVariant(8.5) << "00.00" << "08,50";
    QTest::newRow("optional decimals") << QVariant(1.5) << "0.##" << "1,5";
    // Optional places vanish when they have nothing to show, but the decimal comma stays, so 2
    // gives "2,".
    QTest::newRow("optional decimals none") << QVariant(2) << "0.##" << "2,";
    QTest::newRow("all optional zero") << QVariant(0) << "###" << "";
    // A comma after the last digit place divides by a thousand instead of grouping: 1234567
    // becomes 1234.567, which rounds to 1235.
    QTest::newRow("scaling comma") << QVariant(1234567) << "0," << "1235";
    QTest::newRow("literal prefix and suffix") << QVariant(5) << "[0]" << "[5]";
}

void TestVbFormat::numbers()
{
    QFETCH(QVariant, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(Format(value, pattern), expected);
}

void TestVbFormat::dates_data()
{
    const QDateTime t(QDate(2024, 3, 5), QTime(14, 5, 9));
    const QDateTime early(QDate(2024, 3, 5), QTime(9, 7, 3));
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    QTest::newRow("DD/MM/YYYY") << t << "DD/MM/YYYY" << "05/03/2024";
    QTest::newRow("DD/MM/YY") << t << "DD/MM/YY" << "05/03/24";
    QTest::newRow("DD/MM/YY Hh:Nn") << t << "DD/MM/YY Hh:Nn" << "05/03/24 14:05";
    QTest::newRow("DD/MM/YYYY Hh:Nn:Ss") << t << "DD/MM/YYYY Hh:Nn:Ss" << "05/03/2024 14:05:09";
    QTest::newRow("DD/MM/YY Hh:Nn:Ss") << t << "DD/MM/YY Hh:Nn:Ss" << "05/03/24 14:05:09";
    QTest::newRow("Hh:Nn") << early << "Hh:Nn" << "09:07";
    QTest::newRow("Hh:Nn:Ss") << early << "Hh:Nn:Ss" << "09:07:03";
    // mm means the month unless it follows the hours, where it means minutes. That is why this
    // pattern prints 07 for 09:07:03 and not the month 03.
    QTest::newRow("hh:mm:ss, mm after hh is minutes") << early << "hh:mm:ss" << "09:07:03";
    QTest::newRow("Hh:Mm:Ss") << early << "Hh:Mm:Ss" << "09:07:03";
    QTest::newRow("YYYY-MM-DD") << t << "YYYY-MM-DD" << "2024-03-05";
    QTest::newRow("MM/DD/YYYY") << t << "MM/DD/YYYY" << "03/05/2024";
    QTest::newRow("YYYY-MM-DD Hh:Nn:Ss") << t << "YYYY-MM-DD Hh:Nn:Ss" << "2024-03-05 14:05:09";
    QTest::newRow("YYYYMMDD Hh:Nn:Ss") << t << "YYYYMMDD Hh:Nn:Ss" << "20240305 14:05:09";
    QTest::newRow("MM/DD/YYYY Hh:Nn:Ss") << t << "MM/DD/YYYY Hh:Nn:Ss" << "03/05/2024 14:05:09";
    QTest::newRow("YYMMDD") << t << "YYMMDD" << "240305";
    QTest::newRow("DDMMYY") << t << "DDMMYY" << "050324";
    QTest::newRow("YYMMDDHhNnSs") << t << "YYMMDDHhNnSs" << "240305140509";
    QTest::newRow("YYYY") << t << "YYYY" << "2024";
    // Letters are taken in runs of one or two regardless of case, so this splits into H, nN, n, S,
    // n. At 14:05:09 that gives 14, 05, 5, 9, 5, and at 09:07:03 the next row gives 9, 07, 7, 3,
    // 7.
    QTest::newRow("HnNnSn afternoon") << t << "HnNnSn" << "1405595";
    QTest::newRow("HnNnSn morning") << early << "HnNnSn" << "907737";
    QTest::newRow("names") << t << "dddd dd mmmm yyyy" << QString::fromUtf8("martedì 05 marzo 2024");
    // The short forms of martedì and marzo are both mar, so the first one here is the weekday and
    // the last the month.
    QTest::newRow("short names") << t << "ddd d mmm" << "mar 5 mar";
    QTest::newRow("single letters") << early << "d/m/yy h:n:s" << "5/3/24 9:7:3";
    // A backslash protects the next character and quotes protect a whole stretch, so d and mm come
    // out as letters. Only the final dd is replaced.
    QTest::newRow("escaped and quoted") << t << "\\d \"mm\" dd" << "d mm 05";
    QTest::newRow("time on day 0") << QDateTime(QDate(1899, 12, 30), QTime(14, 30)) << "DD/MM/YYYY Hh:Nn"
                                   << "30/12/1899 14:30";
    // Tuesday is day 3 counting from Sunday. Week 1 starts on 1 January and a new week on each
    // Sunday, which puts 5 March 2024 in week 10.
    QTest::newRow("week and quarter") << t << "w ww q" << "3 10 1";
    // Day of the year: 31 in January, 29 in February and 5 in March make 65.
    QTest::newRow("day of year") << t << "y" << "65";
}

void TestVbFormat::dates()
{
    QFETCH(QDateTime, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(Format(value, pattern), expected);
}

// Values of other kinds: texts, Null, dates under number patterns and back.
void TestVbFormat::values_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    // Format turns a null into empty text under number and date patterns alike, whereas CStr
    // raises an error for it.
    QTest::newRow("null number") << QVariant() << "###,##0.00" << "";
    QTest::newRow("null date") << QVariant() << "DD/MM/YYYY" << "";
    // Text under a number pattern is read the Italian way: the point groups thousands and the
    // comma marks decimals. Text that cannot be read as the pattern needs comes back unchanged, as
    // the abc rows show.
    QTest::newRow("italian text number") << QVariant("1.234,5") << "###,##0.00" << "1.234,50";
    QTest::newRow("text number exact") << QVariant("0,125") << "0.00" << "0,13";
    QTest::newRow("text not a number") << QVariant("abc") << "###,##0.00" << "abc";
    QTest::newRow("text date") << QVariant("5/3/24") << "DD/MM/YYYY" << "05/03/2024";
    QTest::newRow("point date as date first") << QVariant("05.03.2024") << "DD/MM/YYYY" << "05/03/2024";
    QTest::newRow("iso text date") << QVariant("2024-03-05 14:30") << "DD/MM/YY Hh:Nn" << "05/03/24 14:30";
    QTest::newRow("text not a date") << QVariant("abc") << "DD/MM/YYYY" << "abc";
    // The pattern decides how the value is taken. A number under a date pattern is a serial, and a
    // date under a number pattern becomes one: 5 March 2024 is 45356.
    QTest::newRow("serial as date") << QVariant(45356.5) << "DD/MM/YYYY Hh:Nn" << "05/03/2024 12:00";
    QTest::newRow("date as number") << QVariant(QDate(2024, 3, 5)) << "0" << "45356";
    // True counts as -1 when used as a number.
    QTest::newRow("bool") << QVariant(true) << "0" << "-1";
    QTest::newRow("empty pattern is CStr") << QVariant(1234.5) << "" << "1234,5";
    QTest::newRow("money method") << QVariant(Money::fromDouble(1234.5).format("###,##0.00")) << "" << "1.234,50";
}

void TestVbFormat::values()
{
    QFETCH(QVariant, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(Format(value, pattern), expected);
}

// Amounts and whole numbers take a way of their own through the plain patterns: they
// must read as the same value written as text does.
void TestVbFormat::amountsAsTheirText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("pattern");
    const QStringList patterns{"###,##0.00", "#,##0.00##", "0.00",   "#.##",     "0",
                               "#",          "###,##0",    "0.0000", "00000.0",  ".",
                               "#,##0.",     "0,00",       "#,##0,", "0.000000", "000,000.000"};
    // Ten-thousandths chosen around rounding edges. With two decimals 49, 50 and 51 lie just
    // below, on and just above half a cent, and 4999 to 5001 do the same around one half for whole
    // numbers. 9999 and 99995 carry into a new digit, and 250, which is 0.025, tells rounding away
    // from zero from rounding to even.
    const qint64 units[] = {0,
                            1,
                            -1,
                            49,
                            50,
                            51,
                            -50,
                            -49,
                            4999,
                            5000,
                            -5000,
                            5001,
                            9999,
                            99995,
                            10000,
                            -10000,
                            12345678,
                            -12345678,
                            999999999,
                            1000000000,
                            123456789012345,
                            -99994999,
                            150,
                            250,
                            -250,
                            7654321098765,
                            5};
    const qint64 wholes[] = {0, 1, -1, 7, 999, 1000, -1000, 1234567, -987654321, 2147483647, 89999999999999};
    // Crosses each pattern with each value. The row name holds the pattern and the raw number, so
    // a failure can be traced without a debugger.
    for (const QString &pattern : patterns) {
        for (qint64 unit : units)
            QTest::addRow("%s %lld/10000", qPrintable(pattern), unit)
                << QVariant::fromValue(Money::fromUnits(unit)) << pattern;
        for (qint64 whole : wholes)
            QTest::addRow("%s %lld", qPrintable(pattern), whole) << QVariant(whole) << pattern;
        // A plain int is stored in the QVariant under a different type from the qint64 values
        // above, so it needs a row of its own.
        QTest::addRow("%s int", qPrintable(pattern)) << QVariant(int(-4321)) << pattern;
    }
}

void TestVbFormat::amountsAsTheirText()
{
    QFETCH(QVariant, value);
    QFETCH(QString, pattern);
    // For 250 units CStr writes 0,025, and formatting that text must give the same result as
    // formatting the amount itself. A change to either way must keep them equal.
    QCOMPARE(Format(value, pattern), Format(CStr(value), pattern));
}

void TestVbFormat::cstr_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("decimal comma") << QVariant(1234.5) << "1234,5";
    // The sum is stored as 0.30000000000000004. Writing 15 significant digits hides the error and
    // leaves 0,3.
    QTest::newRow("15 digits") << QVariant(0.1 + 0.2) << "0,3";
    QTest::newRow("negative") << QVariant(-3.75) << "-3,75";
    // Very large and very small doubles switch to exponent form, with a sign and at least two
    // exponent digits.
    QTest::newRow("large") << QVariant(1e20) << "1E+20";
    QTest::newRow("small") << QVariant(0.00001) << "1E-05";
    QTest::newRow("int") << QVariant(42) << "42";
    QTest::newRow("negative long long") << QVariant(qlonglong(-9000000000)) << "-9000000000";
    // Trailing zeros are dropped from the four places that money holds: 1234.5000 becomes 1234,5,
    // and a whole amount has no comma.
    QTest::newRow("money") << Money::fromUnits(12345000).toVariant() << "1234,5";
    QTest::newRow("money whole") << Money::fromUnits(-20000).toVariant() << "-2";
    // A date without a time prints no time and a time alone prints no date. Where both are present
    // the seconds are written even when zero.
    QTest::newRow("date") << QVariant(QDate(2024, 3, 5)) << "05/03/2024";
    QTest::newRow("date and time") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(9, 5))) << "05/03/2024 09:05:00";
    QTest::newRow("time alone") << QVariant(QTime(9, 5)) << "09:05:00";
    QTest::newRow("bool") << QVariant(false) << "False";
    QTest::newRow("text") << QVariant("x") << "x";
}

void TestVbFormat::cstr()
{
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(CStr(value), expected);
    // AsText must match CStr for each value in the table. They part on null, where AsText gives an
    // empty string and CStr raises an error.
    QCOMPARE(AsText(value), expected);
    QCOMPARE(AsText(QVariant()), QString());
    try {
        CStr(QVariant());
        // Reached only if CStr returned normally. Without it, a missing error would go unnoticed
        // because the catch block would never run.
        QFAIL("no error");
    } catch (const PlatformError &e) {
        QCOMPARE(e.number(), err::InvalidUseOfNull);
    }
}

// Supplies main without creating an application object. The moc file included after it is needed
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_APPLESS_MAIN(TestVbFormat)
#include "tst_vbformat.moc"
