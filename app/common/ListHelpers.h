#pragma once
// List views sorted by a clicked column, keyed collections, windows kept on top and
// record sets closed safely.

#include <CAdoSqlServer.h>

#include <QString>

class QTreeWidget;
class QWidget;

// Sorts the list by the clicked column (its texts), in the order opposite to the
// list's previous sort, whichever column that was; a list never sorted counts as
// ascending, so its first click sorts descending.
void orderListView(QTreeWidget *lsw, int column);

// True when the key is there and holds an object (a null pointer counts as missing).
template <typename Collection>
bool existInCollection(const Collection &collection, const QString &key)
{
    const auto it = collection.find(key);
    return it != collection.end() && *it;
}

// Puts the window in the stay-on-top class, or takes it out.
void setTopMostWindow(QWidget *window, bool bTopMost);

// Closes a record set that is set and open; never fails. The variable keeps it.
void closeRecordset(AdoRecordset &rs);
