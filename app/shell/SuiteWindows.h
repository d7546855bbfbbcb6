#pragma once
// Makes the windows that exist so far known to the program at start-up: their factories
// in the window registry, the search dialog behind the record windows' browse button,
// the fillers of the element list.

void registerSuiteWindows();
