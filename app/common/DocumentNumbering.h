#pragma once
// The numbers of the commercial documents: each type draws from its counter
// (TipoDocumenti.NCONTATORE), one row of CONTATORI per counter and year.

#include <QDateTime>
#include <QString>

// The next number of the type's counter in the date's year, drawn inside the caller's
// transaction: a year's first draw creates the row (counter, 'YYYY', 1, 'n/d'). -1
// after a failure (reported), also for a type without counter.
qint32 getNewNumeroByNumeratore(qint32 lIDTipoDocumento, const QDateTime &dData, const QString &sSource);
