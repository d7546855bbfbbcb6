/*
 * Asks a yes/no question, or takes the answer stored for its key without showing a window. starMe
 * leaves the result in iAnswer, and the two buttons both end in answer, which records 6 or 7, may
 * store it, and ends the exec that starMe is waiting in.
 */
#include "frmQuestion.h"

#include <ErrorReporter.h>
#include <Globals.h>
#include <Settings.h>
#include <VbNumbers.h>

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

frmQuestion::frmQuestion(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmQuestion"));
    setWindowTitle(QStringLiteral("Richiesta"));
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("imgInfo"));
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32));
    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("lblInfo"));
    m_info->setWordWrap(true);
    m_dontShow = new QCheckBox(QStringLiteral("Non visualizzare più questo messaggio"), this);
    m_dontShow->setObjectName(QStringLiteral("chkDontShow"));
    auto *yes = new QPushButton(QStringLiteral("&Si"), this);
    yes->setObjectName(QStringLiteral("cmdYes"));
    auto *no = new QPushButton(QStringLiteral("&No"), this);
    no->setObjectName(QStringLiteral("cmdNo"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(icon, 0, 0, Qt::AlignTop);
    grid->addWidget(m_info, 0, 1, 1, 2);
    grid->addWidget(m_dontShow, 1, 0, 1, 3);
    grid->addWidget(yes, 2, 1);
    grid->addWidget(no, 2, 2);
    connect(yes, &QPushButton::clicked, this, [this] { answer(6); });
    connect(no, &QPushButton::clicked, this, [this] { answer(7); });
}

void frmQuestion::starMe(const QString &key, const QString &question)
{
    try {
        m_key = key;
        // Cleared on every call, so a window closed without either button leaves 0 and not the
        // answer to an earlier question.
        iAnswer = 0;
        const qint16 stored = zelmor::vb::CInt(zelmor::vb::Val(
            zelmor::settings::GetSetting(APP_TITLE, QStringLiteral("Question"), key, QStringLiteral("1"))));
        if (stored != 1) {
            // Only 6 and 7 pass as answers: a stored "7" gives No at once, while a stored "3"
            // gives 0 without asking.
            iAnswer = (stored == 6 || stored == 7) ? stored : 0;
            bCanUnload = true;
            return;
        }
        m_info->setText(question);
        // Takes off one level of override cursor, so that a caller's hourglass does not cover the
        // question.
        QApplication::restoreOverrideCursor();
        exec();
    } catch (const std::exception &e) {
        logError(e, QStringLiteral("frmQuestion"), QStringLiteral("starMe"));
    }
}

void frmQuestion::answer(qint16 value)
{
    iAnswer = value;
    // Stores the answer itself, not just a silence mark: ticking the box and pressing No saves
    // "7", and later calls with this key answer No unasked.
    if (m_dontShow->isChecked())
        zelmor::settings::SaveSetting(APP_TITLE, QStringLiteral("Question"), m_key, QString::number(value));
    hide();
    done(value);
}
