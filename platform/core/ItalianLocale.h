#pragma once
// The suite speaks Italian whatever the system's locale: Qt's default locale (numbers,
// dates, sizes in Qt's own dialogs) and Qt's own texts (standard buttons, file and
// print dialogs) are set once at the start of every program.

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zelmor {

inline QLocale italianLocale()
{
    return QLocale(QLocale::Italian, QLocale::Italy);
}

// Sets the Italian locale as the default and loads Qt's Italian translation
// ("qtbase_it" from Qt's translation folder) once; false when the translation is not
// installed, and Qt's texts stay English.
inline bool useItalianLocale()
{
    QLocale::setDefault(italianLocale());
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

} // namespace zelmor
