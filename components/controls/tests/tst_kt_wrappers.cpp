/*
 * Drives wrapped Qt controls on a small form with simulated clicks and keystrokes, and checks
 * where the focus goes, what reaches the shared relay objects, how a control of the wrong kind is
 * refused, and how the combo box colours and completes its text. Each test builds its own
 * Controls, so no state passes from one data row to the next. Tests that send keys show the form
 * active first, since they depend on the focus.
 */
#include "CCheckBox.h"
#include "CComboBox.h"
#include "CDTPicker.h"
#include "COptionButton.h"
#include "TestForm.h"

#include <PlatformError.h>
#include <TestResponder.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

using zelmor::ui::TestResponder;

namespace {
// txtPrima, optSi (chosen), optNo, chkAttivo, cmbCitta (Roma, Rovigo), dtpData, txtDopo;
// each control wrapped.
struct Controls {
    // Declared first: the pointers below are initialised through it, and it is destroyed after the
    // wrappers. The expected focus moves follow the order in which the controls are added.
    TestForm form;
    QLineEdit *before = form.add<QLineEdit>(QStringLiteral("txtPrima"));
    QRadioButton *optSi = form.add<QRadioButton>(QStringLiteral("optSi"));
    QRadioButton *optNo = form.add<QRadioButton>(QStringLiteral("optNo"));
    QCheckBox *chk = form.add<QCheckBox>(QStringLiteral("chkAttivo"));
    QComboBox *cmb = form.add<QComboBox>(QStringLiteral("cmbCitta"));
    QDateEdit *dtp = form.add<QDateEdit>(QStringLiteral("dtpData"));
    QLineEdit *after = form.add<QLineEdit>(QStringLiteral("txtDopo"));
    COptionButton wSi, wNo;
    CCheckBox wChk;
    CComboBox wCmb;
    CDTPicker wDtp;

    Controls()
    {
        optSi->setChecked(true);
        cmb->setEditable(true);
        cmb->addItems({QStringLiteral("Roma"), QStringLiteral("Rovigo")});
        // Adding items to an empty combo box selects the first one; -1 undoes that, so tests start
        // with no item chosen.
        cmb->setCurrentIndex(-1);
        dtp->setDate(QDate(2024, 3, 12));
        wSi.setOptionButtonRef(optSi);
        wNo.setOptionButtonRef(optNo);
        wChk.setCheckBoxRef(chk);
        wCmb.setComboBoxRef(cmb);
        wDtp.setDTPickerRef(dtp);
    }
    // The name must be one of those given above: findChild returns null for an unknown one, and
    // callers use the result directly.
    QWidget *byName(const QString &name) const { return form.window()->findChild<QWidget *>(name); }
};

// Types into whatever has the keyboard, as a user would (the open list of a combo box
// takes it).
void typeIntoFocus(const QString &text)
{
    // The receiver is looked up again for each character, because the first letter may open the
    // list and move the focus. toLatin1 gives 0 for a character outside Latin-1, so the text must
    // stay within it.
    for (QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

bool listOpen(QComboBox *combo)
{
    return combo->view()->isVisible();
}
} // namespace

class TstKtWrappers : public QObject {
    Q_OBJECT
private slots:
    void enterMovesOn_data();
    void enterMovesOn();
    void arrows_data();
    void arrows();
    void editsAndKeysReachTheRelays();
    void wrongKindOfControl();
    void comboFocusColour();
    void autoComplete_data();
    void autoComplete();
    void autoCompleteBackspaceAndEnter();
};

// Each row gives the field that receives Enter and the control expected to have the focus
// afterwards; with noTabSend set that is the field itself.
void TstKtWrappers::enterMovesOn_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("noTabSend");
    QTest::addColumn<bool>("autoMatch");
    QTest::addColumn<QString>("focus");
    QTest::newRow("option button") << "optNo" << false << false << "chkAttivo";
    QTest::newRow("check box") << "chkAttivo" << false << false << "cmbCitta";
    QTest::newRow("check box NoTabSend") << "chkAttivo" << true << false << "chkAttivo";
    QTest::newRow("combo box") << "cmbCitta" << false << false << "dtpData";
    QTest::newRow("combo box NoTabSend") << "cmbCitta" << true << false << "cmbCitta";
    QTest::newRow("combo box auto-complete") << "cmbCitta" << false << true << "dtpData";
    QTest::newRow("date picker") << "dtpData" << false << false << "txtDopo";
}

void TstKtWrappers::enterMovesOn()
{
    QFETCH(QString, field);
    QFETCH(bool, noTabSend);
    QFETCH(bool, autoMatch);
    QFETCH(QString, focus);

    Controls c;
    c.wChk.setNoTabSend(noTabSend);
    c.wCmb.setNoTabSend(noTabSend);
    c.wCmb.setautoMatchBox(autoMatch);
    QVERIFY(c.form.showActive());
    QWidget *w = c.byName(field);
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Return);
    QCOMPARE(TestForm::focusName(), focus);
    QCOMPARE(c.cmb->count(), 2); // Enter in the combo box adds nothing to its list
    QVERIFY(c.optSi->isChecked());
    QVERIFY(!c.chk->isChecked());
}

