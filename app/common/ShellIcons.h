#pragma once
// The small pictures of the main window's toolbars, menus and tree catalog, each found
// under its key: a coloured tile with the key's first letters, drawn once and kept.

#include <QIcon>
#include <QString>

QIcon shellIcon(const QString &key);
