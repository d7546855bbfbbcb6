// Queries, commands, new record IDs and SQL literal forms of the database object.

#include "CAdoSqlServer.h"
#include "SqlForms.h"

#include <CLog.h>
#include <SqlText.h>
#include <VbNumbers.h>

using zelmor::PlatformError;
using zelmor::sqlText;
namespace ado = zelmor::ado;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// The trailing space belongs to the prefix: its five characters are what BareProcedureName cuts
// off and what executeCmd compares.
const QString kExec = QStringLiteral("exec ");

// Text for the log and the last command only; the command itself is not changed. Each lower-case
// "exec" is taken out wherever it stands, so "exec CalcTotals" reads "CalcTotals". A null command
// gives an empty text, which lets callers ask before they check the pointer.
QString cmdLogText(const AdoCommand &cmd)
{
    if (!cmd)
        return QString();
    QString text = cmd->CommandText();
    return text.remove(QStringLiteral("exec")).trimmed();
}

// False for a null command, so addExecPrefix can test this first and then use the pointer.
bool isStoredProcedure(const AdoCommand &cmd)
{
    return cmd && cmd->CommandType() == ado::Command::adCmdStoredProc;
}

// The number and meaning of Visual Basic's run-time error 424, "Object required". It is returned,
// not thrown, so the throw stays visible where a null command is found.
PlatformError objectRequired()
{
    return PlatformError(424, QStringLiteral("Necessario oggetto"), QStringLiteral("CAdoSqlServer"));
}

// While the command runs its text is the bare procedure name, which is what the data
// layer calls; the caller's command keeps the "exec " form afterwards.
class BareProcedureName {
public:
    // Saves the full text, then strips the prefix if it is there: "exec CalcTotals" runs as
    // "CalcTotals". The comparison is case-sensitive, so a text starting with "EXEC " is run as it
    // stands. The command is held by reference and must outlive this object.
    explicit BareProcedureName(ado::Command &cmd) : m_cmd(cmd), m_text(cmd.CommandText())
    {
        if (m_text.startsWith(kExec))
            m_cmd.setCommandText(m_text.mid(kExec.size()));
    }
    // Runs when Execute throws too, so a failed call also leaves the command with its saved text.
    ~BareProcedureName() { m_cmd.setCommandText(m_text); }
    BareProcedureName(const BareProcedureName &) = delete;
    BareProcedureName &operator=(const BareProcedureName &) = delete;

private:
    ado::Command &m_cmd;
    QString m_text;
};

} // namespace

void CAdoSqlServer::setLastSql(const QString &sql)
{
    m_sLastSql = sql;
    // getLastSQLCommand prefers a pending bound statement. Without this reset it would show that
    // older statement in place of the plain text just stored.
    m_lastBound.reset();
}

// A bound statement is rendered for reading only when it is asked for: most never are.
void CAdoSqlServer::setLastSql(const QString &sql, const SqlValues &values)
{
    // m_sLastSql keeps the previous command until getLastSQLCommand renders this one, so read the
    // last command through that method and not from the field.
    m_lastBound = BoundSql{sql, values};
}

void CAdoSqlServer::logCommand(const QString &sql, const QString &sSource)
{
    if (!m_bCommandLog)
        return;
    // The flag covers one command and is used up before the SELECT test below, so a SELECT
    // consumes it as well. While the command log is off it stays set.
    if (m_bSkipNextCommandLog) {
        m_bSkipNextCommandLog = false;
        return;
    }
    // Only the first six characters after trimming are compared, in upper case: "  select RID" is
    // left out of the log, while a text starting with "INSERT" goes in.
    if (sql.trimmed().left(6).toUpper() == QLatin1String("SELECT"))
        return;
    m_log->setNewSqlCommand(sql, sSource);
}

// The flag is tested here as well, to spare rendering the values when nothing will be logged. The
// skip flag and the SELECT rule are applied by the plain form.
void CAdoSqlServer::logCommand(const QString &sql, const SqlValues &values, const QString &sSource)
{
    if (m_bCommandLog)
        logCommand(values.render(sql), sSource);
}

QString CAdoSqlServer::getSQLSeparator() const
{
    return zelmor::sqlMarker();
}

// For callers outside the object: a failure is reported here and answered with an empty string.
// The methods below call zelmor::db::prepareSql directly, so that its exception reaches their own
// catch and is reported under their name.
QString CAdoSqlServer::prepareSQL(const QString &m_sSql)
{
    try {
        return zelmor::db::prepareSql(m_sSql);
    } catch (const PlatformError &e) {
        report(e, QStringLiteral("prepareSQL"));
        return QString();
    }
}

