/*
 * Lays values out as text, after a pattern or in the runtime's default form. Format tries the
 * cheap ways first (zero patterns, then plain patterns from integer units), next asks whether the
 * pattern is a date pattern, and ends in formatDecimal, which handles every number pattern. A
 * short way must give the same text as formatDecimal or decline with nullopt. Parsed patterns are
 * kept per thread by numberPattern and shared by both ways. CStr serves the empty pattern, and
 * AsText is CStr with null allowed.
 */
#include "VbFormat.h"

#include "Money.h"
#include "VbDates.h"
#include "VbDecimal.h"
#include "VbErrors.h"
#include "VbNumbers.h"
#include "VbValueKinds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

namespace zelmor::vb {

using detail::Decimal;

namespace {

constexpr QChar DecimalSeparator = u',';
constexpr QChar ThousandsSeparator = u'.';
constexpr QChar DateSeparator = u'/';
constexpr QChar TimeSeparator = u':';

bool isPlaceholder(QChar c) { return c == u'0' || c == u'#'; }

// ---- numbers ---------------------------------------------------------------

struct NumberPattern {
    // Copied to the output as they stand, the sign going before the prefix.
    QString prefix, suffix;
    // Integer places that are filled with zeros when the number is shorter.
    int minIntegerDigits = 0;
    bool grouping = false;
    // How many times the value is divided by a thousand before it is rounded.
    int thousandScaling = 0;
    // Kept apart from the decimals because the comma is written even when none follow.
    bool decimalMarker = false;
    int minDecimals = 0, maxDecimals = 0;
    // Placeholders, separators and the decimal marker only ("###,##0.00").
    bool plain = false;
};

bool isPlainNumberPattern(const QString &pattern);

// Cuts the pattern into the literal text before the first placeholder or separator, the core, and
// the text after the last one. "#,##0.00 kg" gives no prefix, the suffix " kg", grouping, one
// integer digit at least and exactly two decimals. Other characters inside the core are ignored.
NumberPattern parseNumberPattern(const QString &pattern)
{
    NumberPattern p;
    int first = 0, last = int(pattern.size()) - 1;
    const auto inCore = [](QChar c) { return isPlaceholder(c) || c == u',' || c == u'.'; };
    while (first < pattern.size() && !inCore(pattern[first]))
        ++first;
    while (last >= first && !inCore(pattern[last]))
        --last;
    p.prefix = pattern.left(first);
    p.suffix = pattern.mid(last + 1);
    const QString core = pattern.mid(first, last - first + 1);
    // The first point is the decimal marker; further ones fall into the fraction, where they are
    // skipped.
    const int point = int(core.indexOf(u'.'));
    const QString integer = point < 0 ? core : core.left(point);
    const QString fraction = point < 0 ? QString() : core.mid(point + 1);
    p.decimalMarker = point >= 0;

    bool seenPlaceholder = false, seenZero = false;
    int pendingCommas = 0;
    for (QChar c : integer) {
        if (isPlaceholder(c)) {
            // Only a comma with placeholders on both sides groups. The count starts again at each
            // placeholder, so what is left after the loop are the commas at the end of the integer
            // part: "0,," scales by a million.
            if (pendingCommas > 0 && seenPlaceholder)
                p.grouping = true;
            pendingCommas = 0;
            seenPlaceholder = true;
            // From the first "0" on, each "#" counts as a required digit too: "0#" asks for two.
            seenZero = seenZero || c == u'0';
            if (seenZero)
                ++p.minIntegerDigits;
        } else if (c == u',') {
            ++pendingCommas;
        }
    }
    if (seenPlaceholder)
        p.thousandScaling = pendingCommas;
    for (QChar c : fraction) {
        if (!isPlaceholder(c))
            continue;
        ++p.maxDecimals;
        if (c == u'0')
            p.minDecimals = p.maxDecimals;
    }
    p.plain = isPlainNumberPattern(pattern);
    return p;
}

QString grouped(const QByteArray &digits)
{
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        // A point goes wherever the digits still to come are a multiple of three: "1234567" gives
        // "1.234.567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ThousandsSeparator;
        out += QChar(digits[i]);
    }
    return out;
}

// The lists format thousands of cells with the same few patterns, a row's columns in
// turn: the last few read are kept, per thread, the one used last looked at first.
const NumberPattern &numberPattern(const QString &pattern)
{
    struct Kept {
        QString text;
        NumberPattern parsed;
    };
    constexpr size_t kKept = 8;
    // The reference handed back points into this vector, so it holds only until the next call on
    // the same thread, which may swap, overwrite or move the entries. Copy the pattern if it must
    // live longer.
    thread_local std::vector<Kept> kept;
    for (size_t i = 0; i < kept.size(); ++i) {
        if (kept[i].text != pattern)
            continue;
        if (i > 0)
            std::swap(kept[i], kept[0]);
        return kept[0].parsed;
    }
    // Below the limit a new empty entry is added at the end; at the limit the last one is given
    // up.
    if (kept.size() < kKept)
        kept.emplace_back();
    // Brings that last entry to the front, where it is overwritten, and shifts the others back by
    // one.
    std::rotate(kept.rbegin(), kept.rbegin() + 1, kept.rend());
    kept[0] = {pattern, parseNumberPattern(pattern)};
    return kept[0].parsed;
}

// A pattern of placeholders, separators and the decimal marker only ("###,##0.00").
bool isPlainNumberPattern(const QString &pattern)
{
    // When this holds, parseNumberPattern finds neither prefix nor suffix, which is why
    // formatUnits writes none.
    return std::all_of(pattern.cbegin(), pattern.cend(),
                       [](QChar c) { return isPlaceholder(c) || c == u',' || c == u'.'; });
}

// An amount of ten-thousandths through the plain pattern's layout, as formatDecimal
// lays the same value out (the sign kept from before the rounding, a zero integer part
// shown only by the "0" placeholders); nullopt where that way is needed (four decimals
// or more, scaling by thousands).
std::optional<QString> formatUnits(std::int64_t units, const NumberPattern &p)
{
    constexpr int scale = 4;
    // The limits on digits and decimals also keep the fixed buffers below large enough, and the
    // lowest value is declined because it cannot be negated.
    if (p.thousandScaling != 0 || p.maxDecimals > scale || p.minIntegerDigits > 18 ||
        units == std::numeric_limits<std::int64_t>::min())
        return std::nullopt;
    const bool negative = units < 0;
    std::uint64_t magnitude = std::uint64_t(negative ? -units : units);
    std::uint64_t divisor = 1;
    // Two decimals give a divisor of 100: 12350 units (1,2350) leave 123 and a remainder of 50,
    // which rounds up to 124. With four decimals the divisor is 1 and nothing is rounded.
    for (int i = p.maxDecimals; i < scale; ++i)
        divisor *= 10;
    const std::uint64_t remainder = magnitude % divisor;
    magnitude /= divisor;
    if (remainder * 2 >= divisor && divisor > 1)
        ++magnitude;
    std::uint64_t unit = 1;
    for (int i = 0; i < p.maxDecimals; ++i)
        unit *= 10;
    std::uint64_t whole = magnitude / unit;
    std::uint64_t fraction = magnitude % unit;

    char integer[24];
    int integerSize = 0;
    // Digits are collected from the right. A zero integer part adds none, so 0,5 with "#.00" reads
    // ",50"; the padding below adds the zeros the pattern asks for.
    for (; whole > 0; whole /= 10)
        integer[integerSize++] = char('0' + whole % 10);
    while (integerSize < p.minIntegerDigits)
        integer[integerSize++] = '0';
    char decimals[scale];
    int decimalsSize = p.maxDecimals;
    for (int i = p.maxDecimals - 1; i >= 0; --i, fraction /= 10)
        decimals[i] = char('0' + fraction % 10);
    while (decimalsSize > p.minDecimals && decimals[decimalsSize - 1] == '0')
        --decimalsSize;

    // Written into one buffer: the lists lay out thousands of cells.
    char16_t text[1 + 24 + 8 + 1 + scale];
    int size = 0;
    // The sign was taken from the unrounded units, so -0,001 with "0.00" reads "-0,00".
    if (negative)
        text[size++] = u'-';
    for (int i = integerSize - 1; i >= 0; --i) {
        text[size++] = char16_t(integer[i]);
        // Here i is the number of digits still to be written, so the point falls before each group
        // of three.
        if (p.grouping && i > 0 && i % 3 == 0)
            text[size++] = ThousandsSeparator.unicode();
    }
    // The comma stays even when every decimal was dropped: 12 with "#.##" reads "12,".
    if (p.decimalMarker) {
        text[size++] = DecimalSeparator.unicode();
        for (int i = 0; i < decimalsSize; ++i)
            text[size++] = char16_t(decimals[i]);
    }
    return QString(reinterpret_cast<const QChar *>(text), size);
}

QString formatDecimal(Decimal value, const QString &pattern)
{
    const NumberPattern &p = numberPattern(pattern);
    // Each scaling comma moves the point three places: 1234567 with "0," becomes 1234.567 and
    // reads "1235". Zero is left alone to keep its exponent of 0.
    if (!value.isZero())
        value.exponent -= 3 * p.thousandScaling;
    // Read before rounding, since a value rounded to zero has lost its sign.
    const bool negative = value.negative;
    const Decimal r = value.rounded(p.maxDecimals);
    QByteArray integer = r.integerDigits();
    if (integer.size() < p.minIntegerDigits)
        integer = QByteArray(p.minIntegerDigits - integer.size(), '0') + integer;
    QByteArray fraction = r.fractionDigits(p.maxDecimals);
    // Optional decimals go only from the right and only while they are zeros: 1.5 with "0.0##"
    // reads "1,5".
    while (fraction.size() > p.minDecimals && fraction.endsWith('0'))
        fraction.chop(1);

    QString out = negative ? QStringLiteral("-") : QString();
    out += p.prefix;
    out += p.grouping ? grouped(integer) : QString::fromLatin1(integer);
    if (p.decimalMarker)
        out += DecimalSeparator + QString::fromLatin1(fraction);
    return out + p.suffix;
}

// ---- dates -----------------------------------------------------------------

bool isDateLetter(QChar c) { return QStringLiteral("dmyhnswqc").contains(c.toLower()); }

// One date letter outside quotes and not after a backslash makes the whole pattern a date pattern.
// The pattern 0 "cm" is therefore numeric, while 0 cm without quotes is not. Inside quotes a
// backslash is an ordinary character, as in formatDate.
bool isDatePattern(const QString &pattern)
{
    bool quoted = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"')
            quoted = !quoted;
        else if (c == u'\\' && !quoted)
            ++i;
        else if (!quoted && isDateLetter(c))
            return true;
    }
    return false;
}

