/*
 * Acts on a modal dialog from a timer, since the code that opens the dialog stays inside exec()
 * until it closes. Both public functions only start a poll and return at once, so they have to be
 * called before the dialog is opened. Each tick offers the active modal widget to a callback,
 * until the callback accepts it or the time is up.
 */
#include "ModalClicker.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDebug>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <memory>

namespace zelmor::ui::test {

namespace {

constexpr int PollMs = 10;

QString withoutMnemonic(QString text)
{
    // A doubled '&' is a literal ampersand, so it is set aside while the single ones are removed:
    // "A && &B" becomes "A & B".
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

QAbstractButton *findButton(QWidget *dialog, const QString &name)
{
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
        if (button->isVisible() && (button->objectName() == name || withoutMnemonic(button->text()) == name))
            return button;
    }
    return nullptr;
}

QWidget *visibleModal()
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() ? modal : nullptr;
}

// Polls until ready(modal) answers true; calls timedOut when time runs out first.
void poll(std::function<bool(QWidget *)> ready, std::function<void()> timedOut, int timeoutMs)
{
    // The timer and the clock must outlive this call, which returns before the first tick: qApp
    // owns the timer until it deletes itself, and the lambda shares the clock.
    auto *timer = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget *modal = visibleModal();
        if (modal && ready(modal)) {
            timer->deleteLater();
            timer->stop();
        } else if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            timedOut();
        }
    });
    timer->start(PollMs);
}

} // namespace

void onModal(std::function<void(QWidget *)> action, int timeoutMs)
{
    poll(
        [action](QWidget *modal) {
            action(modal);
            return true;
        },
        [] { qWarning("onModal: no modal dialog came up"); }, timeoutMs);
}

void clickLater(const QString &button, std::function<void(QWidget *)> inspect, int timeoutMs)
{
    poll(
        [button, inspect](QWidget *modal) {
            QAbstractButton *target = findButton(modal, button);
            // Refusing the dialog keeps the poll going, as the button may still appear on it or on
            // a later one.
            if (!target)
                return false;
            // Comes before the click, which may close the dialog.
            if (inspect)
                inspect(modal);
            target->click();
            return true;
        },
        [button] {
            qWarning().noquote() << "clickLater: no modal dialog with a button" << button;
            if (auto *dialog = qobject_cast<QDialog *>(visibleModal()))
                dialog->reject();
        },
        timeoutMs);
}

} // namespace zelmor::ui::test
