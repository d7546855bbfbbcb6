/*
 * Lays out a frameless splash window, then fills in logo and version in startMe(), which reads
 * LogoAzienda and so needs it set beforehand.
 */
#include "frmStart.h"

#include <CFunctions.h>
#include <Globals.h>

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

frmStart::frmStart(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmStart"));
    m_logo = new QLabel(this);
    m_logo->setObjectName(QStringLiteral("pctLogin"));
    m_version = new QLabel(QStringLiteral("v. 1.0.0"), this);
    m_version->setObjectName(QStringLiteral("lblVer"));
    auto *wait = new QLabel(QStringLiteral("Attendere..."), this);
    wait->setObjectName(QStringLiteral("Label1"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_logo, 1, Qt::AlignCenter);
    layout->addWidget(m_version, 0, Qt::AlignRight);
    layout->addWidget(wait, 0, Qt::AlignLeft);
}

void frmStart::startMe(const QString &version)
{
    const QPixmap logo(LogoAzienda);
    if (!logo.isNull())
        m_logo->setPixmap(logo);
    m_version->setText(QStringLiteral("v. ") + version);
    // Size follows the new logo and text before centring, which would otherwise use the old size.
    adjustSize();
    CFunctions::instance().centerForm(this);
    show();
    // Paints immediately, without waiting for the event loop that startup may keep busy.
    repaint();
}
