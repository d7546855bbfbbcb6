// Start and end of the object, the connection, transactions, properties and the
// handlers of the log, black box, error window and connection events.

#include "CAdoSqlServer.h"

#include <CBlackBox.h>
#include <CLog.h>
#include <CWarning.h>
#include <ConnectionString.h>
#include <Dialogs.h>
#include <ErrObject.h>
#include <Settings.h>
#include <VbNumbers.h>

using zelmor::PlatformError;
namespace ado = zelmor::ado;

namespace {

const QString kPendingQuestion =
    QStringLiteral("Attenzione! E' stata individuata la presenza di una Transazione Dati \"pendente\".\n"
                   "Si desidera confermare oppure annullare le operazioni effettuate?");

} // namespace

CAdoSqlServer::CAdoSqlServer(QObject *parent) : QObject(parent)
{
    m_bConnLess = false;
    m_log = new CLog(this);
    connect(m_log, &CLog::evtNewError, this, &CAdoSqlServer::onNewError);
    connect(m_log, &CLog::evtNewSqlCommand, this, &CAdoSqlServer::onNewSqlCommand);
    connect(m_log, &CLog::evtViolozioneVincolo, this, &CAdoSqlServer::onConstraintViolation);
    m_warning = new CWarning(this);
    connect(m_warning, &CWarning::evtUserCloseApplication, this, &CAdoSqlServer::onUserCloseApplication);
    m_ownBBox = new CBlackBox(this);
    setBlackBoxRef(m_ownBBox);
    m_sClassName = QStringLiteral("CAdoSqlServer");
    m_iTipoCursore = 2;
    m_iTipoServer = 0;
}

// The connection goes without a question; a pending transaction rolls back with it.
CAdoSqlServer::~CAdoSqlServer()
{
    m_conn.reset();
}

ado::Connection &CAdoSqlServer::connection() const
{
    if (!m_conn)
        throw PlatformError(ado::errnum::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."),
                            QStringLiteral("ado.Connection"));
    return *m_conn;
}

// A connection whose session or transaction is lost stores nothing more: the black box
// would only add a failure to the one being reported.
bool CAdoSqlServer::isOpen() const
{
    return m_conn && m_conn->state() == ado::Connection::StateOpen && !m_conn->sessionLost()
        && !m_conn->transactionLost();
}

// A transaction whose work the engine has lost is reported once: what fails in it after
// that (its further statements, its commit) is the same failure.
void CAdoSqlServer::report(const PlatformError &error, const QString &routine, const QString &extra)
{
    if (m_bLossReported)
        return;
    if (m_bTransaction && m_conn && m_conn->transactionLost())
        m_bLossReported = true;
    ErrObject err(error);
    m_log->setLastSQLCommand(getLastSQLCommand());
    m_log->setNewError(err, m_sClassName, routine, extra, true);
}

bool CAdoSqlServer::Connect(const QString &m_sStrConnection, const QString &sSource, qint16 iTimeOut, bool bAsync)
{
    m_bLossReported = false;
    try {
        m_conn = std::make_shared<ado::Connection>();
        connect(m_conn.get(), &ado::Connection::connectComplete, this, &CAdoSqlServer::onConnectComplete);
        m_conn->errors().clear();
        m_conn->setConnectionTimeout(iTimeOut);
        m_bAsync = bAsync;
        if (bAsync)
            m_conn->openAsync(m_sStrConnection);
        else
            m_conn->open(m_sStrConnection);
        if (m_bbox) {
            m_bbox->setSeparator(m_log->getErrSeparator());
            m_bbox->setCAppName(m_sAppName);
        }
        this->m_sStrConnection = m_sStrConnection;
        return true;
    } catch (const PlatformError &e) {
        report(e, QStringLiteral("Connect -> ") + sSource,
               QStringLiteral("m_sStrConnection=") + ado::ConnectionString::masked(m_sStrConnection));
        return false;
    }
}

void CAdoSqlServer::setIDUtente(qint32 m_lIDUtente)
{
    this->m_lIDUtente = m_lIDUtente;
    if (m_bbox)
        m_bbox->setUserID(m_lIDUtente);
}

void CAdoSqlServer::setAppName(const QString &m_sAppName)
{
    this->m_sAppName = m_sAppName;
    try {
        const QString value = zelmor::settings::GetSetting(m_sAppName, QStringLiteral("Logs"),
                                                           QStringLiteral("SqlCommand"), QStringLiteral("0"));
        m_bCommandLog = zelmor::vb::Val(value) != 0;
    } catch (const PlatformError &) {
        m_bCommandLog = false;
    }
}

