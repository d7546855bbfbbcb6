/*
 * Works on the files selected in an attachment list: selectedPaths reads their paths, and each
 * command then puts them on the clipboard, or copies them to a folder or into a new mail. For the
 * last two, nomePerInvio strips the owner prefix from the name and safeJoin builds the target, an
 * empty result meaning that the file is skipped. The commands catch standard exceptions and log
 * them, so a caller gets no sign of a failure. The only state kept here is the opener for scanned
 * documents, empty until setScanEditorOpener is called.
 */
#include "Attachments.h"

#include "AttachmentsClipboard.h"
#include "AttachmentsMailCopies.h"
#include "AttachmentsPaths.h"
#include "ErrorReporter.h"
#include "FileOpen.h"
#include "Mail.h"

#include <CFunctions.h>
#include <Dialogs.h>
#include <SafePath.h>

#include <QAction>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QTreeWidget>

namespace {

const QString Module = QStringLiteral("BNorv");

std::function<void(const QString &)> &scanEditorOpener()
{
    static std::function<void(const QString &)> opener;
    return opener;
}

// Ties the wait cursor to a scope, so that an exception restores it too. Qt keeps override cursors
// on a stack; a copy would restore once more than was set, hence the deleted copying.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// Looks at top-level items only and returns the paths in list order, not in the order of
// selection. A null list gives no paths.
QStringList selectedPaths(QTreeWidget *list, int column)
{
    QStringList paths;
    for (int i = 0; list && i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->isSelected())
            paths << list->topLevelItem(i)->text(column);
    }
    return paths;
}

// A sub-menu is switched through its menuAction, so menus are looked for first. An unknown name
// gives null, which enable ignores.
QAction *entry(QMenu *popup, const QString &name)
{
    if (!popup)
        return nullptr;
    if (auto *menu = popup->findChild<QMenu *>(name))
        return menu->menuAction();
    return popup->findChild<QAction *>(name);
}

void enable(QMenu *popup, const QString &name, bool on)
{
    if (QAction *action = entry(popup, name))
        action->setEnabled(on);
}

// folder/name, or folder/"name (2).ext" ... when the name is taken.
QString freeTarget(const QString &folder, const QString &name)
{
    const QFileInfo info(name);
    // Only the last extension is split off: a taken "piano.tar.gz" becomes "piano.tar (2).gz".
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString target = zelmor::office::safeJoin(folder, name);
    // Names can clash once the prefixes are gone: "125_Offerta.doc" and "130_Offerta.doc" both
    // become "Offerta.doc". An empty target ends the loop and is returned as it is.
    for (int n = 2; !target.isEmpty() && QFileInfo::exists(target); ++n)
        target = zelmor::office::safeJoin(folder, QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix));
    return target;
}

} // namespace

qsizetype ownerPrefixLength(const QString &name)
{
    const qsizetype underscore = name.indexOf(QLatin1Char('_'));
    // Covers both a name without "_" and one that starts with it.
    if (underscore <= 0)
        return 0;
    bool aboveZero = false;
    for (qsizetype i = 0; i < underscore; ++i) {
        const QChar c = name.at(i);
        // Compares with '0' to '9' because QChar::isDigit would also accept the digits of other
        // scripts.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        aboveZero = aboveZero || c != QLatin1Char('0');
    }
    return aboveZero ? underscore + 1 : 0;
}

QString nomePerInvio(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    const QString name = info.fileName();
    const qsizetype underscore = ownerPrefixLength(name);
    return underscore > 0 ? name.mid(underscore) : name;
}

void setScanEditorOpener(std::function<void(const QString &)> opener)
{
    scanEditorOpener() = std::move(opener);
}

void setPopAllegati(QTreeWidget *list, QMenu *popup)
{
    try {
        // All three entries go off first, so if reading the clipboard throws, none stays enabled
        // from an earlier call.
        enable(popup, QStringLiteral("mnuAllCopia"), false);
        enable(popup, QStringLiteral("mnuAllIncolla"), false);
        enable(popup, QStringLiteral("mnuAllInvia"), false);
        enable(popup, QStringLiteral("mnuAllIncolla"), clipboardHasFiles());
        const bool selected = list && !list->selectedItems().isEmpty();
        enable(popup, QStringLiteral("mnuAllCopia"), selected);
        enable(popup, QStringLiteral("mnuAllInvia"), selected);
    } catch (const std::exception &e) {
        logError(e, Module, QStringLiteral("setPopAllegati"));
    }
}

void allegatiCopiaB(QTreeWidget *list, int column)
{
    try {
        const QStringList paths = selectedPaths(list, column);
        // With nothing selected the clipboard keeps what it had.
        if (!paths.isEmpty())
            setClipboardFiles(paths);
    } catch (const std::exception &e) {
        logError(e, Module, QStringLiteral("allegatiCopiaB"));
    }
}

void allegatiInviaFloppyB(QTreeWidget *list, int column)
{
    try {
        const QString folder = zelmor::ui::GetFolder(QStringLiteral("Seleziona cartella"));
        if (folder.isEmpty())
            return;
        WaitCursor wait;
        for (const QString &source : selectedPaths(list, column)) {
            const QString target = zelmor::office::safeJoin(folder, nomePerInvio(source));
            if (!target.isEmpty())
                CFunctions::instance().copiaFile(source, target, false);
        }
    } catch (const std::exception &e) {
        logError(e, Module, QStringLiteral("allegatiInviaFloppyB"));
    }
}

void allegatiInviaPostaB(QTreeWidget *list, int column, QString &address)
{
    try {
        QStringList copies;
        {
            // The inner block ends the wait cursor before the mail window opens.
            WaitCursor wait;
            // The old copies are cleared before the new folder is made, so the purge cannot touch
            // the files of this mail.
            purgeMailCopies();
            const QString folder = newMailCopiesFolder();
            // The catch below logs this error, and no mail is opened.
            if (folder.isEmpty())
                throw zelmor::PlatformError(76, QStringLiteral("Path not found"), Module);
            for (const QString &source : selectedPaths(list, column)) {
                const QString target = freeTarget(folder, nomePerInvio(source));
                // Only files that were really copied are attached; the others are left out and the
                // mail still opens.
                if (!target.isEmpty() && CFunctions::instance().copiaFile(source, target, false))
                    copies << target;
            }
        }
        copies << QString(); // newMailAttach leaves out the last element
        newMailAttach(copies, address);
    } catch (const std::exception &e) {
        logError(e, Module, QStringLiteral("allegatiInviaPostaB"));
    }
}

void apriAllegato(QString &path)
{
    try {
        // The extension is compared in lower case, so ".PRW" counts too. Until an opener is
        // installed, scans go to the system's program like other files.
        if (getFileExtension(path).toLower() == QLatin1String("prw") && scanEditorOpener())
            scanEditorOpener()(path);
        else
            ShellExecLaunchFile(path, QString());
    } catch (const std::exception &e) {
        logError(e, Module, QStringLiteral("apriAllegato"));
    }
}
