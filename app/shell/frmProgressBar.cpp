/*
 * Builds a small always-on-top tool window whose step label and bar are then driven by the caller
 * through lblInfo() and pgBar().
 */
#include "frmProgressBar.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

frmProgressBar::frmProgressBar(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmProgressBar"));
    setWindowTitle(QStringLiteral("Zelmor..."));
    auto *label2 = new QLabel(this);
    label2->setObjectName(QStringLiteral("Label2"));
    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("lblInfo"));
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("pgBar"));
    // Callers set the bar on a scale of 0 to 100, so a half-finished load is 50.
    m_bar->setRange(0, 100);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label2);
    layout->addWidget(m_info);
    layout->addWidget(m_bar);
    resize(360, 90);
}