// Pads but never cuts, so a number of three digits stays whole.
QString twoDigits(int n) { return QString::number(n).rightJustified(2, u'0'); }

QString shortDate(const QDateTime &d)
{
    return twoDigits(d.date().day()) + DateSeparator + twoDigits(d.date().month()) + DateSeparator
           + QString::number(d.date().year()).rightJustified(4, u'0');
}

QString longTime(const QDateTime &d)
{
    return twoDigits(d.time().hour()) + TimeSeparator + twoDigits(d.time().minute()) + TimeSeparator
           + twoDigits(d.time().second());
}

QString generalDate(const QDateTime &d)
{
    // The first second of the day counts as midnight, as the text shows nothing finer than
    // seconds.
    const bool midnight = d.time().msecsSinceStartOfDay() < 1000;
    // A time alone is stored on day 0 and shown without its date. Midnight of that day has no time
    // to show and reads "30/12/1899".
    if (d.date() == QDate(1899, 12, 30) && !midnight)
        return longTime(d);
    return midnight ? shortDate(d) : shortDate(d) + u' ' + longTime(d);
}

// Week 1 is the one holding 1 January, and weeks start on Sunday. 2024 began on a Monday, offset
// 1: Saturday the 6th gives (5 + 1) / 7 + 1 = 1, Sunday the 7th gives (6 + 1) / 7 + 1 = 2.
int weekOfYear(const QDate &d)
{
    const int offset = Weekday(QDate(d.year(), 1, 1)) - 1;
    return (d.dayOfYear() - 1 + offset) / 7 + 1;
}

