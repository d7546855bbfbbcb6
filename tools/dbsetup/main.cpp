#include "DbSetupCommand.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ZelmorDbSetup"));
    return zelmor::dbsetup::DbSetupCommand::run(QCoreApplication::arguments());
}
