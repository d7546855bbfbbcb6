#pragma once
// The searches of the call windows: the calls (search 0) and the contacts another
// user keeps private left out (search 1).

#include <BrowseDialog.h>

BrowseRequest callSearch(qint32 currentRID);
BrowseRequest callContactSearch();
