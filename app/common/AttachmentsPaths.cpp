/*
 * Splits path texts, finds or clears folders, and runs the file pickers. The splitting functions
 * work on the text alone and don't look at the disk. Failures are answered with an empty text or
 * false, and some are also logged, so callers have to test the result.
 */
#include "AttachmentsPaths.h"

#include "ErrorReporter.h"

#include <Dialogs.h>
#include <PlatformError.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {
const QString Module = QStringLiteral("BNorv");
} // namespace

QString getFileExtension(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('.')) + 1);
}

QString getFileNameFromPath(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString getParentFolder(const QString &path)
{
    try {
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        // The throw is caught below, so callers see only the empty text. A slash at position 0, as
        // in "/a", also gives an empty text but logs nothing.
        if (slash < 0)
            throw zelmor::PlatformError(5, QStringLiteral("Invalid procedure call or argument"), Module);
        return path.left(slash);
    } catch (const std::exception &e) {
        logError(e, Module, QStringLiteral("getParentFolder"));
        return {};
    }
}

QString getHostNameByPath(const QString &path)
{
    QString p = path.trimmed();
    if (p.startsWith(QLatin1String("smb://"), Qt::CaseInsensitive))
        p = p.mid(4);
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!p.startsWith(QLatin1String("//")))
        return {};
    // For "//srv/doc" the next slash is at 5, and the 3 characters from 2 are "srv". "//srv" alone
    // has no such slash and gives the empty text.
    const qsizetype end = p.indexOf(QLatin1Char('/'), 2);
    return end < 0 ? QString() : p.mid(2, end - 2);
}

bool deleteFolderForced(const QString &folder)
{
    const QFileInfo info(folder);
    // A link to a folder is refused, so neither it nor its target is touched.
    return info.isDir() && !info.isSymLink() && QDir(folder).removeRecursively();
}

QString getWinTempDir()
{
    return QDir::tempPath() + QLatin1Char('/');
}

QString getZelmorTempDir()
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/Temp");
    if (!QDir().mkpath(folder))
        logError(zelmor::PlatformError(76, QStringLiteral("Path not found"), Module), Module, QStringLiteral("getZelmorTempDir"));
    return folder + QLatin1Char('/');
}

QString showFileDialog(bool multiSelect, const QString &filter, bool saveMode)
{
    if (saveMode)
        return zelmor::ui::GetSaveFileName({}, {}, filter);
    if (!multiSelect)
        return zelmor::ui::GetOpenFileName({}, {}, filter);
    const QStringList files = zelmor::ui::GetOpenFileNames({}, {}, filter);
    // One file gives its full path; a cancelled dialog gives an empty list, for which value(0) is
    // the empty text.
    if (files.size() < 2)
        return files.value(0);
    // /a/x.txt and /a/y.txt give "/a", "x.txt" and "y.txt"; the folder is taken from the first
    // file only.
    QStringList parts{QFileInfo(files.first()).absolutePath()};
    for (const QString &file : files)
        parts << QFileInfo(file).fileName();
    return parts.join(QChar(0));
}
