#pragma once
// Posting of commercial documents and invoices to the double-entry journal: the
// entry (PrimaNota), its debit and credit lines (PrimaNotaDettagli) from the
// accounts of the posting reason, and the entry's number from the yearly counter
// "Prima Nota". Nothing here opens a transaction: the saving window does, and rolls
// back when a routine answers its failure value.

#include <Money.h>

#include <QDateTime>
#include <QString>
#include <QVariant>

// Writes a new entry (lIDPrimaNota 0 or less: it draws its number) or rewrites an
// existing one (its number stays in its year; dated in another, it draws that year's
// number), then its lines. The entry's RID, or -1.
qint32 salvaPrimaNota(qint32 lIDPrimaNota, qint32 lIDCausale, qint32 lIDContatto, const QString &sDescrizione,
                      const QString &sRiferimenti, zelmor::vb::Money cImporto, const QDateTime &dData,
                      const QDateTime &dDataValuta, zelmor::vb::Money cImporto2, qint32 lIDPagamento, qint32 lIDBanca);

// Rewrites the entry's lines: debit 1, debit 2, credit 1, credit 2, each when its
// account is set. The first account of the side that has a second account takes the
// amount less cImporto2, the second account cImporto2. "#" when written; the message
// "Impossibile assegnare i conti DARE/AVERE!" when the posting reason does not exist;
// the empty text after any other failure.
QString saveDettagliPrimaNota(qint32 lIDPrimaNota, qint32 lIDCausale, zelmor::vb::Money cImporto,
                              zelmor::vb::Money cImporto2);

// Whether an entry stored with storedDate takes a new number when dated dData: its
// year changes (an entry stored without a date takes one too).
bool primaNotaCambiaAnno(const QVariant &storedDate, const QDateTime &dData);

// The next journal number of the date's year (1 for the year's first entry), or -1.
qint32 getNewProgressivoPrimaNota(const QDateTime &dData);

// Opens the entry in a new journal window of the year of its operation date, so the
// journal shows that entry and not the first of its working year; without a date, in
// the working year.
void apriMovimentoPrimaNota(qint32 rid, const QVariant &dataOperazione);