void TstKtWrappers::arrows_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focus");
    QTest::newRow("check box down") << "chkAttivo" << int(Qt::Key_Down) << "cmbCitta";
    QTest::newRow("check box up") << "chkAttivo" << int(Qt::Key_Up) << "optNo";
    // A group of option buttons is one stop in the tab order.
    QTest::newRow("option down") << "optSi" << int(Qt::Key_Down) << "chkAttivo";
    QTest::newRow("option up") << "optSi" << int(Qt::Key_Up) << "txtPrima";
    QTest::newRow("combo box down stays") << "cmbCitta" << int(Qt::Key_Down) << "cmbCitta";
    QTest::newRow("date picker down stays") << "dtpData" << int(Qt::Key_Down) << "dtpData";
}

void TstKtWrappers::arrows()
{
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(QString, focus);

    Controls c;
    // Item 0 is chosen so that Down has a next item to go to: the combo box row must end at 1, the
    // other rows at 0.
    c.cmb->setCurrentIndex(0);
    QVERIFY(c.form.showActive());
    QWidget *w = c.byName(field);
    w->setFocus();
    QTest::keyClick(w, Qt::Key(key));
    QCOMPARE(TestForm::focusName(), focus);
    // Nothing is toggled or chosen by the arrows that move on.
    QVERIFY(c.optSi->isChecked());
    QVERIFY(!c.optNo->isChecked());
    QVERIFY(!c.chk->isChecked());
    // In the combo box the arrows keep their meaning in the list.
    QCOMPARE(c.cmb->currentIndex(), field == QLatin1String("cmbCitta") ? 1 : 0);
}

void TstKtWrappers::editsAndKeysReachTheRelays()
{
    Controls c;
    auto ctrl = std::make_shared<CController>();
    auto keys = std::make_shared<CKeyFunction>();
    // All five wrappers share one controller and one key object, so the counts below add up over
    // the controls.
    for (CKtWrapper *w : std::initializer_list<CKtWrapper *>{&c.wSi, &c.wNo, &c.wChk, &c.wCmb, &c.wDtp}) {
        w->setCtrlRef(ctrl);
        w->setCKeyRef(keys);
    }
    QSignalSpy edits(ctrl.get(), &CController::evtEditState);
    QSignalSpy fkeys(keys.get(), &CKeyFunction::evtFunctionKeyPressed);
    QVERIFY(c.form.showActive());

    c.optNo->click();
    QCOMPARE(edits.count(), 1); // only the button that became chosen
    c.chk->click();
    QCOMPARE(edits.count(), 2);
    c.cmb->setCurrentIndex(1);
    // A single choice in the combo box may be relayed more than once, so the count reached here
    // becomes the base for the date check.
    QVERIFY(edits.count() >= 3);
    const qsizetype afterCombo = edits.count();
    c.dtp->setDate(QDate(2024, 3, 13));
    QCOMPARE(edits.count(), afterCombo + 1);
    QCOMPARE(edits.last(), (QVariantList{QStringLiteral("frmProva"), true}));

    for (QWidget *w : std::initializer_list<QWidget *>{c.optNo, c.chk, c.cmb, c.dtp}) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_F4);
        QTest::keyClick(w, Qt::Key_F9);
    }
    // Eight keystrokes must give four signals, so not every function key is relayed.
    QCOMPARE(fkeys.count(), 4);
    QCOMPARE(fkeys.at(3), (QVariantList{QStringLiteral("frmProva"), qint16(115), qint16(0)}));
}

// Two ways of refusing are checked: the option button and check box wrappers report in a message
// box and keep their control, while the combo box and date picker wrappers throw to the caller.
void TstKtWrappers::wrongKindOfControl()
{
    Controls c;
    {
        TestResponder responder;
        responder.answer(zelmor::ui::vbOK).answer(zelmor::ui::vbOK);
        c.wSi.setOptionButtonRef(c.chk);
        c.wChk.setCheckBoxRef(c.optNo);
        QCOMPARE(responder.texts(),
                 (QStringList{QStringLiteral("Errore di Automazione rilevato nel modulo Kt: COptionButton\n\n"
                                             "Routine : OptionButtonRef\nAddInfo : ObjName=chkAttivo"),
                              QStringLiteral("Errore di Automazione rilevato nel modulo Kt: CCheckBox\n\n"
                                             "Routine : CheckBoxRef\nAddInfo : ObjName=optNo")}));
        QCOMPARE(responder.requests().first().title, QStringLiteral("KtControls"));
    }
    QCOMPARE(c.wSi.OptionButtonRef(), c.optSi); // the previous control stays attached
    QCOMPARE(c.wChk.CheckBoxRef(), c.chk);

    for (auto attach : {std::function<void()>([&] { c.wDtp.setDTPickerRef(c.chk); }),
                        std::function<void()>([&] { c.wCmb.setComboBoxRef(c.dtp); })}) {
        try {
            attach();
            QFAIL("a control of the wrong kind was taken");
        } catch (const zelmor::PlatformError &e) {
            QCOMPARE(e.number(), 13L);
        }
    }
}

