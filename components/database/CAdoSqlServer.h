#pragma once
// The database object: the only road from any program of the suite to the database.
// It opens and replaces the connection, runs queries, commands and stored procedures in
// transactions, writes SQL literals per server type, returns new record IDs, and
// reports every failure itself (log, black box, error window).
//
// Members keep the published order; an argument "written back" is a non-const
// reference. No failure escapes a member: each returns its neutral result.

#include <Command.h>
#include <PlatformError.h>
#include <Connection.h>
#include <Recordset.h>

#include "SqlBatch.h"
#include "SqlValues.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CLog;
class CBlackBox;
class CWarning;

using AdoConnection = std::shared_ptr<zelmor::ado::Connection>;
using AdoRecordset = std::shared_ptr<zelmor::ado::Recordset>;
using AdoCommand = std::shared_ptr<zelmor::ado::Command>;

class CAdoSqlServer : public QObject {
    Q_OBJECT
public:
    explicit CAdoSqlServer(QObject *parent = nullptr);
    ~CAdoSqlServer() override;

    bool Connect(const QString &m_sStrConnection, const QString &sSource = QStringLiteral("N/D"),
                 qint16 iTimeOut = 60, bool bAsync = false);
    void setIDUtente(qint32 m_lIDUtente);
    void setAppName(const QString &m_sAppName);
    void setBlackBoxRef(CBlackBox *mBBox);
    void TerminateConnection();
    void setConnessione(const AdoConnection &m_nConn, const QString &sSource = QStringLiteral("N/D"));
    bool beginTrasaction(const QString &sSource = QStringLiteral("N/D"));
    bool rollbackTrasaction(const QString &sSource = QStringLiteral("N/D"));
    bool commitTrasaction(const QString &sSource = QStringLiteral("N/D"));
    QString getStrConnection() const;
    QString getSQLSeparator() const;
    QString prepareSQL(const QString &m_sSql);
    AdoRecordset getNewRecordset(QString &m_sSql, const QString &sSource = QStringLiteral("N/D"),
                                 int iCursorType = 2, int iLockType = 1, int *iCurLock = nullptr);
    // Convenience for callers that do not need the prepared text back.
    AdoRecordset getNewRecordset(const QString &sql, const QString &sSource = QStringLiteral("N/D"));
    AdoRecordset getNewRecordsetByCmd(const AdoCommand &mCmd, const QString &sSource = QStringLiteral("N/D"),
                                      int iCursorType = 2, int iLockType = 1, int iCurLock = -1);
    AdoRecordset getNewRecordsetByCmd(const QString &mCmd, const QString &sSource = QStringLiteral("N/D"),
                                      int iCursorType = 2, int iLockType = 1, int iCurLock = -1);
    bool executeSQL(QString &m_sSql, const QString &sSource = QStringLiteral("N/D"));
    bool executeSQL(const QString &sql, const QString &sSource = QStringLiteral("N/D"));
    bool executeCmd(const AdoCommand &mCmd, const QString &sSource = QStringLiteral("N/D"));
    bool checkForErrors(const QString &sSource = QString());
    qint32 getIDByInsert(QString &m_sSql, const QString &sSource = QStringLiteral("N/D"),
                         const QString &sIDFiledName = QStringLiteral("RID"), const QString &sTableName = QString());
    qint32 getIDByInsert(const QString &sql, const QString &sSource = QStringLiteral("N/D"),
                         const QString &sIDFiledName = QStringLiteral("RID"), const QString &sTableName = QString());
    QString getLastSQLCommand() const;

