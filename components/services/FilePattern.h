#pragma once
// Paths that may end in a name with the wildcards "*" and "?", matched the way the
// original's directory search did: hidden entries are not seen, "*.*" means every name.

#include <QDir>
#include <QStringList>

namespace zelmor::services {

// The entries of the path's folder whose names match its last part, of the kinds asked
// for (QDir::Files, QDir::Dirs or both), as full paths. A path ending in "/" names the
// folder itself when Dirs is asked for.
QStringList matchingPaths(const QString &path, QDir::Filters kinds);

} // namespace zelmor::services
