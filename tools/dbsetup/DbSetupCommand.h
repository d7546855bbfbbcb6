#pragma once
// The command line of ZelmorDbSetup, read and carried out.
//
//   ZelmorDbSetup --postgres --host H [--port P] [--admin-user U] [--database Norv] [--app Norv]
//                 [--ini Zelmor.ini]
//   ZelmorDbSetup --sqlite FILE
//
// The administrator's password, if the server asks for one, comes from PGPASSWORD (or
// libpq's password file); the shared account's from ZELMOR_DB_PASSWORD or DBPassword of
// the settings file, and a new account without either gets a generated one, stored there.
// No password is ever taken from the command line.

#include <QStringList>

namespace zelmor::dbsetup
{

class DbSetupCommand
{
public:
    // The process exit code: 0 done, 1 failed, 2 wrong command line.
    static int run(const QStringList &arguments);
};

} // namespace zelmor::dbsetup
