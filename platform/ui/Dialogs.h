#pragma once
// Message boxes, input boxes and file and folder pickers, the one way the suite shows
// them. While a TestResponder is installed no dialog appears: the responder records
// the request and gives the answer.

#include "MsgBoxStyle.h"

#include <QString>
#include <QStringList>

namespace zelmor::ui {

// A modal message box. style = buttons + icon + default button (MsgBoxStyle.h); lines
// of text are joined by "\n" and shown as plain text; an empty title shows the
// application's name.
VbMsgBoxResult MsgBox(const QString &text, int style = vbOKOnly, const QString &title = {});

// A modal input box with "OK" and "Annulla". Returns the typed text; on Annulla (or the
// close box) the empty text, and *cancelled, when given, tells that case apart.
QString InputBox(const QString &prompt, const QString &title = {}, const QString &defaultText = {},
                 bool *cancelled = nullptr);

// File pickers. start is a folder, or a file to propose; filter is in either form of
// FileFilter.h. Each returns the empty text (or list) when the user cancels.
QString GetOpenFileName(const QString &title = {}, const QString &start = {}, const QString &filter = {});
QStringList GetOpenFileNames(const QString &title = {}, const QString &start = {}, const QString &filter = {});
QString GetSaveFileName(const QString &title = {}, const QString &start = {}, const QString &filter = {});
QString GetFolder(const QString &title = {}, const QString &start = {});

} // namespace zelmor::ui
