#pragma once
// The attachment pane of a record window: the list lswAllegati of the owner's files
// and folders and its own toolbar, over one table and one root folder given by the
// window's AttachmentSettings. The window places the pane and its toolBar(), calls
// refresh() when the page shows, empty() when the record's fields are cleared, and
// forwards the record-form protocol's allegati... operations.
//
// Every writing step checks the write right and a saved record itself; rows hold
// stored paths, disk steps use access paths (AttachmentNames.h).

#include "AttachmentRows.h"
#include "AttachmentSettings.h"
#include "ScanHandOff.h"

#include <BlankDocument.h>

#include <QHash>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class AttachmentList;
class AttachmentRoot;
class QAction;
class QToolBar;
class QTreeWidgetItem;

// A client of the toolbar takes the clicks and the enabled states of the keys it names
// while it is set (the tender's partner firms share tlbGare).
struct AttachmentToolbarClient {
    QStringList keys;
    std::function<void(const QString &key)> click;
    std::function<bool(const QString &key)> enabled;
};

class AttachmentPane : public QWidget {
    Q_OBJECT
public:
    // Item data of column 0 besides the tag (AllegatoTagRole): the row's RID (-1 the up
    // entry), the suite's item key ("F" + RID) and the entry's stored path.
    static constexpr int RidRole = Qt::UserRole + 1;
    static constexpr int KeyRole = Qt::UserRole + 2;
    static constexpr int StoredRole = Qt::UserRole + 3;

    explicit AttachmentPane(AttachmentSettings settings, QWidget *parent = nullptr);
    ~AttachmentPane() override;

    const AttachmentSettings &settings() const { return m_settings; }
    AttachmentList *list() const { return m_list; }
    QToolBar *toolBar() const { return m_toolBar; }
    QAction *button(const QString &key) const { return m_buttons.value(key); }
    // The stored path of the folder shown: the root while none is set.
    QString currentFolder() const;

    void refresh();
    // Forgets the rows and the folder: the next refresh shows the root.
    void empty();
    void updateToolbar();
    void setToolbarClient(std::optional<AttachmentToolbarClient> client);
    void setButtonVisible(const QString &key, bool on);
    // The office documents' buttons, "word" and "excel", and the separator before them.
    void showOfficeButtons(bool visible);

    // The toolbar's actions.
    void aggiungiAllegato();
    // Copies one file into the current folder and writes its row; its description is
    // asked unless describeByName. True when the row was written.
    bool addFile(const QString &path, bool describeByName);
    // Dropped or pasted files: one is asked its description, more are described by name.
    void addFiles(const QStringList &paths);
    bool creaCartella();
    bool creaDocumento(zelmor::office::DocumentKind kind);
    void visualizzaAllegato();
    void eliminaAllegato();
    void getFileFromScanner();

    // The record-form protocol's operations.
    void allegatiCopia();
    void allegatiRinomina();
    void allegatiIncolla();
    void allegatiInviaFloppy();
    void allegatiInviaPosta();

    ScanHandOff &scanHandOff() { return m_scan; }

private:
    // The hourglass for the length of a step.
    class Busy {
    public:
        Busy();
        ~Busy();
        Busy(const Busy &) = delete;
        Busy &operator=(const Busy &) = delete;
    };

    void buildToolbar();
    void setColumns();
    QTreeWidgetItem *entry(const AttachmentRow &row, const QString &folderAccess) const;
    QTreeWidgetItem *upEntry() const;
    void buttonClicked(const AttachmentButton &button);
    void run(AttachmentButton::Action action);
    void deletePressed();
    void showPopup(const QPoint &globalPos);

    qint32 owner() const;
    bool writable() const;
    QString root() const;
    bool flat() const { return m_settings.layout == AttachmentSettings::Layout::Flat; }
    bool atRoot() const { return flat() || currentFolder() == root(); }
    QString prefix() const;
    QString access(const QString &stored) const;
    bool ensureRoot() const;
    AttachmentRoot diskRoot() const;
    // The disk path to act on for an entry: its row's path and the path the list shows
    // both inside the root; empty after the message otherwise.
    QString entryPath(const QTreeWidgetItem *item) const;
    // True when every selected entry passes entryPath (the first refused one is told).
    bool selectionInside() const;
    // AttachmentPaneAdd.cpp
    QString newTarget(const QString &name, const QString &stored, bool nameValid, const QString &clashMessage) const;
    QTreeWidgetItem *currentEntry() const;
    static bool isUp(const QTreeWidgetItem *item);
    static bool isFolder(const QTreeWidgetItem *item);

    // AttachmentPaneChange.cpp
    void deleteSelected();
    void deleteCurrent();
    bool removeEntry(const QTreeWidgetItem *item);
    bool renameOnDisk(const QString &from, const QString &to) const;

    AttachmentSettings m_settings;
    AttachmentRows m_rows;
    AttachmentList *m_list;
    QToolBar *m_toolBar;
    QHash<QString, QAction *> m_buttons;
    std::optional<AttachmentToolbarClient> m_client;
    QString m_folder;
    ScanHandOff m_scan;
};
