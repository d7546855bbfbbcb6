#pragma once
// One box or picker asked for through the dialog API, as a test responder records it.

#include <QString>

namespace zelmor::ui {

enum class DialogKind { Message, Input, OpenFile, OpenFiles, SaveFile, Folder };

struct DialogRequest {
    DialogKind kind = DialogKind::Message;
    // The message, or the input box's prompt.
    QString text;
    // The title shown: for message and input boxes an empty title is already replaced
    // by the application's name.
    QString title;
    // Buttons + icon + default button of a message box.
    int style = 0;
    // The input box's default text.
    QString defaultText;
    // The folder or file a picker starts from.
    QString start;
    // The filter exactly as the caller passed it.
    QString filter;
};

QString kindName(DialogKind kind);

} // namespace zelmor::ui
