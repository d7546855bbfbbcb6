#pragma once
// The kinds of content and the letter-case modes that windows set on their text boxes.

#include <QtGlobal>

enum eTypeFormat : qint16 {
    tfGeneral = 0,
    tfDate = 1,
    tfNumberInt = 2,
    tfNumberDec = 3,
    tfTime = 4,
    tfTelephon = 5,
    tfNumberDecForced = 6,
    tfNumberIntForced = 7,
};

enum eCaseState : qint16 {
    csNormal = 0,
    csUpperCase = 1,
    csLowerCase = 2,
};
