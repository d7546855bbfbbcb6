#pragma once
// The installation-wide configuration in the database: the configured folders
// (table Cartelle) and the global options (table OpzioniGlobali).

#include <QString>

// Fills the folder and option globals, making each configured folder that is missing
// (Folders.h); 0 hours become 24, 24 and 240.
void getGlobalOptions();
// The Valore of the option, or empty text.
QString getGlobalSetting(const QString &name);
// Inserts the option the first time, updates it afterwards; true when the statement ran.
bool setGlobalSetting(const QString &name, const QString &value);
