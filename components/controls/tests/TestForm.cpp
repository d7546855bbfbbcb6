/*
 * Builds a window with a vertical layout and asks QApplication which field has the focus.
 */
#include "TestForm.h"

#include <QtTest>

// The window is built first, since the layout needs it as its parent.
TestForm::TestForm() : m_window(std::make_unique<QWidget>()), m_layout(new QVBoxLayout(m_window.get()))
{
    m_window->setObjectName(QStringLiteral("frmProva"));
}

bool TestForm::showActive()
{
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    m_window->activateWindow();
    return QTest::qWaitForWindowActive(m_window.get());
}

QString TestForm::focusName()
{
    QWidget *w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}
