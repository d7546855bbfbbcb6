#include "OfficeDocs.h"

#include "ErrorReporter.h"
#include "FileOpen.h"
#include "Globals.h"

#include <Dialogs.h>
#include <ModelFiller.h>
#include <PlatformError.h>
#include <SafePath.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using zelmor::office::DocumentKind;

namespace {

const QString Module = QStringLiteral("BNorv");

bool createAndOpen(const QString &path, DocumentKind kind, const QString &procedure)
{
    try {
        zelmor::office::createBlankDocument(path, kind);
        ShellExecLaunchFile(path, QString());
        return true;
    } catch (const std::exception &e) {
        logError(e, Module, procedure);
        return false;
    }
}

// "Nuovo documento.odt", "Nuovo documento (2).odt" ... in the user's documents folder.
QString newDocumentPath(DocumentKind kind)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    QDir().mkpath(folder);
    const QString base = kind == DocumentKind::Text ? QStringLiteral("Nuovo documento") : QStringLiteral("Nuovo foglio");
    const QString suffix = zelmor::office::documentSuffix(kind);
    QString path = folder + QLatin1Char('/') + base + suffix;
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QStringLiteral("%1/%2 (%3)%4").arg(folder, base).arg(n).arg(suffix);
    return path;
}

} // namespace

bool isWordInstalled()
{
    return true;
}

bool isExcelInstalled()
{
    return true;
}

bool execWord()
{
    return createAndOpen(newDocumentPath(DocumentKind::Text), DocumentKind::Text, QStringLiteral("execWord"));
}

bool execExcel()
{
    return createAndOpen(newDocumentPath(DocumentKind::Spreadsheet), DocumentKind::Spreadsheet,
                         QStringLiteral("execExcel"));
}

bool creaFileWord(const QString &path)
{
    return createAndOpen(path, DocumentKind::Text, QStringLiteral("creaFileWord"));
}

bool creaFileExcel(const QString &path)
{
    return createAndOpen(path, DocumentKind::Spreadsheet, QStringLiteral("creaFileExcel"));
}

bool getWordFile(const QString &model, const QString &target, const QMap<QString, QString> &values)
{
    try {
        const auto format = zelmor::office::modelFormat(model);
        if (format != zelmor::office::ModelFormat::Odt && format != zelmor::office::ModelFormat::Docx) {
            zelmor::ui::MsgBox(QStringLiteral("Il modello deve essere in formato .odt o .docx per essere compilato."),
                               zelmor::ui::vbExclamation, AppName);
            return false;
        }
        zelmor::office::fillModel(model, target, values);
        return true;
    } catch (const std::exception &e) {
        logError(e, Module, QStringLiteral("getWordFile"));
        return false;
    }
}

bool creaDocumentoAllegato(const QString &folder, qint32 recordId, const QString &description, DocumentKind kind,
                           QString &path)
{
    path = zelmor::office::safeJoin(
        folder, QString::number(recordId) + QLatin1Char('_') + description + zelmor::office::documentSuffix(kind));
    if (path.isEmpty()) {
        zelmor::ui::MsgBox(QStringLiteral("Nome del file non valido. Modificare il nome del file!"),
                           zelmor::ui::vbExclamation, AppName);
        return false;
    }
    if (QFileInfo::exists(path)) {
        zelmor::ui::MsgBox(QStringLiteral("File esistente! Impossibile sovrascrivere. Modificare il nome del file!"),
                           zelmor::ui::vbExclamation, AppName);
        return false;
    }
    return kind == DocumentKind::Text ? creaFileWord(path) : creaFileExcel(path);
}
