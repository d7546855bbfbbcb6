/*
 * Types, pastes and moves the focus in real windows and checks what the wrappers make of it.
 * Fields gives one window with a wrapped middle field; tests that need another kind of field or a
 * relay build their own. Formatting is checked after Tab, because it happens when a field is left,
 * while refused keys already show during typing. Key and focus tests call showActive before
 * setFocus, since keyboard focus needs an active window. The later tests cover the relay signals,
 * the stored focus colour, the error dialog and the removal of control characters.
 */
#include "CComboBox.h"
#include "CTextBox.h"
#include "CharacterCap.h"
#include "TestForm.h"
#include "TextField.h"

#include <Dialogs.h>
#include <PlatformError.h>
#include <Settings.h>
#include <TestResponder.h>

#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using zelmor::ui::TestResponder;

// The declarations let the two enums travel as test data columns through QVariant.
Q_DECLARE_METATYPE(eTypeFormat)
Q_DECLARE_METATYPE(eCaseState)

namespace {
// A window with three single-line fields and a wrapper on the middle one.
struct Fields {
    // The form comes first because the fields are created in it, and the wrapper comes last, so it
    // is destroyed while its field still exists.
    TestForm form;
    QLineEdit *before = form.add<QLineEdit>(QStringLiteral("txtPrima"));
    QLineEdit *field = form.add<QLineEdit>(QStringLiteral("txtCampo"));
    // Added right after the wrapped field, so this is where Tab leads from it.
    QPlainTextEdit *memo = form.add<QPlainTextEdit>(QStringLiteral("txtNote"));
    QLineEdit *after = form.add<QLineEdit>(QStringLiteral("txtDopo"));
    CTextBox box;
    explicit Fields(QWidget *wrapped = nullptr) { box.setTextBoxRef(wrapped ? wrapped : field); }
};
} // namespace

class TstKtTextBox : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void typedAndLeft_data();
    void typedAndLeft();
    void minusOnlyIntoEmptyOrSelectedField_data();
    void minusOnlyIntoEmptyOrSelectedField();
    void kindsShapeTheField();
    void settersNeedATextBox();
    void enterKey_data();
    void enterKey();
    void arrowsMoveTheFocus_data();
    void arrowsMoveTheFocus();
    void relays();
    void windowNameInsideTheWorkArea();
    void focusColour_data();
    void focusColour();
    void errorBox();
    void controlCharactersDropped_data();
    void controlCharactersDropped();
};

void TstKtTextBox::initTestCase()
{
    qRegisterMetaType<eTypeFormat>();
}

