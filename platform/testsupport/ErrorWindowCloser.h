#pragma once
// For tests whose statements fail on purpose: the database object's error window
// (frmWarning) is closed as soon as it shows, by its continue button when it has one.

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace zelmor::test {

// Closes every error window of the database object as soon as it shows.
class ErrorWindowCloser : public QObject {
public:
    ErrorWindowCloser()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->objectName() != QLatin1String("frmWarning") || !w->isVisible())
                    continue;
                ++m_closed;
                auto *proceed = w->findChild<QPushButton *>(QStringLiteral("cmdAction_2"));
                if (proceed && !proceed->isHidden())
                    proceed->click();
                else
                    w->close();
            }
        });
        m_timer.start(10);
    }
    int closed() const { return m_closed; }

private:
    QTimer m_timer;
    int m_closed = 0;
};

} // namespace zelmor::test
