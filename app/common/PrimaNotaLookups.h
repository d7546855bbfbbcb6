#pragma once
// Lookups of the journal posting on posting reasons (CAUSALI) and document types
// (TIPODOCUMENTI). Each answers its neutral value when nothing is found or after a
// reported failure.

#include <QList>
#include <QString>
#include <QVariant>

// True when the posting reason generates due dates; False when it does not, when
// the flag is Null or the reason does not exist.
bool getGeneraScadenze(qint32 lIDCausale);
// The document type's posting reason; 0 when it has none or the type does not
// exist. The type comes as the type list's item data.
qint32 getCausaleByDocumento(const QVariant &vIDTipoDoc);
// The RID of the first type of that name; -1 when there is none.
qint32 getIDTipoDoc(const QString &sDescrizione);
// True when the type of that name is edited in the document window (TIPOFORM 0).
bool getTipoDocCompatto(const QString &sDescrizione);
// The award states of the tenders and works that a document of the type may refer to.
QString getTipoDaAprire(qint32 lIDTipoDoc);
// The award states of such a list ("0,2,", or "0-2-" without a comma): each item a whole number 0 to 6,
// in their stored order, each once; others left out; none for an empty list.
QList<qint32> statiDaAprire(const QString &sElenco);
// The same for a document type's list; none when the type offers every tender and work.
QList<qint32> getStatiDaAprire(qint32 lIDTipoDoc);
