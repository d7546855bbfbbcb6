/*
 * Chooses an icon from an item's tag or from the file on disk, and applies it across a tree.
 * GetAllIcons passes the tag of each top-level item to GetIcon, which tests the two fixed tags
 * before it treats the text as a path.
 */
#include "AttachmentsIcons.h"

#include "ErrorReporter.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QStyle>
#include <QTreeWidget>

QIcon GetIcon(const QString &path)
{
    try {
        static const QFileIconProvider provider;
        if (path == QLatin1String("1"))
            return provider.icon(QFileIconProvider::Folder);
        if (path == QLatin1String("."))
            return QApplication::style()->standardIcon(QStyle::SP_FileDialogToParent);
        const QFileInfo info(path);
        // A path that doesn't exist gives a null icon here, as may a file the provider has no icon
        // for; both then fall back to the plain file icon.
        const QIcon icon = info.exists() ? provider.icon(info) : QIcon();
        return icon.isNull() ? provider.icon(QFileIconProvider::File) : icon;
    } catch (const std::exception &e) {
        logError(e, QStringLiteral("BIconsFiles"), QStringLiteral("Err_GetIcon"));
        return {};
    }
}

void GetAllIcons(QTreeWidget *list, qint16 view)
{
    try {
        if (!list)
            return;
        list->setProperty("view", view);
        const int size = view == 0 ? 32 : 16;
        list->setIconSize(QSize(size, size));
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = list->topLevelItem(i);
            item->setIcon(0, GetIcon(item->data(0, AllegatoTagRole).toString()));
        }
    } catch (const std::exception &e) {
        logError(e, QStringLiteral("BIconsFiles"), QStringLiteral("GetAllIcons"));
    }
}
