#pragma once
// The component's error reporter: every procedure traps its own failures and hands
// them to the component log, which relays them to the black box and the error window.

#include <QString>

#include <exception>

struct ErrObject;

namespace zelmor::security {

void reportError(ErrObject error, const QString &module, const QString &routine, const QString &extra = {});
// The exception in flight (PlatformError or any std::exception) reported as above.
void reportException(const std::exception &e, const QString &module, const QString &routine,
                     const QString &extra = {});

} // namespace zelmor::security
