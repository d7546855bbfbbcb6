/*
 * Checks how MsgBox, InputBox and the file and folder pickers behave when a TestResponder answers
 * them in place of a user. A test declares a responder, queues answers in the order its calls will
 * come, makes the calls, then compares the results with the requests and problems the responder
 * recorded. Expected warnings are registered before the call that prints them, since QtTest
 * matches only later messages and fails a test whose expected message never arrives. The filter
 * test stands apart: it converts strings and needs no responder.
 */
#include "Dialogs.h"
#include "FileFilter.h"
#include "TestResponder.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QtTest>

using namespace zelmor::ui;

namespace {
// These two share the "scripted" column with real button values, so they must stay different from
// every VbMsgBoxResult used in the table.
constexpr int NotScripted = 0;
constexpr int ScriptCancel = -1;
} // namespace

class TstUiResponder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void recordsEveryRequestInOrder();
    void messageAnswers_data();
    void messageAnswers();
    void unscriptedInputsAndPickers();
    void mismatchedAnswers();
    void nestedBoxes();
    void nestedResponders();
    void unusedAnswersAreReported();
    void filters_data();
    void filters();
};

void TstUiResponder::initTestCase()
{
    // QtTest runs this before the first test. A box without a title is expected to show this name,
    // which recordsEveryRequestInOrder checks.
    QCoreApplication::setApplicationName(QStringLiteral("Norv"));
}

void TstUiResponder::recordsEveryRequestInOrder()
{
    TestResponder responder;
    // Answers are used up in call order, so these seven must line up one for one with the seven
    // calls below; cancel() belongs to the second InputBox.
    responder.answer(vbNo)
        .answerText(QStringLiteral("Rossi"))
        .cancel()
        .answerFile(QStringLiteral("/tmp/a.mdb"))
        .answerFiles({QStringLiteral("/tmp/1.tif"), QStringLiteral("/tmp/2.tif")})
        .answerFile(QStringLiteral("/tmp/out.pdf"))
        .answerFile(QStringLiteral("/tmp"));

    const QString text = QStringLiteral("Attenzione!\nSi desidera confermare?");
    QCOMPARE(MsgBox(text, vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("KtFunctions")), vbNo);
    // Starts as true so that the check below proves an answered box sets it to false.
    bool cancelled = true;
    QCOMPARE(InputBox(QStringLiteral("Nome:"), {}, QStringLiteral("Bianchi"), &cancelled), QStringLiteral("Rossi"));
    QVERIFY(!cancelled);
    // The flag is false from the call before, so this shows that a cancel sets it. The result is
    // empty, not the default "X".
    QCOMPARE(InputBox(QStringLiteral("Codice:"), QStringLiteral("Cerca"), QStringLiteral("X"), &cancelled), QString());
    QVERIFY(cancelled);
    const QString filter = QStringLiteral("File di database (*.mdb)|*.mdb");
    QCOMPARE(GetOpenFileName(QStringLiteral("Apri"), QStringLiteral("/data/old.mdb"), filter), QStringLiteral("/tmp/a.mdb"));
    QCOMPARE(GetOpenFileNames({}, {}, QStringLiteral("Immagini (*.prw)|*.prw|(*.tif)|*.tif")),
             (QStringList{QStringLiteral("/tmp/1.tif"), QStringLiteral("/tmp/2.tif")}));
    QCOMPARE(GetSaveFileName(QStringLiteral("Salva"), {}, QStringLiteral("PDF File (*.pdf)|*.pdf")), QStringLiteral("/tmp/out.pdf"));
    QCOMPARE(GetFolder(QStringLiteral("Cartella"), QStringLiteral("/home")), QStringLiteral("/tmp"));

    const QList<DialogRequest> &r = responder.requests();
    // A failed QCOMPARE returns from the test, so the indexes below are not reached with a shorter
    // list.
    QCOMPARE(r.size(), 7);
    QCOMPARE(r[0].kind, DialogKind::Message);
    QCOMPARE(r[0].text, text);
    QCOMPARE(r[0].title, QStringLiteral("KtFunctions"));
    QCOMPARE(r[0].style, vbYesNo + vbQuestion + vbDefaultButton2);
    QCOMPARE(r[1].kind, DialogKind::Input);
    QCOMPARE(r[1].title, QStringLiteral("Norv")); // empty title: the application's
    QCOMPARE(r[1].defaultText, QStringLiteral("Bianchi"));
    QCOMPARE(r[2].text, QStringLiteral("Codice:"));
    QCOMPARE(r[2].title, QStringLiteral("Cerca"));
    QCOMPARE(r[3].kind, DialogKind::OpenFile);
    QCOMPARE(r[3].title, QStringLiteral("Apri"));
    QCOMPARE(r[3].start, QStringLiteral("/data/old.mdb"));
    QCOMPARE(r[3].filter, filter);
    QCOMPARE(r[4].kind, DialogKind::OpenFiles);
    QCOMPARE(r[5].kind, DialogKind::SaveFile);
    QCOMPARE(r[6].kind, DialogKind::Folder);
    QCOMPARE(r[6].start, QStringLiteral("/home"));
    QCOMPARE(responder.texts().first(), text);
    QVERIFY(responder.unscripted().isEmpty());
    QVERIFY(responder.problems().isEmpty());
    // Nothing may be left queued, or the responder would warn about unused answers when it is
    // destroyed.
    QCOMPARE(responder.pending(), 0);
}

