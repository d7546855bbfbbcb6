/*
 * Turns variants and texts into the runtime's number types and raises a numbered error for what
 * does not convert or fit. CDbl is the hub: it sorts a value by kind, and CSng, CInt, most of CLng
 * and the fallback of CCur go through it, so Null, dates and booleans are settled there. CCur
 * hands texts and the usual whole numbers straight to Money, with no double in between. Val stands
 * apart, with its own scanner that knows nothing of the locale.
 */
#include "VbNumbers.h"

#include "VbDates.h"
#include "VbDecimal.h"
#include "VbErrors.h"
#include "VbValueKinds.h"

#include <QDateTime>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace zelmor::vb {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; }

using kinds::isDateType;
using kinds::isText;

bool isMoney(const QVariant &v) { return v.metaType() == QMetaType::fromType<Money>(); }

// "&H..." / "&O..." as the runtime's Val reads them: a value that fits in 16 bits
// is a signed Integer, one that fits in 32 bits a signed Long.
double radixValue(const QString &s, int pos)
{
    // With neither H nor O the digits are read as octal from the same position, so "&17" is 15.
    const QChar kind = pos < s.size() ? s[pos].toUpper() : QChar();
    const int base = kind == u'H' ? 16 : 8;
    if (kind == u'H' || kind == u'O')
        ++pos;
    quint64 value = 0;
    for (; pos < s.size(); ++pos) {
        const int digit = s[pos].isDigit() ? s[pos].digitValue()
                          : (base == 16 && s[pos].toUpper() >= u'A' && s[pos].toUpper() <= u'F')
                              ? s[pos].toUpper().unicode() - 'A' + 10
                              : -1;
        if (digit < 0 || digit >= base)
            break;
        value = value * quint64(base) + quint64(digit);
        // Checked at each digit, so a long text raises Overflow before the 64-bit accumulator
        // could wrap.
        if (value > 0xFFFFFFFFULL)
            raise(err::Overflow);
    }
    // The value decides the width, not the number of digits written: "&H0000FFFF" is still -1,
    // while "&H10000" stays 65536.
    if (value <= 0xFFFF)
        return double(qint16(quint16(value)));
    return double(qint32(quint32(value)));
}

double checkedDouble(double d)
{
    if (!std::isfinite(d))
        raise(err::Overflow);
    return d;
}

double textToDouble(const QString &text)
{
    if (const auto plain = detail::plainTextDouble(text))
        return *plain;
    const auto plain = detail::plainFromItalian(text);
    if (!plain)
        raise(err::TypeMismatch);
    return checkedDouble(std::strtod(plain->toLatin1().constData(), nullptr));
}

double roundHalfEven(const QVariant &value, double low, double high)
{
    const double rounded = std::nearbyint(CDbl(value)); // the default mode: to even
    // The range is tested after rounding: for CInt 32767.4 passes as 32767, but 32767.5 rounds to
    // 32768 and raises Overflow. The casts in the callers rely on this check.
    if (rounded < low || rounded > high)
        raise(err::Overflow);
    return rounded;
}

} // namespace

double Val(const QString &text)
{
    QString s;
    for (QChar c : text)
        if (!isBlank(c))
            s += c;
    // Tested before any sign, so "-&H1F" does not get here: the scan below stops at "&" without a
    // digit and gives 0.
    if (s.startsWith(u'&'))
        return radixValue(s, 1);

    QByteArray plain;
    int i = 0;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        plain += char(s[i++].unicode());
    bool point = false, digits = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= u'0' && s[i] <= u'9') {
            plain += char(s[i].unicode());
            digits = true;
        } else if (s[i] == u'.' && !point) {
            plain += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    // The exponent counts only when a digit follows it: "1.5D3" is 1500, while "12E" and "12E+"
    // stay 12. D is written as "e" because strtod does not know it.
    if (i < s.size() && QStringLiteral("eEdD").contains(s[i])) {
        int j = i + 1;
        QByteArray exponent = "e";
        if (j < s.size() && (s[j] == u'-' || s[j] == u'+'))
            exponent += char(s[j++].unicode());
        const int start = j;
        while (j < s.size() && s[j] >= u'0' && s[j] <= u'9')
            exponent += char(s[j++].unicode());
        if (j > start)
            plain += exponent;
    }
    return checkedDouble(std::strtod(plain.constData(), nullptr));
}

bool IsNumeric(const QVariant &value)
{
    if (value.isNull() || isDateType(value))
        return false;
    if (isText(value)) {
        const QString text = value.toString();
        if (detail::plainTextUnits(text, 0))
            return true;
        const auto plain = detail::plainFromItalian(text);
        // A text too large for a double, such as "1E400", is not numeric, in line with CDbl, which
        // raises Overflow on it.
        return plain && std::isfinite(std::strtod(plain->toLatin1().constData(), nullptr));
    }
    return isMoney(value) || value.canConvert<double>();
}

double CDbl(const QVariant &value)
{
    if (value.isNull())
        raise(err::InvalidUseOfNull);
    if (isMoney(value))
        return value.value<Money>().toDouble();
    if (isDateType(value))
        return DateToSerial(CDate(value));
    if (isText(value))
        return textToDouble(value.toString());
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool() ? -1 : 0;
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok)
        raise(err::TypeMismatch);
    return checkedDouble(d);
}

float CSng(const QVariant &value)
{
    const double d = CDbl(value);
    // Checked before narrowing, since converting a double beyond the float range is undefined in
    // C++.
    if (std::fabs(d) > double(FLT_MAX))
        raise(err::Overflow);
    return float(d);
}

Money CCur(const QVariant &value)
{
    if (value.isNull())
        raise(err::InvalidUseOfNull);
    if (isMoney(value))
        return value.value<Money>();
    if (isText(value))
        return Money::fromText(value.toString());
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::UShort:
        return Money::fromSql(value);
    default:
        return Money::fromDouble(CDbl(value));
    }
}

qint32 CLng(const QVariant &value)
{
    // A stored whole number (an ID read from a table) needs no rounding.
    if (!value.isNull()) {
        switch (value.metaType().id()) {
        case QMetaType::Int:
            return value.toInt();
        case QMetaType::LongLong:
            // A whole number out of range falls through to the rounding path, which raises
            // Overflow.
            if (const qint64 whole = value.toLongLong();
                whole >= std::numeric_limits<qint32>::min() && whole <= std::numeric_limits<qint32>::max())
                return qint32(whole);
            break;
        default:
            break;
        }
    }
    return qint32(roundHalfEven(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

qint16 CInt(const QVariant &value)
{
    return qint16(roundHalfEven(value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

} // namespace zelmor::vb
