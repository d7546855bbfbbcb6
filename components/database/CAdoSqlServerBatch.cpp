// The database object's bound batch call: many rows, few statements.

#include "CAdoSqlServer.h"

using zelmor::PlatformError;
namespace ado = zelmor::ado;

namespace {

QVariantList valuesOf(const QList<QVariantList> &rows, qsizetype first, qsizetype count, qsizetype perRow)
{
    QVariantList values;
    values.reserve(count * perRow);
    for (qsizetype i = first; i < first + count; ++i)
        values += rows[i];
    return values;
}

} // namespace

// Statements of one row each, over the rows of a refused statement, find the row the
// engine refuses. Inside a transaction each runs after its own savepoint, so the rows
// before it stay written until the caller rolls back.
SqlBatchOutcome CAdoSqlServer::replayRows(const SqlBatch &batch, const QList<QVariantList> &rows, qsizetype first,
                                          qsizetype count, const QString &sSource)
{
    SqlBatchOutcome outcome;
    const QString sql = batch.text(1);
    for (qsizetype i = first; i < first + count; ++i) {
        const SqlValues values(rows[i]);
        try {
            setLastSql(sql, values);
            outcome.written += qMax<qint64>(connection().execute(sql, values.forServer(m_iTipoServer)), 0);
        } catch (const PlatformError &e) {
            report(e, QStringLiteral("executeBatch -> ") + sSource, QStringLiteral("SQL=") + values.render(sql));
            outcome.refused = i;
            return outcome;
        }
    }
    return outcome;
}

SqlBatchOutcome CAdoSqlServer::executeBatch(const SqlBatch &batch, const QList<QVariantList> &rows,
                                            const QString &sSource)
{
    SqlBatchOutcome outcome;
    if (rows.isEmpty())
        return outcome;
    const qsizetype perRow = rows.first().size();
    for (qsizetype i = 1; i < rows.size(); ++i) {
        if (rows[i].size() != perRow) {
            report(PlatformError(
                       ado::errnum::CommandFailed,
                       QStringLiteral("La riga %1 del blocco ha %2 valori invece di %3")
                           .arg(QString::number(i + 1), QString::number(rows[i].size()), QString::number(perRow)),
                       QStringLiteral("PRAVO::") + m_sClassName),
                   QStringLiteral("executeBatch -> ") + sSource, batch.text(1));
            outcome.refused = i;
            return outcome;
        }
    }
    const qsizetype perStatement = batch.rowsPerStatement(perRow, m_iTipoServer);
    QString full; // the text of every statement of perStatement rows, kept prepared by the connection
    qsizetype first = 0;
    try {
        connectForJob("executeBatch", sSource);
        for (; first < rows.size(); first += perStatement) {
            const qsizetype count = qMin(perStatement, rows.size() - first);
            if (count == perStatement && full.isEmpty())
                full = batch.text(count);
            const QString sql = count == perStatement ? full : batch.text(count);
            const SqlValues values(valuesOf(rows, first, count, perRow));
            setLastSql(sql, values);
            logCommand(sql, values, sSource);
            try {
                outcome.written += qMax<qint64>(connection().execute(sql, values.forServer(m_iTipoServer)), 0);
            } catch (const PlatformError &) {
                // Outside a transaction a replay would write the rows before the refused one.
                if (!m_bTransaction || count == 1)
                    throw;
                const SqlBatchOutcome replay = replayRows(batch, rows, first, count, sSource);
                outcome.written += replay.written;
                if (!replay.ok()) {
                    outcome.refused = replay.refused;
                    break;
                }
            }
        }
    } catch (const PlatformError &e) {
        outcome.refused = first;
        report(e, QStringLiteral("executeBatch -> ") + sSource, QStringLiteral("SQL=") + getLastSQLCommand());
    }
    endJob();
    return outcome;
}
