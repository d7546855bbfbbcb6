#pragma once
// Where the per-user settings of an owner live: one INI file per owner name in the
// settings folder.

#include <QString>

namespace zelmor::settings {

// $ZELMOR_CONFIG_DIR when set, else "Zelmor" in the user's configuration folder.
QString configFolder();

// The file name (no folder) kept for an owner. Owner names ignore letter case, as the
// registry's key names did; any character that could leave the folder or hide the
// file is percent-encoded, so distinct owners never share a file. Throws
// PlatformError for an empty owner.
QString ownerFileName(const QString &owner);

// configFolder() joined with ownerFileName(owner).
QString ownerFilePath(const QString &owner);

} // namespace zelmor::settings
