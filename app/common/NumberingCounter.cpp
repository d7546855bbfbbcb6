#include "NumberingCounter.h"

#include "NumberingSupport.h"

#include <CAdoSqlServer.h>
#include <VbNumbers.h>

namespace zelmor::common {

namespace {

// What reading the number of a draw that gave no row reports.
constexpr long kNoCurrentRecord = 3021;
const QString kNoCurrentRecordText = QStringLiteral("BOF o EOF è True oppure il record corrente è stato eliminato. "
                                                    "L'operazione richiesta richiede un record corrente.");

// The first column of the first row; -1 when the read failed (reported).
qint32 readNumber(CAdoSqlServer &ado, const QString &sql, const QString &label)
{
    QString text = sql;
    const AdoRecordset rs = ado.getNewRecordset(text, label);
    if (!rs)
        return -1;
    if (rs->eof())
        throw zelmor::PlatformError(kNoCurrentRecord, kNoCurrentRecordText, QStringLiteral("ado.Recordset"));
    return zelmor::vb::CLng(rs->value(0));
}

bool inTransaction(CAdoSqlServer &ado)
{
    const AdoConnection conn = ado.getActiveConnection();
    return conn && conn->inTransaction();
}

qint32 drawOnFile(CAdoSqlServer &ado, const CounterStatements &statements, const QString &label)
{
    const bool own = !inTransaction(ado);
    if (own && !ado.beginTrasaction(label))
        return -1;
    qint32 number = -1;
    try {
        // changes() tells whether the upsert wrote the row on this connection.
        if (ado.executeSQL(statements.upsert, label))
            number = readNumber(ado, statements.read + QStringLiteral(" AND changes() > 0"), label);
    } catch (...) {
        if (own)
            ado.rollbackTrasaction(label);
        throw;
    }
    if (!own)
        return number;
    if (number == -1) {
        ado.rollbackTrasaction(label);
        return -1;
    }
    return ado.commitTrasaction(label) ? number : -1;
}

} // namespace

qint32 drawCounter(CAdoSqlServer &ado, const CounterStatements &statements, const QString &label)
{
    if (onFileDatabase(ado))
        return drawOnFile(ado, statements, label);
    qint32 number = -1;
    try {
        number = readNumber(ado, statements.upsert + QLatin1Char(' ') + statements.returning, label);
    } catch (...) {
        ado.JobConnectionEnd();
        throw;
    }
    ado.JobConnectionEnd();
    return number;
}

} // namespace zelmor::common