void TstKtWrappers::comboFocusColour()
{
    Controls c;
    // Some text is needed here: in an empty field the later check that nothing is selected would
    // pass whatever happened on focus.
    c.cmb->setEditText(QStringLiteral("Roma"));
    QCOMPARE(c.cmb->palette().color(QPalette::Base), QColor(Qt::white));
    QVERIFY(c.form.showActive());
    c.cmb->setFocus();
    QCOMPARE(c.cmb->palette().color(QPalette::Base), QColor(255, 255, 192));
    QVERIFY(!c.cmb->lineEdit()->hasSelectedText());
    QTest::keyClick(c.cmb, Qt::Key_Tab);
    QCOMPARE(c.cmb->palette().color(QPalette::Base), QColor(Qt::white));
}

// selStart and selLength are applied to the preset before typing. The expected selection is the
// text after the caret: "rov" completes to Rovigo with "igo" selected and the caret at 3.
void TstKtWrappers::autoComplete_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("open");
    QTest::newRow("r o") << "" << 0 << 0 << "ro" << "Roma" << "ma" << 2 << true;
    QTest::newRow("r o v") << "" << 0 << 0 << "rov" << "Rovigo" << "igo" << 3 << true;
    QTest::newRow("any case") << "" << 0 << 0 << "ROV" << "Rovigo" << "igo" << 3 << true;
    QTest::newRow("whole item") << "" << 0 << 0 << "roma" << "Roma" << "" << 4 << true;
    // The r completes to Roma with "oma" selected, so x replaces that tail and leaves "Rx"; the
    // capital comes from the list item, and the list stays open.
    QTest::newRow("no match after a match") << "" << 0 << 0 << "rx" << "Rx" << "" << 2 << true;
    // Without any match the typed case is kept and the list does not open.
    QTest::newRow("no match") << "" << 0 << 0 << "mi" << "mi" << "" << 2 << false;
    // "vigo" is selected and m replaces it: "Rom" then completes to Roma with "a" selected.
    QTest::newRow("typed over a selected part") << "Rovigo" << 2 << 4 << "m" << "Roma" << "a" << 3 << true;
    // The o makes "Rovigo". "Ro" alone would give Roma, as in the first row, so the text after the
    // caret counts in the match.
    QTest::newRow("inserted at the caret") << "Rvigo" << 1 << 0 << "o" << "Rovigo" << "vigo" << 2 << true;
}

void TstKtWrappers::autoComplete()
{
    QFETCH(QString, preset);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    QFETCH(int, caret);
    QFETCH(bool, open);

    Controls c;
    c.wCmb.setautoMatchBox(true);
    QVERIFY(c.form.showActive());
    c.cmb->setFocus();
    // Setting the text resets the selection, so the selection is made after it; a length of 0 just
    // places the caret.
    c.cmb->setEditText(preset);
    c.cmb->lineEdit()->setSelection(selStart, selLength);
    typeIntoFocus(typed);
    QCOMPARE(c.cmb->currentText(), text);
    QCOMPARE(c.cmb->lineEdit()->selectedText(), selected);
    QCOMPARE(c.cmb->lineEdit()->cursorPosition(), caret);
    QCOMPARE(listOpen(c.cmb), open);
    c.cmb->hidePopup();
}

void TstKtWrappers::autoCompleteBackspaceAndEnter()
{
    Controls c;
    c.wCmb.setautoMatchBox(true);
    QVERIFY(c.form.showActive());
    c.cmb->setFocus();
    typeIntoFocus(QStringLiteral("rov"));
    QVERIFY(listOpen(c.cmb));
    // Backspace removes only the selected "igo"; completing "Rov" again at once would make it
    // impossible to delete.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QVERIFY(!listOpen(c.cmb));
    QCOMPARE(c.cmb->currentText(), QStringLiteral("Rov"));
    QCOMPARE(c.cmb->lineEdit()->cursorPosition(), 3);

    typeIntoFocus(QStringLiteral("i"));
    QVERIFY(listOpen(c.cmb));
    QCOMPARE(c.cmb->lineEdit()->selectedText(), QStringLiteral("go"));
    // The key goes to whatever has the focus while the list is open, and must close it, keep the
    // completed text and still move on to the next control.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!listOpen(c.cmb));
    QCOMPARE(c.cmb->currentText(), QStringLiteral("Rovigo"));
    QCOMPARE(c.cmb->count(), 2);
    QCOMPARE(TestForm::focusName(), QStringLiteral("dtpData"));
}

QTEST_MAIN(TstKtWrappers)
#include "tst_kt_wrappers.moc"
