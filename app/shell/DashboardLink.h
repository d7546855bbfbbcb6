#pragma once
// The main program's side of the dashboard link: starting KtCruscotto, listening for
// it on 127.0.0.1, and acting on its messages ("V" opens an item's window through the
// window registry, "N" records that the dashboard reported it). A newcomer is
// challenged first (DashboardAuth.h) and replaces the link only once it has answered
// with the session's token.

#include "DashboardMessages.h"

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QTcpServer;
class QTcpSocket;

class DashboardLink : public QObject {
    Q_OBJECT
public:
    static constexpr int quietMs = 100;

    explicit DashboardLink(QObject *parent = nullptr);
    ~DashboardLink() override;

    // PortaCruscotto of section Zelmor in Zelmor.ini, default 18018.
    static quint16 configuredPort();
    // Closes the link and listens again on 127.0.0.1 (port 0: any free port).
    bool setSocket(quint16 port);
    bool setSocket() { return setSocket(configuredPort()); }
    void close();
    bool isListening() const;
    quint16 serverPort() const;
    bool isConnected() const;

    static bool acceptsPeer(const QHostAddress &peer);

    // Starts the dashboard with the connection of the run, the user, the title and the
    // server type; the database password and a fresh token go in its environment only.
    static void startCruscotto();
    // The token of the dashboard started last (tests set their own).
    static QByteArray sessionToken();
    static void setSessionToken(const QByteArray &token);
    // The dashboard's command line (no password in it).
    static QString cruscottoCommandLine();

    static void getCruscottoRequest(const QString &message);
    static void viewElement(const QString &key);
    static void notifyElement(const QString &key);

    // Data as it arrived on the socket (single-byte Latin-1 text).
    void dataArrival(const QByteArray &bytes);

private:
    void acceptConnection();
    void readCandidate();
    void dropCandidate();
    void readSocket();
    void socketClosed();
    void socketError();
    void handlePending();
    void dropSocket();

    QTcpServer *m_server;
    QPointer<QTcpSocket> m_socket;    // the authenticated dashboard
    QPointer<QTcpSocket> m_candidate; // a newcomer until it has answered
    QByteArray m_candidateBytes;
    QByteArray m_nonce;
    QTimer m_handshake;
    DashboardMessages m_messages;
    QTimer m_quiet;
    quint16 m_port = 0;
};
