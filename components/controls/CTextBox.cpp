/*
 * Filters and formats what is typed into a text field according to its content kind. A key press
 * goes through keyDown, which may move the focus, then reportKey, and then keyPress, where
 * filterCharacter drops, converts or passes the character and Enter goes on to enterPressed.
 * Gaining the focus colours the field and selects its text; losing it rewrites the content through
 * contentValidate and restores white. In the key methods true means the key is used up and false
 * leaves it to the field.
 */
#include "CTextBox.h"

#include "CharacterCap.h"
#include "ContentFormat.h"
#include "ControlCharacters.h"
#include "KtErrorBox.h"
#include "KtFocusColour.h"
#include "KtKeys.h"
#include "TextField.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <Vbrt.h>

#include <exception>

namespace {

// An empty string means the kind has no list, and filterCharacter then skips its test against it.
// The strings are static because a reference to them is returned.
const QString &acceptedKeys(eTypeFormat kind)
{
    static const QString none;
    static const QString date = QStringLiteral("0123456789/");
    static const QString integer = QStringLiteral("-0123456789");
    static const QString decimal = QStringLiteral("-0123456789,");
    static const QString time = QStringLiteral("0123456789.");
    static const QString phone = QStringLiteral("0123456789/+");
    switch (kind) {
    case tfDate: return date;
    case tfNumberInt:
    case tfNumberIntForced: return integer;
    case tfNumberDec:
    case tfNumberDecForced: return decimal;
    case tfTime: return time;
    case tfTelephon: return phone;
    default: return none;
    }
}

bool isDecimalKind(eTypeFormat k) { return k == tfNumberDec || k == tfNumberDecForced; }
bool isIntegerKind(eTypeFormat k) { return k == tfNumberInt || k == tfNumberIntForced; }

} // namespace

CTextBox::CTextBox(QObject *parent) : CKtWrapper(QStringLiteral("CTextBox"), parent)
{
    kt::reloadFocusColour();
}

QWidget *CTextBox::requireControl() const
{
    if (!control())
        kt::raiseNoControl(className());
    return control();
}

void CTextBox::setTextBoxRef(QObject *mTextBox)
{
    auto *w = qobject_cast<QWidget *>(mTextBox);
    // Checked before attachControl, so a refused object leaves the previous control attached. Null
    // passes the test and goes on to attachControl.
    if (mTextBox && !kt::field::isTextField(w))
        zelmor::vb::raise(zelmor::vb::err::TypeMismatch);
    attachControl(w);
    if (!w)
        return;
    kt::paintBackground(w, kt::vbColor(kt::vbWhite));
    kt::dropControlCharacters(w);
    if (auto *line = qobject_cast<QLineEdit *>(w))
        keepConnection(connect(line, &QLineEdit::textChanged, this, &CTextBox::reportEdit));
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        keepConnection(connect(plain, &QPlainTextEdit::textChanged, this, &CTextBox::reportEdit));
}

void CTextBox::setTypeFormat(eTypeFormat iTypeFormat)
{
    m_typeFormat = iTypeFormat;
    auto *line = qobject_cast<QLineEdit *>(control());
    switch (iTypeFormat) {
    case tfDate:
        requireControl();
        // The cap is the length of the format: the default "DD/MM/YYYY" allows 10 characters. A
        // QPlainTextEdit gets no cap, because line is null for it.
        if (line)
            kt::setCharacterCap(line, int(m_dateFormat.size()));
        break;
    case tfTime:
        requireControl();
        // Eight characters hold the hh:mm:ss form that completeTime writes.
        if (line)
            kt::setCharacterCap(line, 8);
        break;
    case tfNumberInt:
    case tfNumberDec:
    case tfNumberDecForced:
    case tfNumberIntForced:
        requireControl();
        if (line)
            line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        break;
    default: break;
    }
}

void CTextBox::setDateFormat(const QString &sDateFormat)
{
    m_dateFormat = sDateFormat;
    // The cap follows the format only while the kind is tfDate; for another kind the format is
    // just kept until setTypeFormat(tfDate) reads it.
    if (m_typeFormat == tfDate) {
        if (auto *line = qobject_cast<QLineEdit *>(requireControl()))
            kt::setCharacterCap(line, int(m_dateFormat.size()));
    }
}

void CTextBox::contentValidate()
{
    try {
        QWidget *w = requireControl();
        const QString text = kt::field::text(w);
        switch (m_typeFormat) {
        case tfDate: kt::field::setText(w, kt::completeDate(text, m_dateFormat)); break;
        case tfTime: kt::field::setText(w, kt::completeTime(text)); break;
        case tfNumberInt:
        case tfNumberDec:
        case tfNumberDecForced:
        case tfNumberIntForced:
            kt::field::setText(w, kt::completeNumber(text, m_typeFormat, m_decimalPrecision, m_thousands));
            break;
        default: break;
        }
    } catch (const std::exception &) {
        showError(QStringLiteral("contentValidate"), {});
    }
}

