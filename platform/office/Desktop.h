#pragma once
// The desktop as the suite uses it: open a file or an address with the user's default
// application, start a program, hand a new message to the user's mail program. The
// real desktop is used unless another one is installed (tests install a
// RecordingDesktop); installations nest, the newest one answers.

#include <QString>
#include <QStringList>
#include <QUrl>

namespace zelmor::office {

enum class OpenResult { Opened, NotFound, NoApplication, Failed };

struct MailMessage {
    QStringList to;
    QString subject;
    QString body;
    QStringList attachments; // local file paths
};

class Desktop {
public:
    virtual ~Desktop() = default;

    virtual OpenResult openUrl(const QUrl &url) = 0;
    // Starts program (a path, no arguments) in workingFolder (empty: the current one).
    virtual bool startProgram(const QString &program, const QString &workingFolder) = 0;
    // NoApplication when the desktop has no mail program, Failed when it could not be started.
    virtual OpenResult sendMail(const MailMessage &mail) = 0;

    // The installed desktop, else the system's.
    static Desktop &current();

protected:
    // For stand-ins: install in the constructor, uninstall in the destructor.
    static void install(Desktop *desktop);
    static void uninstall(Desktop *desktop);

private:
    Desktop *m_previous = nullptr;
};

// The arguments for xdg-email: each value its own argument, the recipients as one
// mailto: address with each address percent-encoded, so no value is read as an option.
QStringList xdgEmailArguments(const MailMessage &mail);

} // namespace zelmor::office
