#pragma once
// Path, folder and file-dialog helpers of the attachment windows. Paths use "/".

#include <QString>

// The text after the last "."; the whole text when it has none.
QString getFileExtension(const QString &path);
// The text after the last "/"; the whole text when it has none.
QString getFileNameFromPath(const QString &path);
// The text before the last "/"; empty (reported) when there is none.
QString getParentFolder(const QString &path);
// The host of a network path: "//host/...", "\\host\..." or "smb://host/..."; else "".
QString getHostNameByPath(const QString &path);
bool deleteFolderForced(const QString &folder);
// The system's temporary folder, with a final "/".
QString getWinTempDir();
// The program folder's "Temp" folder, created when missing, with a final "/".
QString getZelmorTempDir();
// An open or save picker; with multiSelect several files may be chosen, answered as
// the folder and the names separated by zero characters (one file: its full path).
// The empty text when the user cancels.
QString showFileDialog(bool multiSelect, const QString &filter, bool saveMode);
