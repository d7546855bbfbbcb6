// The short ways of reading and writing the commonest values give what the Decimal way
// gives: amounts from plain texts and from doubles, whole numbers, the runtime's text.

#include "Money.h"
#include "VbDecimal.h"
#include "VbFormat.h"
#include "VbNumbers.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <cstdlib>

using namespace zelmor::vb;
using detail::Decimal;

namespace {

// The Decimal way of reading a text into ten-thousandths.
std::optional<qint64> decimalUnits(const QString &text)
{
    // Empty when the text does not read as a number or when toScaled gives no result; texts() uses
    // this to know which texts may go to Money::fromText.
    const auto plain = detail::plainFromItalian(text);
    const auto d = plain ? Decimal::fromPlainText(*plain) : std::nullopt;
    return d ? d->toScaled(4) : std::nullopt;
}

// The Decimal way of writing ten-thousandths as the runtime does.
QString decimalText(qint64 units)
{
    // A negative exponent is the number of decimals, so 123456 units, with exponent -4, come out
    // as "12,3456". An empty integer part is written as "0", so that amounts below one do not
    // start with the comma.
    const Decimal d = Decimal::fromScaled(units, 4);
    const int decimals = d.exponent < 0 ? -d.exponent : 0;
    QString out = d.negative ? QStringLiteral("-") : QString();
    const QByteArray integer = d.integerDigits();
    out += integer.isEmpty() ? QStringLiteral("0") : QString::fromLatin1(integer);
    if (decimals > 0)
        out += u',' + QString::fromLatin1(d.fractionDigits(decimals));
    return out;
}

} // namespace

// The slots compare two routes to the same result, so they show that the routes agree, not that a
// given result is right; the fixed expected values are in the tests of amounts.
class TestShortWays : public QObject {
    Q_OBJECT
private slots:
    void texts_data();
    void texts();
    void doubles_data();
    void doubles();
    void unitsAsText();
    void doublesThroughPlainPatterns();
};

// The fixed texts gather the edges: halves on the fifth decimal, carries, signs in odd places and
// texts that are no number at all. "9,99995" is 99999.5 units and carries into a new digit,
// 100000. "9007199254740993" is 2^53 + 1, the first whole number a double cannot hold.
void TestShortWays::texts_data()
{
    QTest::addColumn<QString>("text");
    const char *const texts[] = {"0",
                                 "-0",
                                 "1",
                                 "-1",
                                 "007",
                                 "12,3456",
                                 "12,34565",
                                 "12,34564",
                                 "-12,34565",
                                 "1,125",
                                 "0,00005",
                                 "0,00004",
                                 "-0,00005",
                                 "9,99995",
                                 "99999999999999",
                                 "99999999999999,9999",
                                 "-99999999999999,99995",
                                 "999999999999999",
                                 "1234567,8",
                                 "5,",
                                 ",5",
                                 "-",
                                 "",
                                 "1.234,5",
                                 " 12",
                                 "12 ",
                                 "+3",
                                 "3-",
                                 "1,2,3",
                                 "1e3",
                                 "&H1F",
                                 "12a",
                                 "0,123456789",
                                 "22",
                                 "10",
                                 "0,1",
                                 "0,3",
                                 "2,675",
                                 "123456789012,345",
                                 "9007199254740993"};
    for (const char *text : texts)
        QTest::newRow(text) << QString::fromLatin1(text);
    // Amounts and quantities as the entry leaves them, up to fifteen digits.
    QRandomGenerator random(4);
    // The seed is fixed, so a failing row comes back on the next run. Nine and six digits at most
    // are joined, which keeps the text within fifteen.
    for (int i = 0; i < 200; ++i) {
        const int decimals = random.bounded(7);
        QString text = QString::number(random.bounded(1000000000)) + QString::number(random.bounded(1000000));
        text = text.left(1 + random.bounded(qMin<int>(15, text.size())));
        // The comma goes in only when at least one digit stays before it: "1234567" with two
        // decimals becomes "12345,67", while "12" with two stays whole.
        if (decimals > 0 && decimals < text.size())
            text.insert(text.size() - decimals, u',');
        QTest::addRow("random %d", i) << (i % 3 == 0 ? u'-' + text : text);
    }
}

// A text reads as the same amount, and as a number or not, both ways.
void TestShortWays::texts()
{
    QFETCH(QString, text);
    const std::optional<qint64> expected = decimalUnits(text);
    QCOMPARE(IsNumeric(text), detail::plainFromItalian(text).has_value());
    // The short way may decline a text, and then there is nothing to compare; when it does answer,
    // it must match the Decimal way, so an answer where that way has none fails too.
    if (const auto fast = detail::plainTextUnits(text, 4))
        QCOMPARE(fast, expected);
    // fromText raises an error on what it cannot read, so it is called only when an amount is
    // expected.
    if (expected)
        QCOMPARE(Money::fromText(text).units(), *expected);
    if (const auto plain = detail::plainFromItalian(text))
        QCOMPARE(CDbl(text), std::strtod(plain->toLatin1().constData(), nullptr));
}

