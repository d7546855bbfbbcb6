#pragma once
// The due dates of an amount under a payment term, computed before anything is
// written. The down payment (ACCONTO, its whole percent) comes first, on the base
// date; the instalments share the rest: each but the last is the rest times its
// percentage, rounded to cents half away from zero, and the last takes what the used
// percentages give in total, rounded the same way, less the instalments before it.

#include <Money.h>

#include <QDateTime>
#include <QList>
#include <QVariant>

namespace zelmor::common {

struct RataTermine {
    QVariant giorni;      // NGIORNI
    QVariant percentuale; // PERCENTUALE
};

struct TerminePagamento {
    qint32 acconto = 0; // whole percent
    bool rimessaDiretta = false;
    bool fineMese = false;
    qint32 nRate = 0;
    QList<RataTermine> rate; // in the order of their RID
};

struct Scadenza {
    QDate data;
    zelmor::vb::Money importo;
};

// Throws PlatformError when an instalment in use lacks its days or percentage (NRATE
// above the number of instalments among them).
QList<Scadenza> pianoScadenze(const TerminePagamento &termine, zelmor::vb::Money importo, const QDate &base);

// The share of an amount at a percentage, rounded to cents half away from zero.
zelmor::vb::Money quotaPercentuale(zelmor::vb::Money importo, zelmor::vb::Money percentuale);

// The last day of the date's month.
QDate fineMese(const QDate &data);

} // namespace zelmor::common
