// The database object's operations with bound values.

#include "CAdoSqlServer.h"

#include <CLog.h>
#include <VbNumbers.h>

#include <QSqlQuery>

using zelmor::PlatformError;
namespace ado = zelmor::ado;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

qint32 CAdoSqlServer::insertReturningId(const QString &sql, const QVariantList &values, const QString &idField)
{
    const QString source = QStringLiteral("PRAVO::") + m_sClassName;
    ado::Connection &conn = liveConnection();
    const ado::Dialect dialect = ado::Dialect::forServerType(m_iTipoServer);
    if (dialect.identityFromInsert()) {
        const AdoRecordset rs = ado::Recordset::open(dialect.insertReturningId(sql, idField), conn, values);
        if (rs->eof())
            throw PlatformError(ado::errnum::CommandFailed, QStringLiteral("Nessuna riga inserita in getIDByInsert"),
                                source);
        return zelmor::vb::CLng(rs->value(0));
    }
    // The statement itself tells the new rowid where the driver can (QSQLITE): a statement
    // that writes one line after another stays prepared.
    qint64 inserted = 0;
    QVariant id;
    conn.run(sql, values, [&](QSqlQuery &query) {
        inserted = query.numRowsAffected();
        id = query.lastInsertId();
    });
    if (inserted < 1)
        throw PlatformError(ado::errnum::CommandFailed, QStringLiteral("Nessuna riga inserita in getIDByInsert"),
                            source);
    return zelmor::vb::CLng(id.isValid() ? id : QVariant(conn.lastInsertId()));
}

AdoRecordset CAdoSqlServer::getNewRecordset(const QString &sql, const SqlValues &values, const QString &sSource)
{
    try {
        setLastSql(sql, values);
        if (!connectForJob("getNewRecordset", sSource))
            return nullptr;
        return openRead(sql, values.forServer(m_iTipoServer));
    } catch (const PlatformError &e) {
        report(e, QStringLiteral("getNewRecordset -> ") + sSource, QStringLiteral("SQL=") + values.render(sql));
        return nullptr;
    }
}

bool CAdoSqlServer::executeSQL(const QString &sql, const SqlValues &values, const QString &sSource)
{
    return executeSQLRows(sql, values, sSource) >= 0;
}

qint64 CAdoSqlServer::executeSQLRows(const QString &sql, const SqlValues &values, const QString &sSource)
{
    qint64 rows = -1;
    try {
        setLastSql(sql, values);
        if (!sSource.contains(QLatin1String("addLogOut")) && !sSource.contains(QLatin1String("addLogIn")))
            logCommand(sql, values, sSource);
        if (connectForJob("executeSQL", sSource))
            rows = qMax<qint64>(liveConnection().execute(sql, values.forServer(m_iTipoServer)), 0);
    } catch (const PlatformError &e) {
        report(e, QStringLiteral("executeSQL -> ") + sSource, QStringLiteral("SQL=") + values.render(sql));
    }
    endJob();
    return rows;
}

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
    if (!sql.isEmpty())
        endJob();
    return result;
}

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
