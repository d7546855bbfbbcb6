#include "AgendaSlots.h"

#include "ErrorReporter.h"
#include "NumberingSupport.h"

#include <VbDates.h>
#include <VbErrors.h>

#include <QTime>

using namespace zelmor::common;
namespace vb = zelmor::vb;

namespace {

constexpr int kMinutesPerDay = 24 * 60;

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// n / d to the nearest whole number, halves to the even one (d > 0, n >= 0).
int roundHalfEven(int n, int d)
{
    const int quotient = n / d;
    const int twice = 2 * (n % d);
    if (twice > d || (twice == d && quotient % 2 != 0))
        return quotient + 1;
    return quotient;
}

// The number of the slot holding the minute of the day (length not 0).
int slotOfMinutes(int minutes, qint16 length)
{
    return minutes / length + 1;
}

} // namespace

QString getTimeCiclo(qint16 iIndice, qint16 iIntervallo)
{
    try {
        const int minutes = int(iIndice) * int(iIntervallo);
        if (minutes > INT16_MAX || minutes < INT16_MIN)
            vb::raise(vb::err::Overflow);
        if (minutes < 0)
            vb::raise(vb::err::InvalidCall);
        return twoDigits(minutes / 60) + QLatin1Char('.') + twoDigits(minutes % 60);
    } catch (const std::exception &e) {
        logError(e, kModuleBNorv, QStringLiteral("getTimeCiclo"));
        return QString();
    }
}

// The day's minutes count as a whole, so that the slot of a time is the one whose
// text getTimeCiclo gives for it also for lengths that do not divide an hour (01.30
// with 45 is slot 3, the row of "01.30").
QString getCicloTime(const QString &sOra, qint16 iIntervallo)
{
    try {
        if (!vb::IsDate(sOra))
            vb::raise(vb::err::TypeMismatch);
        const QDateTime time = vb::CDate(sOra);
        if (iIntervallo == 0)
            vb::raise(vb::err::DivisionByZero);
        return QString::number(slotOfMinutes(time.time().hour() * 60 + time.time().minute(), iIntervallo));
    } catch (const std::exception &e) {
        logError(e, kModuleBNorv, QStringLiteral("getCicloTime"));
        return QString();
    }
}

qint16 getCountCiclo(qint16 iIntervallo)
{
    try {
        if (iIntervallo == 0)
            vb::raise(vb::err::DivisionByZero);
        const int length = iIntervallo < 0 ? -int(iIntervallo) : int(iIntervallo);
        const int count = roundHalfEven(kMinutesPerDay, length);
        return qint16(iIntervallo < 0 ? -count : count);
    } catch (const std::exception &e) {
        logError(e, kModuleBNorv, QStringLiteral("getCountCiclo"));
        return 0;
    }
}

QString slotTimeText(const QTime &time)
{
    return twoDigits(time.hour()) + QLatin1Char('.') + twoDigits(time.minute());
}

// From the time itself: a slot text such as "23.01" would read as a date.
int slotNumber(const QTime &time, qint16 iIntervallo)
{
    try {
        if (iIntervallo == 0)
            vb::raise(vb::err::DivisionByZero);
        return slotOfMinutes(time.hour() * 60 + time.minute(), iIntervallo);
    } catch (const std::exception &e) {
        logError(e, kModuleBNorv, QStringLiteral("slotNumber"));
        return 0;
    }
}
