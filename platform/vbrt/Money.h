#pragma once
// An amount in the original's currency type: fixed point with four decimals (an
// integer count of 1/10000). Products and quotients are rounded to four decimals and
// totals to cents, both halves away from zero; overflow raises error 6 and division
// by zero error 11.

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>

namespace zelmor::vb {

class Money {
public:
    static constexpr std::int64_t UnitsPerOne = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(std::int64_t units) { return Money(units); }
    // A double rounded to four decimals (read with its 15 significant digits, so
    // 0.285 is 0,285 and not 0,28499...).
    static Money fromDouble(double value);
    // A text read in the Italian locale ("1.234,5"); error 13 when it is no number.
    static Money fromText(const QString &text);
    // A value read from SQL: a double, an integer or a numeric's text ("1234.56785",
    // with a decimal point), rounded to four decimals. Null gives 0.
    static Money fromSql(const QVariant &value);

    constexpr std::int64_t units() const { return m_units; }
    double toDouble() const { return double(m_units) / UnitsPerOne; }
    QVariant toVariant() const { return QVariant::fromValue(*this); }
    // Rounded to two decimals, halves away from zero.
    Money roundToCents() const;
    // Through Format, such as "###,##0.00".
    QString format(const QString &pattern) const;

    Money operator-() const;
    Money &operator+=(Money other);
    Money &operator-=(Money other);
    friend Money operator+(Money a, Money b) { return a += b; }
    friend Money operator-(Money a, Money b) { return a -= b; }
    friend Money operator*(Money a, Money b);
    friend Money operator*(Money a, double factor);
    friend Money operator*(double factor, Money a) { return a * factor; }
    friend Money operator/(Money a, Money b);
    // The exact product rounded once to cents, halves away from zero (a quantity at a
    // unit price: 0,5 x 12,3499 is 6,17, where the product to four decimals gives 6,18).
    static Money productInCents(Money a, Money b);
    friend Money operator/(Money a, double divisor);

    friend constexpr auto operator<=>(Money, Money) = default;

private:
    explicit constexpr Money(std::int64_t units) : m_units(units) {}
    std::int64_t m_units = 0;
};

} // namespace zelmor::vb

Q_DECLARE_METATYPE(zelmor::vb::Money)
