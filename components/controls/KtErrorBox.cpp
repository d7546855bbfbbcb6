/*
 * Shows the message box for errors the wrappers catch, and throws error 91 for a wrapper used
 * without a control.
 */
#include "KtErrorBox.h"

#include <Dialogs.h>
#include <PlatformError.h>

namespace kt {

void showErrorBox(const QString &className, const QString &routine, const QString &addInfo)
{
    const QString text = QStringLiteral("Errore di Automazione rilevato nel modulo Kt: ") + className
        + QStringLiteral("\n\nRoutine : ") + routine + QStringLiteral("\nAddInfo : ") + addInfo;
    zelmor::ui::MsgBox(text, zelmor::ui::vbOKOnly + zelmor::ui::vbExclamation, libraryTitle());
}

// Callers such as CTextBox::requireControl rely on the throw: what follows the call uses the
// control without another null test.
void raiseNoControl(const QString &className)
{
    throw zelmor::PlatformError(91, QStringLiteral("Variabile oggetto o variabile del blocco With non impostata"),
                                className);
}

} // namespace kt
