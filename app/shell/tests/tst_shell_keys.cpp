// The record keys on a code table opened from the main menu of the running Norv, typed
// through QTest, and one Escape over the search dialog, a message box and the pick
// list closing only the window on top.

#include "LoggedInShell.h"

#include <Globals.h>
#include <ModalClicker.h>
#include <RecordFormBase.h>
#include <frmElenco.h>
#include <frmMain.h>
#include <frmSimpleForm.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QtTest>
#include <TestWait.h>

using namespace shelltest;

namespace {

// Press and release, each sent to the widget that has the focus at that moment, as the
// keyboard does.
// Press and release, each sent where the keyboard sends it at that moment: the widget
// with the focus, else the active window.
// A window that closes hands the activation back to the main window, as the desktop does.
QWidget *keyTarget()
{
    if (!QApplication::activeWindow()) {
        mainForm()->activateWindow();
        if (!QTest::qWaitForWindowActive(mainForm(), zelmor::test::kGenerousWaitMs) || !QApplication::activeWindow())
            QApplication::setActiveWindow(mainForm());
    }
    return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
}

void typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = keyTarget();
    QVERIFY(target);
    QTest::keyPress(target, key, modifiers);
    target = keyTarget();
    QVERIFY(target);
    QTest::keyRelease(target, key, modifiers);
}

// The Escape pressed in a modal window; its key-up comes later, once the window is
// gone, where the main window's focus is.
void pressEscapeIn(QWidget *dialog)
{
    QTest::keyPress(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
}

void releaseEscapeBehind()
{
    QWidget *behind = keyTarget();
    QVERIFY(behind);
    QTest::keyRelease(behind, Qt::Key_Escape);
}

QString positionOf(QWidget *window)
{
    return window->findChild<QLabel *>(QStringLiteral("lblPosition"))->text();
}

bool editing(QWidget *window)
{
    const auto *form = dynamic_cast<const RecordFormBase *>(window);
    return form && form->isEditing();
}

} // namespace

class tst_shell_keys : public QObject {
    Q_OBJECT
private slots:
    void recordKeysOnCodeTable_data() { zelmor::test::addEngineRows(); }
    void recordKeysOnCodeTable();
    void oneEscapeClosesTopWindowOnly_data() { zelmor::test::addEngineRows(); }
    void oneEscapeClosesTopWindowOnly();

private:
    // "Categorie Contatti" from the Tabelle menu, with three categories, active and focused.
    QWidget *openCategories(LoggedInShell &shell);
};

QWidget *tst_shell_keys::openCategories(LoggedInShell &shell)
{
    for (const char *code : {"A", "B", "C"})
        shell.db().execute(QStringLiteral("INSERT INTO CategorieContatti (Codice, Descrizione) VALUES (?, ?)"),
                           {QString::fromLatin1(code), QStringLiteral("CATEGORIA ") + QString::fromLatin1(code)});
    mainForm()->activateWindow();
    if (!QTest::qWaitForWindowActive(mainForm(), zelmor::test::kGenerousWaitMs))
        return nullptr;
    mainForm()->findChild<QAction *>(QStringLiteral("mnuTab_2"))->trigger();
    QMdiSubWindow *frame = mainForm()->mdiArea()->currentSubWindow();
    if (!frame || !qobject_cast<frmSimpleForm *>(frame->widget()))
        return nullptr;
    // The focus is where opening the window put it.
    if (!QTest::qWaitFor([&] { return keyTarget() == frame || frame->isAncestorOf(keyTarget()); },
                         zelmor::test::kGenerousWaitMs))
        return nullptr;
    return frame->widget();
}

