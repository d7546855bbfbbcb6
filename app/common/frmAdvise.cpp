/*
 * Shows a message with a tick box and remembers under the message's key whether to show it again.
 * starMe reads the setting and blocks in exec only if the message is still wanted; ok writes the
 * setting, using the key starMe kept.
 */
#include "frmAdvise.h"

#include <ErrorReporter.h>
#include <Globals.h>
#include <Settings.h>
#include <VbNumbers.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

frmAdvise::frmAdvise(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAdvise"));
    setWindowTitle(QStringLiteral("Avviso"));
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("imgInfo"));
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32));
    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("lblInfo"));
    m_info->setWordWrap(true);
    m_dontShow = new QCheckBox(QStringLiteral("Non visualizzare più questo messaggio"), this);
    m_dontShow->setObjectName(QStringLiteral("chkDontShow"));
    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(icon, 0, 0, Qt::AlignTop);
    grid->addWidget(m_info, 0, 1);
    grid->addWidget(m_dontShow, 1, 0, 1, 2);
    grid->addWidget(ok, 2, 1, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, &frmAdvise::ok);
}

void frmAdvise::starMe(const QString &key, const QString &message)
{
    try {
        m_key = key;
        // A key never saved defaults to "1", so a new advice appears at first; the "0" written by
        // ok makes the next call return without a window.
        const qint16 stored = zelmor::vb::CInt(zelmor::vb::Val(
            zelmor::settings::GetSetting(APP_TITLE, QStringLiteral("Advise"), key, QStringLiteral("1"))));
        if (stored != 1)
            return;
        m_info->setText(message);
        exec();
    } catch (const std::exception &e) {
        logError(e, QStringLiteral("frmAdvise"), QStringLiteral("starMe"));
    }
}

// Only the button comes through here: closing the window by Escape or its frame saves nothing,
// even with the box ticked.
void frmAdvise::ok()
{
    if (m_dontShow->isChecked())
        zelmor::settings::SaveSetting(APP_TITLE, QStringLiteral("Advise"), m_key, QStringLiteral("0"));
    accept();
}
