#pragma once
// Copies of attachments handed to the mail program. Each send gets a fresh folder of
// its own under a per-user root; the copies stay there until the mail program has
// read them, so folders are removed only once they are older than a day.

#include <QString>

// The per-user root of the copies (created when missing).
QString mailCopiesRoot();
// A new, empty folder for one send; empty when it cannot be made.
QString newMailCopiesFolder();
// Removes the send folders last changed before maxAgeSeconds ago.
void purgeMailCopies(qint64 maxAgeSeconds = 24 * 60 * 60);