// The cursor and lock types are accepted and ignored. Like its bound form, it leaves endJob to the
// caller that reads the rows.
AdoRecordset CAdoSqlServer::getNewRecordset(QString &m_sSql, const QString &sSource, int iCursorType, int iLockType,
                                            int *iCurLock)
{
    Q_UNUSED(iCursorType)
    Q_UNUSED(iLockType)
    QString prepared;
    try {
        prepared = zelmor::db::prepareSql(m_sSql);
        // Written back before connecting, so the caller holds the prepared text even if the query
        // then fails. If preparing throws, the caller's text is unchanged and the report's SQL is
        // empty.
        m_sSql = prepared;
        setLastSql(prepared);
        // -1 asks for the object's default: with m_iTipoCursore at 2, the caller's -1 becomes 2.
        // Another value, or a null pointer, is left alone.
        if (iCurLock && *iCurLock == -1)
            *iCurLock = m_iTipoCursore;
        if (!connectForJob("getNewRecordset", sSource))
            return nullptr;
        return openRead(prepared);
    } catch (const PlatformError &e) {
        report(e, QStringLiteral("getNewRecordset -> ") + sSource, QStringLiteral("SQL=") + prepared);
        return nullptr;
    }
}

AdoRecordset CAdoSqlServer::getNewRecordset(const QString &sql, const QString &sSource)
{
    // The copy takes the written-back text, leaving the caller's string as it was. It must not be
    // const: a const copy would select this same overload again and recurse without end.
    QString text = sql;
    return getNewRecordset(text, sSource);
}

// On the file database a stored procedure is called as "exec " and its name; the
// prefix goes on once.
void CAdoSqlServer::addExecPrefix(const AdoCommand &cmd)
{
    // The test of the command type comes before CommandText because it also rules out a null
    // command. On other server types the text stays as the caller set it.
    if ((m_iTipoServer == 1 || m_iTipoServer == 2) && isStoredProcedure(cmd) && !cmd->CommandText().startsWith(kExec))
        cmd->setCommandText(kExec + cmd->CommandText());
}

AdoRecordset CAdoSqlServer::getNewRecordsetByCmd(const AdoCommand &mCmd, const QString &sSource, int iCursorType,
                                                 int iLockType, int iCurLock)
{
    Q_UNUSED(iCursorType)
    Q_UNUSED(iLockType)
    Q_UNUSED(iCurLock)
    const QString logText = cmdLogText(mCmd);
    try {
        // Only the log text is prepared. The command runs with its own text, to which the marker
        // rule is not applied.
        setLastSql(zelmor::db::prepareSql(logText));
        if (!connectForJob("getNewRecordsetByCmd", sSource))
            return nullptr;
        ado::Connection &conn = liveConnection();
        // Leftovers from earlier work must go first, or checkForErrors below would blame them on
        // this command.
        conn.errors().clear();
        if (!mCmd)
            throw objectRequired();
        // A command that already has a connection keeps it.
        if (!mCmd->ActiveConnection())
            mCmd->setActiveConnection(&conn);
        // Must come before BareProcedureName, which saves the text it finds and puts that back:
        // the prefix added here is what the caller's command shows afterwards.
        addExecPrefix(mCmd);
        AdoRecordset rs;
        {
            // The inner block restores the command's text before the errors are checked and
            // reported.
            BareProcedureName bare(*mCmd);
            rs = mCmd->Execute();
        }
        // Execute may return normally and still leave errors in the collection; these count as a
        // failure too.
        if (checkForErrors(sSource))
            return nullptr;
        // A command that yields no record set gives an empty one, so that null keeps meaning
        // failure.
        return rs ? rs : std::make_shared<ado::Recordset>();
    } catch (const PlatformError &e) {
        report(e, QStringLiteral("getNewRecordsetByCmd -> ") + sSource, QStringLiteral("CmdText=") + logText);
        return nullptr;
    }
}

