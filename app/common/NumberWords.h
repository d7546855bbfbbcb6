#pragma once
// Amounts in Italian words, as contracts write them.

#include <Money.h>

#include <QString>

// n in words with one capital ("Milleduecentotrentaquattro"); empty for 0, "##error##"
// for a negative number.
QString numeroInLettere(qint32 n);

// The whole part in words ("Zero" for none), "/" and the cents as two digits
// ("Dodici/05"); the cents rounded half to even, carrying into the whole part.
// Empty (reported) when the whole part does not fit 32 bits.
QString getNumeroLetterale(const zelmor::vb::Money &amount);
