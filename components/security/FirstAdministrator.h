#pragma once
// The first account of a new database: the user "Administrator" in the administrator
// group, whose group gets all four rights on every securable window. The password
// comes from the environment (ZELMOR_ADMIN_PASSWORD) or from the settings file
// (key AdminPassword of section Zelmor); with neither, a random one is made and
// handed back, for the caller to show once. Once the account exists, AdminPassword is
// cleared from the settings file.

#include <QString>

namespace zelmor::ado {
class Connection;
}

namespace zelmor::security {

struct FirstAdministratorResult {
    QString error;             // empty on success, else why (in Italian)
    QString generatedPassword; // set only when the password was made here
    bool created = false;      // false when the database already had the user
    QString warning;           // the account exists, but AdminPassword is still in the file
};

class FirstAdministrator {
public:
    static QString userName() { return QStringLiteral("Administrator"); }

    // iniFile: the settings file to read; empty means Zelmor.ini in the program folder.
    static FirstAdministratorResult create(ado::Connection &connection, const QString &iniFile = {});
    // The configured password, or empty.
    static QString configuredPassword(const QString &iniFile = {});
    // Clears AdminPassword in the settings file; empty on success, else why not.
    static QString forgetConfiguredPassword(const QString &iniFile = {});
    static QString randomPassword();
};

} // namespace zelmor::security
