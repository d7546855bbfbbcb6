/*
 * Does currency arithmetic on 64-bit counts of 1/10000. Conversions try a direct reading first
 * where there is one and fall back to Decimal. Operators work in 128-bit integers, round through
 * divideRounded where they divide, and end in checked(), which raises Overflow if the result does
 * not fit 64 bits.
 */
#include "Money.h"

#include "VbDecimal.h"
#include "VbErrors.h"
#include "VbFormat.h"

#include <cmath>

namespace zelmor::vb {

using detail::Decimal;
using Wide = __int128;

namespace {

constexpr int Scale = 4;

// Takes 128 bits so that a sum or a negation cannot wrap before the range test; negating INT64_MIN
// raises Overflow here.
Money checked(Wide units)
{
    if (units > Wide(INT64_MAX) || units < Wide(INT64_MIN))
        raise(err::Overflow);
    return Money::fromUnits(static_cast<std::int64_t>(units));
}

// 2^127 - 1, put together from two halves because 1 << 127 would not fit the signed type.
constexpr Wide WideMax = (Wide(1) << 126) - 1 + (Wide(1) << 126);

Wide magnitude(Wide v) { return v < 0 ? -v : v; }

// num / den rounded half away from zero; den is not zero.
Wide divideRounded(Wide num, Wide den)
{
    Wide q = num / den;
    const Wide r = num % den;
    // Division truncates toward zero, so a half or more moves q one step outward: -25 / 10 gives q
    // = -2, r = -5, then -3. The sign comes from the operands because q itself may be 0.
    if (2 * magnitude(r) >= magnitude(den))
        q += ((num < 0) != (den < 0)) ? -1 : 1;
    return q;
}

// 10^n when it fits in 128 bits (n <= 38), otherwise 0.
Wide powerOfTen(int n)
{
    if (n < 0 || n > 38)
        return 0;
    Wide p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// The 15-digit decimal form of a double as mantissa * 10^exponent.
struct Factor {
    Wide mantissa;
    int exponent;
};

Factor factorOf(double value)
{
    if (!std::isfinite(value))
        raise(err::Overflow);
    const Decimal d = Decimal::fromDouble(value);
    Wide m = 0;
    for (char c : d.digits)
        m = m * 10 + (c - '0');
    return {d.negative ? -m : m, d.exponent};
}

} // namespace

Money Money::fromDouble(double value)
{
    if (!std::isfinite(value))
        raise(err::Overflow);
    if (const auto units = detail::doubleUnits(value, Scale))
        return Money(*units);
    const auto units = Decimal::fromDouble(value).toScaled(Scale);
    if (!units)
        raise(err::Overflow);
    return Money(*units);
}

Money Money::fromText(const QString &text)
{
    if (const auto units = detail::plainTextUnits(text, Scale))
        return Money(*units);
    const auto plain = detail::plainFromItalian(text);
    const auto d = plain ? Decimal::fromPlainText(*plain) : std::nullopt;
    if (!d)
        raise(err::TypeMismatch);
    const auto units = d->toScaled(Scale);
    if (!units)
        raise(err::Overflow);
    return Money(*units);
}

Money Money::fromSql(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>();
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    case QMetaType::Bool:
        // True is -1 in VB, so it becomes -10000 units.
        return Money(value.toBool() ? -UnitsPerOne : 0);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::UShort:
        return checked(Wide(value.toLongLong()) * UnitsPerOne);
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const auto d = Decimal::fromPlainText(value.toString().trimmed());
        if (!d)
            raise(err::TypeMismatch);
        const auto units = d->toScaled(Scale);
        if (!units)
            raise(err::Overflow);
        return Money(*units);
    }
    default:
        if (value.canConvert<double>())
            return fromDouble(value.toDouble());
        raise(err::TypeMismatch);
    }
}

Money Money::roundToCents() const
{
    // 12350 units (1,2350) become 124 cents, then 12400 units; 12345 become 12300.
    return checked(divideRounded(m_units, 100) * 100);
}

QString Money::format(const QString &pattern) const
{
    return Format(toVariant(), pattern);
}

Money Money::operator-() const
{
    return checked(-Wide(m_units));
}

Money &Money::operator+=(Money other)
{
    *this = checked(Wide(m_units) + other.m_units);
    return *this;
}

Money &Money::operator-=(Money other)
{
    *this = checked(Wide(m_units) - other.m_units);
    return *this;
}

Money operator*(Money a, Money b)
{
    // The raw product carries the scale twice, so one factor of 10000 is divided out.
    return checked(divideRounded(Wide(a.m_units) * b.m_units, Money::UnitsPerOne));
}

Money operator*(Money a, double factor)
{
    const Factor f = factorOf(factor);
    // Units stay below 10^19 and a 15-digit mantissa below 10^15, so the product fits in 128 bits.
    const Wide product = Wide(a.m_units) * f.mantissa;
    if (f.exponent >= 0) {
        const Wide p = powerOfTen(f.exponent);
        // Tested before p, since zero times a huge factor is zero and not an overflow.
        if (product == 0)
            return Money();
        if (p == 0 || magnitude(product) > Wide(INT64_MAX) / p)
            raise(err::Overflow);
        return checked(product * p);
    }
    const Wide p = powerOfTen(-f.exponent);
    // Below 10^-38 the product is far less than half a unit, so it rounds to zero.
    return p == 0 ? Money() : checked(divideRounded(product, p));
}

Money Money::productInCents(Money a, Money b)
{
    constexpr Wide toCents = Wide(Money::UnitsPerOne) * 100;
    // 0,5 x 12,3499 is 5000 * 123499 = 617495000; over 10^6 that is 617 cents, or 61700 units.
    return checked(divideRounded(Wide(a.m_units) * b.m_units, toCents) * 100);
}

Money operator/(Money a, Money b)
{
    if (b.m_units == 0)
        raise(err::DivisionByZero);
    return checked(divideRounded(Wide(a.m_units) * Money::UnitsPerOne, b.m_units));
}

Money operator/(Money a, double divisor)
{
    if (divisor == 0)
        raise(err::DivisionByZero);
    // Comes before the test for a zero amount, so an infinite or NaN divisor raises Overflow even
    // then.
    const Factor f = factorOf(divisor);
    if (a.m_units == 0)
        return Money();
    if (f.exponent <= 0) {
        // a / (m * 10^-k) = a * 10^k / m
        const Wide p = powerOfTen(-f.exponent);
        if (p == 0 || magnitude(Wide(a.m_units)) > WideMax / p)
            raise(err::Overflow);
        return checked(divideRounded(Wide(a.m_units) * p, f.mantissa));
    }
    const Wide p = powerOfTen(f.exponent);
    if (p == 0 || magnitude(f.mantissa) > WideMax / p)
        return Money();
    return checked(divideRounded(Wide(a.m_units), f.mantissa * p));
}

} // namespace zelmor::vb
