#pragma once
// Joining a name that came from a user or from data to a folder. The name must be one
// plain component: not empty, no separator ("/" or "\"), no "..", no control character;
// and the result must stay inside the folder, symbolic links followed.

#include <QString>

namespace zelmor::office {

bool isSafeName(const QString &name);

// root + "/" + name, or the empty text when the name is refused or the result would
// leave root.
QString safeJoin(const QString &root, const QString &name);

// True when path, after following links as far as it exists, lies inside root.
bool isInside(const QString &root, const QString &path);

} // namespace zelmor::office