// What the token before was, needed only to tell whether "m" means minutes or the month.
enum class Last { None, Hour, Other };

// One date token: the letter and how many of it the run holds; returns the text
// and how many letters it used.
QString dateToken(const QDateTime &d, QChar letter, int run, Last &last, int &used)
{
    const QDate date = d.date();
    const QTime time = d.time();
    // Every token resets the memory and only "h" sets it to Hour, so just the token right after
    // the hours can turn "m" into minutes: in "hh:nn:mm" the last one is the month.
    const Last before = last;
    last = Last::Other;
    switch (letter.toLower().unicode()) {
    case 'd':
        // Letters beyond the longest form are left for the next token, as used tells formatDate
        // how far to go on.
        used = std::min(run, 6);
        switch (used) {
        case 1: return QString::number(date.day());
        case 2: return twoDigits(date.day());
        // Weekday counts from Sunday by default, so WeekdayName must be given 1 as well; its own
        // default would shift the name by a day.
        case 3: return WeekdayName(Weekday(date), true, 1);
        case 4: return WeekdayName(Weekday(date), false, 1);
        case 5: return shortDate(d);
        default:
            return WeekdayName(Weekday(date), false, 1) + u' ' + QString::number(date.day()) + u' '
                   + MonthName(date.month()) + u' ' + QString::number(date.year());
        }
    case 'm':
        used = std::min(run, 4);
        // Three or four letters name the month even after the hours.
        if (used <= 2 && before == Last::Hour)
            return used == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
        switch (used) {
        case 1: return QString::number(date.month());
        case 2: return twoDigits(date.month());
        case 3: return MonthName(date.month(), true);
        default: return MonthName(date.month());
        }
    case 'y':
        // There is no form of three: "yyy" takes two for the short year and leaves one, which
        // gives the day of the year.
        used = run >= 4 ? 4 : run >= 2 ? 2 : 1;
        if (used == 4)
            return QString::number(date.year()).rightJustified(4, u'0');
        return used == 2 ? twoDigits(date.year() % 100) : QString::number(date.dayOfYear());
    case 'h':
        used = std::min(run, 2);
        last = Last::Hour;
        return used == 1 ? QString::number(time.hour()) : twoDigits(time.hour());
    case 'n':
        used = std::min(run, 2);
        return used == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
    case 's':
        used = std::min(run, 2);
        return used == 1 ? QString::number(time.second()) : twoDigits(time.second());
    case 'w':
        used = std::min(run, 2);
        return QString::number(used == 1 ? Weekday(date) : weekOfYear(date));
    case 'q':
        used = 1;
        return QString::number((date.month() - 1) / 3 + 1);
    default: // 'c'
        used = 1;
        return generalDate(d);
    }
}

