#pragma once
// Yearly numbers of the documents and invoices: each document type names its counter
// (TipoDocumenti.NCONTATORE, a NUMERATORI row) and several types may share one; the
// yearly value is the CONTATORI row of that counter and year, created with 1 and the
// note "n/d" at the year's first draw. The draw runs inside the caller's save
// transaction and is atomic (drawCounter), so two users never get the same number.

#include <QDate>
#include <QString>

// The next number of the type's counter for the date's year; -1 when none was drawn
// (the type or its counter missing, a failure reported). sSource is the caller label.
qint32 getNewNumeroByNumeratore(qint32 lIDTipoDoc, const QDate &dData, const QString &sSource);

// True when a document other than lExceptRID of a type on the same counter holds the
// number in that year (the year as four digits).
bool numeroDocumentoInUso(qint32 lIDTipoDoc, const QString &sAnno, qint32 lNumero, qint32 lExceptRID,
                          const QString &sSource);