// A text is not a command object, so nothing is executed: the text is recorded as the last
// command, the connection is made, and error 424 is reported with a null answer.
AdoRecordset CAdoSqlServer::getNewRecordsetByCmd(const QString &mCmd, const QString &sSource, int iCursorType,
                                                 int iLockType, int iCurLock)
{
    Q_UNUSED(iCursorType)
    Q_UNUSED(iLockType)
    Q_UNUSED(iCurLock)
    try {
        setLastSql(zelmor::db::prepareSql(mCmd));
        if (!connectForJob("getNewRecordsetByCmd", sSource))
            return nullptr;
        connection().errors().clear();
        throw objectRequired();
    } catch (const PlatformError &e) {
        report(e, QStringLiteral("getNewRecordsetByCmd -> ") + sSource, QStringLiteral("CmdText=") + mCmd);
        return nullptr;
    }
}

bool CAdoSqlServer::executeSQL(QString &m_sSql, const QString &sSource)
{
    QString prepared;
    bool done = false;
    try {
        prepared = zelmor::db::prepareSql(m_sSql);
        m_sSql = prepared;
        setLastSql(prepared);
        if (!sSource.contains(QLatin1String("addLogOut")) && !sSource.contains(QLatin1String("addLogIn")))
            logCommand(prepared, sSource);
        if (connectForJob("executeSQL", sSource)) {
            liveConnection().execute(prepared);
            // Reached only when execute did not throw; a failed connect leaves the answer false.
            done = true;
        }
    } catch (const PlatformError &e) {
        report(e, QStringLiteral("executeSQL -> ") + sSource, QStringLiteral("SQL=") + prepared);
    }
    endJob();
    return done;
}

bool CAdoSqlServer::executeSQL(const QString &sql, const QString &sSource)
{
    QString text = sql;
    return executeSQL(text, sSource);
}

// True only if the command neither throws nor leaves errors in the connection's collection. A null
// command is refused before connecting, and the rows a command may return are dropped.
bool CAdoSqlServer::executeCmd(const AdoCommand &mCmd, const QString &sSource)
{
    QString logText;
    bool done = false;
    try {
        if (!mCmd)
            throw objectRequired();
        logText = mCmd->CommandText();
        // The prefix is added to the logged text alone; unlike getNewRecordsetByCmd, this method
        // does not add it to the command.
        if (isStoredProcedure(mCmd) && logText.left(5) != kExec)
            logText = kExec + logText;
        setLastSql(logText);
        if (connectForJob("executeCmd", sSource)) {
            ado::Connection &conn = liveConnection();
            conn.errors().clear();
            if (!mCmd->ActiveConnection())
                mCmd->setActiveConnection(&conn);
            {
                BareProcedureName bare(*mCmd);
                mCmd->Execute();
            }
            done = !checkForErrors(sSource);
        }
    } catch (const PlatformError &e) {
        report(e, QStringLiteral("executeCmd -> ") + sSource, QStringLiteral("Cmd=") + logText);
    }
    endJob();
    return done;
}

// Turns errors left in the connection's collection into reports and tells whether there were any.
// Two pending errors give two reports and true; without a connection the answer is false.
bool CAdoSqlServer::checkForErrors(const QString &sSource)
{
    if (!m_conn)
        return false;
    ado::ErrorCollection &errors = m_conn->errors();
    const bool found = errors.count() > 0;
    // Reporting may run statements that add to the collection: report a copy.
    QList<ado::Error> items;
    for (int i = 0; i < errors.count(); ++i)
        items << errors.item(i);
    // Emptied before reporting, so errors added by the reports themselves are not wiped and the
    // copied ones are not found again by the next check.
    errors.clear();
    for (const ado::Error &error : items)
        report(error.toPlatformError(), QStringLiteral("checkForErrors -> ") + sSource);
    return found;
}

