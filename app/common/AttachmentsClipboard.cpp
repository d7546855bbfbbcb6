/*
 * Writes a file list to the clipboard in two formats and reads either one back. Paths become file
 * URLs on the way out; on the way in, the plain URL list is preferred, the copied-files text is
 * the fallback, and URLs that aren't local files are dropped.
 */
#include "AttachmentsClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace {
const QString CopiedFilesType = QStringLiteral("x-special/gnome-copied-files");
} // namespace

bool setClipboardFiles(const QStringList &files)
{
    QList<QUrl> urls;
    for (const QString &file : files) {
        if (!file.isEmpty())
            urls << QUrl::fromLocalFile(file);
    }
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (urls.isEmpty() || !clipboard)
        return false;
    auto *data = new QMimeData;
    data->setUrls(urls);
    QByteArray copied = "copy";
    for (const QUrl &url : urls)
        copied += '\n' + url.toEncoded();
    data->setData(CopiedFilesType, copied);
    // The clipboard takes ownership of data, so it isn't deleted here.
    clipboard->setMimeData(data);
    return true;
}

QStringList getClipboardFiles()
{
    const QMimeData *data = QGuiApplication::clipboard() ? QGuiApplication::clipboard()->mimeData() : nullptr;
    if (!data)
        return {};
    QList<QUrl> urls = data->urls();
    if (urls.isEmpty() && data->hasFormat(CopiedFilesType)) {
        const QList<QByteArray> lines = data->data(CopiedFilesType).split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i)
            urls << QUrl::fromEncoded(lines[i].trimmed());
    }
    QStringList files;
    for (const QUrl &url : urls) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    return files;
}

bool clipboardHasFiles()
{
    return !getClipboardFiles().isEmpty();
}
