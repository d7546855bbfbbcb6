#pragma once
// What windows report while a test runs: the procedure named by each error the log
// receives and its description (the error window closed as it shows), and the
// refused-access message.

#include <CLog.h>
#include <ErrorWindowCloser.h>
#include <Globals.h>
#include <TestResponder.h>

#include <QChar>
#include <QString>
#include <QStringList>

namespace zelmor::test {

inline const QString kNoAccess =
    QStringLiteral("Accesso negato!\nLa funzionalità richiesta non è abilitata al suo profilo "
                   "utente.\n\nPer ulteriori informazioni contattare l'amministratore del sistema.");

// The log is the application's while the object lives.
class ReportedErrors {
public:
    ReportedErrors()
    {
        mLog = &m_log;
        QObject::connect(&m_log, &CLog::evtNewError, &m_log, [this](const QString &block) {
            const QStringList fields = block.split(QChar(0x00A6));
            m_procedures << fields.value(1);
            m_descriptions << fields.value(3);
        });
    }
    ~ReportedErrors() { mLog = nullptr; }
    ReportedErrors(const ReportedErrors &) = delete;
    ReportedErrors &operator=(const ReportedErrors &) = delete;

    const QStringList &procedures() const { return m_procedures; }
    const QStringList &descriptions() const { return m_descriptions; }

private:
    CLog m_log;
    ErrorWindowCloser m_closer;
    QStringList m_procedures;
    QStringList m_descriptions;
};

// The database object's error reports while a test runs, counted by the error window's closer
// (`closer.count()`), message boxes answered by the responder.
struct ClosedErrorReports {
    ClosedErrorReports() { mLog = &log; }
    ~ClosedErrorReports() { mLog = nullptr; }
    ClosedErrorReports(const ClosedErrorReports &) = delete;
    ClosedErrorReports &operator=(const ClosedErrorReports &) = delete;
    CLog log;
    ErrorWindowCloser closer;
    zelmor::ui::TestResponder responder;
};

} // namespace zelmor::test
