/*
 * Checks the fixed-point amounts, whose unit is a ten-thousandth: how they are read from doubles,
 * texts and database values, their arithmetic, rounding to cents, comparisons and errors. Most
 * tests are tables: a slot ending in _data lays out rows and the slot of the same name runs once
 * per row, comparing raw units so that no formatting or double can hide a difference. Failures are
 * checked through errorOf, which turns a raised error into its number.
 */
#include "Money.h"
#include "MoneyText.h"
#include "VbErrors.h"
#include "VbNumbers.h"

#include <QTest>

using namespace zelmor;
using namespace zelmor::vb;

namespace {
// Runs f and gives the number of the PlatformError it raises, or 0 when it raises none, so a
// missing error shows up as a mismatch with 0. An exception of another type is not caught here.
template <typename F> long errorOf(F f)
{
    try {
        f();
    } catch (const PlatformError &e) {
        return e.number();
    }
    return 0;
}

// Builds an amount from raw ten-thousandths, so the inputs do not depend on the conversions under
// test: units(12345) is 1,2345.
Money units(qint64 u) { return Money::fromUnits(u); }
} // namespace

class TestMoney : public QObject {
    Q_OBJECT
private slots:
    void fromDouble_data();
    void fromDouble();
    void fromText_data();
    void fromText();
    void readAmount_data();
    void readAmount();
    void fromSql_data();
    void fromSql();
    void arithmetic_data();
    void arithmetic();
    void roundToCents_data();
    void roundToCents();
    void productInCents_data();
    void productInCents();
    void errors();
    void comparisons();
};

// The halves sit on the fifth decimal: 1.00005 is 10000.5 units and goes to 10001, and -1.00005 to
// -10001, away from zero. The large row, 9e18 units, is close to the qint64 limit of about
// 9.22e18; errors() has the 1e15 that passes it.
void TestMoney::fromDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qlonglong>("units");
    QTest::newRow("plain") << 1234.5 << 12345000LL;
    QTest::newRow("four decimals kept") << 0.1234 << 1234LL;
    QTest::newRow("fifth decimal rounds up") << 1.00005 << 10001LL;
    QTest::newRow("fifth decimal rounds down") << 1.00004 << 10000LL;
    QTest::newRow("negative half away") << -1.00005 << -10001LL;
    QTest::newRow("binary noise ignored") << 0.1 + 0.2 << 3000LL;
    QTest::newRow("large") << 9e14 << 9000000000000000000LL;
}

void TestMoney::fromDouble()
{
    QFETCH(double, value);
    QFETCH(qlonglong, units);
    QCOMPARE(Money::fromDouble(value).units(), units);
}

// The point is dropped as a thousands separator wherever it stands, so "1.5" is 15 and gives
// 150000 units. The last row has 19 digits, more than a double can hold, so it fails if the text
// ever passes through one.
void TestMoney::fromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qlonglong>("units");
    QTest::newRow("italian") << "1.234,5" << 12345000LL;
    QTest::newRow("negative") << "-3,75" << -37500LL;
    QTest::newRow("point is thousands") << "1.5" << 150000LL;
    QTest::newRow("rounded exactly") << "0,00005" << 1LL;
    QTest::newRow("many digits exact") << "123456789012345,6789" << 1234567890123456789LL;
}

void TestMoney::fromText()
{
    QFETCH(QString, text);
    QFETCH(qlonglong, units);
    QCOMPARE(Money::fromText(text).units(), units);
}

// There is no column for the expected result: readable and unreadable texts are mixed, and the
// test compares readAmount with IsNumeric and CCur on each.
void TestMoney::readAmount_data()
{
    QTest::addColumn<QString>("text");
    for (const char *text : {"12,3456", "-0,125", "1.234,5", " 7 ", "12,34565", "0,00005", "1,5E3", "&H1F", "12-", "",
                             " ", ",", "abc", "1,2,3", "-", "123456789012345,6789"})
        QTest::newRow(text) << QString::fromUtf8(text);
}

