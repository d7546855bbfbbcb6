#include "SystemDesktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>

namespace zelmor::office {

bool SystemDesktop::hasApplicationFor(const QString &file)
{
    // A desktop without xdg-mime cannot tell: let the opener try.
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QMimeDatabase().mimeTypeForFile(file).name()});
    if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return true;
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

OpenResult SystemDesktop::openUrl(const QUrl &url)
{
    if (url.isLocalFile()) {
        const QString file = url.toLocalFile();
        if (!QFileInfo::exists(file))
            return OpenResult::NotFound;
        if (QFileInfo(file).isFile() && !hasApplicationFor(file))
            return OpenResult::NoApplication;
    }
    return QDesktopServices::openUrl(url) ? OpenResult::Opened : OpenResult::Failed;
}

bool SystemDesktop::startProgram(const QString &program, const QString &workingFolder)
{
    return QProcess::startDetached(program, {}, workingFolder);
}

bool SystemDesktop::sendMail(const MailMessage &mail)
{
    return QProcess::startDetached(QStringLiteral("xdg-email"), xdgEmailArguments(mail));
}

} // namespace zelmor::office
