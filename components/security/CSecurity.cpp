/*
 * Takes a user from the login dialog to an open database and a checked password, then answers for
 * his rights and writes the log-in and log-out rows. The setters and the dialog leave their values
 * in SecurityShared, from which execLogin builds the connection text. Both ways of connecting end
 * in mFrmConnection_ConnectionResult, which leads to checkUser and, on a match, acceptUser. The
 * database object must therefore be set before execLogin runs. Errors from the log pass through
 * relayError to the black box and the warning window.
 */
#include "CSecurity.h"

#include "ConnectionTemplate.h"
#include "PasswordHash.h"
#include "Permissions.h"
#include "SecurityCommands.h"
#include "SecurityErrors.h"
#include "SecurityShared.h"
#include "frmConnecting.h"
#include "frmGruppi.h"
#include "frmLogin.h"

#include <CBlackBox.h>
#include <CLog.h>
#include <CWarning.h>
#include <ConnectionString.h>
#include <Dialogs.h>
#include <Settings.h>
#include <VbNumbers.h>

#include <QDateTime>

#include <cmath>

using zelmor::security::reportException;

namespace {

// The name is a bound value, never part of the text. The inner join drops a user without a group,
// who is then treated like an unknown name.
const QString kUserQuery = QStringLiteral(
    "SELECT Utente.RID AS IDUtente, Utente.UserName, Utente.Pswd, Utente.Descrizione AS UserDescrizione, "
    "GruppoUtenti.RID AS ID_GRUPPO, GruppoUtenti.Nome AS GrpNome, GruppoUtenti.Descrizione AS GrpDescrizione, "
    "GruppoUtenti.Amministratore "
    "FROM Utente INNER JOIN GruppoUtenti ON GruppoUtenti.RID = Utente.FK_GruppoUtenti "
    "WHERE Utente.UserName = ?");

// For these types the database is named by its path, so that path and not a server is shown while
// connecting.
bool fileServerType(int serverType)
{
    return serverType == 1 || serverType == 2;
}

} // namespace

CSecurity::CSecurity(QObject *parent)
    : QObject(parent), m_log(std::make_unique<CLog>()), m_warning(std::make_unique<CWarning>())
{
    // The shared object gets plain pointers; the log stays owned by this one.
    SecurityShared &shared = SecurityShared::instance();
    shared.log = m_log.get();
    shared.security = this;
    connect(m_log.get(), &CLog::evtNewError, this, &CSecurity::relayError);
    connect(m_warning.get(), &CWarning::evtUserCloseApplication, this, &CSecurity::closeRequest);
}

CSecurity::~CSecurity()
{
    delete m_admin;
    SecurityShared &shared = SecurityShared::instance();
    // Cleared just when it still points here, so a newer object that has registered itself keeps
    // its place.
    if (shared.security == this)
        shared.security = nullptr;
}

void CSecurity::setCAppName(const QString &m_sAppName)
{
    SecurityShared::instance().appName = m_sAppName;
}

void CSecurity::setSecAdoRef(CAdoSqlServer *m_Ado)
{
    SecurityShared::instance().ado = m_Ado;
    // A null reference is accepted and leaves the marker as it was.
    if (m_Ado)
        m_marker = m_Ado->getSQLSeparator();
}

void CSecurity::setCPicLogIn(const QPixmap &m_PicLogIn)
{
    SecurityShared::instance().loginPicture = m_PicLogIn;
}

QString CSecurity::getDataBasePath() const
{
    return SecurityShared::instance().dataBaseName;
}

QVariant CSecurity::setDataBaseName(const QString &sDbName, qint16 m_iTipoSever)
{
    SecurityShared &shared = SecurityShared::instance();
    shared.dataBaseName = sDbName;
    shared.serverType = m_iTipoSever;
    return {};
}

QVariant CSecurity::setCDBUserName(const QString &m_sCDBUserName)
{
    SecurityShared::instance().dbUserName = m_sCDBUserName;
    return {};
}

QVariant CSecurity::setCDBPassword(const QString &m_sCDBPassword)
{
    SecurityShared::instance().dbPassword = m_sCDBPassword;
    return {};
}

void CSecurity::setBlackBoxRef(CBlackBox *mBBox)
{
    m_blackBox = mBBox;
    // The black box takes over the log's separator, so both divide an error block at the same
    // place.
    if (mBBox)
        mBBox->setSeparator(m_log->getErrSeparator());
}

QString CSecurity::UserName() const
{
    return SecurityShared::instance().typedUserName;
}

QString CSecurity::ServerName() const
{
    return SecurityShared::instance().serverName;
}