bool CTextBox::controlEvent(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        gotFocus();
        return false;
    case QEvent::FocusOut:
        // A context menu or pop-up taking the keyboard does not leave the field.
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            lostFocus();
        return false;
    case QEvent::KeyPress:
        // While keyPress resends a converted character, the event must go straight to the field;
        // without this test the same key would pass through keyDown and reportKey twice.
        return !m_resending && keyEvent(static_cast<QKeyEvent *>(event));
    default:
        return false;
    }
}

void CTextBox::gotFocus()
{
    try {
        kt::paintBackground(control(), kt::focusColour());
        kt::field::selectAll(control());
    } catch (const std::exception &) {
        showError(QStringLiteral("m_TextBox_GotFocus"), {});
    }
}

void CTextBox::lostFocus()
{
    // contentValidate catches its own standard exceptions, so white is painted back even when the
    // formatting fails with one.
    contentValidate();
    kt::paintBackground(control(), kt::vbColor(kt::vbWhite));
}

bool CTextBox::keyEvent(QKeyEvent *event)
{
    const int code = kt::vbKeyCode(event);
    const int shift = kt::vbShift(event);
    bool moved = false;
    try {
        // moved is set before reportKey runs, so if reporting throws, a key that has already moved
        // the focus is still used up below.
        moved = keyDown(code);
        reportKey(code, shift);
    } catch (const std::exception &) {
        showError(QStringLiteral("m_TextBox_KeyDown"), kt::keyDownInfo(code, shift));
    }
    // The key that moved the focus has nothing left to do in the field it left.
    if (moved)
        return true;
    const int ascii = kt::keyAscii(event);
    if (!ascii)
        return false;
    try {
        return keyPress(event, ascii);
    } catch (const std::exception &) {
        showError(QStringLiteral("m_TextBox_KeyPress"), QStringLiteral("KeyAscii=%1").arg(ascii));
        return false;
    }
}

bool CTextBox::keyDown(int keyCode)
{
    if (keyCode != kt::vbKeyUp && keyCode != kt::vbKeyDown)
        return false;
    // A multi-line field that keeps Enter keeps the arrows for its caret too.
    if (m_noTabSend && kt::field::isMultiLine(control()))
        return false;
    kt::moveFocus(control(), keyCode == kt::vbKeyDown);
    return true;
}

bool CTextBox::keyPress(QKeyEvent *event, int keyAscii)
{
    const int key = filterCharacter(keyAscii);
    if (key == 0)
        return true;
    // Enter is tested before the unchanged case, which would otherwise hand it to the field
    // without asking enterPressed.
    if (key == kt::vbKeyReturn)
        return enterPressed();
    if (key == keyAscii)
        return false;
    // The field receives the character the rules made of the typed one.
    QKeyEvent changed(QEvent::KeyPress, event->key(), event->modifiers(), QString(QChar(char16_t(key))),
                      event->isAutoRepeat(), event->count());
    // sendEvent delivers before it returns, so the flag covers just this one event. In a decimal
    // field a typed "." arrives as ","; with csUpperCase an "a" arrives as "A".
    m_resending = true;
    QCoreApplication::sendEvent(control(), &changed);
    m_resending = false;
    return true;
}

int CTextBox::filterCharacter(int keyAscii) const
{
    QChar c{char16_t(keyAscii)};
    const bool decimal = isDecimalKind(m_typeFormat);
    if (decimal && c == QLatin1Char('.'))
        c = QLatin1Char(',');
    if (decimal || isIntegerKind(m_typeFormat)) {
        const QString text = kt::field::text(control());
        // A minus may only start the number, so it is accepted in an empty field or when it
        // replaces the whole text. In "12" with nothing selected, 0 differs from 2 and the key is
        // dropped; with both digits selected, 2 equals 2 and it passes.
        if (c == QLatin1Char('-') && !text.isEmpty() && kt::field::selectedLength(control()) != text.size())
            return 0;
        if (decimal && c == QLatin1Char(',') && text.contains(QLatin1Char(',')))
            return 0;
    }
    const QString &accepted = acceptedKeys(m_typeFormat);
    // Backspace and Enter are in none of the lists, so they are let through by their codes. The
    // lookup uses c rather than keyAscii because the "." of a decimal kind is already a comma
    // here.
    if (!accepted.isEmpty() && keyAscii != kt::vbKeyBack && keyAscii != kt::vbKeyReturn && !accepted.contains(c))
        return 0;
    if (m_caseState == csUpperCase)
        c = c.toUpper();
    else if (m_caseState == csLowerCase)
        c = c.toLower();
    return c.unicode();
}

// The first setting that applies decides: with both m_isCodice and m_actionKeyReturn on, only
// evtCodiceKeyRetunr is emitted and Enter is left to the field. The focus moves on only when none
// of the three settings is on.
bool CTextBox::enterPressed()
{
    if (m_isCodice) {
        emit evtCodiceKeyRetunr();
        return false;
    }
    if (m_actionKeyReturn) {
        emit evtActionKeyRetunr();
        return true;
    }
    if (m_noTabSend)
        return !kt::field::isMultiLine(control()); // a multi-line field keeps it for a new line
    kt::moveFocus(control(), true);
    return true;
}
