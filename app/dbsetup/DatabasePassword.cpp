#include "DatabasePassword.h"

namespace zelmor::dbsetup
{

QString databasePassword()
{
    const QString value = qEnvironmentVariable(databasePasswordVariable);
    return value.isEmpty() ? QStringLiteral("ruvo") : value;
}

} // namespace zelmor::dbsetup
