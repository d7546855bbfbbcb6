#pragma once
// The window shown while the connection of a login is being opened: it shows where
// and as whom, counts the time-out down, and relays the database object's connection
// result as its own ConnectionResult before it closes.

#include <CAdoSqlServer.h>

#include <QDialog>
#include <QMetaObject>

#include <functional>

class QLabel;
class QMovie;
class QTimer;

class frmConnecting : public QDialog {
    Q_OBJECT
public:
    // Starts the connection once the window shows; false when it could not be started
    // (the database object has reported why), which closes the window with no result.
    using Opener = std::function<bool()>;

    explicit frmConnecting(QWidget *parent = nullptr);
    ~frmConnecting() override;

    // Hooks the database object, fills the labels and shows the window modally;
    // returns when it closes.
    void startMe(const QString &sServer, const QString &sUtente, int iTimeOut, Opener opener = {});

    // The animation's file in the component's folder.
    static QString animationFile();

signals:
    void ConnectionResult(qint16 iConnResult, const AdoConnection &m_Conn, const zelmor::ado::Error &pError);

private:
    void tick();
    void relay(qint16 result, const AdoConnection &connection, const zelmor::ado::Error &error);

    QLabel *m_server;
    QLabel *m_user;
    QLabel *m_timeOut;
    QTimer *m_timer;
    QMovie *m_movie = nullptr;
    QMetaObject::Connection m_hook;
    bool m_done = false;
};
