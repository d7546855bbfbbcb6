#include "DesktopLooks.h"

#include "ShellIcons.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool installQtTranslations()
{
    static bool installed = false;
    if (installed)
        return true;
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    installed = true;
    return true;
}

void applyDesktopLooks()
{
    useDesktopIconTheme();
    QApplication::setWindowIcon(programIcon());
    // Wayland desktops take a window's icon from the desktop entry of this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("norv"));
    installQtTranslations();
}
