#pragma once
// Helpers shared by the tests of every module.

#include <QString>

namespace zelmor::test {

// Folder of the checkout (db/, reports/, data/ ...), as CTest passes it.
QString sourceDir();

} // namespace zelmor::test
