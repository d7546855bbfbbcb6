#pragma once
// What makes Norv look at home on a Linux desktop, set once at start: icons from the
// desktop's theme, the program's own icon on every window, and Qt's own texts (standard
// buttons, file and print dialogs, numbers and dates) in Italian like the rest of the program.

// Sets the Italian locale as Qt's default and loads Qt's Italian translation once;
// false when the translation is not installed, and Qt's texts stay English.
bool installQtTranslations();

void applyDesktopLooks();