void CAdoSqlServer::setBlackBoxRef(CBlackBox *mBBox)
{
    if (m_bbox)
        disconnect(m_bbox, nullptr, this, nullptr);
    m_bbox = mBBox;
    if (m_bbox)
        connect(m_bbox, &CBlackBox::evtSaveInformationRequest, this, &CAdoSqlServer::onSaveInformationRequest);
}

// A failed commit or rollback is reported; the connection is closed and dropped all the same.
void CAdoSqlServer::TerminateConnection()
{
    if (!m_conn)
        return;
    try {
        if (m_bTransaction) {
            m_bTransaction = false;
            const auto answer = zelmor::ui::MsgBox(
                kPendingQuestion, zelmor::ui::vbOKCancel + zelmor::ui::vbExclamation, m_sAppName);
            if (answer == zelmor::ui::vbOK)
                m_conn->commitTrans();
            else
                m_conn->rollbackTrans();
        }
    } catch (const PlatformError &e) {
        report(e, QStringLiteral("TerminateConnection"));
    }
    if (m_conn && m_conn->state() == ado::Connection::StateOpen)
        m_conn->close();
    m_conn.reset();
    m_bLossReported = false;
}

void CAdoSqlServer::setConnessione(const AdoConnection &m_nConn, const QString &sSource)
{
    Q_UNUSED(sSource)
    if (m_conn)
        disconnect(m_conn.get(), nullptr, this, nullptr);
    m_bLossReported = false;
    m_conn = m_nConn;
    if (m_conn)
        connect(m_conn.get(), &ado::Connection::connectComplete, this, &CAdoSqlServer::onConnectComplete);
}

// A failed connect has said why: a begin on the unopened connection would only add
// "Operation is not allowed when the object is closed." to it.
bool CAdoSqlServer::beginTrasaction(const QString &sSource)
{
    if (!Connect(m_sStrConnection, QStringLiteral("beginTrasaction -> ") + sSource, 60, false))
        return false;
    try {
        connection().beginTrans();
        m_bTransaction = true;
        return true;
    } catch (const PlatformError &e) {
        report(e, QStringLiteral("beginTrasaction -> ") + sSource);
        return false;
    }
}

bool CAdoSqlServer::rollbackTrasaction(const QString &sSource)
{
    try {
        connection().rollbackTrans();
        m_bTransaction = false;
        m_bLossReported = false;
        if (m_bConnLess)
            TerminateConnection();
        return true;
    } catch (const PlatformError &e) {
        report(e, QStringLiteral("rollbackTrasaction -> ") + sSource);
        if (!m_conn || !m_conn->inTransaction())
            m_bLossReported = false;
        return false;
    }
}

// A refused commit has been rolled back by the connection: the transaction is over.
bool CAdoSqlServer::commitTrasaction(const QString &sSource)
{
    try {
        connection().commitTrans();
        m_bTransaction = false;
        if (m_bConnLess)
            TerminateConnection();
        return true;
    } catch (const PlatformError &e) {
        if (m_conn && !m_conn->inTransaction())
            m_bTransaction = false;
        report(e, QStringLiteral("commitTrasaction -> ") + sSource);
        if (!m_bTransaction)
            m_bLossReported = false;
        return false;
    }
}

QString CAdoSqlServer::getStrConnection() const
{
    return m_sStrConnection;
}

AdoConnection CAdoSqlServer::getActiveConnection()
{
    return m_conn;
}

int CAdoSqlServer::TipoCursore() const
{
    return m_iTipoCursore;
}

void CAdoSqlServer::setTipoCursore(int value)
{
    m_iTipoCursore = value;
}

qint16 CAdoSqlServer::TipoServer() const
{
    return m_iTipoServer;
}

void CAdoSqlServer::setTipoServer(qint16 value)
{
    m_iTipoServer = value;
}

void CAdoSqlServer::setStrConnection(const QString &sStringaConnessione)
{
    m_sStrConnection = sStringaConnessione;
}

void CAdoSqlServer::setConnLess(bool m_bConnModalityLess)
{
    m_bConnLess = m_bConnModalityLess;
}

