#pragma once
// New e-mails handed to the user's mail program (xdg-email): empty, or with files
// attached. The "OE" routines take the same road: the mail program is the desktop's.

#include <QString>
#include <QStringList>

// A new message to address (empty: no recipient).
void newMail(QString &address);
// A new message with files attached; the last element of files is not attached
// (callers split a list that ends with its separator).
void newMailAttach(QStringList &files, QString &address);
void newMailOE(QString &address);
void newMailAttachOE(QString &address, QStringList &files);
