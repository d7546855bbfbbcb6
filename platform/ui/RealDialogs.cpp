/*
 * Shows a DialogRequest as a modal Qt dialog and waits for the user. A message box takes its
 * buttons and its Enter and Escape answers from MessageButtons, while the other dialogs follow the
 * request's own fields. Each function first notes the active window through an ActivationReturn,
 * which activates it again at the end.
 */
#include "RealDialogs.h"

#include "FileFilter.h"
#include "MessageButtons.h"

#include <QApplication>
#include <QFileDialog>
#include <QHash>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace zelmor::ui::real {

namespace {

QMessageBox::Icon iconOf(int icon)
{
    switch (icon) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The roles guide how Qt arranges the buttons. They do not decide the result, which messageBox
// finds from the button itself.
QMessageBox::ButtonRole roleOf(VbMsgBoxResult answer)
{
    switch (answer) {
    case vbCancel:
    case vbAbort: return QMessageBox::RejectRole;
    case vbYes: return QMessageBox::YesRole;
    case vbNo: return QMessageBox::NoRole;
    default: return QMessageBox::AcceptRole;
    }
}

// Texts from outside must never be read as markup.
void makePlain(QWidget *dialog)
{
    for (QLabel *label : dialog->findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
}

// Some window managers hand the focus to nobody when a modal box closes, and the window
// the box came from then takes no keys until it is clicked: it gets the activation back.
class ActivationReturn {
public:
    ActivationReturn() : m_window(QApplication::activeWindow()) {}
    ~ActivationReturn()
    {
        if (m_window && m_window->isVisible())
            m_window->activateWindow();
    }
    // A copy would activate the window a second time.
    ActivationReturn(const ActivationReturn &) = delete;
    ActivationReturn &operator=(const ActivationReturn &) = delete;

private:
    // Becomes null if the window is destroyed while the dialog is open, and the destructor then
    // does nothing.
    QPointer<QWidget> m_window;
};

} // namespace

VbMsgBoxResult messageBox(const DialogRequest &request)
{
    const MessageButtons set(request.style);
    // Declared before the box so that it is destroyed after it: the window is activated once the
    // box is gone.
    const ActivationReturn activation;
    QMessageBox box(iconOf(set.icon()), request.title, QString(), QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setText(request.text);
    // Buttons added by text and role carry no VbMsgBoxResult, so each one is mapped back to its
    // answer here.
    QHash<QAbstractButton *, VbMsgBoxResult> answers;
    for (VbMsgBoxResult answer : set.answers()) {
        QPushButton *button = box.addButton(MessageButtons::text(answer), roleOf(answer));
        button->setObjectName(MessageButtons::objectName(answer));
        answers.insert(button, answer);
        if (answer == set.defaultAnswer())
            box.setDefaultButton(button);
        // Named explicitly so that Escape follows escapeAnswer() instead of a choice Qt would make
        // from the roles.
        if (answer == set.escapeAnswer())
            box.setEscapeButton(button);
    }
    box.exec();
    // A box closed without a known button counts as Escape.
    return answers.value(box.clickedButton(), set.escapeAnswer());
}

std::optional<QString> inputBox(const DialogRequest &request)
{
    const ActivationReturn activation;
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(request.title);
    dialog.setLabelText(request.text);
    dialog.setTextValue(request.defaultText);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Annulla"));
    // Must follow setLabelText: only labels that already exist are found and changed.
    makePlain(&dialog);
    // No value means cancelled, which keeps it apart from an empty text confirmed with OK.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

QStringList pickFiles(const DialogRequest &request)
{
    const ActivationReturn activation;
    QWidget *parent = QApplication::activeWindow();
    const QString filter = toQtFilter(request.filter);
    switch (request.kind) {
    case DialogKind::OpenFiles:
        return QFileDialog::getOpenFileNames(parent, request.title, request.start, filter);
    case DialogKind::SaveFile:
        // When cancelled, this gives a list with one empty text, as do the folder and single-file
        // cases; only the OpenFiles case gives a list with no entries.
        return {QFileDialog::getSaveFileName(parent, request.title, request.start, filter)};
    case DialogKind::Folder:
        return {QFileDialog::getExistingDirectory(parent, request.title, request.start)};
    default:
        return {QFileDialog::getOpenFileName(parent, request.title, request.start, filter)};
    }
}

} // namespace zelmor::ui::real