    // The same operations with bound values: the text with "?" and the values in
    // order, bound through the data layer (no "¤" rule: a value is stored as typed).
    // The last command and the command log show the text and the values rendered for
    // reading; a secret list shows the placeholders only.
    AdoRecordset getNewRecordset(const QString &sql, const SqlValues &values,
                                 const QString &sSource = QStringLiteral("N/D"));
    // The first column of every row as whole numbers (a Null as 0), read forward without
    // a record set: a list's keys. Null after a failure, which is reported as
    // getNewRecordset reports it.
    std::optional<std::vector<qint64>> getWholeNumbers(const QString &sql, const SqlValues &values,
                                                       const QString &sSource = QStringLiteral("N/D"));
    bool executeSQL(const QString &sql, const SqlValues &values, const QString &sSource = QStringLiteral("N/D"));
    // The bound executeSQL answering the rows the statement wrote (0: none), -1 after a
    // failure, which is reported as executeSQL reports it.
    qint64 executeSQLRows(const QString &sql, const SqlValues &values, const QString &sSource = QStringLiteral("N/D"));
    qint32 getIDByInsert(const QString &sql, const SqlValues &values, const QString &sSource = QStringLiteral("N/D"),
                         const QString &sIDFiledName = QStringLiteral("RID"), const QString &sTableName = QString());
    qint32 getValueBySQL(const QString &sql, const SqlValues &values, const QString &sSource = QStringLiteral("N/D"));
    // The rows (each its values in the order of the batch's row template) written by
    // statements of as many rows as the engine binds (SqlBatch.h). A refused statement is
    // reported; inside a transaction its rows are replayed one a statement first, so that
    // the refused row is the one reported and answered. Outside one, the rows of the
    // statements before it stay written and the answer is its first row.
    SqlBatchOutcome executeBatch(const SqlBatch &batch, const QList<QVariantList> &rows,
                                 const QString &sSource = QStringLiteral("N/D"));
    // Whether a transaction begun through the object is pending.
    bool inTransaction() const { return m_bTransaction; }
    qint32 getValueBySQL(QString &m_sSql, const QString &sSource = QStringLiteral("N/D"));
    qint32 getValueBySQL(const QString &sql, const QString &sSource = QStringLiteral("N/D"));
    QString getSQLDate(const QVariant &vData);
    QString getSQLDateTime(const QVariant &vData);
    QString getSQLTime(const QVariant &vData);
    QString getSqlNumber(const QString &sValue);
    QVariant getStoredResult(const AdoCommand &vCmd, const QString &sSource = QStringLiteral("N/D"));
    AdoConnection getActiveConnection();
    void setNewTable(const QString &sTable, const QString &sDesc);
    AdoCommand getNewCmd();
    int TipoCursore() const;
    void setTipoCursore(int value);
    qint16 TipoServer() const;
    void setTipoServer(qint16 value);
    void setStrConnection(const QString &sStringaConnessione);
    void setConnLess(bool m_bConnModalityLess);
    void JobConnectionEnd();

signals:
    void evtUserCloseApplication();
    void ConnectionResult(qint16 iConnResult, const AdoConnection &m_Conn, const zelmor::ado::Error &pError);

private:
    zelmor::ado::Connection &connection() const;
    // Reports the caught failure through the object's own log (can continue).
    void report(const zelmor::PlatformError &error, const QString &routine, const QString &extra = QString());
    void setLastSql(const QString &sql);
    void setLastSql(const QString &sql, const SqlValues &values);
    void logCommand(const QString &sql, const QString &sSource);
    void logCommand(const QString &sql, const SqlValues &values, const QString &sSource);
    bool pendingJob() const { return m_bConnLess && !m_bTransaction; }
    // False when the job's connect failed, which Connect has reported.
    bool connectForJob(const QString &label);
    bool connectForJob(const char *routine, const QString &sSource);
    // The connection, opened again first when its session was lost and no transaction is
    // pending on it; a failed open throws, for the operation to report.
    zelmor::ado::Connection &liveConnection();
    void reopen(zelmor::ado::Connection &conn);
    // A read; one that finds its session gone outside a transaction runs once more.
    AdoRecordset openRead(const QString &sql, const QVariantList &values = {});
    // Any read on the connection, run once more as openRead's.
    void read(const std::function<void(zelmor::ado::Connection &)> &run);
    void endJob();
    bool isOpen() const;
    void addExecPrefix(const AdoCommand &cmd);
    SqlBatchOutcome replayRows(const SqlBatch &batch, const QList<QVariantList> &rows, qsizetype first, qsizetype count,
                               const QString &sSource);
    // The new row's identity of an INSERT run with its values (throws on failure).
    qint32 insertReturningId(const QString &sql, const QVariantList &values, const QString &idField);

    void onNewError(const QString &sErrorBlock);
    void onNewSqlCommand(const QString &sCommandBlock);
    void onConstraintViolation(const QString &sModulo, const QString &sDescription);
    void onSaveInformationRequest(const QString &sQuery);
    void onConnectComplete(int status, const zelmor::ado::Error &error, zelmor::ado::Connection *conn);
    void onUserCloseApplication();

    QString m_sClassName;
    mutable QString m_sLastSql;
    mutable std::optional<BoundSql> m_lastBound; // the last command, not yet rendered
    QString m_sStrConnection;
    bool m_bTransaction = false;
    bool m_bLossReported = false; // the pending transaction's lost work has been reported
    int m_iTipoCursore = 2;
    qint32 m_lIDUtente = 0;
    bool m_bAsync = false;
    bool m_bSkipNextCommandLog = false;
    bool m_bCommandLog = false;
    QString m_sAppName;
    qint16 m_iTipoServer = 0;
    qint16 m_iBBoxDepth = 0;
    bool m_bConnLess = false;
    AdoConnection m_conn;
    CLog *m_log = nullptr;
    QPointer<CWarning> m_warning;
    CBlackBox *m_ownBBox = nullptr;
    QPointer<CBlackBox> m_bbox;
};
