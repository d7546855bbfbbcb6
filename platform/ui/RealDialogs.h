#pragma once
// The Qt dialogs behind the dialog API, shown modally over the active window.

#include "DialogRequest.h"
#include "MsgBoxStyle.h"

#include <QStringList>
#include <optional>

namespace zelmor::ui::real {

VbMsgBoxResult messageBox(const DialogRequest &request);
// The typed text, or nothing when cancelled.
std::optional<QString> inputBox(const DialogRequest &request);
// Open, save or folder pickers by request.kind; empty when cancelled.
QStringList pickFiles(const DialogRequest &request);

} // namespace zelmor::ui::real