void TstUiResponder::messageAnswers_data()
{
    // QtTest checks that each value has exactly its column's type. A lone enumerator therefore
    // needs int(), while a sum of them is an int already.
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("scripted");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("problem");

    // Unscripted: the default button, as Enter would press it.
    QTest::newRow("ok only") << int(vbOKOnly) << NotScripted << int(vbOK) << false;
    QTest::newRow("yes/no") << int(vbYesNo) << NotScripted << int(vbYes) << false;
    QTest::newRow("yes/no, second default") << vbYesNo + vbDefaultButton2 << NotScripted << int(vbNo) << false;
    QTest::newRow("yes/no/cancel, third default") << vbYesNoCancel + vbDefaultButton3 << NotScripted << int(vbCancel) << false;
    // OK/Cancel has two buttons, so a third default points at none and the first button, OK, is
    // expected.
    QTest::newRow("ok/cancel, default beyond set") << vbOKCancel + vbDefaultButton3 << NotScripted << int(vbOK) << false;
    QTest::newRow("retry/cancel with icon") << vbRetryCancel + vbCritical + vbDefaultButton2 << NotScripted << int(vbCancel) << false;
    QTest::newRow("abort/retry/ignore") << vbAbortRetryIgnore + vbExclamation << NotScripted << int(vbAbort) << false;
    QTest::newRow("unknown set is ok only") << 7 << NotScripted << int(vbOK) << false;

    // Cancel: what Escape or the close box gives.
    QTest::newRow("cancel ok only") << int(vbOKOnly) << ScriptCancel << int(vbOK) << false;
    QTest::newRow("cancel ok/cancel") << vbOKCancel + vbDefaultButton1 << ScriptCancel << int(vbCancel) << false;
    // With no Cancel button on the box, closing it is expected to give No; in the same way OK
    // alone gives OK and Abort/Retry/Ignore gives Abort.
    QTest::newRow("cancel yes/no") << int(vbYesNo) << ScriptCancel << int(vbNo) << false;
    QTest::newRow("cancel yes/no/cancel") << int(vbYesNoCancel) << ScriptCancel << int(vbCancel) << false;
    QTest::newRow("cancel abort/retry/ignore") << int(vbAbortRetryIgnore) << ScriptCancel << int(vbAbort) << false;

    // Scripted buttons.
    QTest::newRow("ignore") << vbAbortRetryIgnore + vbInformation << int(vbIgnore) << int(vbIgnore) << false;
    QTest::newRow("no") << int(vbYesNoCancel) << int(vbNo) << int(vbNo) << false;
    // A scripted button that the box lacks is recorded as a problem, and the default button is
    // returned in its place.
    QTest::newRow("yes on ok/cancel") << int(vbOKCancel) << int(vbYes) << int(vbOK) << true;
    // Scripting vbCancel is not the same as cancel(): on this box cancel() gives No without a
    // problem, while the missing button gives the default Yes and one problem.
    QTest::newRow("cancel button on yes/no") << int(vbYesNo) << int(vbCancel) << int(vbYes) << true;
}

