#pragma once
// The real desktop: QDesktopServices (xdg-open) for files and addresses, xdg-email
// for mail.

#include "Desktop.h"

namespace zelmor::office {

class SystemDesktop : public Desktop {
public:
    OpenResult openUrl(const QUrl &url) override;
    bool startProgram(const QString &program, const QString &workingFolder) override;
    bool sendMail(const MailMessage &mail) override;

private:
    static bool hasApplicationFor(const QString &file);
};

} // namespace zelmor::office
