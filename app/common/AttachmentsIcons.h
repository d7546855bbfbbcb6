#pragma once
// File-type icons for an attachment list. Each item keeps its file's full path in
// AllegatoTagRole of column 0; the tags "1" (a folder) and "." (the way up to the
// parent folder) take fixed icons.

#include <QIcon>
#include <QString>

class QTreeWidget;

constexpr int AllegatoTagRole = Qt::UserRole;

// The icon of one tag: folder, parent folder, the file's type, or a plain file icon.
QIcon GetIcon(const QString &path);
// Gives every item of list the icon of its tag; view 0 (large icons) shows 32-pixel
// icons, any other view 16-pixel ones, and is kept as the list's "view" property.
void GetAllIcons(QTreeWidget *list, qint16 view);