void TstKtTextBox::typedAndLeft_data()
{
    QTest::addColumn<eTypeFormat>("kind");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("grouping");
    QTest::addColumn<eCaseState>("caseState");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    // Rows that leave out the last values get two decimals, grouping and no change of case.
    auto row = [](const char *name, eTypeFormat kind, const char *typed, const char *shown, int decimals = 2,
                  bool grouping = true, eCaseState cs = csNormal) {
        QTest::newRow(name) << kind << decimals << grouping << cs << QString::fromUtf8(typed) << QString::fromUtf8(shown);
    };
    // Leaving the field groups the thousands with a point and fills up to two decimals.
    row("dec grouped", tfNumberDec, "1234,5", "1.234,50");
    // A precision of -1 leaves the number without grouping or padding.
    row("dec as typed", tfNumberDec, "1234,5", "1234,5", -1);
    // 1234,5 rounds up to 1235, where rounding halves to even would give 1234. The comma stays
    // although no decimals follow.
    row("dec no decimals keeps comma", tfNumberDec, "1234,5", "1.235,", 0);
    // Here too the half goes up: 2,0005 at three decimals becomes 2,001.
    row("dec three", tfNumberDec, "2,0005", "2,001", 3);
    row("dec no grouping", tfNumberDec, "1234567", "1234567,00", 2, false);
    // The refused comma leaves no gap; the 4 that follows joins the decimals.
    row("dec second comma refused", tfNumberDec, "12,3,4", "12,34");
    row("dec point becomes comma", tfNumberDec, "12.5", "12,50");
    // The point would become a second comma, so it is refused and the 5 follows the 2.
    row("dec point after comma refused", tfNumberDec, "1,2.5", "1,25");
    row("dec minus first", tfNumberDec, "-12", "-12,00");
    row("dec minus inside refused", tfNumberDec, "1-2", "12,00");
    row("dec letters refused", tfNumberDec, "1a2b", "12,00");
    row("dec empty stays", tfNumberDec, "", "");
    // A minus alone is no number. The plain kind leaves it in the field, while the forced kind
    // below turns it into zero.
    row("dec lone minus stays", tfNumberDec, "-", "-");
    row("dec forced empty", tfNumberDecForced, "", "0,00");
    row("dec forced minus", tfNumberDecForced, "-", "0,00");
    row("int grouped", tfNumberInt, "1234567", "1.234.567");
    row("int no grouping", tfNumberInt, "1234567", "1234567", 2, false);
    // The whole-number kind refuses the comma but takes the next digit, so 12,5 ends as 125.
    row("int comma refused", tfNumberInt, "12,5", "125");
    row("int empty stays", tfNumberInt, "", "");
    row("int forced empty", tfNumberIntForced, "", "0");
    // Day, month and a two-digit year without separators; 06 is completed to 2006.
    row("date six digits", tfDate, "120306", "12/03/2006");
    row("date six digits 2024", tfDate, "010324", "01/03/2024");
    row("date eight digits", tfDate, "12032006", "12/03/2006");
    // Four digits do not make a date, and the field is emptied instead of keeping them.
    row("date four digits emptied", tfDate, "1203", "");
    // With separators typed, a short date stays as it is and is not completed.
    row("date short kept as typed", tfDate, "1/3/24", "1/3/24");
    // There is no day 32, so the field is emptied.
    row("date invalid emptied", tfDate, "320106", "");
    row("date letters refused", tfDate, "12a0306", "12/03/2006");
    // The field takes ten characters, so the two extra digits never enter it.
    row("date at most 10", tfDate, "12/03/200699", "12/03/2006");
    // Missing seconds are filled in as 00.
    row("time four digits", tfTime, "1430", "14:30:00");
    row("time six digits", tfTime, "143015", "14:30:15");
    row("time point", tfTime, "14.30", "14:30:00");
    // A separator makes a one-digit hour clear, and it is padded to 09. Compare the three bare
    // digits further down, which are emptied.
    row("time one-digit hour", tfTime, "9.30", "09:30:00");
    // The colon key is refused, so the field holds 1430 and is formatted from those four digits.
    row("time colon refused", tfTime, "14:30", "14:30:00");
    row("time out of range emptied", tfTime, "25.00", "");
    row("time three digits emptied", tfTime, "930", "");
    // The field is full after eight characters, 14.30.15, and the last two digits are refused.
    row("time at most 8", tfTime, "14.30.1599", "14:30:15");
    // The space and the letter are refused, while plus and slash are kept.
    row("phone", tfTelephon, "+39 06/12a", "+3906/12");
    row("general", tfGeneral, "a.b,-", "a.b,-");
    row("upper case", tfGeneral, "Abc", "ABC", 2, true, csUpperCase);
    row("lower case", tfGeneral, "AbC", "abc", 2, true, csLowerCase);
}

void TstKtTextBox::typedAndLeft()
{
    QFETCH(eTypeFormat, kind);
    QFETCH(int, decimals);
    QFETCH(bool, grouping);
    QFETCH(eCaseState, caseState);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    Fields f;
    f.box.setTypeFormat(kind);
    f.box.setDecimalPrecision(qint16(decimals));
    f.box.setSeparatoreMigliaia(grouping);
    f.box.setCaseState(caseState);
    QVERIFY(f.form.showActive());
    f.field->setFocus();
    // Keys go in one at a time, so the checks for a single key apply, unlike with setText.
    QTest::keyClicks(f.field, typed);
    QTest::keyClick(f.field, Qt::Key_Tab);
    // Makes sure that the field was really left, as the formatting depends on it.
    QCOMPARE(TestForm::focusName(), QStringLiteral("txtNote"));
    QCOMPARE(f.field->text(), shown);
}

