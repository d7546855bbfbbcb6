#pragma once
// The one road from a trapped failure anywhere in Norv to the log object mLog: the
// error (number, description, source), the module or window name, the bare procedure
// name, an extra text and whether the user may go on. Without mLog it is dropped.

#include <ErrObject.h>

#include <QString>

#include <exception>
#include <functional>

void logError(const ErrObject &error, const QString &module, const QString &procedure,
              const QString &extra = {}, bool canContinue = true);
// A PlatformError keeps its number and source; any other exception reports its text.
void logError(const std::exception &error, const QString &module, const QString &procedure,
              const QString &extra = {}, bool canContinue = true);

// "module.procedure": the caller label of a module's statements.
QString callerLabel(const QString &module, const char *procedure);
QString callerLabel(const QString &module, const QString &procedure);
// Runs one step with its error trap: a failure is reported under the module and the
// procedure, and the neutral result (false) comes back.
bool guarded(const QString &module, const char *procedure, const std::function<bool()> &step);
// The same with the extra text of the report ("Data=15/01/2024").
bool guarded(const QString &module, const char *procedure, const QString &extra, const std::function<bool()> &step);
