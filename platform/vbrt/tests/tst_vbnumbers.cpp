/*
 * Checks the VB-style conversions from text, numbers, money, booleans and null to numbers against
 * tables of values. Each method ending in _data fills rows that Qt Test passes, one by one, to the
 * test of the same name, which fetches the columns by name and type. errorOf turns a raised
 * PlatformError into a plain number, so that failing and succeeding rows can share one comparison.
 * Val reads the point as the decimal sign, while the other conversions read text the Italian way,
 * so the same text can give two values.
 */
#include "Money.h"
#include "VbErrors.h"
#include "VbNumbers.h"

#include <QDateTime>
#include <QTest>

using namespace zelmor;
using namespace zelmor::vb;

namespace {
// The error number a conversion raised, 0 when it raised none.
template <typename F> long errorOf(F f)
{
    // The value f gives is dropped here, and an exception other than PlatformError passes through
    // to the caller.
    try {
        f();
    } catch (const PlatformError &e) {
        return e.number();
    }
    return 0;
}
} // namespace

class TestVbNumbers : public QObject {
    Q_OBJECT
private slots:
    void val_data();
    void val();
    void valErrors();
    void italianText_data();
    void italianText();
    void nonTextValues_data();
    void nonTextValues();
    void wholeNumbers_data();
    void wholeNumbers();
    void errorTexts();
};

void TestVbNumbers::val_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("point is decimal") << "1.5" << 1.5;
    QTest::newRow("stops at letter") << "12abc" << 12.0;
    // For Val the point is the decimal sign and the comma ends the number, so 1.234 is left;
    // italianText_data expects 1234.5 for the same text.
    QTest::newRow("italian text read up to the comma") << "1.234,5" << 1.234;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("inner spaces skipped") << " 1 2" << 12.0;
    QTest::newRow("tabs and line feeds skipped") << "\t3\n4" << 34.0;
    QTest::newRow("exponent") << "-3e2" << -300.0;
    QTest::newRow("exponent without digits ignored") << "12e" << 12.0;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    QTest::newRow("hex") << "&H1F" << 31.0;
    // 65535 fits in 16 bits and is read as a signed 16-bit number: 65535 - 65536 = -1.
    QTest::newRow("hex 16-bit wraps") << "&HFFFF" << -1.0;
    // One more than &HFFFF needs 17 bits, so it is read as a 32-bit number and stays positive.
    QTest::newRow("hex 32-bit") << "&H10000" << 65536.0;
    QTest::newRow("octal") << "&O17" << 15.0;
    QTest::newRow("plus sign") << "+7" << 7.0;
    // The second sign stands where a digit should, so no number has begun and the result is 0, not
    // an error.
    QTest::newRow("double sign") << "--5" << 0.0;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("Val of 0 and text") << "0" << 0.0;
}

void TestVbNumbers::val()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(Val(text), expected);
}

void TestVbNumbers::valErrors()
{
    // 1e400 is past the largest double, about 1.8e308.
    QCOMPARE(errorOf([] { Val("1e400"); }), err::Overflow);
    // Nine hex digits with a leading 1 need 33 bits; this raises Overflow instead of wrapping as
    // &HFFFF does.
    QCOMPARE(errorOf([] { Val("&H1FFFFFFFF"); }), err::Overflow);
}

// Texts read in the Italian locale by IsNumeric, CDbl, CSng and CCur alike.
void TestVbNumbers::italianText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<double>("expected");
    QTest::newRow("thousands and comma") << "1.234,5" << true << 1234.5;
    // Points are dropped as thousands signs, so 1.5 becomes 15, where Val gives 1.5.
    QTest::newRow("point is thousands") << "1.5" << true << 15.0;
    // The groups need not be three digits long: the points go and 123 is left.
    QTest::newRow("point anywhere") << "1.2.3" << true << 123.0;
    QTest::newRow("negative decimal") << "-3,75" << true << -3.75;
    QTest::newRow("blanks around") << " 12 " << true << 12.0;
    QTest::newRow("trailing sign") << "12-" << true << -12.0;
    QTest::newRow("plus sign") << "+4" << true << 4.0;
    QTest::newRow("leading comma") << ",5" << true << 0.5;
    QTest::newRow("trailing comma") << "5," << true << 5.0;
    QTest::newRow("exponent") << "1,5E3" << true << 1500.0;
    QTest::newRow("hex") << "&H10" << true << 16.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blank") << "  " << false << 0.0;
    QTest::newRow("two commas") << "1,2,3" << false << 0.0;
    QTest::newRow("sign alone") << "-" << false << 0.0;
    QTest::newRow("point alone") << "." << false << 0.0;
    QTest::newRow("inner blank") << "1 2" << false << 0.0;
    QTest::newRow("trailing letters") << "12abc" << false << 0.0;
    QTest::newRow("a date") << "05/03/2024" << false << 0.0;
    // IsNumeric answers false for a number too large to convert, so it never promises a CDbl that
    // would raise.
    QTest::newRow("overflowing") << "1e400" << false << 0.0;
}

