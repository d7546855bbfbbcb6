#include "DatabasePassword.h"

#include <ProfileFile.h>

#include <QCoreApplication>

namespace zelmor::dbsetup
{

QString databasePassword(const QString &iniFile)
{
    const QString fromEnvironment = qEnvironmentVariable(databasePasswordVariable);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString file = iniFile.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/Zelmor.ini")
                                           : iniFile;
    const QString configured = ProfileFile(file).value(QStringLiteral("Zelmor"), QStringLiteral("DBPassword"));
    return configured.isEmpty() ? QStringLiteral("ruvo") : configured;
}

} // namespace zelmor::dbsetup
