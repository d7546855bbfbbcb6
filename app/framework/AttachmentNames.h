#pragma once
// Names and paths of the attachment panes. A stored path is the root as configured
// and the stored names joined by "/"; rows hold it. The access path is the folder the
// file system reaches it through.

#include <QString>

namespace attachments {

// "<owner>_".
QString ownerPrefix(qint32 owner);
// The stored name less one leading "<owner>_" ("12_a_12_b.pdf" shows "a_12_b.pdf").
QString shownName(const QString &stored, qint32 owner);
// The stored name of a file added as name: a name carrying an owner prefix takes this
// owner's in its place at any level; any other takes the owner prefix at the root.
QString destinationName(const QString &name, qint32 owner, bool atRoot);
// The description of a file not asked for: its name less the last four characters,
// or the whole name when it has four characters or fewer.
QString shortName(const QString &name);
// A name that may become an entry: one plain component holding no "¤".
bool isValidName(const QString &name);

// folderPath of the stored path, a network path "smb://host/x" read as "//host/x";
// with a server name, that name in place of the host of a network path ("//hostA/x"
// and "smb://hostA/x" give "//server/x"; other paths stay).
QString accessPath(const QString &stored, const QString &serverName = {});
// folder + "/" + name.
QString joined(const QString &folder, const QString &name);

} // namespace attachments
