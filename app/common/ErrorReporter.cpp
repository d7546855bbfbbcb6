#include "ErrorReporter.h"

#include "Globals.h"

#include <CLog.h>
#include <PlatformError.h>

void logError(const ErrObject &error, const QString &module, const QString &procedure, const QString &extra,
              bool canContinue)
{
    if (!mLog)
        return;
    ErrObject copy = error;
    mLog->setNewError(copy, module, procedure, extra, canContinue);
}

void logError(const std::exception &error, const QString &module, const QString &procedure, const QString &extra,
              bool canContinue)
{
    if (const auto *platform = dynamic_cast<const zelmor::PlatformError *>(&error)) {
        logError(ErrObject(*platform), module, procedure, extra, canContinue);
        return;
    }
    logError(ErrObject(-1, QString::fromUtf8(error.what()), module), module, procedure, extra, canContinue);
}