void CAdoSqlServer::JobConnectionEnd()
{
    if (pendingJob())
        TerminateConnection();
}

bool CAdoSqlServer::connectForJob(const QString &label)
{
    return !pendingJob() || Connect(m_sStrConnection, label, 60, false);
}

// The label is made only when a connection is opened.
bool CAdoSqlServer::connectForJob(const char *routine, const QString &sSource)
{
    return !pendingJob() || Connect(m_sStrConnection, QLatin1String(routine) + QStringLiteral(" -> ") + sSource, 60, false);
}

ado::Connection &CAdoSqlServer::liveConnection()
{
    ado::Connection &conn = connection();
    if (conn.sessionLost() && !conn.inTransaction())
        reopen(conn);
    return conn;
}

// Reopened in place, so that the commands and record sets that refer to the connection
// go on with it. What failed on the lost session is past.
void CAdoSqlServer::reopen(ado::Connection &conn)
{
    conn.reopen();
    conn.errors().clear();
}

// Nothing is sent twice that could have written: a record set is a read, and inside a
// transaction nothing is run again. The read reconnects once, before or after it runs.
AdoRecordset CAdoSqlServer::openRead(const QString &sql, const QVariantList &values)
{
    AdoRecordset rs;
    read([&](ado::Connection &conn) { rs = ado::Recordset::open(sql, conn, values); });
    return rs;
}

void CAdoSqlServer::read(const std::function<void(ado::Connection &)> &run)
{
    ado::Connection &conn = connection();
    const bool reopened = conn.sessionLost() && !conn.inTransaction();
    if (reopened)
        reopen(conn);
    try {
        run(conn);
        return;
    } catch (const PlatformError &) {
        if (reopened || !conn.sessionLost() || conn.inTransaction())
            throw;
    }
    reopen(conn);
    run(conn);
}

void CAdoSqlServer::endJob()
{
    if (pendingJob())
        TerminateConnection();
}

// ---- handlers ----

// A black box that cannot take the block does not keep the window from showing.
void CAdoSqlServer::onNewError(const QString &sErrorBlock)
{
    try {
        if (isOpen() && m_bbox)
            m_bbox->addError(sErrorBlock);
    } catch (...) {
    }
    try {
        if (m_warning)
            m_warning->showWarning(sErrorBlock);
    } catch (...) {
    }
}

void CAdoSqlServer::onNewSqlCommand(const QString &sCommandBlock)
{
    if (isOpen() && m_bbox)
        m_bbox->addSqlCommand(sCommandBlock);
}

void CAdoSqlServer::onConstraintViolation(const QString &sModulo, const QString &sDescription)
{
    Q_UNUSED(sModulo)
    zelmor::ui::MsgBox(QStringLiteral("Violazione di un vincolo generico\nModulo: ") + m_sClassName
                           + QStringLiteral("\nDescrizione: ") + sDescription,
                       zelmor::ui::vbOKOnly + zelmor::ui::vbExclamation, m_sAppName);
}

// At most three requests nest (a failing diagnostic statement reports itself, which
// asks to store that report, and so on); the fourth is dropped.
void CAdoSqlServer::onSaveInformationRequest(const QString &sQuery)
{
    if (m_iBBoxDepth > 2)
        return;
    ++m_iBBoxDepth;
    if (isOpen()) {
        QString sql = sQuery;
        if (m_iTipoServer == 1 || m_iTipoServer == 2)
            sql.replace(QStringLiteral("getDate()"), QStringLiteral("Now()"));
        m_bSkipNextCommandLog = true;
        executeSQL(sql, QStringLiteral("m_BBox_evtSaveInformationRequest"));
        m_bSkipNextCommandLog = false;
    }
    m_iBBoxDepth = 0;
}

void CAdoSqlServer::onConnectComplete(int status, const ado::Error &error, ado::Connection *conn)
{
    if (!m_bAsync)
        return;
    try {
        const AdoConnection which = (m_conn && m_conn.get() == conn) ? m_conn : AdoConnection();
        emit ConnectionResult(status == ado::Connection::StatusOK ? 1 : 0, which, error);
    } catch (const PlatformError &e) {
        report(e, QStringLiteral("mConn_ConnectComplete"));
    }
}

void CAdoSqlServer::onUserCloseApplication()
{
    if (m_warning)
        m_warning->deleteLater();
    m_warning = nullptr;
    emit evtUserCloseApplication();
}
