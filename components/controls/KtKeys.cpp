/*
 * Translates Qt key events into the numeric codes the wrappers work with, and moves the focus and
 * paints fields for them. A key press is read in two ways: vbKeyCode says which key was pressed,
 * keyAscii which character it types, and either gives 0 when there is no answer. The focus helpers
 * build on the first, the character filtering on the second.
 */
#include "KtKeys.h"

#include <QHash>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPalette>
#include <QWidget>

namespace kt {

namespace {

// Tab and Backtab share code 9, as do Return and Enter 13; Shift is told apart by vbShift, not by
// the key code.
const QHash<int, int> &namedKeys()
{
    static const QHash<int, int> keys{
        {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9}, {Qt::Key_Backtab, 9}, {Qt::Key_Return, 13},
        {Qt::Key_Enter, 13}, {Qt::Key_Shift, 16}, {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},
        {Qt::Key_Pause, 19}, {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27}, {Qt::Key_Space, 32},
        {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34}, {Qt::Key_End, 35}, {Qt::Key_Home, 36},
        {Qt::Key_Left, 37}, {Qt::Key_Up, 38}, {Qt::Key_Right, 39}, {Qt::Key_Down, 40},
        {Qt::Key_Insert, 45}, {Qt::Key_Delete, 46}, {Qt::Key_Plus, 187}, {Qt::Key_Comma, 188},
        {Qt::Key_Minus, 189}, {Qt::Key_Period, 190}, {Qt::Key_Slash, 191},
    };
    return keys;
}

// Keys of the numeric pad that have codes of their own.
int keypadCode(int key)
{
    // Keypad digits count up from 96, so a keypad 5 gives 101 while the 5 of the main row gives
    // 53.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return 96 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period:
    case Qt::Key_Comma: return 110;
    case Qt::Key_Slash: return 111;
    default: return 0;
    }
}

} // namespace

int vbKeyCode(const QKeyEvent *event)
{
    const int key = event->key();
    // A keypad key without a code of its own, such as Enter or an arrow, gets 0 from keypadCode
    // and falls through to the tests below.
    if (event->modifiers() & Qt::KeypadModifier) {
        if (const int code = keypadCode(key))
            return code;
    }
    // Qt numbers these keys by their ASCII codes, so the value needs no conversion.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    // The function keys are consecutive: F5 gives 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    return namedKeys().value(key, 0);
}

int vbShift(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers m = event->modifiers();
    return ((m & Qt::ShiftModifier) ? 1 : 0) + ((m & Qt::ControlModifier) ? 2 : 0)
        + ((m & Qt::AltModifier) ? 4 : 0);
}

int keyAscii(const QKeyEvent *event)
{
    // Enter and Backspace are settled by key, because their text is a control character that the
    // last test would turn into 0.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Backspace: return vbKeyBack;
    default: break;
    }
    const QString text = event->text();
    // A key held with Ctrl or Alt counts as a command, not as typed text.
    if (text.isEmpty() || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return 0;
    const char16_t c = text.at(0).unicode();
    return (c < 32 || c == 127) ? 0 : c;
}

QString formName(const QWidget *control)
{
    // Climbs from the control itself and stops at a top-level window or at the widget placed
    // directly in an MDI sub-window, whichever comes first.
    for (const QWidget *w = control; w; w = w->parentWidget()) {
        if (w->isWindow() || qobject_cast<const QMdiSubWindow *>(w->parentWidget()))
            return w->objectName();
    }
    return {};
}

namespace {
// focusNextPrevChild is protected; naming it through a subclass gives a pointer to
// QWidget's own virtual member, which calls the widget's override.
struct FocusMover : QWidget {
    using QWidget::focusNextPrevChild;
};
} // namespace

void moveFocus(QWidget *from, bool next)
{
    if (!from)
        return;
    // Asked of the field's parent: an editable multi-line field keeps Tab for itself
    // and refuses to move the focus.
    QWidget *asked = from->isWindow() || !from->parentWidget() ? from : from->parentWidget();
    (asked->*&FocusMover::focusNextPrevChild)(next);
}

bool arrowsMoveFocus(QWidget *control, int &keyCode)
{
    if (keyCode != vbKeyUp && keyCode != vbKeyDown)
        return false;
    moveFocus(control, keyCode == vbKeyDown);
    // The cleared code tells the caller, through the reference, that the arrow is spent.
    keyCode = 0;
    return true;
}

QColor vbColor(qint32 bgr)
{
    // Red is in the lowest byte: 0xC0FFFF gives red 255, green 255 and blue 192, a light yellow.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

void paintBackground(QWidget *field, const QColor &colour)
{
    // Works on a copy of the field's palette, so its other colours stay as they are.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, colour);
    field->setPalette(palette);
}

QString keyDownInfo(int keyCode, int shift)
{
    return QStringLiteral("KeyCode=%1\nShift=%2").arg(keyCode).arg(shift);
}

} // namespace kt