// Answers as the bound form does: the new ID, 0 for an empty text, -1 for other failures. The
// dialect of the server type decides whether the ID comes from the INSERT itself or is asked of
// the connection afterwards.
qint32 CAdoSqlServer::getIDByInsert(QString &m_sSql, const QString &sSource, const QString &sIDFiledName,
                                    const QString &sTableName)
{
    Q_UNUSED(sTableName)
    const QString source = QStringLiteral("PRAVO::") + m_sClassName;
    QString prepared;
    QString identitySql;
    qint32 result = -1;
    try {
        if (m_sSql.isEmpty()) {
            // Set before the throw so that the catch can tell this case from the rest and keep the
            // 0.
            result = 0;
            throw PlatformError(9999, QStringLiteral("Testo del Comando SQL non impostato in getIDByInsert"), source);
        }
        prepared = zelmor::db::prepareSql(m_sSql);
        m_sSql = prepared;
        setLastSql(prepared);
        if (!connectForJob("getIDByInsert", sSource)) {
            // This return skips the endJob at the end of the method, so the job is ended here.
            endJob();
            return -1;
        }
        ado::Connection &conn = liveConnection();
        const ado::Dialect dialect = ado::Dialect::forServerType(m_iTipoServer);
        if (dialect.identityFromInsert()) {
            // One statement both inserts and returns the ID, so it must be run once only; running
            // the prepared text as well would insert a second row.
            identitySql = dialect.insertReturningId(prepared, sIDFiledName);
            const AdoRecordset rs = ado::Recordset::open(identitySql, conn);
            if (rs->eof())
                throw PlatformError(ado::errnum::CommandFailed,
                                    QStringLiteral("Nessuna riga inserita in getIDByInsert"), source);
            result = zelmor::vb::CLng(rs->value(0));
        } else {
            const qint64 inserted = conn.execute(prepared);
            // Kept for the error report; the ID itself is read through lastInsertId.
            identitySql = QStringLiteral("SELECT last_insert_rowid()");
            // Must be checked before reading the ID: SQLite keeps the last row ID of an earlier
            // insert, so an INSERT ... SELECT that finds no rows would otherwise return the ID of
            // another record.
            if (inserted < 1)
                throw PlatformError(ado::errnum::CommandFailed,
                                    QStringLiteral("Nessuna riga inserita in getIDByInsert"), source);
            result = zelmor::vb::CLng(conn.lastInsertId());
        }
    } catch (const PlatformError &e) {
        if (result != 0)
            result = -1;
        // An empty SQL2 in the report means that the failure came before the identity step, for
        // instance in the INSERT itself on the second path.
        report(e, QStringLiteral("getIDByInsert -> ") + sSource,
               QStringLiteral("SQL1=") + prepared + kCrLf + QStringLiteral("ServerTipo=") + QString::number(m_iTipoServer)
                   + kCrLf + QStringLiteral("SQL2=") + identitySql);
    }
    if (!m_sSql.isEmpty())
        endJob();
    return result;
}

qint32 CAdoSqlServer::getIDByInsert(const QString &sql, const QString &sSource, const QString &sIDFiledName,
                                    const QString &sTableName)
{
    QString text = sql;
    return getIDByInsert(text, sSource, sIDFiledName, sTableName);
}

QString CAdoSqlServer::getLastSQLCommand() const
{
    // Renders the pending bound statement once and keeps the result; later calls return the stored
    // text. The two fields are mutable so that this can happen in a const method.
    if (m_lastBound) {
        m_sLastSql = m_lastBound->values.render(m_lastBound->sql);
        m_lastBound.reset();
    }
    return m_sLastSql;
}

qint32 CAdoSqlServer::getValueBySQL(QString &m_sSql, const QString &sSource)
{
    qint32 value = 0;
    try {
        if (connectForJob("getValueBySQL", sSource)) {
            int location = -1;
            // The query's text is written back into m_sSql, so the report below shows the prepared
            // form. The source is extended with this method's name, which lets a failed query be
            // traced through both.
            const AdoRecordset rs = getNewRecordset(
                m_sSql, m_sClassName + QStringLiteral(".getValueBySQL -> ") + sSource, 2, 1, &location);
            if (rs && !rs->eof())
                value = zelmor::vb::CLng(rs->value(0));
        }
    } catch (const PlatformError &e) {
        value = 0;
        report(e, QStringLiteral("getValueBySQL -> ") + sSource, QStringLiteral("SQL=") + m_sSql);
    }
    // The value has been copied out and this method's hold on the record set released by now, so
    // the job can end.
    endJob();
    return value;
}

qint32 CAdoSqlServer::getValueBySQL(const QString &sql, const QString &sSource)
{
    QString text = sql;
    return getValueBySQL(text, sSource);
}

// The literal follows the server type set at the time of the call, so setTipoServer must come
// first. After a failure the answer is an empty string, which would leave a gap in a statement
// built from it; the date-time and time forms behave alike.
QString CAdoSqlServer::getSQLDate(const QVariant &vData)
{
    try {
        return zelmor::db::sqlDate(m_iTipoServer, vData);
    } catch (const PlatformError &e) {
        report(e, QStringLiteral("getSQLDate"), QStringLiteral("Data="));
        return QString();
    }
}

QString CAdoSqlServer::getSQLDateTime(const QVariant &vData)
{
    try {
        return zelmor::db::sqlDateTime(m_iTipoServer, vData);
    } catch (const PlatformError &e) {
        report(e, QStringLiteral("getSQLDateTime"), QStringLiteral("Data="));
        return QString();
    }
}

