#pragma once
// Due dates of a journal entry (table Scadenze) from its payment term (Pagamenti and
// DettagliPagamenti), and the month-end dates that some terms ask for.

#include <Money.h>

#include <QDateTime>
#include <QString>

// Replaces the entry's due dates with those of the term for the amount from the base
// date. False when the term could not be read (nothing is deleted then), when the
// term does not fit (NRATE above its instalments: reported, nothing deleted) or a
// statement failed; the caller rolls its save back.
bool generaScadenzePagamento(qint32 lIDPrimaNota, qint32 lIDPagamento, zelmor::vb::Money cImporto,
                             const QDateTime &dDataBase);

// The last day of the month of the date shifted by sGiorni days (no shift when the
// text is empty); 30/12/1899 after a reported failure.
QDateTime getDataFineMese(const QDateTime &dData, const QString &sGiorni);
