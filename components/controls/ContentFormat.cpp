/*
 * Turns the raw text of a date, time or number field into its final form with the runtime's own
 * tests and conversions. Missing date and time separators are put in first, and only a text that
 * then passes IsDate or IsNumeric is converted. A failed date or time comes back empty, while a
 * failed number is kept or, for the forced kinds, replaced by 0.
 */
#include "ContentFormat.h"

#include <Vbrt.h>

namespace kt {

namespace vb = zelmor::vb;

namespace {
// A time alone lies on day 0; a text that reads as a calendar date is no time.
bool readsAsTime(const QString &text)
{
    return vb::IsDate(text) && vb::CDate(text).date() == QDate(1899, 12, 30);
}
} // namespace

QString completeDate(const QString &text, const QString &dateFormat)
{
    if (text.isEmpty())
        return text;
    QString t = text;
    // "311224" becomes "31/12/24", which has the 8 characters the next step asks for. A short text
    // with its own slashes, such as "1/2/24", skips both steps and stays as typed if it reads as a
    // date.
    if (!t.contains(QLatin1Char('/')) && t.size() >= 6)
        t = t.left(2) + QLatin1Char('/') + t.mid(2, 2) + QLatin1Char('/') + t.mid(4);
    if (t.size() >= 8 && vb::IsDate(t))
        t = vb::Format(vb::CDate(t), dateFormat);
    return vb::IsDate(t) ? t : QString();
}

QString completeTime(const QString &text)
{
    if (text.isEmpty())
        return text;
    QString t = text;
    t.replace(QLatin1Char('.'), QLatin1Char(':'));
    // The separator put in is the locale's own ":", so that "120306" cannot read as a date.
    if (!t.contains(QLatin1Char(':'))) {
        if (t.size() == 6)
            t = t.left(2) + QLatin1Char(':') + t.mid(2, 2) + QLatin1Char(':') + t.mid(4);
        else if (t.size() == 4)
            t = t.left(2) + QLatin1Char(':') + t.mid(2);
    }
    if (!readsAsTime(t))
        return {};
    return vb::Format(vb::CDate(t), QStringLiteral("Hh:Mm:Ss"));
}

QString completeNumber(const QString &text, eTypeFormat kind, qint16 decimals, bool grouping)
{
    const bool forced = kind == tfNumberDecForced || kind == tfNumberIntForced;
    const bool decimal = kind == tfNumberDec || kind == tfNumberDecForced;
    QString t = text;
    if (forced && !vb::IsNumeric(t))
        t = QStringLiteral("0");
    if ((decimal && decimals == -1) || !vb::IsNumeric(t))
        return t;
    // With grouping and two decimals the pattern is "###,##0.00"; an integer kind without grouping
    // gets "#####0".
    QString pattern = QStringLiteral("###") + (grouping ? QStringLiteral(",") : QString()) + QStringLiteral("##0");
    if (decimal)
        pattern += QLatin1Char('.') + QString(qMax<qint16>(decimals, 0), QLatin1Char('0'));
    return vb::Format(vb::CDbl(t), pattern);
}

} // namespace kt