void tst_shell_keys::recordKeysOnCodeTable()
{
    QFETCH(int, engine);
    LoggedInShell shell(zelmor::test::Engine(engine), true);
    QVERIFY2(shell.problem().isEmpty(), qPrintable(shell.problem()));
    zelmor::ui::TestResponder responder;
    QPointer<QWidget> window = openCategories(shell);
    QVERIFY(window);
    QCOMPARE(positionOf(window), QStringLiteral("1 di 3"));

    typeKey(Qt::Key_4, Qt::ControlModifier);
    QCOMPARE(positionOf(window), QStringLiteral("3 di 3"));
    typeKey(Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(positionOf(window), QStringLiteral("2 di 3"));
    typeKey(Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(positionOf(window), QStringLiteral("1 di 3"));
    typeKey(Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(positionOf(window), QStringLiteral("2 di 3"));
    typeKey(Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier);
    QCOMPARE(positionOf(window), QStringLiteral("2 di 3"));

    // F7, a new description, F6: nothing stored.
    auto *description = window->findChild<QLineEdit *>(QStringLiteral("txtDescrizione"));
    typeKey(Qt::Key_F7);
    QVERIFY(editing(window));
    description->setFocus();
    description->selectAll();
    QTest::keyClicks(description, QStringLiteral("annullata"));
    typeKey(Qt::Key_F6);
    QVERIFY(!editing(window));
    QCOMPARE(countRows(shell.db(), QStringLiteral("SELECT COUNT(*) FROM CategorieContatti WHERE Descrizione = "
                                                   "'CATEGORIA B'")),
             1);

    // F7, a new description, F5 with the focus in the field: stored.
    typeKey(Qt::Key_F7);
    description->setFocus();
    description->selectAll();
    QTest::keyClicks(description, QStringLiteral("seconda"));
    typeKey(Qt::Key_F5);
    QVERIFY(!editing(window));
    QCOMPARE(countRows(shell.db(), QStringLiteral("SELECT COUNT(*) FROM CategorieContatti WHERE Codice = 'B' AND "
                                                   "Descrizione = 'SECONDA'")),
             1);

    // F4 with Shift or Ctrl starts nothing (Ctrl+F4 is the desktop's close); F4 alone does.
    typeKey(Qt::Key_F4, Qt::ShiftModifier);
    QVERIFY(!editing(window));
    typeKey(Qt::Key_F4);
    QVERIFY(editing(window));
    QTest::keyClicks(window->findChild<QLineEdit *>(QStringLiteral("txtCodice")), QStringLiteral("d"));
    description->setFocus();
    QTest::keyClicks(description, QStringLiteral("quarta"));
    typeKey(Qt::Key_F5);
    QCOMPARE(countRows(shell.db(), QStringLiteral("SELECT COUNT(*) FROM CategorieContatti")), 4);
    QCOMPARE(positionOf(window), QStringLiteral("4 di 4"));
    QVERIFY(responder.requests().isEmpty());

    typeKey(Qt::Key_F4, Qt::ControlModifier);
    ZTRY_VERIFY(!window);
    QCOMPARE(countRows(shell.db(), QStringLiteral("SELECT COUNT(*) FROM CategorieContatti")), 4);
}

void tst_shell_keys::oneEscapeClosesTopWindowOnly()
{
    QFETCH(int, engine);
    LoggedInShell shell(zelmor::test::Engine(engine), true);
    QVERIFY2(shell.problem().isEmpty(), qPrintable(shell.problem()));
    QPointer<QWidget> window = openCategories(shell);
    QVERIFY(window);

    // F3 opens the search dialog; one Escape closes it.
    bool searchShown = false;
    zelmor::ui::test::onModal([&](QWidget *dialog) {
        searchShown = dialog->objectName() == u"frmRicerca";
        pressEscapeIn(dialog);
    }, zelmor::test::kGenerousWaitMs);
    typeKey(Qt::Key_F3);
    QVERIFY(searchShown);
    releaseEscapeBehind();
    QVERIFY(window);
    QVERIFY(window->isVisible());

    // F5 on an empty new record shows a message box; one Escape closes it, the new
    // record stays.
    typeKey(Qt::Key_F4);
    QString boxText;
    zelmor::ui::test::onModal([&](QWidget *dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(dialog))
            boxText = box->text();
        pressEscapeIn(dialog);
    }, zelmor::test::kGenerousWaitMs);
    typeKey(Qt::Key_F5);
    releaseEscapeBehind();
    QVERIFY2(boxText.startsWith(QStringLiteral("Attenzione:")), qPrintable(boxText));
    QVERIFY(window);
    QVERIFY(editing(window));
    typeKey(Qt::Key_Escape); // now the record window's own: the new record is dropped
    QVERIFY(!editing(window));

    // The pick list over the record window.
    bool listShown = false;
    zelmor::ui::test::onModal([&](QWidget *dialog) {
        listShown = dialog->objectName() == u"frmElenco";
        pressEscapeIn(dialog);
    }, zelmor::test::kGenerousWaitMs);
    auto *list = new frmElenco(window); // goes with the record window
    QString sql = QStringLiteral("SELECT RID, Descrizione FROM CategorieContatti WHERE RID > 0");
    QString caption = QStringLiteral("Categorie");
    QString keyField = QStringLiteral("RID");
    bool simple = true;
    list->startMe(sql, caption, keyField, simple);
    QVERIFY(listShown);
    releaseEscapeBehind();
    QVERIFY(window);

    // The pick list is gone before the last Escape, which goes to the record window.
    // The offscreen platform gives the activation and the focus back after a modal window
    // at its own pace (under load not always before the next key): both are put back here
    // if they are not.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ZTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(window);
    if (QApplication::activeWindow() != mainForm() || !window->isAncestorOf(QApplication::focusWidget())) {
        mainForm()->activateWindow();
        QApplication::setActiveWindow(mainForm());
        window->setFocus();
        ZTRY_VERIFY(QApplication::activeWindow() == mainForm());
    }
    typeKey(Qt::Key_Escape);
    ZTRY_VERIFY(!window);
}

QTEST_MAIN(tst_shell_keys)
#include "tst_shell_keys.moc"
