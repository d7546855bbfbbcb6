#pragma once
// A decimal number as digits and a power of ten, the form in which the runtime
// rounds and formats: doubles enter with 15 significant digits (as the original
// turned them into text), amounts and texts exactly.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace zelmor::vb::detail {

struct Decimal {
    bool negative = false;
    QByteArray digits; // no leading zeros; empty for zero
    int exponent = 0;  // value = digits * 10^exponent

    bool isZero() const { return digits.isEmpty(); }

    static Decimal fromDouble(double value);
    static Decimal fromScaled(std::int64_t units, int scale);
    // Reads a plain C-locale number: optional sign, digits, optional ".", digits,
    // optional exponent. Nothing else.
    static std::optional<Decimal> fromPlainText(const QString &text);

    // Rounded to `decimals` places, halves away from zero.
    Decimal rounded(int decimals) const;
    // The digits left of the decimal point ("" for zero) and exactly `decimals`
    // digits right of it; call on a value already rounded to `decimals`.
    QByteArray integerDigits() const;
    QByteArray fractionDigits(int decimals) const;
    // The value times 10^scale rounded half away from zero, or nullopt on overflow.
    std::optional<std::int64_t> toScaled(int scale) const;
    double toDouble() const;
};

// Short ways for the commonest values, giving exactly what the Decimal way gives, or
// nullopt where only that way can tell:
// - the units (value times 10^scale, halves away from zero) of a text of plain digits
//   with an optional leading minus and one decimal comma ("-1234,5678"), read as
//   plainFromItalian and fromPlainText read it;
std::optional<std::int64_t> plainTextUnits(const QString &text, int scale);
// - the double nearest to such a text of at most 15 digits, as strtod reads it (a
//   quotient of two exact doubles is rounded once, to the nearest);
std::optional<double> plainTextDouble(const QString &text);
// - the units of a double taken with 15 significant digits, as fromDouble takes it;
std::optional<std::int64_t> doubleUnits(double value, int scale);
// The runtime's text of units at a scale ("-1234,5", "0,0001", "12"): no trailing
// zeros, a decimal comma only before decimals.
QString unitsText(std::int64_t units, int scale);

// The text of a number as the Italian locale reads it ("1.234,5", "-3,75", " 12 ",
// "12-", "1,5E3", "&H1F") turned into a plain C-locale text ("1234.5"); nullopt when
// the text is no number.
std::optional<QString> plainFromItalian(const QString &text);

} // namespace zelmor::vb::detail
