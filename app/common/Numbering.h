#pragma once
// Resource numbering (one endless counter per kind of record: 1 contacts, 2 tenders,
// 8 phone calls, 9 electrical certificates, 10 private works, 11 fire-door
// certificates, 12 vehicle trips, 13 interval interventions) and yearly numbering
// (counters 1 incoming and 2 outgoing protocol, 3 accounting protocol, starting
// again every year). Every number is drawn by one statement that increments the
// counter and returns it, inside the caller's save transaction, so two users never
// get the same number; -1 means that no number was drawn.

#include <QString>

// The file database's counters (tables NumeratoriRisorse and NumeratoriAnnuali); a
// counter without its row gets it at its first draw.
qint32 getNewProgressivoRisorsaAccess(qint16 iTipo);
qint32 getNewNumeroProtocolloAccess(qint16 iAnno, qint16 iNumeratore);

// The road of the numbering windows: the stored procedures p_GetNewProgressivoRisorsa
// and p_GetNewNumeratoreAnnuale on PostgreSQL (server types 0 and 3), the routines
// above on the file database (1 and 2). sSource is the window's caller label, such
// as "frmContatti.getNewProgressivo".
qint32 getNewProgressivoRisorsa(qint16 iTipo, const QString &sSource);
qint32 getNewNumeratoreAnnuale(qint16 iAnno, qint16 iNumeratore, const QString &sSource);
