/*
 * Builds a framed tip with a warning icon and a bold title above its text. The texts live in the
 * two labels alone, so the title and text methods read and write them directly. The tip stays
 * hidden until Show sizes it, places it and brings it to the front.
 */
#include "CBalloonToolTip.h"

#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

CBalloonToolTip::CBalloonToolTip(QWidget *window)
    : QFrame(window), m_title(new QLabel(this)), m_text(new QLabel(this))
{
    setObjectName(QStringLiteral("CBalloonToolTip"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    m_text->setObjectName(QStringLiteral("lblTipText"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    auto *titleRow = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    titleRow->addWidget(icon);
    titleRow->addWidget(m_title, 1);
    layout->addLayout(titleRow);
    layout->addWidget(m_text);
    hide();
}

QString CBalloonToolTip::Title() const
{
    return m_title->text();
}

void CBalloonToolTip::setTitle(const QString &title)
{
    m_title->setText(title);
}

QString CBalloonToolTip::TipText() const
{
    return m_text->text();
}

void CBalloonToolTip::setTipText(const QString &text)
{
    m_text->setText(text);
}

void CBalloonToolTip::Show(QWidget *control, int x, int y)
{
    // Nothing lays out the tip within its window, so it must take the size of its current texts
    // here.
    adjustSize();
    QWidget *window = parentWidget();
    // mapTo needs the window to be an ancestor of the control.
    move(control->mapTo(window, QPoint(x, y)));
    raise();
    show();
}
