/*
 * Brings every failure into one form, an ErrObject, and passes it to the shared component log.
 */
#include "SecurityErrors.h"

#include "SecurityShared.h"

#include <CLog.h>
#include <ErrObject.h>

#include <QtGlobal>

namespace zelmor::security {

void reportError(ErrObject error, const QString &module, const QString &routine, const QString &extra)
{
    CLog *log = SecurityShared::instance().log;
    // Without a log, before it is set or after it is destroyed, the error goes to Qt's warning
    // output, leaving out the extra text.
    if (!log) {
        qWarning("%s.%s: %s", qPrintable(module), qPrintable(routine), qPrintable(error.Description));
        return;
    }
    log->setNewError(error, module, routine, extra, true);
}

void reportException(const std::exception &e, const QString &module, const QString &routine, const QString &extra)
{
    // A PlatformError keeps its own details; other exceptions carry no number, so they are
    // reported as -1.
    if (const auto *platform = dynamic_cast<const PlatformError *>(&e))
        reportError(ErrObject(*platform), module, routine, extra);
    else
        reportError(ErrObject(-1, QString::fromUtf8(e.what()), QStringLiteral("KtSecurity")), module, routine, extra);
}

} // namespace zelmor::security
