// The database object's operations with bound values.

#include "CAdoSqlServer.h"

#include <CLog.h>
#include <VbNumbers.h>

using zelmor::PlatformError;
namespace ado = zelmor::ado;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

// The identity comes back from the INSERT itself. An empty answer means that no row was written
// and becomes an exception, so that getIDByInsert reports it with its other failures.
qint32 CAdoSqlServer::insertReturningId(const QString &sql, const QVariantList &values, const QString &idField)
{
    const std::optional<qint64> id = liveConnection().insertReturningId(sql, values, idField);
    if (!id)
        throw PlatformError(ado::errnum::CommandFailed, QStringLiteral("Nessuna riga inserita in getIDByInsert"),
                            QStringLiteral("PRAVO::") + m_sClassName);
    return zelmor::vb::CLng(*id);
}

// Does not call endJob: the caller still has to read the rows, and getValueBySQL below shows the
// order, read first and end the job after.
AdoRecordset CAdoSqlServer::getNewRecordset(const QString &sql, const SqlValues &values, const QString &sSource)
{
    try {
        // Recorded before connecting, so that the last command names this statement even when the
        // connect fails.
        setLastSql(sql, values);
        if (!connectForJob("getNewRecordset", sSource))
            return nullptr;
        return openRead(sql, values.forServer(m_iTipoServer));
    } catch (const PlatformError &e) {
        report(e, QStringLiteral("getNewRecordset -> ") + sSource, QStringLiteral("SQL=") + values.render(sql));
        return nullptr;
    }
}

std::optional<std::vector<qint64>> CAdoSqlServer::getWholeNumbers(const QString &sql, const SqlValues &values,
                                                                  const QString &sSource)
{
    std::optional<std::vector<qint64>> numbers;
    try {
        setLastSql(sql, values);
        // The read may run the lambda a second time after a lost session. Assigning the whole
        // list, rather than appending to it, keeps the keys from appearing twice.
        if (connectForJob("getWholeNumbers", sSource))
            read([&](ado::Connection &conn) { numbers = conn.readWholeNumbers(sql, values.forServer(m_iTipoServer)); });
    } catch (const PlatformError &e) {
        numbers.reset();
        report(e, QStringLiteral("getWholeNumbers -> ") + sSource, QStringLiteral("SQL=") + values.render(sql));
    }
    endJob();
    return numbers;
}

// A statement that matches no row answers 0 rows and still counts as done; -1 alone gives false.
bool CAdoSqlServer::executeSQL(const QString &sql, const SqlValues &values, const QString &sSource)
{
    return executeSQLRows(sql, values, sSource) >= 0;
}

qint64 CAdoSqlServer::executeSQLRows(const QString &sql, const SqlValues &values, const QString &sSource)
{
    // Stays -1 when the connect fails or the statement throws.
    qint64 rows = -1;
    try {
        setLastSql(sql, values);
        // Statements from these two sources bypass logCommand altogether, so they do not use up a
        // pending m_bSkipNextCommandLog either.
        if (!sSource.contains(QLatin1String("addLogOut")) && !sSource.contains(QLatin1String("addLogIn")))
            logCommand(sql, values, sSource);
        // A negative count from the connection is raised to 0, because -1 is this method's sign of
        // failure.
        if (connectForJob("executeSQL", sSource))
            rows = qMax<qint64>(liveConnection().execute(sql, values.forServer(m_iTipoServer)), 0);
    } catch (const PlatformError &e) {
        report(e, QStringLiteral("executeSQL -> ") + sSource, QStringLiteral("SQL=") + values.render(sql));
    }
    endJob();
    return rows;
}

// Answers the new ID, 0 for an empty text and -1 for any other failure. The table name plays no
// part.
qint32 CAdoSqlServer::getIDByInsert(const QString &sql, const SqlValues &values, const QString &sSource,
                                    const QString &sIDFiledName, const QString &sTableName)
{
    Q_UNUSED(sTableName)
    qint32 result = -1;
    try {
        if (sql.isEmpty()) {
            result = 0;
            throw PlatformError(9999, QStringLiteral("Testo del Comando SQL non impostato in getIDByInsert"),
                                QStringLiteral("PRAVO::") + m_sClassName);
        }
        setLastSql(sql, values);
        if (connectForJob("getIDByInsert", sSource))
            result = insertReturningId(sql, values.forServer(m_iTipoServer), sIDFiledName);
    } catch (const PlatformError &e) {
        if (result != 0)
            result = -1;
        report(e, QStringLiteral("getIDByInsert -> ") + sSource,
               QStringLiteral("SQL1=") + values.render(sql) + kCrLf + QStringLiteral("ServerTipo=") +
                   QString::number(m_iTipoServer));
    }
    // An empty text throws before connectForJob is reached, so there is no job to end.
    if (!sql.isEmpty())
        endJob();
    return result;
}

// Answers 0 for an empty result as well as after a failure, so a caller cannot tell these from a
// stored 0. A failed query is reported by getNewRecordset, which returns null; the catch here is
// for reading and converting the value.
qint32 CAdoSqlServer::getValueBySQL(const QString &sql, const SqlValues &values, const QString &sSource)
{
    qint32 value = 0;
    try {
        if (connectForJob("getValueBySQL", sSource)) {
            const AdoRecordset rs =
                getNewRecordset(sql, values, m_sClassName + QStringLiteral(".getValueBySQL -> ") + sSource);
            if (rs && !rs->eof())
                value = zelmor::vb::CLng(rs->value(0));
        }
    } catch (const PlatformError &e) {
        value = 0;
        report(e, QStringLiteral("getValueBySQL -> ") + sSource, QStringLiteral("SQL=") + values.render(sql));
    }
    endJob();
    return value;
}