void TstKtTextBox::minusOnlyIntoEmptyOrSelectedField_data()
{
    QTest::addColumn<eTypeFormat>("kind");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<bool>("toEnd");
    QTest::addColumn<QString>("expected");
    // The minus replaces the selected 12, so it stands first and is accepted.
    QTest::newRow("dec over whole selection") << tfNumberDec << "12" << false << "-5";
    // With the cursor after 12 the minus is refused and just the 5 is added.
    QTest::newRow("dec after text") << tfNumberDec << "12" << true << "125";
    QTest::newRow("int over whole selection") << tfNumberIntForced << "7" << false << "-5";
    QTest::newRow("int after text") << tfNumberInt << "7" << true << "75";
}

void TstKtTextBox::minusOnlyIntoEmptyOrSelectedField()
{
    QFETCH(eTypeFormat, kind);
    QFETCH(QString, preset);
    QFETCH(bool, toEnd);
    QFETCH(QString, expected);

    Fields f;
    f.box.setTypeFormat(kind);
    f.field->setText(preset);
    QVERIFY(f.form.showActive());
    f.field->setFocus();
    QCOMPARE(f.field->selectedText(), preset); // taking the focus selects the whole text
    // End drops the selection and puts the cursor behind the text.
    if (toEnd)
        QTest::keyClick(f.field, Qt::Key_End);
    QTest::keyClicks(f.field, QStringLiteral("-5"));
    QCOMPARE(f.field->text(), expected);
}

void TstKtTextBox::kindsShapeTheField()
{
    Fields f;
    QCOMPARE(f.field->palette().color(QPalette::Base), QColor(Qt::white));
    for (eTypeFormat kind : {tfNumberInt, tfNumberDec, tfNumberDecForced, tfNumberIntForced}) {
        // Set back to the left in each round, or the right alignment from the round before would
        // satisfy the check.
        f.field->setAlignment(Qt::AlignLeft);
        f.box.setTypeFormat(kind);
        QCOMPARE(f.field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    }
    f.box.setTypeFormat(tfTime);
    // Eight characters hold a full time such as 14:30:00.
    QCOMPARE(kt::characterCap(f.field), 8);
    f.box.setTypeFormat(tfDate);
    QCOMPARE(kt::characterCap(f.field), 10);
    // The year has two digits in this format, so the cap falls from 10 to 8 at once, without
    // setting the kind again.
    f.box.setDateFormat(QStringLiteral("DD/MM/YY"));
    QCOMPARE(kt::characterCap(f.field), 8);
    f.box.setTypeFormat(tfGeneral); // other kinds leave the field as it is
    QCOMPARE(kt::characterCap(f.field), 8);
}

void TstKtTextBox::settersNeedATextBox()
{
    CTextBox box;
    // These two kinds change nothing in the field and can be set before one is attached.
    box.setTypeFormat(tfGeneral);
    box.setTypeFormat(tfTelephon);
    try {
        // The date kind caps the field's length, so it needs one; without it error 91 is thrown.
        box.setTypeFormat(tfDate);
        QFAIL("no error without a text box");
    } catch (const zelmor::PlatformError &e) {
        QCOMPARE(e.number(), 91L);
    }
    QPushButton button;
    try {
        box.setTextBoxRef(&button);
        QFAIL("a button taken as a text box");
    } catch (const zelmor::PlatformError &e) {
        QCOMPARE(e.number(), 13L);
    }
    // The refused button has not been attached.
    QCOMPARE(box.TextBoxRef(), nullptr);
}

void TstKtTextBox::enterKey_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<bool>("isCodice");
    QTest::addColumn<bool>("noTabSend");
    QTest::addColumn<bool>("actionKey");
    QTest::addColumn<bool>("moves");
    QTest::addColumn<int>("codice");
    QTest::addColumn<int>("action");
    QTest::newRow("moves like tab") << false << false << false << false << true << 0 << 0;
    QTest::newRow("NoTabSend") << false << false << true << false << false << 0 << 0;
    QTest::newRow("IsCodice") << false << true << false << false << false << 1 << 0;
    QTest::newRow("ActionKeyReturn") << false << false << false << true << false << 0 << 1;
    // With both flags set, the code event is raised and the action event is not.
    QTest::newRow("IsCodice before action") << false << true << false << true << false << 1 << 0;
    // Return moves on without adding a line break, unless NoTabSend is set as in the next row.
    QTest::newRow("multi-line moves") << true << false << false << false << true << 0 << 0;
    QTest::newRow("multi-line NoTabSend new line") << true << false << true << false << false << 0 << 0;
}