QString CAdoSqlServer::getSQLTime(const QVariant &vData)
{
    try {
        return zelmor::db::sqlTime(m_iTipoServer, vData);
    } catch (const PlatformError &e) {
        report(e, QStringLiteral("getSQLTime"), QStringLiteral("Data="));
        return QString();
    }
}

// Takes no account of the server type, unlike the date forms.
QString CAdoSqlServer::getSqlNumber(const QString &sValue)
{
    try {
        return zelmor::db::sqlNumber(sValue);
    } catch (const PlatformError &e) {
        report(e, QStringLiteral("getSqlNumber"), QStringLiteral("Value=") + sValue);
        return QString();
    }
}

// The first column of the first row. An invalid QVariant stands both for no rows and for a
// failure, which getNewRecordsetByCmd has then reported.
QVariant CAdoSqlServer::getStoredResult(const AdoCommand &vCmd, const QString &sSource)
{
    const QString logText = cmdLogText(vCmd);
    try {
        const AdoRecordset rs = getNewRecordsetByCmd(vCmd, sSource, 2, 1, -1);
        if (rs && !rs->eof())
            return rs->value(0);
        return QVariant();
    } catch (const PlatformError &e) {
        report(e, QStringLiteral("getStoredResult"), QStringLiteral("Cmd=") + logText);
        return QVariant();
    }
}

AdoCommand CAdoSqlServer::getNewCmd()
{
    try {
        auto cmd = std::make_shared<ado::Command>();
        connectForJob(QStringLiteral("getNewCmd"));
        // With its connection set here, the command is not given another by executeCmd or
        // getNewRecordsetByCmd. It receives a plain pointer, not a share in m_conn.
        cmd->setActiveConnection(m_conn.get());
        // Commands start as stored procedures, the type for which the "exec " prefix is handled; a
        // caller with another kind of command must change it.
        cmd->setCommandType(ado::Command::adCmdStoredProc);
        return cmd;
    } catch (const PlatformError &e) {
        report(e, QStringLiteral("getNewCmd"));
        return nullptr;
    }
}

// Registers a window type in the permissions catalogue and grants it to the first
// administrators' group.
void CAdoSqlServer::setNewTable(const QString &sTable, const QString &sDesc)
{
    try {
        int location = -1;
        QString countSql =
            QStringLiteral("SELECT COUNT(RifForm) FROM ElencoTabelle WHERE RifForm = ") + sqlText(sTable);
        const AdoRecordset rs = getNewRecordset(countSql, QStringLiteral("CAdoSqlServer.setNewTable"), 2, 1, &location);
        // A window type already in the catalogue ends the call, so repeating it adds neither a
        // second entry nor a second grant. A failed count also stops here, before anything is
        // written.
        if (!rs || rs->eof() || zelmor::vb::CLng(rs->value(0)) != 0)
            return;
        const qint32 tableId = getIDByInsert(QStringLiteral("INSERT INTO ElencoTabelle(RifForm, Nome) VALUES (")
                                                 + sqlText(sTable) + QStringLiteral(", ") + sqlText(sDesc)
                                                 + QStringLiteral(")"),
                                             QStringLiteral("N/D"), QStringLiteral("RID"), QStringLiteral("ElencoTabelle"));
        // Covers both failure answers of getIDByInsert, 0 and -1; without a valid ID the grant
        // would point to no entry.
        if (tableId <= 0)
            return;
        // Only the first row is read, so the order by RID picks the administrators' group with the
        // lowest ID. 0 means that none was found or that the query failed.
        const qint32 groupId =
            getValueBySQL(QStringLiteral("SELECT RID FROM GruppoUtenti WHERE Amministratore <> 0 ORDER BY RID"));
        if (groupId <= 0)
            return;
        // The four rights are written as -1, a non-zero value like those the query above accepts
        // as true for Amministratore. Both IDs are integers, so they can be placed in the text
        // without quoting.
        executeSQL(QStringLiteral("INSERT INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, "
                                  "Elimina, Stampa) VALUES (%1, %2, -1, -1, -1, -1)")
                       .arg(groupId)
                       .arg(tableId));
    } catch (const PlatformError &e) {
        report(e, QStringLiteral("setNewTable"), QStringLiteral("Table=") + sTable + kCrLf + QStringLiteral("Desc=") + sDesc);
    }
}