// What IsNumeric and CCur make of the text together.
void TestMoney::readAmount()
{
    QFETCH(QString, text);
    // The namespace is needed because the slot of the same name hides the free function inside the
    // class.
    const std::optional<Money> read = zelmor::vb::readAmount(text);
    QCOMPARE(read.has_value(), zelmor::vb::IsNumeric(text));
    // CCur raises an error on a text that is not a number, so it is called only when there is an
    // amount to compare.
    if (read)
        QCOMPARE(read->units(), zelmor::vb::CCur(text).units());
}

// Database texts use a decimal point, unlike those of fromText: "1234.56785" is 12345678.5 units
// and rounds to 12345679. Null gives zero here, where CCur raises an error. A variant that already
// holds an amount keeps its 5 units and is not scaled again.
void TestMoney::fromSql_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<qlonglong>("units");
    QTest::newRow("null is zero") << QVariant() << 0LL;
    QTest::newRow("double") << QVariant(12.34565) << 123457LL;
    QTest::newRow("integer") << QVariant(7) << 70000LL;
    QTest::newRow("long long") << QVariant(qlonglong(100000000000LL)) << 1000000000000000LL;
    QTest::newRow("numeric text, point decimal") << QVariant("1234.56785") << 12345679LL;
    QTest::newRow("numeric text negative") << QVariant("-0.00005") << -1LL;
    QTest::newRow("numeric text exponent") << QVariant("1.5E2") << 1500000LL;
    QTest::newRow("money") << units(5).toVariant() << 5LL;
}

void TestMoney::fromSql()
{
    QFETCH(QVariant, value);
    QFETCH(qlonglong, units);
    QCOMPARE(Money::fromSql(value).units(), units);
}

// The results are worked out while the table is built, so an operator that raises an error fails
// here and not in arithmetic().
void TestMoney::arithmetic_data()
{
    QTest::addColumn<Money>("result");
    QTest::addColumn<qlonglong>("units");
    QTest::newRow("add") << units(12345) + units(55) << 12400LL;
    QTest::newRow("subtract below zero") << units(100) - units(250) << -150LL;
    QTest::newRow("negate") << -units(7) << -7LL;
    QTest::newRow("times double") << units(100000) * 0.22 << 22000LL;
    // 10,00 * 0,115 is 1,15 exactly, not the double's 1,1499999...
    QTest::newRow("times double read as written") << units(100000) * 0.115 << 11500LL;
    QTest::newRow("times double rounds half away") << units(1) * 0.5 << 1LL;
    QTest::newRow("times double negative half away") << units(-1) * 0.5 << -1LL;
    QTest::newRow("double times") << 3.0 * units(3333) << 9999LL;
    QTest::newRow("times tiny double") << units(10000) * 1e-30 << 0LL;
    QTest::newRow("times large double") << units(1) * 1e10 << 10000000000LL;
    // 1,5 by 1,5: the raw product 225000000 carries the scale twice and is divided by 10000 once,
    // giving 22500, or 2,25.
    QTest::newRow("times money") << units(15000) * units(15000) << 22500LL;
    QTest::newRow("times money rounds") << units(1) * units(5000) << 1LL;
    QTest::newRow("divide by double") << units(100000) / 3.0 << 33333LL;
    QTest::newRow("divide by double half away") << units(-1) / 2.0 << -1LL;
    QTest::newRow("divide by money") << units(20000) / units(30000) << 6667LL;
    QTest::newRow("divide by small double") << units(1) / 0.0001 << 10000LL;
    QTest::newRow("divide by huge double") << units(10000) / 1e30 << 0LL;
    // 123,45 at 22% is 27,159, or 271590 units, which goes to 27,16.
    QTest::newRow("vat per rate") << (units(1234500) * 0.22).roundToCents() << 271600LL;
}

void TestMoney::arithmetic()
{
    QFETCH(Money, result);
    QFETCH(qlonglong, units);
    QCOMPARE(result.units(), units);
}

