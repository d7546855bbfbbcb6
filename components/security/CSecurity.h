/*
 * Holds the identity of the logged-in user and his group as plain members, which the inline
 * getters hand out without further work. Objects held by unique_ptr are owned here, while those
 * held by QPointer belong to someone else and read as null once destroyed. Before a login fills
 * the members in, the getters give empty texts, ids of 0 and no administrator right.
 */
#pragma once
// The security object: runs the login, opens the connection the whole run uses,
// answers who the user is and what his group may do on each window, records log-ins
// and log-outs, and opens the administration of groups, users and rights.

#include <CAdoSqlServer.h>

#include <QObject>
#include <QPixmap>
#include <QPointer>

#include <memory>

class CBlackBox;
class CLog;
class CWarning;
class frmConnecting;
class frmGruppi;
class frmLogin;

class CSecurity : public QObject {
    Q_OBJECT
public:
    explicit CSecurity(QObject *parent = nullptr);
    // The unique_ptr members point to types that are only forward-declared in this header, so the
    // destructor must be defined where CLog, CWarning and frmLogin are complete types.
    ~CSecurity() override;

    void setCAppName(const QString &m_sAppName);
    void setSecAdoRef(CAdoSqlServer *m_Ado);
    void setCPicLogIn(const QPixmap &m_PicLogIn);
    QString execLogin();
    QString getDataBasePath() const;
    void execGrpAdmin();
    void addLogOut();
    QVariant setDataBaseName(const QString &sDbName, qint16 m_iTipoSever = 0);
    QVariant setCDBUserName(const QString &m_sCDBUserName);
    QVariant setCDBPassword(const QString &m_sCDBPassword);
    void setBlackBoxRef(CBlackBox *mBBox);
    QString UserName() const;
    QString UserDescription() const { return m_userDescription; }
    QString ServerName() const;
    QString GrpDescription() const { return m_grpDescription; }
    QString GrpName() const { return m_grpName; }
    qint16 SecurityState() const { return m_securityState; }
    bool Administrator() const { return m_administrator; }
    qint32 IDUtente() const { return m_idUtente; }
    qint32 IDGruppo() const { return m_idGruppo; }
    bool addTable(const QString &sTableName, const QString &sTableDesc);
    // The four readers below take the string itself rather than a window name, so one call here
    // can serve several tests.
    QString getPermissions(const QString &sTableName);
    bool getVisualizza(const QString &sPermissions) const;
    bool getScrivi(const QString &sPermissions) const;
    bool getElimina(const QString &sPermissions) const;
    bool getStampa(const QString &sPermissions) const;

    // The connection string of the last attempt (with its password: never log it).
    const QString &connectionString() const { return m_connectionString; }

signals:
    void evtUserCloseApplication();

private:
    void connectAsync(qint32 timeout);
    void connectSync(qint32 timeout);
    void mFrmConnection_ConnectionResult(qint16 iConnectionResult, const AdoConnection &pAdo,
                                         const zelmor::ado::Error &pError);
    void checkUser();
    void acceptUser(const AdoRecordset &rs);
    void addLogIn();
    bool logInOutOn() const;
    void relayError(const QString &sErrorBlock);
    void closeRequest();

    const QString m_objectName = QStringLiteral("CSecurity");
    std::unique_ptr<CLog> m_log;
    std::unique_ptr<CWarning> m_warning;
    // Not owned: the pointer turns null by itself when the object is deleted, so test it before
    // use.
    QPointer<CBlackBox> m_blackBox;
    std::unique_ptr<frmLogin> m_login;
    // Unlike the login window above, this window is not owned through the member, and resetting
    // the pointer does not delete it.
    QPointer<frmGruppi> m_admin;
    QString m_connectionString;
    QString m_marker;
    QString m_unmatchedName;
    QString m_userDescription;
    QString m_grpName;
    QString m_grpDescription;
    qint16 m_securityState = 0;
    bool m_administrator = false;
    // Stays 0 until a user is known.
    qint32 m_idUtente = 0;
    qint32 m_idGruppo = 0;
};
