#pragma once
// The small pictures of the main window's toolbars, menus and tree catalog, each found
// under its key. A key names freedesktop icons, taken from the desktop's icon theme, or
// from Breeze where the desktop has none of them; a key that neither theme serves gets
// a coloured tile with its first letters, drawn once and kept.

#include <QIcon>
#include <QString>
#include <QStringList>

QIcon shellIcon(const QString &key);

// The freedesktop names that stand for a key, best first; empty for a key without any.
QStringList shellIconNames(const QString &key);

// The program's own picture, on every window and in the desktop's menus ("norv").
QIcon programIcon();

// Looks icons up in the desktop's icon folders with Breeze as the fallback theme (and as
// the theme when the desktop names none). shellIcon does it at its first call.
void useDesktopIconTheme();
