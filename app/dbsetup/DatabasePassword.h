#pragma once
// The password of the shared database account (AppName & "Admin"), a setting of the
// installation: the environment variable ZELMOR_DB_PASSWORD when set and not empty,
// else the default "ruvo".

#include <QString>

namespace zelmor::dbsetup
{

inline constexpr const char *databasePasswordVariable = "ZELMOR_DB_PASSWORD";

QString databasePassword();

} // namespace zelmor::dbsetup