void TstKtTextBox::enterKey()
{
    QFETCH(bool, multiLine);
    QFETCH(bool, isCodice);
    QFETCH(bool, noTabSend);
    QFETCH(bool, actionKey);
    QFETCH(bool, moves);
    QFETCH(int, codice);
    QFETCH(int, action);

    TestForm form;
    form.add<QLineEdit>(QStringLiteral("txtPrima"));
    // The cast gives both branches of the conditional one type, QWidget pointer.
    QWidget *field = multiLine ? static_cast<QWidget *>(form.add<QPlainTextEdit>(QStringLiteral("txtCampo")))
                               : form.add<QLineEdit>(QStringLiteral("txtCampo"));
    form.add<QLineEdit>(QStringLiteral("txtDopo"));
    CTextBox box;
    box.setTextBoxRef(field);
    box.setIsCodice(isCodice);
    box.setNoTabSend(noTabSend);
    box.setActionKeyReturn(actionKey);
    QSignalSpy codiceSpy(&box, &CTextBox::evtCodiceKeyRetunr);
    QSignalSpy actionSpy(&box, &CTextBox::evtActionKeyRetunr);
    QVERIFY(form.showActive());
    field->setFocus();
    // Some text first, so that a line break added by Return shows up behind it.
    QTest::keyClicks(field, QStringLiteral("ab"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(TestForm::focusName(), moves ? QStringLiteral("txtDopo") : QStringLiteral("txtCampo"));
    QCOMPARE(codiceSpy.count(), codice);
    QCOMPARE(actionSpy.count(), action);
    // Applies to the multi-line rows, where the text tells whether Return was used up or inserted.
    if (auto *memo = qobject_cast<QPlainTextEdit *>(field))
        QCOMPARE(memo->toPlainText(), noTabSend ? QStringLiteral("ab\n") : QStringLiteral("ab"));
}

void TstKtTextBox::arrowsMoveTheFocus_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<bool>("noTabSend");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focus");
    QTest::newRow("down") << false << false << int(Qt::Key_Down) << "txtDopo";
    QTest::newRow("up") << false << false << int(Qt::Key_Up) << "txtPrima";
    // NoTabSend does not hold back the arrows in a single-line field; there they still move the
    // focus.
    QTest::newRow("down NoTabSend single line") << false << true << int(Qt::Key_Down) << "txtDopo";
    QTest::newRow("down multi-line") << true << false << int(Qt::Key_Down) << "txtDopo";
    // In a multi-line field NoTabSend leaves the arrows to the text cursor, so the focus stays.
    QTest::newRow("down multi-line NoTabSend") << true << true << int(Qt::Key_Down) << "txtCampo";
    QTest::newRow("up multi-line NoTabSend") << true << true << int(Qt::Key_Up) << "txtCampo";
}

void TstKtTextBox::arrowsMoveTheFocus()
{
    QFETCH(bool, multiLine);
    QFETCH(bool, noTabSend);
    QFETCH(int, key);
    QFETCH(QString, focus);

    TestForm form;
    form.add<QLineEdit>(QStringLiteral("txtPrima"));
    QWidget *field = multiLine ? static_cast<QWidget *>(form.add<QPlainTextEdit>(QStringLiteral("txtCampo")))
                               : form.add<QLineEdit>(QStringLiteral("txtCampo"));
    form.add<QLineEdit>(QStringLiteral("txtDopo"));
    CTextBox box;
    box.setTextBoxRef(field);
    box.setNoTabSend(noTabSend);
    QVERIFY(form.showActive());
    field->setFocus();
    QTest::keyClick(field, Qt::Key(key));
    QCOMPARE(TestForm::focusName(), focus);
}

void TstKtTextBox::relays()
{
    Fields f;
    CTextBox second;
    second.setTextBoxRef(f.after);
    auto ctrl = std::make_shared<CController>();
    auto keys = std::make_shared<CKeyFunction>();
    f.box.setCtrlRef(ctrl);
    f.box.setCKeyRef(keys);
    second.setCtrlRef(ctrl); // one relay hears several fields
    QSignalSpy edits(ctrl.get(), &CController::evtEditState);
    QSignalSpy fkeys(keys.get(), &CKeyFunction::evtFunctionKeyPressed);
    QVERIFY(f.form.showActive());
    f.field->setFocus();

    QTest::keyClick(f.field, 'x');
    // A change made by the program counts as an edit too, and it reaches the same relay through
    // the second wrapper.
    f.after->setText(QStringLiteral("y"));
    QCOMPARE(edits.count(), 2);
    // The signal names the window, not the field, so the relay can tell windows apart.
    QCOMPARE(edits.at(0), (QVariantList{QStringLiteral("frmProva"), true}));

    // Of these six keys F3, F5 and F7 are passed on, with key codes 114, 116 and 118. F2, F8 and
    // the letter give no signal.
    const QList<Qt::Key> pressed{Qt::Key_F2, Qt::Key_F3, Qt::Key_F5, Qt::Key_F7, Qt::Key_F8, Qt::Key_A};
    for (Qt::Key k : pressed)
        QTest::keyClick(f.field, k, Qt::ShiftModifier);
    QCOMPARE(fkeys.count(), 3);
    // The last argument is the Shift state, held down for each key here.
    QCOMPARE(fkeys.at(0), (QVariantList{QStringLiteral("frmProva"), qint16(114), qint16(1)}));
    QCOMPARE(fkeys.at(1).at(1).value<qint16>(), qint16(116));
    QCOMPARE(fkeys.at(2).at(1).value<qint16>(), qint16(118));

    QSignalSpy closes(ctrl.get(), &CController::evtCloseElementForBrowse);
    // This call goes straight to the relay; no field takes part in it.
    ctrl->elementCloseForBrowser(QStringLiteral("frmProva"));
    QCOMPARE(closes.count(), 1);
}

void TstKtTextBox::windowNameInsideTheWorkArea()
{
    QMdiArea area;
    // This is the name of the outer window, which must not be reported for a field inside the
    // record window.
    area.setObjectName(QStringLiteral("frmMain"));
    auto *record = new QWidget;
    record->setObjectName(QStringLiteral("frmContatti"));
    auto *field = new QLineEdit(record);
    // The area wraps the record in a subwindow, so the field's top-level window is the area. The
    // name has to come from the record in between.
    area.addSubWindow(record);
    CTextBox box;
    box.setTextBoxRef(field);
    auto ctrl = std::make_shared<CController>();
    box.setCtrlRef(ctrl);
    QSignalSpy edits(ctrl.get(), &CController::evtEditState);
    field->setText(QStringLiteral("Rossi"));
    QCOMPARE(edits.count(), 1);
    QCOMPARE(edits.first().first().toString(), QStringLiteral("frmContatti"));
}

void TstKtTextBox::focusColour_data()
{
    QTest::addColumn<QString>("stored"); // empty: no setting
    QTest::addColumn<QString>("storedAfter");
    QTest::addColumn<QColor>("colour");
    // Stored colours hold blue in the high byte and red in the low one: &HC0FFFF is blue 192,
    // green 255 and red 255, this light yellow.
    const QColor lightYellow(255, 255, 192);
    // A missing setting gets the default colour and is written back, and so is -1 in the next row.
    QTest::newRow("absent") << "" << "&HC0FFFF" << lightYellow;
    QTest::newRow("minus one") << "-1" << "&HC0FFFF" << lightYellow;
    // Blue and green are full and red is 0, which gives cyan. A valid setting is left as stored.
    QTest::newRow("cyan") << "&HFFFF00" << "&HFFFF00" << QColor(0, 255, 255);
    // A decimal number is accepted too; 255 fills just the low byte, which is red.
    QTest::newRow("decimal red") << "255" << "255" << QColor(255, 0, 0);
}

void TstKtTextBox::focusColour()
{
    QFETCH(QString, stored);
    QFETCH(QString, storedAfter);
    QFETCH(QColor, colour);

    const QString owner = QStringLiteral("KtControls");
    // Removes what an earlier row stored, so that the absent case really starts without a setting.
    zelmor::settings::DeleteSetting(owner);
    if (!stored.isEmpty())
        zelmor::settings::SaveSetting(owner, QStringLiteral("Settings"), QStringLiteral("bgColor"), stored);
    Fields f; // creating the wrapper reads the setting
    QCOMPARE(zelmor::settings::GetSetting(owner, QStringLiteral("Settings"), QStringLiteral("bgColor")), storedAfter);
    QVERIFY(f.form.showActive());
    f.field->setFocus();
    QCOMPARE(f.field->palette().color(QPalette::Base), colour);
    QTest::keyClick(f.field, Qt::Key_Tab);
    // The colour marks the focused field, and leaving it brings back white.
    QCOMPARE(f.field->palette().color(QPalette::Base), QColor(Qt::white));
}

void TstKtTextBox::errorBox()
{
    TestResponder responder;
    // Supplies the answer to the dialog, so that the test need not wait for a user.
    responder.answer(zelmor::ui::vbOK);
    CTextBox box;
    // The failure is reported in a dialog and does not reach the caller as an exception.
    box.contentValidate(); // nothing attached
    QCOMPARE(responder.requests().size(), 1);
    const zelmor::ui::DialogRequest &r = responder.requests().first();
    // The text names the class and the routine that failed; the additional information is empty
    // here.
    QCOMPARE(r.text, QStringLiteral("Errore di Automazione rilevato nel modulo Kt: CTextBox\n\n"
                                    "Routine : contentValidate\nAddInfo : "));
    QCOMPARE(r.title, QStringLiteral("KtControls"));
    QCOMPARE(r.style, int(zelmor::ui::vbOKOnly + zelmor::ui::vbExclamation));
}

void TstKtTextBox::controlCharactersDropped_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("paste"); // else committed by the input method, as composed typing arrives
    QTest::addColumn<QString>("kept");
    // A one-line field makes a tab a space ("Capo<tab>ufficio" stays two words).
    QTest::newRow("line pasted") << "line" << true << QStringLiteral("AB CD");
    QTest::newRow("line typed") << "line" << false << QStringLiteral("AB CD");
    // A multi-line field keeps the tab and the line break, which have a meaning there, and loses
    // the other control characters.
    QTest::newRow("multi-line pasted") << "memo" << true << QStringLiteral("AB\tC\nD");
    QTest::newRow("multi-line typed") << "memo" << false << QStringLiteral("AB\tC\nD");
    QTest::newRow("combo pasted") << "combo" << true << QStringLiteral("AB CD");
}