// Walks the pattern once, copying literals and handing runs of date letters to dateToken. The
// memory of the last token survives literals, so in "hh:mm" the colon does not keep "mm" from
// being minutes.
QString formatDate(const QDateTime &d, const QString &pattern)
{
    QString out;
    Last last = Last::None;
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == u'"') {
            const int end = int(pattern.indexOf(u'"', i + 1));
            // An unclosed quote takes the rest of the pattern as literal text.
            out += pattern.mid(i + 1, (end < 0 ? pattern.size() : end) - i - 1);
            i = end < 0 ? int(pattern.size()) : end + 1;
        } else if (c == u'\\') {
            // A backslash at the very end adds nothing, and the step of two ends the loop.
            out += pattern.mid(i + 1, 1);
            i += 2;
        } else if (isDateLetter(c)) {
            int run = 1;
            // Letter case does not split a run: "Dd" counts as "dd".
            while (i + run < pattern.size() && pattern[i + run].toLower() == c.toLower())
                ++run;
            int used = 1;
            out += dateToken(d, c, run, last, used);
            // Steps by the letters used, not by the run; dateToken uses one at least, so the loop
            // always moves on.
            i += used;
        } else {
            out += c == u'/' ? DateSeparator : c == u':' ? TimeSeparator : c;
            ++i;
        }
    }
    return out;
}

