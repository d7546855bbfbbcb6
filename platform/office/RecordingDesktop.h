#pragma once
// For tests: while an instance lives it is the desktop; it records every request and
// answers with the scripted results (by default: everything succeeds).

#include "Desktop.h"

#include <QHash>
#include <QList>

namespace zelmor::office {

class RecordingDesktop : public Desktop {
public:
    struct Program {
        QString program;
        QString workingFolder;
    };

    RecordingDesktop();
    ~RecordingDesktop() override;
    RecordingDesktop(const RecordingDesktop &) = delete;
    RecordingDesktop &operator=(const RecordingDesktop &) = delete;

    OpenResult openUrl(const QUrl &url) override;
    bool startProgram(const QString &program, const QString &workingFolder) override;
    OpenResult sendMail(const MailMessage &mail) override;

    // Local files that do not exist answer NotFound unless scripted otherwise.
    void setOpenResult(const QUrl &url, OpenResult result) { m_openResults.insert(url, result); }
    void setOpenResult(OpenResult result) { m_defaultOpen = result; }
    void setProgramResult(bool started) { m_programResult = started; }
    void setMailResult(bool started) { m_mailResult = started ? OpenResult::Opened : OpenResult::Failed; }
    void setMailResult(OpenResult result) { m_mailResult = result; }

    const QList<QUrl> &opened() const { return m_opened; }
    const QList<Program> &programs() const { return m_programs; }
    const QList<MailMessage> &mails() const { return m_mails; }

private:
    QHash<QUrl, OpenResult> m_openResults;
    OpenResult m_defaultOpen = OpenResult::Opened;
    bool m_programResult = true;
    OpenResult m_mailResult = OpenResult::Opened;
    QList<QUrl> m_opened;
    QList<Program> m_programs;
    QList<MailMessage> m_mails;
};

} // namespace zelmor::office
