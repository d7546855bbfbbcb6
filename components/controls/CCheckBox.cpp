/*
 * Turns the key presses of an attached check box into focus moves and reports, and its state
 * changes into edits. Keys arrive through the event filter of the base class, while changes come
 * by signal, so toggling with the mouse is reported too.
 */
#include "CCheckBox.h"

#include "KtKeys.h"

#include <QCheckBox>
#include <QKeyEvent>

#include <exception>

CCheckBox::CCheckBox(QObject *parent) : CKtWrapper(QStringLiteral("CCheckBox"), parent) {}

QCheckBox *CCheckBox::CheckBoxRef() const
{
    return qobject_cast<QCheckBox *>(control());
}

void CCheckBox::setCheckBoxRef(QObject *mCheckBox)
{
    auto *box = qobject_cast<QCheckBox *>(mCheckBox);
    if (mCheckBox && !box) {
        showError(QStringLiteral("CheckBoxRef"), QStringLiteral("ObjName=") + mCheckBox->objectName());
        return;
    }
    // A null reference gets this far and simply detaches the previous box.
    attachControl(box);
    if (box)
        keepConnection(connect(box, &QCheckBox::stateChanged, this, &CCheckBox::reportEdit));
}

bool CCheckBox::controlEvent(QObject *, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    int code = kt::vbKeyCode(key);
    const int shift = kt::vbShift(key);
    try {
        const bool moved = kt::arrowsMoveFocus(control(), code);
        // The key is reported even when the focus has already moved; the form name comes from the
        // attached box, not from the focused widget.
        reportKey(code, shift);
        if (moved)
            return true;
    } catch (const std::exception &) {
        showError(QStringLiteral("m_CheckBox_KeyDown"), kt::keyDownInfo(code, shift));
    }
    const int ascii = kt::keyAscii(key);
    try {
        if (ascii == kt::vbKeyReturn && !m_noTabSend) {
            kt::moveFocus(control(), true);
            return true;
        }
    } catch (const std::exception &) {
        showError(QStringLiteral("m_CheckBox_KeyPress"), QStringLiteral("KeyAscii=%1").arg(ascii));
    }
    return false;
}
