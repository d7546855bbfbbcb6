// The link to the main program: connecting, the handshake, the messages sent and the
// socket's events.

#include "frmMain.h"

#include "DashboardAuth.h"

#include <Settings.h>

#include <QCheckBox>
#include <QHostAddress>
#include <QLabel>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTreeWidget>

namespace cruscotto {

namespace {

// What the dashboard reads from the link at most: the handshake is a few bytes.
constexpr qint64 kMaxRead = 4096;

} // namespace

// The handlers are connected once, when the socket is first made, and later calls reuse it. They
// read m_link to tell what an event means, so m_link has to change before any call that can emit a
// socket signal.
void frmMain::connectSocket()
{
    if (!wskCruscotto) {
        wskCruscotto = new QTcpSocket(this);
        wskCruscotto->setObjectName(QStringLiteral("wskCruscotto"));
        // One byte above the limit: with room for only 4096, bytesAvailable() alone could never
        // exceed kMaxRead and the size test in wskCruscotto_DataArrival would miss an oversized
        // step.
        wskCruscotto->setReadBufferSize(kMaxRead + 1);
        connect(wskCruscotto, &QTcpSocket::connected, this, [this] {
            m_link = LinkState::Challenge;
            m_received.clear();
            m_linkStep.start();
        });
        connect(wskCruscotto, &QTcpSocket::readyRead, this, &frmMain::wskCruscotto_DataArrival);
        connect(wskCruscotto, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
            // A peer that hangs up after the handshake takes the window down with it; any failure
            // before that only turns the light red and leaves the list running.
            if (error == QAbstractSocket::RemoteHostClosedError && m_link == LinkState::Up)
                wskCruscotto_Close();
            else
                wskCruscotto_Error();
        });
        connect(wskCruscotto, &QTcpSocket::disconnected, this, [this] {
            if (m_link == LinkState::Up)
                wskCruscotto_Close();
            else if (m_link != LinkState::Down)
                wskCruscotto_Error();
        });
    }
    wskCruscotto->abort();
    // Any state but Down keeps execIdle from starting a second connect while this one is pending.
    m_link = LinkState::Challenge; // until the connection comes or fails
    wskCruscotto->connectToHost(QHostAddress(QHostAddress::LocalHost), BCruscotto::linkPort());
}

void frmMain::wskCruscotto_DataArrival()
{
    if (!wskCruscotto)
        return;
    if (m_received.size() + wskCruscotto->bytesAvailable() > kMaxRead || m_link == LinkState::Up) {
        dropLink(); // more than a step, or a message the dashboard does not expect
        return;
    }
    m_received += wskCruscotto->readAll();
    if (m_link == LinkState::Challenge) {
        // TCP may deliver a step in pieces, so the bytes gather in m_received until the step has
        // its full length.
        if (m_received.size() < dashboardauth::challengeLength)
            return;
        const QByteArray nonce = dashboardauth::challengeNonce(m_received);
        if (nonce.isEmpty() || m_token.isEmpty()) {
            dropLink();
            return;
        }
        m_received.clear();
        m_ownNonce = dashboardauth::newNonce();
        m_link = LinkState::Confirm;
        // Starting the timer again gives the confirmation its own full interval.
        m_linkStep.start();
        wskCruscotto->write(dashboardauth::answerMessage(m_token, nonce, m_ownNonce));
        return;
    }
    if (m_link == LinkState::Confirm) {
        if (m_received.size() < dashboardauth::confirmLength)
            return;
        // The confirmation is checked against m_ownNonce, made for this connection, so one
        // recorded from an earlier link does not match.
        if (!dashboardauth::checkConfirm(m_received, m_token, m_ownNonce)) {
            dropLink();
            return;
        }
        m_received.clear();
        m_linkStep.stop();
        m_link = LinkState::Up;
        wskCruscotto_Connect();
    }
}

// A peer that is not the main program, or a step that did not come in time.
void frmMain::dropLink()
{
    m_linkStep.stop();
    m_received.clear();
    // The old state is kept and Down set before abort(): the disconnected handler then does
    // nothing, and wskCruscotto_Error runs once, not twice.
    const LinkState was = m_link;
    m_link = LinkState::Down;
    if (wskCruscotto) {
        wskCruscotto->abort();
    }
    if (was != LinkState::Down)
        wskCruscotto_Error();
}

void frmMain::wskCruscotto_Connect()
{
    setLight(imgHost, Light::Green);
    // Boxes come before the poll, so that the rows execIdle adds already carry them.
    setCheckBoxes(true);
    execIdle();
}

void frmMain::wskCruscotto_Error()
{
    m_linkStep.stop();
    m_link = LinkState::Down;
    setLight(imgHost, Light::Red);
    // Taking the boxes away also discards ticks not yet written back.
    setCheckBoxes(false);
}

void frmMain::wskCruscotto_Close()
{
    m_link = LinkState::Down;
    if (wskCruscotto && wskCruscotto->state() != QAbstractSocket::UnconnectedState)
        wskCruscotto->abort();
    setLight(imgHost, Light::Grey);
    setCheckBoxes(false);
    // Set before close(), which delivers the close event at once.
    m_bNoConfirm = true;
    close();
}

bool frmMain::sendMessage(const QString &flag, const QString &key)
{
    if (m_link != LinkState::Up || !wskCruscotto)
        return false;
    // The separator is the single Latin-1 byte A4, as in N¤APP12. True means the bytes were
    // accepted for sending, not that the peer has read them.
    return wskCruscotto->write((flag + QStringLiteral("\u00A4") + key).toLatin1()) > 0;
}

bool frmMain::notificaEvento(const QString &key)
{
    try {
        // A false result also leaves the row in the normal colour, so newItem can try again at a
        // later poll.
        if (chkNotify->isChecked() || m_link != LinkState::Up)
            return false;
        const QString sound = zelmor::settings::GetSetting(
            QStringLiteral("KtCruscotto"), QStringLiteral("Settings"), QStringLiteral("NotifySound"),
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Zelmor/Notify.wav"));
        showNormal();
        bringToFront();
        playSound(sound);
        return sendMessage(QStringLiteral("N"), key);
    } catch (const std::exception &e) {
        BCruscotto::logError(e, nomeForm, QStringLiteral("notificaEvento"));
        return false;
    }
}

void frmMain::lswCruscotto_DblClick()
{
    try {
        if (QTreeWidgetItem *item = lswCruscotto->currentItem())
            sendMessage(QStringLiteral("V"), item->data(0, Qt::UserRole).toString());
        restartTimer();
    } catch (const std::exception &e) {
        BCruscotto::logError(e, nomeForm, QStringLiteral("lswCruscotto_DblClick"));
    }
}

} // namespace cruscotto
