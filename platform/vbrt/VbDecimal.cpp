/*
 * Moves numbers between text, doubles and scaled 64-bit integers by way of a digit string and a
 * power of ten, so that rounding happens on decimal digits and not on binary fractions. The makers
 * hand out values in the form that normalise gives, and the other methods count on it: no zeros at
 * either end, no sign on zero. Italian text passes through plainFromItalian first and
 * fromPlainText after it. The later free functions work on machine numbers alone; the readers
 * among them answer nullopt for what they cannot settle, so a caller must keep the longer way at
 * hand.
 */
#include "VbDecimal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>

namespace zelmor::vb::detail {

namespace {

// Gives each value one single form: "01200" with exponent -2 becomes "12" with exponent 0. Zeros
// dropped on the right go into the exponent, so the value stays the same.
void normalise(Decimal &d)
{
    int lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0')
        ++lead;
    d.digits.remove(0, lead);
    while (!d.digits.isEmpty() && d.digits.endsWith('0')) {
        d.digits.chop(1);
        ++d.exponent;
    }
    // Zero is the empty string, with neither sign nor exponent. A negative value that rounds to
    // zero therefore loses its minus here, and a caller that wants to show it must read the sign
    // before rounding.
    if (d.digits.isEmpty()) {
        d.exponent = 0;
        d.negative = false;
    }
}

// Adds one to a string of decimal digits, growing it on a carry out.
QByteArray incremented(QByteArray digits)
{
    // "199" becomes "200"; "99" turns to "00" and gets a 1 in front. An empty string becomes "1",
    // which rounded relies on when every digit is dropped.
    int i = digits.size() - 1;
    while (i >= 0 && digits[i] == '9')
        digits[i--] = '0';
    if (i < 0)
        digits.prepend('1');
    else
        digits[i] = char(digits[i] + 1);
    return digits;
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// "&H1F" / "&O17": the runtime's hexadecimal and octal literals.
std::optional<QString> plainFromRadix(const QString &body, bool negative)
{
    // Three characters at least: the "&", the letter and one digit.
    if (body.size() < 3 || body[0] != u'&')
        return std::nullopt;
    const QChar kind = body[1].toUpper();
    const int base = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
    if (base == 0)
        return std::nullopt;
    bool ok = false;
    const qulonglong value = body.mid(2).toULongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    // The digits are read as unsigned, so "&HFF" is 255 and only a sign written in the text makes
    // the result negative.
    return (negative ? QStringLiteral("-") : QString()) + QString::number(value);
}

} // namespace

// Zero, infinities and NaN all come out as zero, since the digit string has no form for the last
// two.
Decimal Decimal::fromDouble(double value)
{
    Decimal d;
    if (value == 0 || !std::isfinite(value))
        return d;
    char buf[40];
    // One digit before the point and fourteen after it make the 15 significant digits.
    std::snprintf(buf, sizeof buf, "%.14e", value);
    const char *p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; *p && *p != 'e'; ++p)
        if (*p != '.')
            d.digits.append(*p);
    const int exp10 = *p == 'e' ? std::atoi(p + 1) : 0;
    // The digits are now read as one whole number of 15 digits, hence the 14 taken off: 1234.5
    // prints as 1.23450000000000e+03, giving exponent -11, and normalise turns that into "12345"
    // with exponent -1.
    d.exponent = exp10 - 14;
    normalise(d);
    return d;
}

Decimal Decimal::fromScaled(std::int64_t units, int scale)
{
    Decimal d;
    d.negative = units < 0;
    // Negated as unsigned, because the lowest 64-bit value has no positive counterpart in the
    // signed type.
    const unsigned long long magnitude =
        units < 0 ? 0ULL - static_cast<unsigned long long>(units) : static_cast<unsigned long long>(units);
    d.digits = QByteArray::number(magnitude);
    d.exponent = -scale;
    normalise(d);
    return d;
}

std::optional<Decimal> Decimal::fromPlainText(const QString &text)
{
    Decimal d;
    int i = 0;
    const int n = text.size();
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        d.negative = text[i++] == u'-';
    int fractionDigits = 0;
    bool anyDigit = false, inFraction = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (isDigit(c)) {
            d.digits.append(char(c.unicode()));
            anyDigit = true;
            if (inFraction)
                ++fractionDigits;
        } else if (c == u'.' && !inFraction) {
            inFraction = true;
        } else {
            break;
        }
    }
    // A lone sign or point is no number, while ".5" and "5." are.
    if (!anyDigit)
        return std::nullopt;
    int exp10 = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        bool ok = false;
        // The rest of the text must be one whole number; "1e" fails here.
        exp10 = text.mid(i + 1).toInt(&ok);
        if (!ok)
            return std::nullopt;
        i = n;
    }
    if (i != n)
        return std::nullopt;
    // "1.25e3" has digits 125, two of them decimals, so the exponent is 3 - 2 = 1.
    d.exponent = exp10 - fractionDigits;
    normalise(d);
    return d;
}

