/*
 * Stands in for the user during tests. The scripting calls append handlers to a queue; message,
 * input and files each draw one through take(), which records the request, and then check that the
 * answer suits the box. An answer that does not fit is reported and replaced by a fallback. The
 * installed responder is one global pointer that each instance saves and later puts back, so
 * nested responders must be destroyed in the reverse order of their creation.
 */
#include "TestResponder.h"

#include "MessageButtons.h"

#include <QDebug>

namespace zelmor::ui {

namespace {

// A plain pointer without locking: responders and dialog calls belong on the same thread.
TestResponder *installed = nullptr;

// A message box titled "Norv" asking "Salvare?" with vbYesNo reads: MsgBox "Norv": "Salvare?"
// style 4.
QString describe(const DialogRequest &request)
{
    QString text = kindName(request.kind) + QStringLiteral(" \"") + request.title + QStringLiteral("\": \"")
        + request.text + QLatin1Char('"');
    if (request.kind == DialogKind::Message)
        text += QStringLiteral(" style ") + QString::number(request.style);
    return text;
}

// Lets fixed answers and custom handlers share one queue. The answer is captured by copy because
// the argument is a temporary that is gone when the box comes.
TestResponder::Handler fixed(const ScriptedAnswer &answer)
{
    return [answer](const DialogRequest &) { return answer; };
}

} // namespace

QString kindName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Message: return QStringLiteral("MsgBox");
    case DialogKind::Input: return QStringLiteral("InputBox");
    case DialogKind::OpenFile: return QStringLiteral("GetOpenFileName");
    case DialogKind::OpenFiles: return QStringLiteral("GetOpenFileNames");
    case DialogKind::SaveFile: return QStringLiteral("GetSaveFileName");
    case DialogKind::Folder: return QStringLiteral("GetFolder");
    }
    return {};
}

// The earlier responder is saved in the initialiser, before the body overwrites the pointer.
TestResponder::TestResponder() : m_previous(installed)
{
    installed = this;
}

TestResponder::~TestResponder()
{
    // Answers left over mean that a box the test expected never came; this warns but does not fail
    // the test.
    if (!m_queue.isEmpty())
        qWarning().noquote() << "TestResponder:" << m_queue.size() << "scripted answer(s) never used";
    installed = m_previous;
}

TestResponder *TestResponder::current()
{
    return installed;
}

TestResponder &TestResponder::answer(VbMsgBoxResult button)
{
    return answerWith(fixed(ScriptedAnswer::button(button)));
}

TestResponder &TestResponder::answerText(const QString &text)
{
    return answerWith(fixed(ScriptedAnswer::text(text)));
}

TestResponder &TestResponder::answerFile(const QString &file)
{
    return answerWith(fixed(ScriptedAnswer::files({file})));
}

TestResponder &TestResponder::answerFiles(const QStringList &files)
{
    return answerWith(fixed(ScriptedAnswer::files(files)));
}

TestResponder &TestResponder::cancel()
{
    return answerWith(fixed(ScriptedAnswer::cancel()));
}

TestResponder &TestResponder::answerWith(Handler handler)
{
    // Returning the responder lets a script be chained: answer(vbYes).answerText("x") answers a
    // box, then an input.
    m_queue.append(std::move(handler));
    return *this;
}

QStringList TestResponder::texts() const
{
    QStringList out;
    for (const DialogRequest &request : m_requests)
        out.append(request.text);
    return out;
}

// The responder stays installed, so later boxes are still caught and count as unscripted until new
// answers are queued.
void TestResponder::clear()
{
    m_queue.clear();
    m_requests.clear();
    m_unscripted.clear();
    m_problems.clear();
}

// Gives no value when nothing was scripted, and each caller then picks the default for its kind of
// box.
std::optional<ScriptedAnswer> TestResponder::take(const DialogRequest &request)
{
    // Recorded and dequeued before the handler runs, so boxes it opens come after.
    m_requests.append(request);
    if (m_queue.isEmpty()) {
        m_unscripted.append(request);
        qWarning().noquote() << "TestResponder: unscripted" << describe(request);
        return std::nullopt;
    }
    // Kept in a local because a handler that opens a box enters take() again and changes the queue
    // while it is still running.
    const Handler handler = m_queue.takeFirst();
    return handler(request);
}

void TestResponder::problem(const DialogRequest &request, const QString &what)
{
    const QString text = what + QStringLiteral(": ") + describe(request);
    m_problems.append(text);
    qWarning().noquote() << "TestResponder:" << text;
}

VbMsgBoxResult TestResponder::message(const DialogRequest &request)
{
    const MessageButtons set(request.style);
    const std::optional<ScriptedAnswer> answer = take(request);
    if (!answer)
        return set.defaultAnswer();
    // Cancelling acts like Escape, so it also works on boxes without a Cancel button: vbYesNo
    // gives vbNo.
    if (answer->kind == ScriptedAnswer::Kind::Cancel)
        return set.escapeAnswer();
    // The button has to be on this box: vbYes scripted for a vbOKCancel box is listed as a
    // problem, and the box gives its default, vbOK.
    if (answer->kind == ScriptedAnswer::Kind::Button && set.contains(answer->buttonAnswer))
        return answer->buttonAnswer;
    problem(request, QStringLiteral("an answer with no button on the box"));
    return set.defaultAnswer();
}

std::optional<QString> TestResponder::input(const DialogRequest &request)
{
    const std::optional<ScriptedAnswer> answer = take(request);
    if (!answer)
        return request.defaultText;
    switch (answer->kind) {
    case ScriptedAnswer::Kind::Text:
        return answer->values.value(0);
    case ScriptedAnswer::Kind::Cancel:
        return std::nullopt;
    case ScriptedAnswer::Kind::Button:
        // OK accepts the proposed text as it stands. Buttons other than OK and Cancel fall through
        // to the problem below.
        if (answer->buttonAnswer == vbOK)
            return request.defaultText;
        if (answer->buttonAnswer == vbCancel)
            return std::nullopt;
        break;
    case ScriptedAnswer::Kind::Files:
        break;
    }
    problem(request, QStringLiteral("an answer that is not a text"));
    return request.defaultText;
}

QStringList TestResponder::files(const DialogRequest &request)
{
    const std::optional<ScriptedAnswer> answer = take(request);
    if (!answer || answer->kind == ScriptedAnswer::Kind::Cancel)
        return {};
    if (answer->kind == ScriptedAnswer::Kind::Button && answer->buttonAnswer == vbCancel)
        return {};
    // A text is accepted as a path, so answerText() can serve a picker too.
    if (answer->kind != ScriptedAnswer::Kind::Files && answer->kind != ScriptedAnswer::Kind::Text) {
        problem(request, QStringLiteral("an answer that is not a file"));
        return {};
    }
    // Two files scripted for GetOpenFileName are reported and count as a cancel, rather than the
    // first being taken silently.
    if (answer->values.size() > 1 && request.kind != DialogKind::OpenFiles) {
        problem(request, QStringLiteral("several files for a single choice"));
        return {};
    }
    return answer->values;
}

} // namespace zelmor::ui
