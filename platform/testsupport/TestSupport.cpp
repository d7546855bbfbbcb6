#include "TestSupport.h"

#include <QDir>

namespace zelmor::test {

QString sourceDir()
{
    const QByteArray dir = qgetenv("ZELMOR_SOURCE_DIR");
    return dir.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(dir);
}

} // namespace zelmor::test
