// Drives the real Qt dialogs behind the dialog API, offscreen, through their buttons.

#include "Dialogs.h"
#include "ModalClicker.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using namespace zelmor::ui;

namespace {

// What a message box showed, copied while it was open, because the box no longer exists when the
// checks run. The starting format and icon differ from what the test expects, so a box that was
// never looked at fails the comparison.
struct SeenBox {
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QStringList buttons;
    QString defaultButton;
    int icon = -1;
};

// For a dialog that is not a QMessageBox the starting values come back unchanged.
SeenBox look(QWidget *dialog)
{
    SeenBox seen;
    auto *box = qobject_cast<QMessageBox *>(dialog);
    if (!box)
        return seen;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.format = box->textFormat();
    for (QAbstractButton *b : box->buttons())
        seen.buttons.append(b->objectName() + QLatin1Char('=') + b->text());
    // Sorted, as the expected list is, so the comparison does not depend on the order in which Qt
    // returns the buttons.
    seen.buttons.sort();
    // A box may have no default button, which is recorded as an empty text.
    seen.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
    seen.icon = int(box->icon());
    return seen;
}

// Acts like a user: a button text, or "<Enter>" / "<Esc>" pressed on the box.
void actLater(const QString &action, SeenBox &seen)
{
    if (action.startsWith(QLatin1Char('<'))) {
        // Any other text starting with '<' is taken as Escape.
        const Qt::Key key = action == QLatin1String("<Enter>") ? Qt::Key_Return : Qt::Key_Escape;
        // Call this before opening the box, which blocks. seen is held by reference and filled
        // later, so it must live until the box has closed.
        test::onModal([key, &seen](QWidget *dialog) {
            // The look comes before the key, which closes the box.
            seen = look(dialog);
            QTest::keyClick(dialog, key);
        });
    } else {
        test::clickLater(action, [&seen](QWidget *dialog) { seen = look(dialog); });
    }
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

// Qt Test runs initTestCase first, then the other slots in turn, repeating messageBox and inputBox
// for every row of their _data slot. Each test that opens a dialog arranges the action on it
// beforehand, since opening it blocks until it closes.
class TstUiRealDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void messageBox_data();
    void messageBox();
    void inputBox_data();
    void inputBox();
    void clickLaterGivesUp();
    void ownerActiveAgain();
};

void TstUiRealDialogs::initTestCase()
{
    // MsgBox shows this name when it gets no title, and messageBox() checks for it.
    QCoreApplication::setApplicationName(QStringLiteral("Norv"));
}

void TstUiRealDialogs::messageBox_data()
{
    // Each row must supply its values in the order and the exact types of these columns. That is
    // why a lone constant is wrapped in int(), while a sum of two constants is already an int.
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("defaultButton");
    QTest::addColumn<int>("icon");

    // Written as look() records them, objectName=text, so each row checks both the name and the
    // Italian label.
    const QStringList ok{"vbOK=OK"};
    const QStringList okCancel{"vbOK=OK", "vbCancel=Annulla"};
    const QStringList ari{"vbAbort=Interrompi", "vbRetry=Riprova", "vbIgnore=Ignora"};
    const QStringList ync{"vbYes=Sì", "vbNo=No", "vbCancel=Annulla"};
    const QStringList yn{"vbYes=Sì", "vbNo=No"};
    const QStringList rc{"vbRetry=Riprova", "vbCancel=Annulla"};
    const int none = QMessageBox::NoIcon;

    QTest::newRow("ok") << int(vbOKOnly) << "OK" << int(vbOK) << ok << "OK" << none;
    // With OK alone, Escape has no other button to give and still answers vbOK.
    QTest::newRow("ok, escape") << int(vbOKOnly) << "<Esc>" << int(vbOK) << ok << "OK" << none;
    // 1 + 48 = 49: the low bits choose OK and Annulla, and the mask leaves 48, shown as Qt's
    // Warning icon.
    QTest::newRow("ok/cancel: ok") << vbOKCancel + vbExclamation << "OK" << int(vbOK) << okCancel << "OK" << int(QMessageBox::Warning);
    QTest::newRow("ok/cancel: annulla") << int(vbOKCancel) << "Annulla" << int(vbCancel) << okCancel << "OK" << none;
    QTest::newRow("ok/cancel: escape") << int(vbOKCancel) << "<Esc>" << int(vbCancel) << okCancel << "OK" << none;
    QTest::newRow("ari: interrompi") << vbAbortRetryIgnore + vbCritical << "Interrompi" << int(vbAbort) << ari << "Interrompi" << int(QMessageBox::Critical);
    QTest::newRow("ari: riprova") << int(vbAbortRetryIgnore) << "Riprova" << int(vbRetry) << ari << "Interrompi" << none;
    QTest::newRow("ari: ignora") << int(vbAbortRetryIgnore) << "Ignora" << int(vbIgnore) << ari << "Interrompi" << none;
    // 2 + 512 = 514: shifted right by 8 this gives index 2, the third button, so Enter answers
    // vbIgnore.
    QTest::newRow("ari: third default, enter") << vbAbortRetryIgnore + vbDefaultButton3 << "<Enter>" << int(vbIgnore) << ari << "Ignora" << none;
    QTest::newRow("ync: sì") << vbYesNoCancel + vbQuestion << "Sì" << int(vbYes) << ync << "Sì" << int(QMessageBox::Question);
    QTest::newRow("ync: no") << int(vbYesNoCancel) << "No" << int(vbNo) << ync << "Sì" << none;
    QTest::newRow("ync: annulla") << int(vbYesNoCancel) << "Annulla" << int(vbCancel) << ync << "Sì" << none;
    QTest::newRow("ync: escape") << int(vbYesNoCancel) << "<Esc>" << int(vbCancel) << ync << "Sì" << none;
    // Clicks by objectName instead of label; clickLater accepts either.
    QTest::newRow("yn: sì by name") << vbYesNo + vbInformation << "vbYes" << int(vbYes) << yn << "Sì" << int(QMessageBox::Information);
    QTest::newRow("yn: second default, enter") << vbYesNo + vbDefaultButton2 << "<Enter>" << int(vbNo) << yn << "No" << none;
    // There is no Cancel in this set, so Escape means No.
    QTest::newRow("yn: escape") << int(vbYesNo) << "<Esc>" << int(vbNo) << yn << "Sì" << none;
    QTest::newRow("rc: riprova") << int(vbRetryCancel) << "Riprova" << int(vbRetry) << rc << "Riprova" << none;
    QTest::newRow("rc: annulla") << int(vbRetryCancel) << "Annulla" << int(vbCancel) << rc << "Riprova" << none;
}

void TstUiRealDialogs::messageBox()
{
    QFETCH(int, style);
    QFETCH(QString, action);
    QFETCH(int, expected);
    QFETCH(QStringList, buttons);
    QFETCH(QString, defaultButton);
    QFETCH(int, icon);

    // Markup in a message is shown as it stands.
    const QString text = QStringLiteral("Violazione di un vincolo generico\nDescrizione: <b>x</b> & y");
    // Filled during the MsgBox call below, by the action that actLater starts.
    SeenBox seen;
    actLater(action, seen);
    // Blocks until the scheduled click or key closes the box, so seen is complete by the next
    // line.
    QCOMPARE(int(MsgBox(text, style)), expected);

    QCOMPARE(seen.title, QStringLiteral("Norv"));
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.format, Qt::PlainText);
    QCOMPARE(seen.buttons, sorted(buttons));
    QCOMPARE(seen.defaultButton, defaultButton);
    QCOMPARE(seen.icon, icon);
}