void TstUiResponder::messageAnswers()
{
    QFETCH(int, style);
    QFETCH(int, scripted);
    QFETCH(int, expected);
    QFETCH(bool, problem);

    TestResponder responder;
    if (scripted == ScriptCancel)
        responder.cancel();
    else if (scripted != NotScripted)
        responder.answer(VbMsgBoxResult(scripted));
    // Only rows without a script expect this warning, and for them its absence fails the row.
    if (scripted == NotScripted)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^TestResponder: unscripted MsgBox \"T\": \"Q\"")));
    if (problem)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no button on the box: MsgBox")));

    QCOMPARE(int(MsgBox(QStringLiteral("Q"), style, QStringLiteral("T"))), expected);
    // The two lists are separate: an answer that does not fit counts as a problem, not as an
    // unscripted call.
    QCOMPARE(responder.unscripted().size(), scripted == NotScripted ? 1 : 0);
    QCOMPARE(responder.problems().size(), problem ? 1 : 0);
}

void TstUiResponder::unscriptedInputsAndPickers()
{
    TestResponder responder;
    // Each registration swallows a single message, so the three unscripted calls need three of
    // them.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unscripted")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unscripted")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unscripted")));
    bool cancelled = true;
    // Without a script an input box acts as if confirmed with its default, whereas the pickers
    // below act as if cancelled and return nothing.
    QCOMPARE(InputBox(QStringLiteral("Quantità"), {}, QStringLiteral("1"), &cancelled), QStringLiteral("1"));
    QVERIFY(!cancelled);
    QCOMPARE(GetOpenFileName({}, {}, QStringLiteral("Tutti i file (*.*)|*.*")), QString());
    QVERIFY(GetOpenFileNames().isEmpty());
    QCOMPARE(responder.unscripted().size(), 3);
}

void TstUiResponder::mismatchedAnswers()
{
    TestResponder responder;
    // In call order: a text for MsgBox, two files for a single-file picker, a button for InputBox,
    // then two answers that do fit, Cancel for the folder picker and a typed path for the save
    // picker.
    responder.answerText(QStringLiteral("x"))
        .answerFiles({QStringLiteral("/a"), QStringLiteral("/b")})
        .answer(vbYes)
        .answer(vbCancel)
        .answerText(QStringLiteral("/typed/path"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no button on the box: MsgBox")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("several files for a single choice: GetOpenFileName")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not a text: InputBox")));

    // The text "x" names no button, so the default is returned, here the second one, Cancel.
    QCOMPARE(MsgBox(QStringLiteral("m"), vbOKCancel + vbDefaultButton2), vbCancel);
    QCOMPARE(GetOpenFileName(), QString());
    bool cancelled = true;
    QCOMPARE(InputBox(QStringLiteral("p"), {}, QStringLiteral("d"), &cancelled), QStringLiteral("d"));
    // An answer of the wrong kind yields the default text and does not count as a cancel.
    QVERIFY(!cancelled);
    // Button answers that make sense for the box are taken as such.
    QCOMPARE(GetFolder(), QString());
    QCOMPARE(GetSaveFileName(), QStringLiteral("/typed/path"));
    QCOMPARE(responder.problems().size(), 3);
}

