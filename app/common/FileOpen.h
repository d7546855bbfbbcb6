#pragma once
// Opening files and web addresses with the desktop's default application, and the
// Italian messages for a failed opening. Results follow the original shell's codes:
// 33 or more is success, below 33 a failure whose text ShellExecErrorText shows.

#include <QString>

constexpr qint32 ShellOpened = 42;
constexpr qint32 ShellFileNotFound = 2;
constexpr qint32 ShellAccessDenied = 5;
constexpr qint32 ShellBadProgram = 11;
constexpr qint32 ShellNoAssociation = 31;
constexpr qint32 ShellUnknownError = 0;

// Opens file (a path; or an address with a scheme) with its default application; a
// program is started in folder only after the user confirms it. The message of a
// failure has been shown when this returns.
qint32 ShellExecLaunchFile(const QString &file, const QString &folder);

// Opens a web address; "http://" is put in front (also in address) when it names no
// scheme. Blank addresses open nothing.
void browserNavigate(QString &address);

// Shows the message of a failed result (below 33) when show is set.
void ShellExecErrorText(qint32 result, bool show);

// The message of a result below 33, empty for success.
QString shellErrorText(qint32 result);

// The message when the desktop has no program for a file, an address or mail.
QString noApplicationText(const QString &what);
