/*
 * Runs a modal countdown window around the opening of a connection. startMe hooks the database
 * object's result signal, starts the one-second timer and queues the opener, then blocks in exec,
 * whose event loop drives them. The window closes through relay, which passes the result on and
 * accepts, or by a reject when the opener returns false with no result delivered. m_done ties the
 * two paths together.
 */
#include "frmConnecting.h"

#include "SecurityShared.h"

#include <CFunctions.h>

#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QMovie>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel *valueLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    QFont italic = label->font();
    italic.setItalic(true);
    label->setFont(italic);
    return label;
}

} // namespace

frmConnecting::frmConnecting(QWidget *parent)
    : QDialog(parent), m_server(valueLabel(QStringLiteral("lblServer"), this)),
      m_user(valueLabel(QStringLiteral("lblUtente"), this)), m_timeOut(valueLabel(QStringLiteral("lblTimeOut"), this)),
      m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("frmConnecting"));
    setWindowTitle(QStringLiteral("Accesso in corso..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *animation = new QLabel(this);
    animation->setObjectName(QStringLiteral("aniConnectiong"));
    // Without the file m_movie stays null and the label is simply empty; startMe tests for that.
    if (QFile::exists(animationFile())) {
        m_movie = new QMovie(animationFile(), QByteArray(), this);
        animation->setMovie(m_movie);
    }
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Connessione a:"), this), 0, 0);
    grid->addWidget(m_server, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Utente:"), this), 1, 0);
    grid->addWidget(m_user, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Time Out:"), this), 2, 0);
    grid->addWidget(m_timeOut, 2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(animation, 0, Qt::AlignHCenter);
    layout->addLayout(grid);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &frmConnecting::tick);
    CFunctions::instance().centerForm(this);
}

frmConnecting::~frmConnecting()
{
    disconnect(m_hook);
}

QString frmConnecting::animationFile()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/connectiong.gif");
}

void frmConnecting::startMe(const QString &sServer, const QString &sUtente, int iTimeOut, Opener opener)
{
    // Hooked before the opener is queued, so a result raised while the opener is still running is
    // caught too.
    if (CAdoSqlServer *ado = SecurityShared::instance().ado)
        m_hook = connect(ado, &CAdoSqlServer::ConnectionResult, this, &frmConnecting::relay);
    m_server->setText(sServer);
    m_user->setText(sUtente);
    m_timeOut->setText(QString::number(iTimeOut));
    m_timer->start();
    if (m_movie)
        m_movie->start();
    if (opener) {
        // Opened from the event loop, so that the window is up while it runs.
        QTimer::singleShot(0, this, [this, opener] {
            // The opener may return false after relay has already accepted the dialog; m_done
            // keeps that outcome from being turned into a reject.
            if (!opener() && !m_done)
                reject();
        });
    }
    exec();
    m_timer->stop();
    disconnect(m_hook);
}

void frmConnecting::tick()
{
    // The label's text is the counter itself: from 3 it shows 2, 1, 0 and then the timer stops.
    // Reaching zero does not close the window.
    const int left = m_timeOut->text().toInt() - 1;
    m_timeOut->setText(QString::number(left));
    if (left <= 0)
        m_timer->stop();
}

void frmConnecting::relay(qint16 result, const AdoConnection &connection, const zelmor::ado::Error &error)
{
    if (m_done)
        return;
    // Set before the signal goes out, so a second result arriving during the emit is dropped. It
    // is not reset, so one window relays at most one result.
    m_done = true;
    emit ConnectionResult(result, connection, error);
    accept();
}
