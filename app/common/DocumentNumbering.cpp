#include "DocumentNumbering.h"

#include "ErrorReporter.h"
#include "NumberingCounter.h"
#include "NumberingSupport.h"

#include <CAdoSqlServer.h>
#include <VbErrors.h>

using namespace zelmor::common;

namespace {

const QString kCounterOfType = QStringLiteral("(SELECT T.NCONTATORE FROM TipoDocumenti T WHERE T.RID = ?)");

} // namespace

qint32 getNewNumeroByNumeratore(qint32 lIDTipoDoc, const QDate &dData, const QString &sSource)
{
    try {
        CAdoSqlServer &ado = requireAdo();
        if (!dData.isValid())
            zelmor::vb::raise(zelmor::vb::err::TypeMismatch);
        const QString year = QStringLiteral("%1").arg(dData.year(), 4, 10, QLatin1Char('0'));
        const CounterStatements statements{
            QStringLiteral("INSERT INTO CONTATORI (NCONTATORE, ANNO, NUMERO, NOTE) SELECT T.NCONTATORE, ?, 1, 'n/d' "
                           "FROM TipoDocumenti T WHERE T.RID = ? AND T.NCONTATORE IS NOT NULL "
                           "ON CONFLICT (NCONTATORE, ANNO) DO UPDATE SET NUMERO = COALESCE(CONTATORI.NUMERO, 0) + 1 "
                           "WHERE COALESCE(CONTATORI.NUMERO, 0) < 2147483647"),
            QStringLiteral("RETURNING NUMERO"),
            QStringLiteral("SELECT NUMERO FROM CONTATORI WHERE ANNO = ? AND NCONTATORE = ") + kCounterOfType,
            {year, lIDTipoDoc}, {year, lIDTipoDoc}};
        return drawCounter(ado, statements, sSource);
    } catch (const std::exception &e) {
        logError(e, kModuleBNorv, QStringLiteral("getNewNumeroByNumeratore"));
        return -1;
    }
}

bool numeroDocumentoInUso(qint32 lIDTipoDoc, const QString &sAnno, qint32 lNumero, qint32 lExceptRID,
                          const QString &sSource)
{
    CAdoSqlServer &ado = requireAdo();
    const AdoRecordset rs = ado.getNewRecordset(
        QStringLiteral("SELECT TD.RID FROM TestataDocumenti TD INNER JOIN TipoDocumenti T ON TD.FK_TipoDocumento = T.RID "
                       "WHERE TD.Numero = ? AND TD.Anno = ? AND TD.RID <> ? AND T.NCONTATORE = ") +
            kCounterOfType,
        {lNumero, sAnno, lExceptRID, lIDTipoDoc}, sSource);
    return rs && !rs->eof();
}