Decimal Decimal::rounded(int decimals) const
{
    // Nothing lies to the right of the wanted place, so the value is returned unpadded;
    // fractionDigits adds the zeros when it is written.
    if (isZero() || exponent >= -decimals)
        return *this;
    const int drop = -decimals - exponent; // digits to remove from the right
    Decimal r;
    r.negative = negative;
    r.exponent = -decimals;
    // The first dropped digit would be a zero in front of the string: 0.004 to one decimal drops
    // two digits of "4", so the result is zero.
    if (drop > digits.size()) {
        normalise(r);
        return r;
    }
    // The first dropped digit alone decides, and the sign plays no part, which sends halves away
    // from zero: 2.345 to two decimals keeps 234, sees the 5 and gives 235. When all digits are
    // dropped, as for 0.6 to none, the kept part is empty and becomes "1".
    r.digits = digits.left(digits.size() - drop);
    if (digits[digits.size() - drop] >= '5')
        r.digits = incremented(r.digits);
    normalise(r);
    return r;
}

QByteArray Decimal::integerDigits() const
{
    if (isZero())
        return {};
    if (exponent >= 0)
        return digits + QByteArray(exponent, '0');
    // "12345" with exponent -2 keeps three digits, 123. Zero or less means the value is below one,
    // and the answer is empty, not "0".
    const int keep = digits.size() + exponent;
    return keep > 0 ? digits.left(keep) : QByteArray();
}

QByteArray Decimal::fractionDigits(int decimals) const
{
    if (decimals <= 0)
        return {};
    QByteArray out;
    if (!isZero() && exponent < 0) {
        const int fraction = -exponent;
        // Zeros between the point and the first digit are not in the string: "5" with exponent -3
        // gives "005".
        out = fraction > digits.size() ? QByteArray(fraction - digits.size(), '0') + digits
                                       : digits.right(fraction);
    }
    // Pads short fractions and cuts long ones, so a value not rounded beforehand is truncated
    // here.
    return out.leftJustified(decimals, '0', true);
}

