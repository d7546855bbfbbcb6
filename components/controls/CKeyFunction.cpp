/*
 * Emits a signal for key codes 114 to 118, both ends included, and drops the rest.
 */
#include "CKeyFunction.h"

namespace {
constexpr qint16 vbKeyF3 = 114;
constexpr qint16 vbKeyF7 = 118;
} // namespace

void CKeyFunction::setFunctionKey(const QString &sFormName, qint16 iKeyCode, qint16 iShift)
{
    if (iKeyCode >= vbKeyF3 && iKeyCode <= vbKeyF7)
        emit evtFunctionKeyPressed(sFormName, iKeyCode, iShift);
}