// Half a cent is 50 units. The 0,125 row tells the rounding rules apart: half away from zero gives
// 0,13, where half to even would give 0,12.
void TestMoney::roundToCents_data()
{
    QTest::addColumn<qlonglong>("from");
    QTest::addColumn<qlonglong>("to");
    QTest::newRow("half up") << 50LL << 100LL;
    QTest::newRow("below half") << 49LL << 0LL;
    QTest::newRow("negative half away") << -50LL << -100LL;
    QTest::newRow("0,125") << 1250LL << 1300LL;
    QTest::newRow("0,135") << 1350LL << 1400LL;
    QTest::newRow("already cents") << 12300LL << 12300LL;
}

void TestMoney::roundToCents()
{
    QFETCH(qlonglong, from);
    QFETCH(qlonglong, to);
    QCOMPARE(units(from).roundToCents().units(), to);
    QCOMPARE(units(from).roundToCents().toDouble(), double(to) / 10000);
}

// The first row proves that rounding happens once: 0,5 by 12,3499 is 6,17495 and gives 6,17, while
// rounding first to four decimals would make 6,1750 and then 6,18.
void TestMoney::productInCents_data()
{
    QTest::addColumn<qlonglong>("a");
    QTest::addColumn<qlonglong>("b");
    QTest::addColumn<qlonglong>("cents");
    QTest::newRow("0,5 x 12,3499 once") << 5000LL << 123499LL << 61700LL;
    QTest::newRow("3 x 12,3456") << 30000LL << 123456LL << 370400LL;
    QTest::newRow("1 x 2,675 half away") << 10000LL << 26750LL << 26800LL;
    QTest::newRow("-1 x 0,125 half away") << -10000LL << 1250LL << -1300LL;
    QTest::newRow("0,125 x 12,3456") << 1250LL << 123456LL << 15400LL;
    QTest::newRow("zero") << 0LL << 123456LL << 0LL;
}

void TestMoney::productInCents()
{
    QFETCH(qlonglong, a);
    QFETCH(qlonglong, b);
    QFETCH(qlonglong, cents);
    QCOMPARE(Money::productInCents(units(a), units(b)).units(), cents);
    // Does not use the row: the largest amount times 2,00 cannot fit and must raise Overflow.
    QCOMPARE(errorOf([] { Money::productInCents(units(std::numeric_limits<qint64>::max()), units(20000)); }),
             err::Overflow);
}

// Each limit is crossed by the smallest or plainest step: one unit past either end of qint64, or a
// factor of two. An empty text is a type mismatch, not zero, and a comma in a database text is
// refused.
void TestMoney::errors()
{
    const Money top = units(std::numeric_limits<qint64>::max());
    QCOMPARE(errorOf([&] { top + units(1); }), err::Overflow);
    QCOMPARE(errorOf([&] { units(std::numeric_limits<qint64>::min()) - units(1); }), err::Overflow);
    QCOMPARE(errorOf([&] { top * 2.0; }), err::Overflow);
    QCOMPARE(errorOf([&] { top * units(20000); }), err::Overflow);
    QCOMPARE(errorOf([&] { units(10000) / 1e-30; }), err::Overflow);
    QCOMPARE(errorOf([] { Money::fromDouble(1e15); }), err::Overflow);
    QCOMPARE(errorOf([] { Money::fromDouble(qInf()); }), err::Overflow);
    QCOMPARE(errorOf([] { units(1) / units(0); }), err::DivisionByZero);
    QCOMPARE(errorOf([] { units(1) / 0.0; }), err::DivisionByZero);
    QCOMPARE(errorOf([] { Money::fromText("abc"); }), err::TypeMismatch);
    QCOMPARE(errorOf([] { Money::fromText(""); }), err::TypeMismatch);
    QCOMPARE(errorOf([] { Money::fromSql(QVariant("12,5")); }), err::TypeMismatch);
}

void TestMoney::comparisons()
{
    QVERIFY(units(1) < units(2));
    QVERIFY(units(-1) < Money());
    // The double sum is not exactly the double 0.3, but both sides come to 3000 units, and amounts
    // compare by units.
    QVERIFY(Money::fromDouble(0.1 + 0.2) == Money::fromText("0,3"));
    QVERIFY(units(5) >= units(5));
    QCOMPARE(units(5).toVariant().value<Money>(), units(5));
}

QTEST_APPLESS_MAIN(TestMoney)
#include "tst_money.moc"