// The returned text tells just whether an exception was caught: it is empty after a cancel, a
// refused value or a failed connection too. Whether the user got in is seen from m_securityState,
// which is -1 after a cancel and 1 once he is accepted.
QString CSecurity::execLogin()
{
    SecurityShared &shared = SecurityShared::instance();
    try {
        // A missing setting gives 60. In the default rounding mode a half goes to the even number,
        // so 2.5 becomes 2.
        const auto timeout = qint32(std::nearbyint(zelmor::vb::Val(zelmor::settings::GetSetting(
            shared.appName, QStringLiteral("LogInfo"), QStringLiteral("TimeOut"), QStringLiteral("60")))));
        // Held in a member and not on the stack, so that closeRequest can close the dialog while
        // exec is still running.
        m_login.reset(new frmLogin);
        m_login->exec();
        if (shared.cancelled) {
            m_securityState = -1;
            return {};
        }
        CAdoSqlServer *ado = shared.ado;
        ado->setAppName(shared.appName);
        m_marker = ado->getSQLSeparator();
        bool refused = false;
        // The fill may refuse a value; the user is then told and no connection is tried.
        m_connectionString = zelmor::security::ConnectionTemplate::fill(
            shared.serverType, {shared.dbPassword, shared.dbUserName, shared.dataBaseName, shared.serverName}, &refused);
        if (refused) {
            zelmor::ui::MsgBox(zelmor::security::ConnectionTemplate::refusedMessage(),
                               zelmor::ui::vbOKOnly + zelmor::ui::vbExclamation, shared.appName);
            return {};
        }
        ado->setTipoServer(shared.serverType);
        // Type 3 connects within this call; the others go through the connecting window.
        if (shared.serverType == 3)
            connectSync(timeout);
        else
            connectAsync(timeout);
        return {};
    } catch (const std::exception &e) {
        reportException(e, m_objectName, QStringLiteral("execLogin"));
        return QStringLiteral("UnSucceded!");
    }
}

void CSecurity::connectSync(qint32 timeout)
{
    CAdoSqlServer *ado = SecurityShared::instance().ado;
    ado->Connect(m_connectionString, m_objectName, qint16(timeout), false);
    const AdoConnection connection = ado->getActiveConnection();
    // No window reports the result on this path, so it is passed on by hand as 1. A connection
    // that is not open ends the attempt here, without a user check.
    if (connection && connection->state() == zelmor::ado::Connection::StateOpen)
        mFrmConnection_ConnectionResult(1, connection, {});
}

void CSecurity::connectAsync(qint32 timeout)
{
    SecurityShared &shared = SecurityShared::instance();
    CAdoSqlServer *ado = shared.ado;
    // The window is local and its signal connection goes with it, so a result can be received just
    // while startMe runs.
    frmConnecting window;
    connect(&window, &frmConnecting::ConnectionResult, this, &CSecurity::mFrmConnection_ConnectionResult);
    const QString where = fileServerType(shared.serverType) ? shared.dataBaseName : shared.serverName;
    // The task carries copies of the texts and reads no member of this object; the database object
    // is captured as a pointer and must outlive it.
    const QString text = m_connectionString;
    const QString source = m_objectName;
    window.startMe(where, shared.typedUserName, timeout,
                   [ado, text, source, timeout] { return ado->Connect(text, source, qint16(timeout), true); });
}

void CSecurity::mFrmConnection_ConnectionResult(qint16 iConnectionResult, const AdoConnection &,
                                                const zelmor::ado::Error &pError)
{
    // 0 is a failed connection, told with the error's own description; any other value goes on to
    // the user check.
    if (iConnectionResult == 0) {
        zelmor::ui::MsgBox(pError.description, zelmor::ui::vbOKOnly, SecurityShared::instance().appName);
        return;
    }
    try {
        checkUser();
    } catch (const std::exception &e) {
        // The connection text holds the database password, so it is masked before it enters the
        // report.
        reportException(e, m_objectName, QStringLiteral("mFrmConnection_ConnectionResult"),
                        QStringLiteral("CnStr: ") + zelmor::ado::ConnectionString::masked(m_connectionString));
    }
}

// The user is looked up by name alone and the typed password checked against his
// hash: a wrong password and an unknown name then look alike.
void CSecurity::checkUser()
{
    SecurityShared &shared = SecurityShared::instance();
    CAdoSqlServer *ado = shared.ado;
    const AdoRecordset rs = zelmor::security::openWith(*ado, kUserQuery, {shared.typedUserName},
                                                       m_objectName + QStringLiteral(".mFrmConnection_ConnectionResult"));
    // Without a recordset the password cannot be checked: the job is closed and no log-in row is
    // written.
    if (!rs) {
        ado->JobConnectionEnd();
        return;
    }
    // The end test comes first, since an unknown name has no row to read the hash from.
    if (!rs->eof() && zelmor::security::PasswordHash::verify(shared.typedPassword,
                                                             zelmor::security::fieldText(rs, QStringLiteral("Pswd")))) {
        acceptUser(rs);
    } else {
        // Set before addLogIn, which takes it as the sign to write the typed name instead of a
        // user id.
        m_unmatchedName = shared.typedUserName;
        addLogIn();
    }
    rs->Close();
    ado->JobConnectionEnd();
}

