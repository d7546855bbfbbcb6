#pragma once
// The attachment commands shared by every window with an attachment list (a
// QTreeWidget whose items keep their file's path in AllegatoTagRole and in a text
// column the caller names): the pop-up menu's states, copying the selected files to
// the clipboard, sending them to a folder or by mail, opening one.

#include "AttachmentsIcons.h"

#include <QString>
#include <functional>

class QMenu;
class QTreeWidget;

// Enables the pop-up's entries (actions or sub-menus named "mnuAllCopia",
// "mnuAllIncolla", "mnuAllInvia") for the list's selection and the clipboard.
void setPopAllegati(QTreeWidget *list, QMenu *popup);
void allegatiCopiaB(QTreeWidget *list, int column);
// Sends the selected files to a folder the user picks ("Seleziona cartella").
void allegatiInviaFloppyB(QTreeWidget *list, int column);
// Copies the selected files into a fresh folder and opens a new mail with them.
void allegatiInviaPostaB(QTreeWidget *list, int column, QString &address);
void apriAllegato(QString &path);

// The length of a name's owner prefix: digits up to its first "_", the "_" included,
// worth more than 0 ("125_" of "125_Offerta.doc"); 0 when the name has none
// ("0_a.doc", "3D_pianta.dwg", "12abc_x.doc").
qsizetype ownerPrefixLength(const QString &name);

// The name a stored file is sent under: its own name without its owner prefix
// ("125_Offerta.doc" gives "Offerta.doc"); empty when the file does not exist.
QString nomePerInvio(const QString &path);

// Who opens scanned documents (".prw"): the scanning module installs it.
void setScanEditorOpener(std::function<void(const QString &)> opener);
