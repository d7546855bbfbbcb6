#include "Folders.h"

#include <Globals.h>

#include <QDir>
#include <QFileInfo>

namespace {

QString withoutTrailingSlashes(QString path)
{
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

} // namespace

QString folderPath(const QString &configured)
{
    QString path = configured;
    path.replace(u'\\', u'/');
    path = withoutTrailingSlashes(path);
    if (path.startsWith(u'/'))
        return path;
    const QString root = withoutTrailingSlashes(programFolder());
    return path.isEmpty() ? root : root + u'/' + path;
}

bool ensureFolder(const QString &configured)
{
    const QString path = folderPath(configured);
    // On this system "//host" is "/host": creating it would make a folder at the root.
    if (path.startsWith(QStringLiteral("//")))
        return QFileInfo(path).isDir();
    return QDir().mkpath(path);
}