void TestVbNumbers::italianText()
{
    QFETCH(QString, text);
    QFETCH(bool, numeric);
    QFETCH(double, expected);
    QCOMPARE(IsNumeric(text), numeric);
    if (numeric) {
        QCOMPARE(CDbl(text), expected);
        // QCOMPARE wants the same type on both sides, and CSng has only the precision of a float.
        QCOMPARE(CSng(text), float(expected));
        QCOMPARE(CCur(text).toDouble(), expected);
    } else {
        // A text that is not numeric must make the conversions raise; which error they raise is
        // not checked here.
        QVERIFY(errorOf([&] { CDbl(text); }) != 0);
        QVERIFY(errorOf([&] { CCur(text); }) != 0);
    }
}

void TestVbNumbers::nonTextValues_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<double>("expected"); // CDbl, when numeric
    // True is -1 in VB, not 1.
    QTest::newRow("true") << QVariant(true) << true << -1.0;
    QTest::newRow("false") << QVariant(false) << true << 0.0;
    QTest::newRow("int") << QVariant(42) << true << 42.0;
    // 2 to the 40th is past 32 bits but still exact in a double.
    QTest::newRow("long long") << QVariant(qlonglong(1) << 40) << true << double(qlonglong(1) << 40);
    QTest::newRow("double") << QVariant(-2.5) << true << -2.5;
    // A money unit is a ten-thousandth: 12345 units are 1.2345.
    QTest::newRow("money") << Money::fromUnits(12345).toVariant() << true << 1.2345;
    QTest::newRow("null") << QVariant() << false << 0.0;
    QTest::newRow("date") << QVariant(QDate(2024, 3, 5)) << false << 0.0;
}

void TestVbNumbers::nonTextValues()
{
    QFETCH(QVariant, value);
    QFETCH(bool, numeric);
    QFETCH(double, expected);
    QCOMPARE(IsNumeric(value), numeric);
    // Rows that are not numeric check IsNumeric alone; their expected 0.0 only fills the column.
    if (numeric)
        QCOMPARE(CDbl(value), expected);
}

void TestVbNumbers::wholeNumbers_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("clng");
    QTest::addColumn<long>("clngError");
    QTest::addColumn<int>("cint");
    QTest::addColumn<long>("cintError");
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    QTest::newRow("2.5 to even") << QVariant(2.5) << 2 << 0L << 2 << 0L;
    QTest::newRow("3.5 to even") << QVariant(3.5) << 4 << 0L << 4 << 0L;
    QTest::newRow("-2.5 to even") << QVariant(-2.5) << -2 << 0L << -2 << 0L;
    QTest::newRow("2.6 up") << QVariant(2.6) << 3 << 0L << 3 << 0L;
    QTest::newRow("italian text") << QVariant("2,5") << 2 << 0L << 2 << 0L;
    QTest::newRow("thousands text") << QVariant("1.234") << 1234 << 0L << 1234 << 0L;
    // 15000 units are 1.5, and the even neighbour is 2.
    QTest::newRow("money half") << Money::fromUnits(15000).toVariant() << 2 << 0L << 2 << 0L;
    QTest::newRow("true") << QVariant(true) << -1 << 0L << -1 << 0L;
    QTest::newRow("int16 top") << QVariant(32767) << 32767 << 0L << 32767 << 0L;
    // The half goes to the even 32768, which fits CLng but is one past the top of CInt: the range
    // is checked after rounding.
    QTest::newRow("int16 top rounds over") << QVariant(32767.5) << 32768 << 0L << 0 << err::Overflow;
    QTest::newRow("int16 bottom") << QVariant(-32768) << -32768 << 0L << -32768 << 0L;
    QTest::newRow("past int16") << QVariant(32768) << 32768 << 0L << 0 << err::Overflow;
    QTest::newRow("past int32") << QVariant(2147483648.0) << 0 << err::Overflow << 0 << err::Overflow;
    // The long long literal is needed because 2147483648 does not fit an int before the minus is
    // applied.
    QTest::newRow("int32 bottom") << QVariant(-2147483648.0) << int(-2147483648LL) << 0L << 0 << err::Overflow;
    QTest::newRow("empty text") << QVariant("") << 0 << err::TypeMismatch << 0 << err::TypeMismatch;
    QTest::newRow("null") << QVariant() << 0 << err::InvalidUseOfNull << 0 << err::InvalidUseOfNull;
}

void TestVbNumbers::wholeNumbers()
{
    QFETCH(QVariant, value);
    QFETCH(int, clng);
    QFETCH(long, clngError);
    QFETCH(int, cint);
    QFETCH(long, cintError);
    // When the conversion raises, the inner comparison is skipped and only the error number
    // counts, so the value column of such a row is a filler. When it does not raise, the value is
    // compared inside and errorOf gives 0.
    QCOMPARE(errorOf([&] { QCOMPARE(CLng(value), clng); }), clngError);
    QCOMPARE(errorOf([&] { QCOMPARE(int(CInt(value)), cint); }), cintError);
}

void TestVbNumbers::errorTexts()
{
    try {
        CDbl(QStringLiteral("abc"));
        QFAIL("no error");
    } catch (const PlatformError &e) {
        // The number and the text are written out, not taken from the err constants, so a change
        // to either shows up here.
        QCOMPARE(e.number(), 13L);
        QCOMPARE(e.description(), QStringLiteral("Tipo non corrispondente"));
    }
    try {
        CInt(40000);
        QFAIL("no error");
    } catch (const PlatformError &e) {
        QCOMPARE(e.number(), 6L);
        QCOMPARE(e.description(), QStringLiteral("Overflow"));
    }
}

QTEST_APPLESS_MAIN(TestVbNumbers)
#include "tst_vbnumbers.moc"
