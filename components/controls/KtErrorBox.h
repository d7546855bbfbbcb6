#pragma once
// The library's own error box and the error its setters raise for a missing control.

#include <QString>

namespace kt {

// The owner name of the library's settings and the title of its error box.
inline const QString &libraryTitle()
{
    static const QString title = QStringLiteral("KtControls");
    return title;
}

// "Errore di Automazione rilevato nel modulo Kt: " + class, the routine and the extra
// text, in an exclamation box with OK, titled "KtControls".
void showErrorBox(const QString &className, const QString &routine, const QString &addInfo);

// Throws the runtime's error 91, as using a control that was never attached did.
[[noreturn]] void raiseNoControl(const QString &className);

} // namespace kt
