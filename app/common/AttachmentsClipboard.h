#pragma once
// File lists on the clipboard, as the desktop's file managers exchange them:
// text/uri-list, plus the copied-files type of GNOME-style file managers.

#include <QStringList>

// Puts the files (empty names skipped) on the clipboard; false when there is none to put.
bool setClipboardFiles(const QStringList &files);
// The local files of the clipboard's file list, in its order; empty when it has none.
QStringList getClipboardFiles();
bool clipboardHasFiles();
