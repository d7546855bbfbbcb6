#pragma once
// Helpers shared by the tests of every module.

#include <QString>

namespace zelmor::test {

// Folder of the checkout (db/, reports/, data/ ...), as CTest passes it.
QString sourceDir();

// The permission bits of a file or folder (0600, 0755 ...); -1 when it does not exist.
int fileMode(const QString &path);

} // namespace zelmor::test
