/*
 * Turns a cell's text into a sortable day count, first by fixed positions for the two layouts the
 * lists write, then by the general conversion for other text.
 */
#include "frmElementListDateSort.h"

#include <VbDates.h>

#include <QDate>
#include <QTime>

#include <optional>

namespace elementlist {

namespace {

// "DD/MM/YYYY" or "DD/MM/YYYY HH:MM:SS", as the lists write their cells, read without the
// general date conversion (which makes a local date-time for every cell).
std::optional<double> listCellSerial(const QString &cell)
{
    if (cell.size() != 10 && cell.size() != 19)
        return std::nullopt;
    // A non-digit gives -1, which the validity and year checks below reject.
    const auto field = [&](int at, int length) {
        int n = 0;
        for (int i = at; i < at + length; ++i) {
            const char16_t c = cell.at(i).unicode();
            if (c < u'0' || c > u'9')
                return -1;
            n = n * 10 + (c - u'0');
        }
        return n;
    };
    if (cell.at(2) != u'/' || cell.at(5) != u'/')
        return std::nullopt;
    const QDate date(field(6, 4), field(3, 2), field(0, 2));
    // Years below 100 are left to the general conversion.
    if (!date.isValid() || date.year() < 100)
        return std::nullopt;
    QTime time(0, 0);
    if (cell.size() == 19) {
        if (cell.at(10) != u' ' || cell.at(13) != u':' || cell.at(16) != u':')
            return std::nullopt;
        time = QTime(field(11, 2), field(14, 2), field(17, 2));
        if (!time.isValid())
            return std::nullopt;
    }
    const qint64 days = QDate(1899, 12, 30).daysTo(date);
    const double fraction = time.msecsSinceStartOfDay() / 86400000.0;
    // Day 0 is 30/12/1899. Before it the time is subtracted, as in OLE Automation dates:
    // 29/12/1899 06:00:00 gives -1 - 0.25 = -1.25.
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

} // namespace

double cellDate(const QString &text)
{
    const QString cell = text.left(31);
    if (cell.isEmpty())
        return 0;
    if (const std::optional<double> serial = listCellSerial(cell))
        return *serial;
    // A conversion that fails counts as no date, so one odd cell cannot stop a sort.
    try {
        if (!zelmor::vb::IsDate(cell))
            return 0;
        return zelmor::vb::DateToSerial(zelmor::vb::CDate(cell));
    } catch (const std::exception &) {
        return 0;
    }
}

} // namespace elementlist
