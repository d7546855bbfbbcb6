#pragma once
// The password of the shared database account (AppName & "Admin"), a setting of the
// installation: key DBPassword of section Zelmor in Zelmor.ini, default "ruvo". The
// environment variable ZELMOR_DB_PASSWORD, when set and not empty, stands above it.

#include <QString>

namespace zelmor::dbsetup
{

inline constexpr const char *databasePasswordVariable = "ZELMOR_DB_PASSWORD";

// iniFile: the settings file to read; empty means Zelmor.ini in the program folder.
QString databasePassword(const QString &iniFile = {});

} // namespace zelmor::dbsetup
