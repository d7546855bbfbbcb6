#include "NumberingCounter.h"

#include "NumberingSupport.h"

#include <AdoTransaction.h>
#include <CAdoSqlServer.h>
#include <VbNumbers.h>

namespace zelmor::common {

namespace {

// What reading the number of a draw that gave no row reports.
constexpr long kNoCurrentRecord = 3021;
const QString kNoCurrentRecordText = QStringLiteral("BOF o EOF è True oppure il record corrente è stato eliminato. "
                                                    "L'operazione richiesta richiede un record corrente.");

// The first column of the first row; -1 when the read failed (reported).
qint32 readNumber(CAdoSqlServer &ado, const QString &sql, const QVariantList &keys, const QString &label)
{
    const AdoRecordset rs = ado.getNewRecordset(sql, SqlValues(keys), label);
    if (!rs)
        return -1;
    if (rs->eof())
        throw zelmor::PlatformError(kNoCurrentRecord, kNoCurrentRecordText, QStringLiteral("ado.Recordset"));
    return zelmor::vb::CLng(rs->value(0));
}

qint32 drawOnFile(CAdoSqlServer &ado, const CounterStatements &statements, const QString &label)
{
    AdoTransaction tx(ado, label);
    if (!tx)
        return -1;
    // changes() tells whether the upsert wrote the row on this connection.
    if (!ado.executeSQL(statements.upsert, SqlValues(statements.upsertValues), label))
        return -1;
    const qint32 number = readNumber(ado, statements.read + QStringLiteral(" AND changes() > 0"), statements.readValues, label);
    if (number == -1)
        return -1;
    return tx.commit() ? number : -1;
}

} // namespace

qint32 drawCounter(CAdoSqlServer &ado, const CounterStatements &statements, const QString &label)
{
    if (onFileDatabase(ado))
        return drawOnFile(ado, statements, label);
    qint32 number = -1;
    try {
        number = readNumber(ado, statements.upsert + QLatin1Char(' ') + statements.returning, statements.upsertValues, label);
    } catch (...) {
        ado.JobConnectionEnd();
        throw;
    }
    ado.JobConnectionEnd();
    return number;
}

} // namespace zelmor::common
