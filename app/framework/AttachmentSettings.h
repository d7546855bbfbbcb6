#pragma once
// What a record window tells its attachment pane: the table and owner column of its
// rows, the root folder, who owns the rows and who may write, the prompt titles, the
// toolbar, and the pane's layout. The six windows with attachments start from their
// own preset and fill in the getters.

#include <QList>
#include <QString>

#include <functional>

struct AttachmentButton {
    enum Action { AddFile, DeleteFile, OpenFile, Separator, Scan, Word, Excel, NewFolder };
    QString key;
    QString imageKey;
    QString toolTip;
    Action action = Separator;
};

struct AttachmentSettings {
    // Folders of the owner's rows, or one flat list of stored names (protocol).
    enum class Layout { Tree, Flat };
    // Delete asks once for every selected entry, or by name for the current one.
    enum class DeleteMode { Selected, Current };

    // Caller labels and error reports.
    QString windowName;
    QString table;
    QString ownerColumn;
    // The configured root: a global of Globals.h, read each time it is used.
    const QString *root = nullptr;
    // The record shown (below 1: not saved) and the user's write right on the window.
    std::function<qint32()> ownerId;
    std::function<bool()> canWrite;
    // Titles of the description prompts of an added file and of a new document.
    QString fileTitle;
    QString documentTitle;
    QString toolbarName;
    QList<AttachmentButton> buttons;
    Layout layout = Layout::Tree;
    DeleteMode deleteMode = DeleteMode::Selected;
    // In remote mode the disk steps reach the root through the database server's name.
    bool remoteDiskForm = true;
    // The recipient of a mail with the selected files (none: empty).
    std::function<QString()> mailRecipient;

    static AttachmentSettings contacts();
    static AttachmentSettings tenders();
    static AttachmentSettings works();
    static AttachmentSettings protocol();
    static AttachmentSettings certificates();
    static AttachmentSettings vehicles();
};
