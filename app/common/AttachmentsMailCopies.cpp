/*
 * Creates and clears the folders that hold mail attachments. Both operations go through
 * mailCopiesRoot, which creates the root and restricts it to its owner, and they share the
 * "invio-" prefix: a folder named otherwise would not be found by the purge.
 */
#include "AttachmentsMailCopies.h"

#include <QDateTime>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

QString mailCopiesRoot()
{
    const QString root = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/posta");
    QDir().mkpath(root);
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return root;
}

QString newMailCopiesFolder()
{
    QTemporaryDir folder(mailCopiesRoot() + QStringLiteral("/invio-XXXXXX"));
    if (!folder.isValid())
        return {};
    // Without this, QTemporaryDir would delete the folder as the function returns.
    folder.setAutoRemove(false);
    return folder.path();
}

void purgeMailCopies(qint64 maxAgeSeconds)
{
    const QDateTime limit = QDateTime::currentDateTime().addSecs(-maxAgeSeconds);
    const QFileInfoList folders =
        QDir(mailCopiesRoot()).entryInfoList({QStringLiteral("invio-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo &folder : folders) {
        // With the default 86400 seconds, a folder changed 25 hours ago goes and one changed 23
        // hours ago stays; links are skipped.
        if (!folder.isSymLink() && folder.lastModified() < limit)
            QDir(folder.absoluteFilePath()).removeRecursively();
    }
}
