#pragma once
// Whether a file is a program (a native executable, a script, a desktop launcher or a
// Windows program), the kind of file that is run rather than opened with a document's
// application. Decided by content type and name, not by the permission bits, which a
// shared folder often sets on every file.

#include <QString>

namespace zelmor::office {

bool isProgramFile(const QString &path);

} // namespace zelmor::office