void TstKtTextBox::controlCharactersDropped()
{
    QFETCH(QString, field);
    QFETCH(bool, paste);
    QFETCH(QString, kept);
    Fields f;
    CTextBox memoBox;
    memoBox.setTextBoxRef(f.memo);
    auto *combo = f.form.add<QComboBox>(QStringLiteral("cmbScelta"));
    // A combo box has an inner line edit only while it is editable, and the test types into that
    // one.
    combo->setEditable(true);
    CComboBox comboBox;
    comboBox.setComboBoxRef(combo);
    QWidget *target = field == u"line" ? static_cast<QWidget *>(f.field)
                      : field == u"memo" ? static_cast<QWidget *>(f.memo)
                                         : static_cast<QWidget *>(combo->lineEdit());
    QVERIFY(f.form.showActive());
    target->setFocus();
    // Holds a null character, a tab, a line break, \x01 and \x7f. In a single-line field the tab
    // becomes a space and the other four vanish, which leaves "AB CD".
    const QString typed = QStringLiteral("A") + QChar(0) + QStringLiteral("B\tC\nD\x01\x7f");
    if (paste) {
        QGuiApplication::clipboard()->setText(typed);
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    } else {
        // Committed text arrives in one event, without key presses, so it bypasses checks made on
        // single keys.
        QInputMethodEvent commit;
        commit.setCommitString(typed);
        QCoreApplication::sendEvent(target, &commit);
    }
    QCOMPARE(kt::field::text(target), kept);
}

QTEST_MAIN(TstKtTextBox)
#include "tst_kt_textbox.moc"
