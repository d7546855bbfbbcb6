// Adding to an attachment pane: files, folders and new documents.

#include "AttachmentList.h"
#include "AttachmentNames.h"
#include "AttachmentPane.h"

#include <AttachmentsPaths.h>
#include <CFunctions.h>
#include <Dialogs.h>
#include <Globals.h>
#include <OfficeDocs.h>
#include <SafePath.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace attachments;
using namespace zelmor::ui;

namespace {

void invalidName()
{
    MsgBox(QStringLiteral("Nome del file non valido. Modificare il nome del file!"), vbExclamation, AppName);
}

} // namespace

// The path a new entry of that stored name takes in the folder, the root made first;
// empty after the message when the name is refused or taken in any letter case.
QString AttachmentPane::newTarget(const QString &folderAccess, const QString &stored, bool nameValid,
                                  const QString &clashMessage) const
{
    const QString target = nameValid ? zelmor::office::safeJoin(folderAccess, stored) : QString();
    if (target.isEmpty()) {
        invalidName();
        return {};
    }
    if (!ensureRoot())
        return {};
    if (existsAnyCase(folderAccess, stored)) {
        MsgBox(clashMessage, vbExclamation, AppName);
        return {};
    }
    return target;
}

void AttachmentPane::aggiungiAllegato()
{
    if (!writable())
        return;
    const QString answer = showFileDialog(true, QStringLiteral("Tutti i file (*.*)|*.*"), false);
    if (answer.isEmpty())
        return;
    Busy busy;
    const QStringList parts = answer.split(QChar(0));
    if (parts.size() == 1) {
        if (QFileInfo(answer).isFile() && addFile(answer, false))
            refresh();
        return;
    }
    for (const QString &name : parts.mid(1)) {
        const QString path = joined(parts.first(), name);
        if (QFileInfo(path).isFile())
            addFile(path, true);
    }
    refresh();
}

bool AttachmentPane::addFile(const QString &path, bool describeByName)
{
    const QFileInfo source(path);
    if (!writable() || !source.isFile())
        return false;
    const QString name = source.fileName();
    const QString folder = currentFolder();
    const QString stored = destinationName(name, owner(), atRoot());
    const QString folderAccess = access(folder);
    const QString target = newTarget(folderAccess, stored, isValidName(stored),
                                     QStringLiteral("File esistente! Impossibile sovrascrivere. Modificare il nome del file!"));
    if (target.isEmpty())
        return false;
    QString description;
    if (!flat()) {
        description = describeByName ? shortName(name)
                                     : InputBox(QStringLiteral("Digitare una descrizione per il file: ") + name,
                                                m_settings.fileTitle, shortName(name));
        if (description.isEmpty())
            return false;
    }
    if (!CFunctions::instance().copiaFile(path, target, false))
        return false;
    if (!m_rows.insert(owner(), description, flat() ? stored : joined(folder, stored), folder, false)) {
        QFile::remove(target);
        return false;
    }
    return true;
}

void AttachmentPane::addFiles(const QStringList &paths)
{
    if (!writable())
        return;
    Busy busy;
    const bool byName = paths.size() > 1;
    for (const QString &path : paths) {
        if (!path.isEmpty() && QFileInfo(path).isFile())
            addFile(path, byName);
    }
    refresh();
}

bool AttachmentPane::creaCartella()
{
    if (!writable() || flat())
        return false;
    const QString name = InputBox(QStringLiteral("Digitare il nome della nuova cartella"), QStringLiteral("Nuova cartella"),
                                  QStringLiteral("Nuova Cartella"));
    if (name.isEmpty())
        return false;
    const QString folder = currentFolder();
    const QString stored = prefix() + name;
    const QString folderAccess = access(folder);
    const QString target =
        newTarget(folderAccess, stored, isValidName(name) && isValidName(stored),
                  QStringLiteral("Cartella esistente! Impossibile sovrascrivere. Modificare il nome della cartella!"));
    if (target.isEmpty())
        return false;
    if (!QDir().mkdir(target))
        return false;
    const QString path = joined(folder, stored);
    if (!m_rows.insert(owner(), name, path, folder, true)) {
        QDir().rmdir(target);
        return false;
    }
    m_folder = path;
    return true;
}

bool AttachmentPane::creaDocumento(zelmor::office::DocumentKind kind)
{
    if (!writable())
        return false;
    const bool text = kind == zelmor::office::DocumentKind::Text;
    const QString description =
        InputBox(text ? QStringLiteral("Digitare una descrizione per il file dell'elaboratore di testi da creare")
                      : QStringLiteral("Digitare una descrizione per il file del foglio di calcolo da creare"),
                 m_settings.documentTitle, QStringLiteral("Nuovo Allegato"));
    if (description.isEmpty() || !ensureRoot())
        return false;
    const QString folder = currentFolder();
    const QString path = creaDocumentoAllegato(access(folder), prefix(), description, kind, [&](const QString &file) {
        const QString stored = getFileNameFromPath(file);
        return m_rows.insert(owner(), description, flat() ? stored : joined(folder, stored), folder, false);
    });
    return !path.isEmpty();
}