// ---- values ----------------------------------------------------------------

using kinds::isDateType;
using kinds::isText;

// Lists the types read through toLongLong. Others, Bool and ULongLong among them, are left to
// other branches or to CDbl.
bool isWholeNumber(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// The value as an exact decimal: amounts, whole numbers and texts exactly, doubles
// with 15 significant digits.
Decimal decimalOf(const QVariant &v)
{
    // Amounts are held in ten-thousandths, hence the scale of 4.
    if (v.metaType() == QMetaType::fromType<Money>())
        return Decimal::fromScaled(v.value<Money>().units(), 4);
    if (isWholeNumber(v))
        return Decimal::fromScaled(v.toLongLong(), 0);
    // A text that cannot be read as a decimal falls through to CDbl, which has the last word on
    // it.
    if (isText(v)) {
        const auto plain = detail::plainFromItalian(v.toString());
        if (const auto d = plain ? Decimal::fromPlainText(*plain) : std::nullopt)
            return *d;
    }
    return Decimal::fromDouble(CDbl(v));
}

QString doubleText(double d)
{
    char buf[40];
    // Fifteen digits hide binary noise: 0.1 + 0.2 reads "0,3". From 10^15 on the form changes to
    // an exponent, "1E+15".
    std::snprintf(buf, sizeof buf, "%.15G", d);
    return QString::fromLatin1(buf).replace(u'.', DecimalSeparator);
}

// "000": a whole number padded with zeros, the commonest pattern of the lists.
bool isZeroPattern(const QString &pattern)
{
    return std::all_of(pattern.cbegin(), pattern.cend(), [](QChar c) { return c == u'0'; });
}

// Written into one buffer: lists write a number for each of thousands of rows.
QString zeroPadded(qint64 value, int width)
{
    // Twenty digits hold the largest unsigned 64-bit number.
    char16_t digits[20];
    int count = 0;
    // Negating as unsigned covers the lowest value too, and the test on count writes one digit for
    // zero.
    for (quint64 rest = value < 0 ? 0 - quint64(value) : quint64(value); count == 0 || rest; rest /= 10)
        digits[count++] = char16_t(u'0' + rest % 10);
    const bool negative = value < 0;
    // The minus comes on top of the width, so -5 with "000" reads "-005"; a number longer than the
    // pattern keeps all its digits.
    const int length = std::max(count, width) + (negative ? 1 : 0);
    QString text(length, u'0');
    QChar *out = text.data();
    if (negative)
        out[0] = u'-';
    for (int i = 0; i < count; ++i)
        out[length - 1 - i] = QChar(digits[i]);
    return text;
}

} // namespace

