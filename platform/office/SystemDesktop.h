#pragma once
// The real desktop: QDesktopServices (xdg-open) for files and addresses, xdg-email
// for mail. Both start their program and answer before it runs, so a desktop without
// a program for the file, the address's scheme or mail is found out first and answered
// NoApplication, never a silent success.

#include "Desktop.h"

namespace zelmor::office {

class SystemDesktop : public Desktop {
public:
    OpenResult openUrl(const QUrl &url) override;
    bool startProgram(const QString &program, const QString &workingFolder) override;
    OpenResult sendMail(const MailMessage &mail) override;

private:
    static bool hasApplicationFor(const QString &file);
    static bool hasHandlerFor(const QString &scheme);
};

} // namespace zelmor::office