std::optional<std::int64_t> Decimal::toScaled(int scale) const
{
    const Decimal r = rounded(scale);
    if (r.isZero())
        return 0;
    // Never negative, because rounded leaves no digit beyond the scale: 1.5 at scale 4 is "15"
    // with exponent -1 and needs three zeros, 15000.
    const int zeros = r.exponent + scale;
    // The largest 64-bit amount has 19 digits; a longer one cannot fit.
    if (r.digits.size() + zeros > 19)
        return std::nullopt;
    unsigned long long magnitude = 0;
    const QByteArray all = r.digits + QByteArray(zeros, '0');
    for (char c : all) {
        if (magnitude > (~0ULL - 9) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + unsigned(c - '0');
    }
    // The negative side reaches one unit further than the positive one.
    const unsigned long long limit = r.negative ? 9223372036854775808ULL : 9223372036854775807ULL;
    if (magnitude > limit)
        return std::nullopt;
    return r.negative ? static_cast<std::int64_t>(0ULL - magnitude) : static_cast<std::int64_t>(magnitude);
}

double Decimal::toDouble() const
{
    if (isZero())
        return 0;
    // Written without a decimal point ("12345e-2"), so the C locale's separator cannot matter to
    // strtod.
    const QByteArray text = (negative ? QByteArray("-") : QByteArray()) + digits + 'e' + QByteArray::number(exponent);
    return std::strtod(text.constData(), nullptr);
}

std::optional<QString> plainFromItalian(const QString &text)
{
    // The sign may stand before or after the number but not at both ends: in "-12-" the second one
    // stops the digit loop and the text is refused.
    QString body = text.trimmed();
    bool negative = false;
    if (!body.isEmpty() && (body.front() == u'-' || body.front() == u'+')) {
        negative = body.front() == u'-';
        body = body.mid(1).trimmed();
    } else if (!body.isEmpty() && (body.back() == u'-' || body.back() == u'+')) {
        negative = body.back() == u'-';
        body.chop(1);
        body = body.trimmed();
    }
    if (body.startsWith(u'&'))
        return plainFromRadix(body, negative);

    QString plain = negative ? QStringLiteral("-") : QString();
    bool anyDigit = false, comma = false;
    int i = 0;
    for (; i < body.size(); ++i) {
        const QChar c = body[i];
        if (isDigit(c)) {
            plain += c;
            anyDigit = true;
        } else if (c == u'.') {
            continue; // the thousands separator, wherever it stands
        } else if (c == u',' && !comma) {
            comma = true;
            plain += u'.';
        } else {
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    if (i < body.size()) {
        const QChar e = body[i].toUpper();
        // Both exponent letters are accepted and written as "e" for fromPlainText.
        if (e != u'E' && e != u'D')
            return std::nullopt;
        const QString exponent = body.mid(i + 1);
        bool ok = false;
        exponent.toInt(&ok);
        // toInt ignores blanks around the number, so they are refused separately.
        if (!ok || exponent.contains(u' '))
            return std::nullopt;
        plain += u'e' + exponent;
    }
    return plain;
}

namespace {

// Fits 64 bits up to n = 19; zero or a negative n gives 1.
constexpr std::uint64_t powerOfTen(int n)
{
    std::uint64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

std::optional<std::int64_t> plainTextUnits(const QString &text, int scale)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    const bool negative = n > 0 && text[0] == u'-';
    if (negative)
        ++i;
    // At most 14 digits before the comma: the units stay inside 64 bits.
    std::uint64_t whole = 0;
    // A longer text may wrap the unsigned sum, which does no harm: the digit count refuses it
    // afterwards.
    int wholeDigits = 0;
    for (; i < n && isDigit(text[i]); ++i, ++wholeDigits)
        whole = whole * 10 + (text[i].unicode() - u'0');
    if (wholeDigits == 0 || wholeDigits > 14 || scale < 0 || scale > 4)
        return std::nullopt;
    std::uint64_t fraction = 0;
    int kept = 0;
    bool roundUp = false;
    if (i < n && text[i] == u',') {
        ++i;
        const qsizetype first = i;
        for (; i < n && isDigit(text[i]); ++i) {
            // Digits past the scale are not kept, and only the first of them decides the rounding:
            // "1,23456" at scale 4 keeps 2345 and the 6 makes it 12346 units. The rest are still
            // walked over, so that a stray character among them is noticed.
            if (kept < scale) {
                fraction = fraction * 10 + (text[i].unicode() - u'0');
                ++kept;
            } else if (i - first == scale) {
                roundUp = text[i] >= u'5';
            }
        }
    }
    if (i != n)
        return std::nullopt;
    // A short fraction is filled up to the scale: "1,5" at 4 is 10000 + 5 * 1000. The sign comes
    // last, so halves move away from zero on both sides.
    std::uint64_t units = whole * powerOfTen(scale) + fraction * powerOfTen(scale - kept) + (roundUp ? 1 : 0);
    return negative ? -std::int64_t(units) : std::int64_t(units);
}

std::optional<double> plainTextDouble(const QString &text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    const bool negative = n > 0 && text[0] == u'-';
    if (negative)
        ++i;
    std::uint64_t digits = 0;
    int count = 0, decimals = 0, whole = 0;
    bool comma = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (isDigit(c)) {
            digits = digits * 10 + (c.unicode() - u'0');
            ++count;
            if (comma)
                ++decimals;
            else
                ++whole;
        } else if (c == u',' && !comma) {
            comma = true;
        } else {
            return std::nullopt;
        }
    }
    // Fifteen digits stay below 2^53, so the number and its power of ten are exact doubles and the
    // division is the only rounding. A text such as ",5" is left to the general way.
    if (whole == 0 || count > 15)
        return std::nullopt;
    const double value = double(digits) / double(powerOfTen(decimals));
    return negative ? -value : value;
}

std::optional<std::int64_t> doubleUnits(double value, int scale)
{
    // Below 10^9 the 15 significant digits reach six decimals at least: the value
    // read with them and the value itself round alike to four, unless they lie
    // within a hundredth of a unit of a half.
    if (!std::isfinite(value) || std::fabs(value) >= 1e9 || scale < 0 || scale > 4)
        return std::nullopt;
    const double scaled = std::fabs(value) * double(powerOfTen(scale));
    const double below = std::floor(scaled);
    // 0.125 at two decimals scales to 12.5 and is declined, while 0.126 gives 12.6 and goes on to
    // 13.
    if (std::fabs(scaled - below - 0.5) < 0.01)
        return std::nullopt;
    const std::int64_t units = std::int64_t(scaled - below >= 0.5 ? below + 1 : below);
    return value < 0 ? -units : units;
}

QString unitsText(std::int64_t units, int scale)
{
    // The lowest value cannot be negated, and scales above 18 are not served; both get an empty
    // text.
    if (units == std::numeric_limits<std::int64_t>::min() || scale < 0 || scale > 18)
        return {};
    const bool negative = units < 0;
    const std::uint64_t magnitude = std::uint64_t(negative ? -units : units);
    const std::uint64_t unit = powerOfTen(scale);
    std::uint64_t fraction = magnitude % unit;
    int decimals = scale;
    // 12500 at scale 4 has the fraction 2500, cut to 25 with two decimals: "1,25".
    while (decimals > 0 && fraction % 10 == 0) {
        fraction /= 10;
        --decimals;
    }
    // Written backwards into one buffer: the lists write the exact text of thousands of cells.
    char16_t buffer[48];
    char16_t *at = buffer + std::size(buffer);
    // Counts places, not remaining digits, so leading zeros of the fraction are written too: 1 at
    // scale 4 gives "0,0001".
    for (int i = 0; i < decimals; ++i, fraction /= 10)
        *--at = char16_t(u'0' + fraction % 10);
    if (decimals > 0)
        *--at = u',';
    std::uint64_t whole = magnitude / unit;
    // Runs at least once, so a value below one still shows its 0.
    do {
        *--at = char16_t(u'0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    if (negative)
        *--at = u'-';
    return QString(reinterpret_cast<const QChar *>(at), qsizetype(buffer + std::size(buffer) - at));
}

} // namespace zelmor::vb::detail