void TstUiRealDialogs::inputBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("typed, ok") << "Rossi ¤" << "OK" << "Rossi ¤" << false;
    // This row and the next both return the empty text; only the cancelled flag tells them apart.
    QTest::newRow("emptied, ok") << "" << "OK" << "" << false;
    QTest::newRow("typed, annulla") << "Rossi" << "Annulla" << "" << true;
}

void TstUiRealDialogs::inputBox()
{
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(QString, expected);
    QFETCH(bool, cancelled);

    QString title, defaultText, okText, cancelText;
    Qt::TextFormat format = Qt::AutoText;
    // Everything is copied out while the dialog is alive and compared after InputBox returns.
    test::clickLater(button, [&](QWidget *dialog) {
        title = dialog->windowTitle();
        auto *edit = dialog->findChild<QLineEdit *>();
        defaultText = edit->text();
        // Replaces the default text, so an accepted result shows that the edited text was returned
        // and not the proposal.
        edit->setText(typed);
        if (auto *label = dialog->findChild<QLabel *>())
            format = label->textFormat();
        // The buttons are found by their standard kind, not by label, which leaves the labels
        // themselves to be checked.
        auto *box = dialog->findChild<QDialogButtonBox *>();
        okText = box->button(QDialogButtonBox::Ok)->text();
        cancelText = box->button(QDialogButtonBox::Cancel)->text();
    });
    // Starts as the opposite of what is expected, so the comparison passes only if InputBox really
    // writes the flag.
    bool wasCancelled = !cancelled;
    // The prompt looks like markup on purpose: the format check below shows that the label was
    // switched to plain text.
    QCOMPARE(InputBox(QStringLiteral("<i>Nome</i>"), QStringLiteral("Cerca"), QStringLiteral("Bianchi"), &wasCancelled),
             expected);
    QCOMPARE(wasCancelled, cancelled);
    QCOMPARE(title, QStringLiteral("Cerca"));
    QCOMPARE(defaultText, QStringLiteral("Bianchi"));
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(okText, QStringLiteral("OK"));
    QCOMPARE(cancelText, QStringLiteral("Annulla"));
}

// The expected warning must match the printed one exactly, so a change to its wording in
// clickLater has to be made here too. Qt Test also fails the function if the warning never comes.
void TstUiRealDialogs::clickLaterGivesUp()
{
    // A button that never shows must not leave the test hanging on the box.
    QTest::ignoreMessage(QtWarningMsg, "clickLater: no modal dialog with a button Forse");
    // A short limit, since this test always waits until it runs out.
    test::clickLater(QStringLiteral("Forse"), {}, 200);
    // clickLater rejects the box when it gives up, which ends exec() and gives the Escape answer,
    // vbCancel for this set.
    QCOMPARE(MsgBox(QStringLiteral("?"), vbYesNoCancel), vbCancel);
}

// A window manager that leaves nobody active when the box closes: the window the box
// came from is active again, so its keys keep working without a click.
void TstUiRealDialogs::ownerActiveAgain()
{
    QWidget owner;
    owner.show();
    owner.activateWindow();
    // Activation arrives through the event loop. The owner must be active before the box opens,
    // because that is when the window to return to is noted.
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    test::onModal([](QWidget *dialog) {
        // Done while the box is still open, so the owner has to be activated again after this
        // point for the test to pass.
        QApplication::setActiveWindow(nullptr);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // The answer does not matter here; the box only has to open and close.
    MsgBox(QStringLiteral("Eliminare il pagamento con codice RB30?"), vbYesNo);
    // Retried for up to 10 seconds, because activateWindow() is a request that may be fulfilled
    // later.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &owner, 10000);
}

// Supplies main() with the application object that widgets need. The .moc file is included because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstUiRealDialogs)
#include "tst_ui_realdialogs.moc"