void TstUiResponder::nestedBoxes()
{
    // A timer or socket event may show a box while another is open.
    TestResponder responder;
    // Starts with a value other than vbRetry, so the later check passes only if the lambda has run
    // and stored its result.
    VbMsgBoxResult inner = vbOK;
    responder
        .answerWith([&](const DialogRequest &outer) {
            inner = MsgBox(QStringLiteral("inner ") + outer.text, vbRetryCancel);
            return ScriptedAnswer::button(vbYes);
        })
        .answer(vbRetry)
        .answer(vbOK);
    QCOMPARE(MsgBox(QStringLiteral("outer"), vbYesNo), vbYes);
    QCOMPARE(inner, vbRetry);
    QCOMPARE(MsgBox(QStringLiteral("after")), vbOK);
    // The outer request is recorded before its answer is worked out, so it comes ahead of the
    // inner one.
    QCOMPARE(responder.texts(), (QStringList{QStringLiteral("outer"), QStringLiteral("inner outer"), QStringLiteral("after")}));
}

void TstUiResponder::nestedResponders()
{
    // Holds only if the earlier tests left no responder behind; each of theirs is a local that
    // ends with its test.
    QVERIFY(!TestResponder::current());
    TestResponder outer;
    outer.answer(vbNo);
    {
        TestResponder inner;
        inner.answer(vbCancel);
        QCOMPARE(TestResponder::current(), &inner);
        QCOMPARE(MsgBox(QStringLiteral("a"), vbYesNoCancel), vbCancel);
        // The inner responder took the call alone, so the outer one still has its vbNo queued for
        // box "b".
        QCOMPARE(outer.requests().size(), 0);
    }
    // The end of the inner scope makes the outer responder current again.
    QCOMPARE(TestResponder::current(), &outer);
    QCOMPARE(MsgBox(QStringLiteral("b"), vbYesNo), vbNo);
    QCOMPARE(outer.texts(), QStringList{QStringLiteral("b")});
}

void TstUiResponder::unusedAnswersAreReported()
{
    // The warning comes from the responder's destructor at the end of this function, so no check
    // can follow it; a missing message fails the test.
    QTest::ignoreMessage(QtWarningMsg, "TestResponder: 2 scripted answer(s) never used");
    TestResponder responder;
    responder.answer(vbOK).answerText(QStringLiteral("x"));
}

void TstUiResponder::filters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one pair") << "File di database (*.mdb)|*.mdb" << "File di database (*.mdb)";
    // "*.*" becomes "*", which also matches names without a dot.
    QTest::newRow("every file") << "Tutti i file (*.*)|*.*" << "Tutti i file (*)";
    // Splitting at the bars gives four pieces, hence two pairs; the second description is nothing
    // but its pattern.
    QTest::newRow("pair without description")
        << "Immagini (*.prw)|*.prw|(*.tif)|*.tif" << "Immagini (*.prw);;(*.tif)";
    // Semicolons between patterns become blanks. "Testo" does not show its pattern, so "(*.txt)"
    // is added to it.
    QTest::newRow("several patterns")
        << "Immagini (*.jpg;*.gif)|*.jpg;*.gif|Testo|*.txt" << "Immagini (*.jpg *.gif);;Testo (*.txt)";
    QTest::newRow("brackets that are not patterns") << "Documenti (vecchi)|*.doc" << "Documenti (vecchi) (*.doc)";
    QTest::newRow("trailing bar") << "File Jpeg (*.jpg)|*.jpg|" << "File Jpeg (*.jpg)";
    QTest::newRow("description alone") << "Tutto" << "Tutto";
    QTest::newRow("qt form unchanged") << "Testi (*.txt);;Tutti (*)" << "Testi (*.txt);;Tutti (*)";
    QTest::newRow("empty") << "" << "";
}

void TstUiResponder::filters()
{
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    QCOMPARE(toQtFilter(filter), expected);
}

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included here, after the
// definition.
QTEST_MAIN(TstUiResponder)
#include "tst_ui_responder.moc"