void CSecurity::acceptUser(const AdoRecordset &rs)
{
    using namespace zelmor::security;
    m_securityState = 1;
    m_administrator = fieldFlag(rs, QStringLiteral("Amministratore"));
    m_userDescription = fieldText(rs, QStringLiteral("UserDescrizione"));
    m_grpName = fieldText(rs, QStringLiteral("GrpNome"));
    m_grpDescription = fieldText(rs, QStringLiteral("GrpDescrizione"));
    m_idUtente = fieldInt(rs, QStringLiteral("IDUtente"));
    m_idGruppo = fieldInt(rs, QStringLiteral("ID_GRUPPO"));
    // A name left from an earlier failed attempt would make addLogIn record this user as
    // unmatched. The ids must also be read by now, because the black box, the database object and
    // the log row take m_idUtente.
    m_unmatchedName.clear();
    if (m_blackBox)
        m_blackBox->setUserID(m_idUtente);
    SecurityShared::instance().ado->setIDUtente(m_idUtente);
    addLogIn();
}

bool CSecurity::addTable(const QString &sTableName, const QString &sTableDesc)
{
    return zelmor::security::Permissions::addTable(sTableName, sTableDesc);
}

// Returns the rights as one text for the current user; the four methods below each read one
// position of it, from 0 to 3.
QString CSecurity::getPermissions(const QString &sTableName)
{
    return zelmor::security::Permissions::forWindow(sTableName, m_idUtente);
}

bool CSecurity::getVisualizza(const QString &sPermissions) const
{
    return zelmor::security::Permissions::right(sPermissions, 0);
}

bool CSecurity::getScrivi(const QString &sPermissions) const
{
    return zelmor::security::Permissions::right(sPermissions, 1);
}

bool CSecurity::getElimina(const QString &sPermissions) const
{
    return zelmor::security::Permissions::right(sPermissions, 2);
}

bool CSecurity::getStampa(const QString &sPermissions) const
{
    return zelmor::security::Permissions::right(sPermissions, 3);
}

// Read anew at each call, so a changed setting counts from the next row on. It is off when
// missing, and text that does not start with a number counts as 0.
bool CSecurity::logInOutOn() const
{
    const QString value = zelmor::settings::GetSetting(SecurityShared::instance().appName, QStringLiteral("Logs"),
                                                       QStringLiteral("LogInOut"), QStringLiteral("0"));
    return zelmor::vb::Val(value) != 0;
}

// InOut is 1 for a log-in and 0 for a log-out. A matched user is recorded by id, an unmatched one
// by the typed name in Info.
void CSecurity::addLogIn()
{
    try {
        if (!logInOutOn())
            return;
        CAdoSqlServer *ado = SecurityShared::instance().ado;
        const QString source = m_objectName + QStringLiteral(".addLogIn");
        const QDateTime now = QDateTime::currentDateTime();
        if (m_unmatchedName.isEmpty()) {
            ado->executeSQL(QStringLiteral("INSERT INTO LogInOut (FK_Utente, InOut, Data) VALUES (?, 1, ?)"),
                            {m_idUtente, now}, source);
        } else {
            // The name a user typed never reaches the log.
            zelmor::security::executeWith(*ado, QStringLiteral("INSERT INTO LogInOut (Info, InOut, Data) VALUES (?, 1, ?)"),
                                          {m_unmatchedName, now}, source);
        }
    } catch (const std::exception &) {
        // A log-in row that cannot be written stops nothing.
    }
}

// Uses the id that acceptUser stored, so it belongs after an accepted log-in.
void CSecurity::addLogOut()
{
    try {
        if (!logInOutOn())
            return;
        CAdoSqlServer *ado = SecurityShared::instance().ado;
        ado->executeSQL(QStringLiteral("INSERT INTO LogInOut (FK_Utente, InOut, Data) VALUES (?, 0, ?)"),
                        {m_idUtente, QDateTime::currentDateTime()}, m_objectName + QStringLiteral(".addLogOut"));
    } catch (const std::exception &) {
        // As for the log-in row.
    }
}

void CSecurity::execGrpAdmin()
{
    try {
        // One administration window at a time: the earlier one is destroyed before the new one is
        // made.
        delete m_admin;
        m_admin = new frmGruppi;
        m_admin->startMe(this);
    } catch (const std::exception &e) {
        reportException(e, m_objectName, QStringLiteral("execGrpAdmin"));
    }
}

void CSecurity::relayError(const QString &sErrorBlock)
{
    // The black box comes first, so the error is recorded before the warning window, from which
    // the user may ask to close the application.
    if (m_blackBox)
        m_blackBox->addError(sErrorBlock);
    if (m_warning)
        m_warning->showWarning(sErrorBlock);
}

// Releasing the warning object also empties m_warning, so a second request skips this step and
// relayError still records later errors but shows no window.
void CSecurity::closeRequest()
{
    // Raised from inside the warning object: it goes once its call has returned.
    if (m_warning)
        m_warning.release()->deleteLater();
    if (m_login)
        m_login->close();
    if (m_admin)
        m_admin->close();
    // Sent last, when this object's own windows have been asked to close.
    emit evtUserCloseApplication();
}
