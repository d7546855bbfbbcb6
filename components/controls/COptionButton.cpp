/*
 * Runs a radio button's key presses through a key-down stage, which moves the focus on Up and Down
 * and reports the key, and then, unless an arrow moved the focus, a key-press stage where Enter
 * moves it on.
 */
#include "COptionButton.h"

#include "KtKeys.h"

#include <QKeyEvent>
#include <QRadioButton>

#include <exception>

COptionButton::COptionButton(QObject *parent) : CKtWrapper(QStringLiteral("COptionButton"), parent) {}

QRadioButton *COptionButton::OptionButtonRef() const
{
    return qobject_cast<QRadioButton *>(control());
}

void COptionButton::setOptionButtonRef(QObject *mOptionButton)
{
    auto *button = qobject_cast<QRadioButton *>(mOptionButton);
    if (mOptionButton && !button) {
        showError(QStringLiteral("OptionButtonRef"), QStringLiteral("ObjName=") + mOptionButton->objectName());
        return;
    }
    attachControl(button);
    if (button) {
        keepConnection(connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            // toggled also fires when the button loses the choice to another, and only gaining it
            // counts as an edit.
            if (checked)
                reportEdit();
        }));
    }
}

bool COptionButton::controlEvent(QObject *, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    int code = kt::vbKeyCode(key);
    const int shift = kt::vbShift(key);
    try {
        // This clears code to 0 when the focus moves, so reportKey gets 0 instead of 38 or 40 for
        // such an arrow.
        const bool moved = kt::arrowsMoveFocus(control(), code);
        reportKey(code, shift);
        if (moved)
            return true;
    } catch (const std::exception &) {
        showError(QStringLiteral("m_OptionButton_KeyDown"), kt::keyDownInfo(code, shift));
    }
    const int ascii = kt::keyAscii(key);
    try {
        if (ascii == kt::vbKeyReturn) {
            kt::moveFocus(control(), true);
            return true;
        }
    } catch (const std::exception &) {
        showError(QStringLiteral("m_OptionButton_KeyPress"), QStringLiteral("KeyAscii=%1").arg(ascii));
    }
    return false;
}
