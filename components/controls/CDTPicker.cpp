/*
 * Makes Enter leave an attached date field and reports its keys and date changes. Key presses come
 * through the base class's event filter and changes through a signal connected when the picker is
 * attached.
 */
#include "CDTPicker.h"

#include "KtKeys.h"

#include <QDateTimeEdit>
#include <QKeyEvent>
#include <Vbrt.h>

#include <exception>

CDTPicker::CDTPicker(QObject *parent) : CKtWrapper(QStringLiteral("CDTPicker"), parent) {}

QDateTimeEdit *CDTPicker::DTPickerRef() const
{
    return qobject_cast<QDateTimeEdit *>(control());
}

void CDTPicker::setDTPickerRef(QObject *mDTPicker)
{
    auto *picker = qobject_cast<QDateTimeEdit *>(mDTPicker);
    if (mDTPicker && !picker)
        zelmor::vb::raise(zelmor::vb::err::TypeMismatch);
    // A null reference only detaches; the connection is made afterwards because attaching drops
    // the earlier ones.
    attachControl(picker);
    if (picker)
        keepConnection(connect(picker, &QDateTimeEdit::dateTimeChanged, this, &CDTPicker::reportEdit));
}

bool CDTPicker::controlEvent(QObject *, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const int code = kt::vbKeyCode(key);
    const int shift = kt::vbShift(key);
    bool moved = false;
    try {
        if (code == kt::vbKeyReturn) {
            kt::moveFocus(control(), true);
            // Set before the key is reported, so Enter stays consumed even if reporting throws.
            // Other keys are reported and still reach the picker.
            moved = true;
        }
        reportKey(code, shift);
    } catch (const std::exception &) {
        showError(QStringLiteral("m_DTPicker_KeyDown"), kt::keyDownInfo(code, shift));
    }
    return moved;
}
