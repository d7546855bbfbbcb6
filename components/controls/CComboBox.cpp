/*
 * Handles the events of a combo box and of its pop-up list for one wrapper. Attaching the box also
 * watches the list's view, and controlEvent splits the two streams. Typing in the open list is
 * sent on to the box, so it passes through the same filter again and ends in keyPress or keyUp
 * like any other key.
 */
#include "CComboBox.h"

#include "ComboAutoMatch.h"
#include "ControlCharacters.h"
#include "KtFocusColour.h"
#include "KtKeys.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <Vbrt.h>

#include <exception>

CComboBox::CComboBox(QObject *parent) : CKtWrapper(QStringLiteral("CComboBox"), parent)
{
    kt::reloadFocusColour();
}

QComboBox *CComboBox::ComboBoxRef() const
{
    return qobject_cast<QComboBox *>(control());
}

void CComboBox::setComboBoxRef(QObject *mComboBox)
{
    auto *combo = qobject_cast<QComboBox *>(mComboBox);
    // Raised before anything is detached, so the previous combo box stays attached.
    if (mComboBox && !combo)
        zelmor::vb::raise(zelmor::vb::err::TypeMismatch);
    // Comes before the helper and the connections are registered, since attaching clears those of
    // the previous control.
    attachControl(combo);
    if (!combo)
        return;
    kt::paintBackground(combo, kt::vbColor(kt::vbWhite));
    kt::dropControlCharacters(combo->lineEdit());
    // While the list is open it has the keyboard: its typing comes back here.
    watchAlso(combo->view());
    // One choice in an editable box can fire both signals and so report the edit twice; each
    // report only sets the same state again.
    keepConnection(connect(combo, &QComboBox::editTextChanged, this, &CComboBox::reportEdit));
    keepConnection(connect(combo, &QComboBox::currentIndexChanged, this, &CComboBox::reportEdit));
}

bool CComboBox::controlEvent(QObject *watched, QEvent *event)
{
    return watched == control() ? comboEvent(event) : listEvent(event);
}

bool CComboBox::comboEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        kt::paintBackground(control(), kt::focusColour());
        return false;
    case QEvent::FocusOut:
        // Opening the list takes the focus with this reason, so the box keeps its focus colour
        // while the list is down.
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            kt::paintBackground(control(), kt::vbColor(kt::vbWhite));
        return false;
    case QEvent::KeyPress:
        return keyPress(static_cast<QKeyEvent *>(event));
    case QEvent::KeyRelease:
        keyUp(static_cast<QKeyEvent *>(event));
        return false;
    default:
        return false;
    }
}

// Keys typed into the open list of an auto-complete box edit the text, as they would
// with the list closed; Enter takes the highlighted item and then moves on.
bool CComboBox::listEvent(QEvent *event)
{
    if (!m_autoMatch || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Codes from 32 up are characters, the space included. Arrows and Escape fall outside and stay
    // with the list.
    const bool edits = kt::keyAscii(key) >= 32 || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
    if (!enter && !edits)
        return false;
    QComboBox *combo = ComboBoxRef();
    if (enter && event->type() == QEvent::KeyPress) {
        // The highlighted row is read before the list is hidden; it is -1 when nothing is
        // highlighted, and then the typed text stays.
        const int row = combo->view()->currentIndex().row();
        combo->hidePopup();
        if (row >= 0) {
            combo->setCurrentIndex(row);
            combo->setEditText(combo->itemText(row));
        }
    }
    // Delivered at once, so the box has dealt with the key before this returns; returning true
    // keeps the list from handling it as well.
    QCoreApplication::sendEvent(combo, event);
    return true;
}

bool CComboBox::keyPress(QKeyEvent *event)
{
    const int code = kt::vbKeyCode(event);
    const int shift = kt::vbShift(event);
    try {
        reportKey(code, shift);
    } catch (const std::exception &) {
        showError(QStringLiteral("m_ComboBox_KeyDown"), kt::keyDownInfo(code, shift));
    }
    int ascii = kt::keyAscii(event);
    if (!ascii)
        return false;
    try {
        // The result only decides what happens next: 0 consumes the key, while any other code but
        // Enter lets the original event go on to the box unchanged.
        if (m_autoMatch)
            ascii = kt::autoMatchComboBox(ComboBoxRef(), ascii);
        if (ascii == 0)
            return true;
        if (ascii == kt::vbKeyReturn) {
            if (!m_noTabSend)
                kt::moveFocus(control(), true);
            // Enter is consumed even with NoTabSend set; only the focus move is left out.
            return true;
        }
    } catch (const std::exception &) {
        showError(QStringLiteral("m_ComboBox_KeyPress"), QStringLiteral("KeyAscii=%1").arg(ascii));
    }
    return false;
}

void CComboBox::keyUp(QKeyEvent *event)
{
    if (!m_autoMatch || (event->key() != Qt::Key_Backspace && event->key() != Qt::Key_Delete))
        return;
    try {
        QComboBox *combo = ComboBoxRef();
        QLineEdit *edit = combo->lineEdit();
        if (!edit)
            return;
        // Text and caret are saved first because setting the text puts the caret at its end. With
        // "Roma" and the caret at 2, it would otherwise jump to 4.
        const QString text = edit->text();
        const int caret = edit->cursorPosition();
        combo->hidePopup();
        combo->setEditText(text);
        edit->setCursorPosition(caret);
    } catch (const std::exception &) {
        showError(QStringLiteral("m_ComboBox_KeyUp"), {});
    }
}
