#include "DesktopLooks.h"

#include "ShellIcons.h"

#include <ItalianLocale.h>

#include <QApplication>

bool installQtTranslations()
{
    return zelmor::useItalianLocale();
}

void applyDesktopLooks()
{
    useDesktopIconTheme();
    QApplication::setWindowIcon(programIcon());
    // Wayland desktops take a window's icon from the desktop entry of this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("norv"));
    installQtTranslations();
}
