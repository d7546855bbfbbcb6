#pragma once
// Keyboard and focus helpers shared by the wrappers: the original key codes and shift
// states of a Qt key event, the name of the window that holds a control, and moving
// the focus along the tab order.

#include <QColor>
#include <QString>

class QKeyEvent;
class QWidget;

namespace kt {

constexpr int vbKeyBack = 8;
constexpr int vbKeyReturn = 13;
constexpr int vbKeyUp = 38;
constexpr int vbKeyDown = 40;
constexpr int vbKeyDelete = 46;

// The original key code (65 for A, 112 for F1, 38 for Up ...); 0 for a key it had none for.
int vbKeyCode(const QKeyEvent *event);
// 1 Shift, 2 Ctrl, 4 Alt, added up.
int vbShift(const QKeyEvent *event);
// The character a key press types (13 for Enter, 8 for Backspace), 0 when it types none.
int keyAscii(const QKeyEvent *event);

// The name of the window holding the control: the objectName of its top-level window,
// or of the record window inside a sub-window of the main window's work area.
QString formName(const QWidget *control);

// Moves the focus to the next (or previous) field in tab order, as Tab and Shift+Tab do.
void moveFocus(QWidget *from, bool next);

// Up and Down on an option button or check box: the focus moves and the key is then
// none for the control (keyCode becomes 0). True when it moved.
bool arrowsMoveFocus(QWidget *control, int &keyCode);

// A colour value of the original, 0xBBGGRR.
QColor vbColor(qint32 bgr);
constexpr qint32 vbWhite = 0xFFFFFF;
// Paints the background of an input field.
void paintBackground(QWidget *field, const QColor &colour);

// "KeyCode=" + code + line break + "Shift=" + shift, the extra text of a key-down error.
QString keyDownInfo(int keyCode, int shift);

} // namespace kt
