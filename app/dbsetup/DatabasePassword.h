#pragma once
// The password of the shared database account (AppName & "Admin"), a setting of the
// installation: key DBPassword of section Zelmor in Zelmor.ini. The environment variable
// ZELMOR_DB_PASSWORD, when set and not empty, stands above it. Setting up a new
// PostgreSQL account without either makes a password and stores it there; the old
// default "ruvo" is only what a settings file without the key still means.

#include <QString>

namespace zelmor::dbsetup
{

inline constexpr const char *databasePasswordVariable = "ZELMOR_DB_PASSWORD";

// Zelmor.ini in the program folder.
QString programIniFile();
// The configured password, or empty. iniFile: the settings file to read; empty means
// Zelmor.ini in the program folder.
QString configuredDatabasePassword(const QString &iniFile = {});
// The configured password, else "ruvo".
QString databasePassword(const QString &iniFile = {});
// Writes DBPassword into the settings file, made (or made again) readable by its owner
// only; false when it cannot be written.
bool storeDatabasePassword(const QString &iniFile, const QString &password);

} // namespace zelmor::dbsetup
