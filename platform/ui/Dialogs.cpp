/*
 * Packs every dialog call into a DialogRequest and hands it to one of two places: the installed
 * TestResponder when there is one, otherwise the Qt dialogs of RealDialogs. The choice is made
 * anew at each call, so a responder counts from the moment it is installed. The four pickers share
 * one path that deals in lists, and those for a single choice then reduce the list to one text.
 */
#include "Dialogs.h"

#include "RealDialogs.h"
#include "TestResponder.h"

#include <QCoreApplication>

namespace zelmor::ui {

namespace {

QString shownTitle(const QString &title)
{
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

// A picker's title goes through as given: an empty one stays empty here, where message and input
// boxes would get the application's name.
QStringList pick(DialogKind kind, const QString &title, const QString &start, const QString &filter)
{
    DialogRequest request;
    request.kind = kind;
    request.title = title;
    request.start = start;
    request.filter = filter;
    if (TestResponder *responder = TestResponder::current())
        return responder->files(request);
    return real::pickFiles(request);
}

// Cancelling gives an empty list from a responder, but a list of one empty text from the real
// single-choice pickers; both end up as the empty text.
QString first(const QStringList &files)
{
    return files.isEmpty() ? QString() : files.first();
}

} // namespace

VbMsgBoxResult MsgBox(const QString &text, int style, const QString &title)
{
    DialogRequest request;
    request.kind = DialogKind::Message;
    request.text = text;
    request.title = shownTitle(title);
    request.style = style;
    if (TestResponder *responder = TestResponder::current())
        return responder->message(request);
    return real::messageBox(request);
}

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText, bool *cancelled)
{
    DialogRequest request;
    request.kind = DialogKind::Input;
    request.text = prompt;
    request.title = shownTitle(title);
    request.defaultText = defaultText;
    TestResponder *responder = TestResponder::current();
    const std::optional<QString> typed = responder ? responder->input(request) : real::inputBox(request);
    // Written on both outcomes, so the caller's flag needs no starting value.
    if (cancelled)
        *cancelled = !typed.has_value();
    return typed.value_or(QString());
}

QString GetOpenFileName(const QString &title, const QString &start, const QString &filter)
{
    return first(pick(DialogKind::OpenFile, title, start, filter));
}

QStringList GetOpenFileNames(const QString &title, const QString &start, const QString &filter)
{
    return pick(DialogKind::OpenFiles, title, start, filter);
}

QString GetSaveFileName(const QString &title, const QString &start, const QString &filter)
{
    return first(pick(DialogKind::SaveFile, title, start, filter));
}

QString GetFolder(const QString &title, const QString &start)
{
    return first(pick(DialogKind::Folder, title, start, {}));
}

} // namespace zelmor::ui