// The order of the branches matters: null and the empty pattern are settled first, because
// isZeroPattern and the plain test both hold for an empty pattern.
QString Format(const QVariant &value, const QString &pattern)
{
    if (value.isNull())
        return {};
    if (pattern.isEmpty())
        return CStr(value);
    if (isWholeNumber(value) && isZeroPattern(pattern))
        return zeroPadded(value.toLongLong(), int(pattern.size()));
    // Amounts and whole numbers through a plain pattern: laid out from their units.
    const bool amount = value.metaType() == QMetaType::fromType<Money>();
    if ((amount || isWholeNumber(value)) && numberPattern(pattern).plain) {
        std::optional<std::int64_t> units;
        // Below this bound the product with 10,000 stays under 9 * 10^18 and so within 64 bits.
        // Larger numbers leave units empty and go on to formatDecimal.
        if (amount)
            units = value.value<Money>().units();
        else if (const qint64 whole = value.toLongLong(); std::abs(whole) < 900'000'000'000'000LL)
            units = whole * Money::UnitsPerOne;
        if (units)
            if (std::optional<QString> text = formatUnits(*units, numberPattern(pattern)))
                return *std::move(text);
    }
    // A double through a plain pattern of up to four decimals, by the short ways where
    // they give what its 15 significant digits give: a double that is a whole number of
    // ten-thousandths once scaled (1,125) is that number exactly; another one rounds
    // once to the pattern's decimals unless it lies next to a half. A value rounding to
    // zero from below keeps its minus.
    if (value.metaType().id() == QMetaType::Double && numberPattern(pattern).plain) {
        const NumberPattern &p = numberPattern(pattern);
        const double d = value.toDouble();
        // Negative zero, infinities, NaN and large values are left to the general way.
        if (p.thousandScaling == 0 && p.maxDecimals <= 4 && std::fabs(d) < 1e9 && !(d == 0 && std::signbit(d))) {
            std::optional<std::int64_t> units;
            // 1.125 scales to exactly 11250 and needs no rounding here; formatUnits does that in
            // decimal.
            if (const double scaled = std::fabs(d) * Money::UnitsPerOne; scaled == std::floor(scaled)) {
                units = std::int64_t(scaled) * (d < 0 ? -1 : 1);
            } else if (const std::optional<std::int64_t> rounded = detail::doubleUnits(d, p.maxDecimals);
                       rounded && (*rounded != 0 || d > 0)) {
                units = *rounded;
                // Brings the rounded units back to ten-thousandths: 2.71828 with "0.00" gives 272,
                // then 27200, and reads "2,72". formatUnits finds no remainder, so the value is
                // not rounded twice.
                for (int i = p.maxDecimals; i < 4; ++i)
                    *units *= 10;
            }
            if (units)
                if (std::optional<QString> text = formatUnits(*units, p))
                    return *std::move(text);
        }
    }
    if (isDatePattern(pattern)) {
        // IsDate is asked before IsNumeric, so a text that reads both ways is taken as a date
        // under a date pattern.
        if (isDateType(value) || (isText(value) && IsDate(value)))
            return formatDate(CDate(value), pattern);
        // A text that is neither date nor number comes back unchanged, without an error.
        if (isText(value) && !IsNumeric(value))
            return value.toString();
        // Numbers are day counts: 1.5 is noon of 31/12/1899.
        return formatDate(SerialToDate(CDbl(value)), pattern);
    }
    // Under a number pattern the order is reversed: a numeric text stays a number, and only then
    // is a date tried, laid out through its numeric value.
    if (isText(value) && !IsNumeric(value)) {
        if (!IsDate(value))
            return value.toString();
        return formatDecimal(Decimal::fromDouble(CDbl(CDate(value))), pattern);
    }
    return formatDecimal(decimalOf(value), pattern);
}

QString CStr(const QVariant &value)
{
    // Null raises error 94 here; callers that may hold one use AsText or Format, which give an
    // empty text.
    if (value.isNull())
        raise(err::InvalidUseOfNull);
    if (isText(value))
        return value.toString();
    if (isDateType(value))
        return generalDate(CDate(value));
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (isWholeNumber(value))
        return QString::number(value.toLongLong());
    // Written from the units, so an amount keeps its exact decimals without passing through a
    // double: 15000 units read "1,5".
    if (value.metaType() == QMetaType::fromType<Money>())
        return detail::unitsText(value.value<Money>().units(), 4);
    return doubleText(CDbl(value));
}

QString AsText(const QVariant &value)
{
    return value.isNull() ? QString() : CStr(value);
}

} // namespace zelmor::vb
