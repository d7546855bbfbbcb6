#include "frmElementListDateSort.h"

#include <VbDates.h>

namespace elementlist {

double cellDate(const QString &text)
{
    const QString cell = text.left(31);
    if (cell.isEmpty())
        return 0;
    try {
        if (!zelmor::vb::IsDate(cell))
            return 0;
        return zelmor::vb::DateToSerial(zelmor::vb::CDate(cell));
    } catch (const std::exception &) {
        return 0;
    }
}

} // namespace elementlist
