#pragma once
// For tests: while an instance lives, every box and picker of the dialog API is
// recorded here instead of shown, and answered from a queue of scripted answers.
//
// With the queue empty, the answer is what a user pressing Enter would get: a message
// box's default button, an input box's default text; a picker is cancelled. Such an
// unscripted box, and a scripted answer that does not fit its box, is printed as a
// warning and listed, so a box that a test did not expect shows in its output.
// Responders nest: the newest one answers until it is destroyed.

#include "DialogRequest.h"
#include "MsgBoxStyle.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

namespace zelmor::ui {

class ScriptedAnswer {
public:
    enum class Kind { Button, Text, Files, Cancel };
    static ScriptedAnswer button(VbMsgBoxResult answer) { return {Kind::Button, answer, {}}; }
    static ScriptedAnswer text(const QString &text) { return {Kind::Text, vbOK, {text}}; }
    static ScriptedAnswer files(const QStringList &files) { return {Kind::Files, vbOK, files}; }
    static ScriptedAnswer cancel() { return {Kind::Cancel, vbCancel, {}}; }

    Kind kind;
    VbMsgBoxResult buttonAnswer;
    QStringList values;
};

class TestResponder {
public:
    // Runs while the box is "open": it may show further boxes, which are recorded and
    // answered from the queue after this one.
    using Handler = std::function<ScriptedAnswer(const DialogRequest &)>;

    TestResponder();
    ~TestResponder();
    TestResponder(const TestResponder &) = delete;
    TestResponder &operator=(const TestResponder &) = delete;

    // Scripting, in the order the boxes will come.
    TestResponder &answer(VbMsgBoxResult button);
    TestResponder &answerText(const QString &text);
    TestResponder &answerFile(const QString &file);
    TestResponder &answerFiles(const QStringList &files);
    TestResponder &cancel();
    TestResponder &answerWith(Handler handler);

    // Every request so far, in order.
    const QList<DialogRequest> &requests() const { return m_requests; }
    // The texts (messages and prompts) of the requests so far.
    QStringList texts() const;
    // Requests answered by default because nothing was scripted.
    const QList<DialogRequest> &unscripted() const { return m_unscripted; }
    // Scripted answers that did not fit their box, described.
    const QStringList &problems() const { return m_problems; }
    // Scripted answers not used yet.
    qsizetype pending() const { return m_queue.size(); }
    // Forgets the requests, problems and scripted answers.
    void clear();

    static TestResponder *current();

    // Called by the dialog API.
    VbMsgBoxResult message(const DialogRequest &request);
    std::optional<QString> input(const DialogRequest &request);
    QStringList files(const DialogRequest &request);

private:
    std::optional<ScriptedAnswer> take(const DialogRequest &request);
    void problem(const DialogRequest &request, const QString &what);

    TestResponder *m_previous = nullptr;
    QList<Handler> m_queue;
    QList<DialogRequest> m_requests;
    QList<DialogRequest> m_unscripted;
    QStringList m_problems;
};

} // namespace zelmor::ui
