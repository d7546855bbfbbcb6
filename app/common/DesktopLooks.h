#pragma once
// What makes Norv look at home on a Linux desktop, set once at start: icons from the
// desktop's theme, the program's own icon on every window, and Qt's own texts (standard
// buttons, file and print dialogs) in Italian like the rest of the program.

// Loads Qt's Italian translation ("qtbase_it" from Qt's translation folder) once;
// false when it is not installed, and Qt's texts stay English.
bool installQtTranslations();

void applyDesktopLooks();
