#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace zelmor::test {

QString sourceDir()
{
    const QByteArray dir = qgetenv("ZELMOR_SOURCE_DIR");
    return dir.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(dir);
}

int fileMode(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

} // namespace zelmor::test
