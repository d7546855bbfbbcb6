#pragma once
// For tests of windows that are real modal dialogs: act on the dialog once it is up,
// from the event loop that its exec() runs.

#include <QString>
#include <functional>

class QWidget;

namespace zelmor::ui::test {

// Waits (polling every 10 ms, up to timeoutMs) for a visible modal widget and calls
// action with it. When none comes, warns and does nothing.
void onModal(std::function<void(QWidget *dialog)> action, int timeoutMs = 5000);

// Clicks the button of the next modal dialog whose objectName or text (mnemonic '&'
// aside) is `button`; inspect, when given, first sees the dialog. When no such button
// shows up in time, warns and rejects the modal dialog, so the test never hangs.
void clickLater(const QString &button, std::function<void(QWidget *dialog)> inspect = {},
                int timeoutMs = 5000);

} // namespace zelmor::ui::test
