/*
 * Looks up the database password in a fixed order, environment variable, settings file, built-in
 * default, and writes a new one back to the settings file. No value is kept here between calls.
 */
#include "DatabasePassword.h"

#include <ProfileFile.h>

#include <QCoreApplication>
#include <QFile>

namespace zelmor::dbsetup
{

namespace
{

const QString section = QStringLiteral("Zelmor");
const QString key = QStringLiteral("DBPassword");

bool ownerOnly(const QString &path)
{
    constexpr QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner;
    QFile file(path);
    if (file.exists())
        return file.setPermissions(mode);
    // NewOnly refuses a file that already exists, so this branch only ever creates one, with the
    // narrow mode from the start.
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly, mode);
}

} // namespace

QString programIniFile()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Zelmor.ini");
}

QString configuredDatabasePassword(const QString &iniFile)
{
    const QString fromEnvironment = qEnvironmentVariable(databasePasswordVariable);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return ProfileFile(iniFile.isEmpty() ? programIniFile() : iniFile).value(section, key);
}

QString databasePassword(const QString &iniFile)
{
    const QString configured = configuredDatabasePassword(iniFile);
    return configured.isEmpty() ? QStringLiteral("ruvo") : configured;
}

bool storeDatabasePassword(const QString &iniFile, const QString &password)
{
    // The order matters: permissions are narrowed before the password is written, and a fresh
    // ProfileFile then reads it back, so true means the stored value matches.
    return ownerOnly(iniFile) && ProfileFile(iniFile).setValue(section, key, password)
           && ProfileFile(iniFile).value(section, key) == password;
}

} // namespace zelmor::dbsetup