// 1.00005 and 1.00015 are neighbouring halves, 10000.5 and 10001.5 units: rounding to even would
// send the first down and the second up. The last fixed value is just under half a unit, by a
// difference in its fourteenth significant digit. Names carry 17 digits, enough to tell any two
// doubles apart.
void TestShortWays::doubles_data()
{
    QTest::addColumn<double>("value");
    for (double value : {0.0,
                         -0.0,
                         1.0,
                         -1.0,
                         1.125,
                         12.3456,
                         0.00005,
                         -0.00005,
                         1.00005,
                         1.00015,
                         2.675,
                         0.1 + 0.2,
                         12345678.12345,
                         999999999.99995,
                         1e9,
                         -1e9,
                         1e14,
                         123456789.00004999,
                         1e-20,
                         5e-5 - 1e-18})
        QTest::addRow("%.17g", value) << value;
    // Amounts with up to six decimals, as the tables keep them.
    QRandomGenerator random(20261218);
    // Gives values up to 1000 in size with six decimals, then scaled by up to 10^7, so the largest
    // is about 1e10.
    for (int i = 0; i < 400; ++i) {
        const double value =
            double(qint64(random.bounded(2000000000)) - 1000000000) / 1000000.0 * std::pow(10.0, random.bounded(8));
        QTest::addRow("random %d", i) << value;
    }
}

void TestShortWays::doubles()
{
    QFETCH(double, value);
    // The optional is read without a test, so every row must fit in qint64 once scaled by 10000;
    // the largest, 1e14, makes 1e18 units.
    QCOMPARE(Money::fromDouble(value).units(), *Decimal::fromDouble(value).toScaled(4));
}

void TestShortWays::unitsAsText()
{
    QRandomGenerator random(17);
    // The last amount has eighteen digits, more than the 15 kept for a double, so it fails if CStr
    // takes an amount through one.
    QList<qint64> units{0, 1, -1, 5, 10, 100, 1000, 10000, -10000, 10500000, 123456, -123450, 999999999999999999LL};
    for (int i = 0; i < 300; ++i)
        units << qint64(random.generate64() % 2000000000000ULL) - 1000000000000LL;
    for (qint64 unit : units)
        QCOMPARE(CStr(QVariant::fromValue(Money::fromUnits(unit))), decimalText(unit));
}

// A double laid out through a plain pattern as the text of its 15 significant digits is:
// the Decimal way.
void TestShortWays::doublesThroughPlainPatterns()
{
    // The values crowd around the halves of the patterns below: 0.005 and 2.675 for two decimals,
    // 1.125 and 0.00005 for others, with near misses such as 0.0049999 and 1.1249999999. They are
    // not table rows, so the first mismatch ends the whole test.
    QList<double> values{0.0,        -0.0,    1.125,   -1.125,      0.005,        -0.005,       0.0049999,
                         -0.004,     2.675,   12.3456, 0.1 + 0.2,   1.00005,      -1.00015,     12345678.125,
                         999999.995, 1e9,     -1e9,    123456789.5, 1e-20,        -1e-20,       0.49999999,
                         99.995,     0.285,   1.005,   -2.675,      0.125,        -0.125,       100000000.125,
                         0.0001,     -0.0001, 0.00005, -0.00005,    1.1249999999, 1.12500000001};
    QRandomGenerator random(20261219);
    for (int i = 0; i < 300; ++i)
        values << double(qint64(random.bounded(2000000000)) - 1000000000) / 1000000.0 *
                      std::pow(10.0, random.bounded(6));
    for (const char *pattern : {"###,##0.00", "0.00", "#,##0.000", "0", "###,##0", "0.0000", "#.##", "0.", "#,##0.0"})
        for (double value : values) {
            const Decimal d = Decimal::fromDouble(value);
            // Writes the digits as a whole number with an exponent, 2.675 as "2675E-3", which
            // Format reads as a number without needing a decimal separator. Zero gets an explicit
            // "0", since the text needs a digit before the exponent.
            const QString digits = (d.negative ? QStringLiteral("-") : QString()) +
                                   (d.isZero() ? QStringLiteral("0") : QString::fromLatin1(d.digits)) +
                                   QStringLiteral("E") + QString::number(d.exponent);
            QCOMPARE(Format(value, QLatin1String(pattern)), Format(digits, QLatin1String(pattern)));
        }
}

QTEST_APPLESS_MAIN(TestShortWays)
#include "tst_shortways.moc"
