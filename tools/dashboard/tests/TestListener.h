#pragma once
// The main program's end of the dashboard link for tests, on a free port of 127.0.0.1:
// it challenges each newcomer, checks its answer with the token it was given and
// records what an authenticated dashboard sends. Its behaviour can be spoiled to play a
// peer that is not the main program.

#include "DashboardAuth.h"

#include <QHostAddress>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

namespace cruscotto::test {

class TestListener : public QObject {
public:
    enum class Mode { Proper, WrongConfirm, NoChallenge, NoConfirm };

    explicit TestListener(QByteArray token, Mode mode = Mode::Proper) : m_token(std::move(token)), m_mode(mode)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *peer = m_server.nextPendingConnection()) {
                if (m_peer)
                    m_peer->abort();
                m_peer = peer;
                m_authenticated = false;
                m_buffer.clear();
                ++m_connections;
                connect(peer, &QTcpSocket::readyRead, this, [this, peer] { read(peer); });
                m_nonce = dashboardauth::newNonce();
                if (m_mode != Mode::NoChallenge)
                    peer->write(dashboardauth::challenge(m_nonce));
            }
        });
    }

    quint16 port() const { return m_server.serverPort(); }
    bool authenticated() const { return m_authenticated; }
    int connections() const { return m_connections; }
    bool peerConnected() const { return m_peer && m_peer->state() == QAbstractSocket::ConnectedState; }
    // Messages of the authenticated dashboard, each read as it arrived (Latin-1).
    const QStringList &received() const { return m_received; }
    QList<QByteArray> receivedBytes() const { return m_bytes; }
    void send(const QByteArray &bytes)
    {
        if (m_peer)
            m_peer->write(bytes);
    }
    void closePeer()
    {
        if (m_peer)
            m_peer->disconnectFromHost();
    }
    void stop() { m_server.close(); }

private:
    void read(QTcpSocket *peer)
    {
        const QByteArray bytes = peer->readAll();
        if (m_authenticated) {
            m_bytes << bytes;
            m_received << QString::fromLatin1(bytes);
            return;
        }
        m_buffer += bytes;
        if (m_buffer.size() < dashboardauth::answerLength)
            return;
        const QByteArray theirs = dashboardauth::checkAnswer(m_buffer, m_token, m_nonce);
        if (theirs.isEmpty()) {
            peer->abort();
            return;
        }
        if (m_mode == Mode::NoConfirm)
            return;
        const QByteArray key = m_mode == Mode::WrongConfirm ? dashboardauth::newToken() : m_token;
        m_authenticated = true;
        peer->write(dashboardauth::confirm(key, theirs));
    }

    QByteArray m_token;
    Mode m_mode;
    QTcpServer m_server;
    QPointer<QTcpSocket> m_peer;
    QByteArray m_nonce;
    QByteArray m_buffer;
    bool m_authenticated = false;
    int m_connections = 0;
    QStringList m_received;
    QList<QByteArray> m_bytes;
};

} // namespace cruscotto::test
