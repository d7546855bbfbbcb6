#pragma once
// A window of the registry run as a dialog to pick a record (the account tree): it is
// started on the record given and, when its run ends, holds the record picked in the
// property named. The answer is that record's ID, 0 when none (or no window opened).
// A record window names it as its browse button and F3 (setBrowseWindow).
//
//   const qint32 chosen = pickInWindow(QStringLiteral("frmRicercaConto"), shownRID(), "RIDConto");

#include <QString>

qint32 pickInWindow(const QString &type, qint32 current, const char *property);
