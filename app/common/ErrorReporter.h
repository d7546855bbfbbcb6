#pragma once
// The one road from a trapped failure anywhere in Norv to the log object mLog: the
// error (number, description, source), the module or window name, the bare procedure
// name, an extra text and whether the user may go on. Without mLog it is dropped.

#include <ErrObject.h>

#include <QString>

#include <exception>

void logError(const ErrObject &error, const QString &module, const QString &procedure,
              const QString &extra = {}, bool canContinue = true);
// A PlatformError keeps its number and source; any other exception reports its text.
void logError(const std::exception &error, const QString &module, const QString &procedure,
              const QString &extra = {}, bool canContinue = true);
