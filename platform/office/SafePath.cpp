#include "SafePath.h"

#include <QDir>
#include <QFileInfo>

namespace zelmor::office {

namespace {

// The path with every existing leading part resolved through its links, dangling
// links included (writing through one would create its target).
QString resolved(const QString &path, int depth = 0)
{
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString rest;
    QString base;
    while (true) {
        const QFileInfo info(existing);
        if (info.exists()) {
            base = info.canonicalFilePath();
            break;
        }
        if (info.isSymLink()) {
            base = depth > 16 ? QStringLiteral("/\x01loop") : resolved(info.symLinkTarget(), depth + 1);
            break;
        }
        const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0) {
            rest = existing + rest;
            break;
        }
        rest = existing.mid(slash) + rest;
        existing = existing.left(slash);
    }
    return QDir::cleanPath(base + rest);
}

} // namespace

bool isSafeName(const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return name != QLatin1String(".");
}

bool isInside(const QString &root, const QString &path)
{
    const QString base = resolved(root);
    const QString target = resolved(path);
    return target.startsWith(base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/'));
}

QString safeJoin(const QString &root, const QString &name)
{
    if (root.isEmpty() || !isSafeName(name))
        return {};
    QString joined = root;
    if (!joined.endsWith(QLatin1Char('/')))
        joined += QLatin1Char('/');
    joined += name;
    return isInside(root, joined) ? joined : QString();
}

} // namespace zelmor::office
