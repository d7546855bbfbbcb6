#pragma once
// The main window of Norv: child windows in its area, the toolbars and menus, the tree
// panel with the tree catalog, the login, the component objects' events, the dashboard
// link, and the confirmed shut-down. It is the record windows' host: the record
// toolbar follows the active child's button-state string and routes its clicks there.

#include "DashboardLink.h"
#include "TreeCatalog.h"

#include <RecordFormHost.h>

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class CAdoSqlServer;
class CBlackBox;
class CLog;
class CSecurity;
class CWarning;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class RecordToolBar;
#include "frmDebug.h"
#include "frmProgressBar.h"

class frmMain : public QMainWindow, public RecordFormHost {
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // --- the record windows' host ---
    void setToolBarState(const QString &sState) override;
    bool canNew() const override;
    bool canSave() const override;
    bool canCancel() const override;
    bool canDelete() const override;
    bool canEdit() const override;
    void showRecordWindow(RecordForm &form) override;
    std::unique_ptr<QObject> createKeyboardWrapper(RecordForm &form) override;
    QMenu *attachmentMenu() const override;
    QMenu *scanMenu() const override;

    // The load: objects, login, progress, settings, dashboard. False when the program
    // ends (login cancelled).
    bool MDIForm_Load();

    void getStartSettings();
    void saveEndSettings();
    // Below 0 toggles the tree panel, 0 hides it, above 0 shows it; shown outside the
    // load, the tree is rebuilt.
    void showTree(int mode);

    // --- steps of the load (frmMainToolbars.cpp, frmMainMenus.cpp, frmMainTree.cpp) ---
    // Builds the three toolbars once and disables every record command.
    void setCoolBar();
    // Fills the drop-down of that main-toolbar button with the document types.
    void addDocCoolBar(const QString &buttonKey);
    // Rebuilds the tree catalog; does nothing while the tree panel is hidden.
    void setTreeView();
    void createMenuIcon();
    void fillMenuDocumenti();

    // --- the toolbars' and tree's commands ---
    void tlbMain_ButtonClick(const QString &key);
    void tlbMain_ButtonMenuClick(const QString &key, const QString &text);
    void tlbTools_ButtonClick(const QString &key);
    void tiffViewerOpen();
    void TreeCatalog_DblClick();
    // Enables each toolbar button, drop-down entry and tree entry whose window type is
    // registered (or whose program is there) and disables the others.
    void refreshWindowEntries();
    // The window a main or tools toolbar button opens (empty: a command button).
    static QString toolButtonWindowType(const QString &key);
    // The window a tree entry opens (empty: a folder node, which opens nothing).
    static QString treeEntryWindowType(const QString &key);
    // The tree panel's width in twips after the resize rule (at least 1750).
    static int pctTreeWidth(int twips);

    RecordToolBar *tlbForm() const { return m_tlbForm; }
    QToolBar *tlbMain() const { return m_tlbMain; }
    QToolBar *tlbTools() const { return m_tlbTools; }
    // The drop-down button of the main toolbar with that key ("Certify", "Documenti").
    QToolButton *dropDown(const QString &key) const;
    QTreeWidget *treeCatalog() const { return m_tree; }
    const TreeCatalog &catalog() const { return m_catalog; }
    bool treeShown() const { return m_treeFlag != 0; }

    QMdiArea *mdiArea() const { return m_mdi; }
    DashboardLink &wskNorv() { return m_dashboard; }
    CBlackBox *blackBox() const { return m_BBox.get(); }
    frmProgressBar *progressWindow() const { return m_progress; }
    frmDebug *debugWindow() const { return m_debug; }
    bool loading() const { return m_loading; }
    bool sqlCommandFlag() const { return m_sqlCommand; }

signals:
    // Each step of the load, as written to start.log.
    void loadStep(const QString &step);
    // Each step of the tree's build: its text (empty when it has none) and value.
    void treeProgress(const QString &text, int value);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void trace(const QString &text);
    void setObjects();
    void startSecurity();
    void loginGranted();
    void progress(const QString &text, int value, bool caption = false);
    void MDIForm_Unload();
    void requestClose();

    void createMenus();
    QMenu *addMenu(QMenu *parent, const QString &name, const QString &caption);
    QAction *addItem(QMenu *menu, const QString &name, const QString &caption);
    void setItemIcon(const QString &name, const QString &pictureKey);
    void fillWindowList();
    void buildTreePanel(QWidget *panel);
    void addToolButtons(QToolBar *bar, const QList<QStringList> &buttons,
                        const std::function<void(const QString &)> &click);
    void addDropDown(const QString &key, const QString &pictureKey, const QString &toolTip);
    void addDropDownEntry(const QString &buttonKey, const QString &entryKey, const QString &text);
    RecordForm *activeRecordForm() const;
    void createWindowKeys();
    static void releaseFrameKeys(QMdiSubWindow *frame);
    void subWindowActivated(QMdiSubWindow *window);
    void TreeCatalog_KeyPress(int key);
    void pctTree_Resize();
    void layoutTreePanel();
    void enableTreeEntries();
    bool eventFilter(QObject *watched, QEvent *event) override;

    void m_Log_evtNewError(const QString &block);
    void m_Log_evtNewDebug(const QString &block);
    void m_Log_evtNewSqlCommand(const QString &block);
    void m_Log_evtViolozioneVincolo(const QString &routine, const QString &description);

    const QString m_name = QStringLiteral("frmMain");
    QMdiArea *m_mdi;
    QLabel *m_pctLogin;
    QDockWidget *m_pctTree;
    QWidget *m_treePanel = nullptr;
    QTreeWidget *m_tree = nullptr;
    TreeCatalog m_catalog{nullptr};
    qint16 m_treeFlag = -1; // -1 while the tree panel is shown, 0 while hidden
    RecordToolBar *m_tlbForm = nullptr;
    QToolBar *m_tlbMain = nullptr;
    QToolBar *m_tlbTools = nullptr;
    QPointer<QMdiSubWindow> m_activeChild;
    QPointer<CLog> m_Log;
    QPointer<CAdoSqlServer> m_Ado;
    QPointer<CSecurity> m_Sec;
    std::unique_ptr<CWarning> mCWarning;
    std::unique_ptr<CBlackBox> m_BBox;
    QPointer<frmProgressBar> m_progress;
    QPointer<frmDebug> m_debug;
    DashboardLink m_dashboard;
    bool m_loading = false;
    bool m_sqlCommand = false;
    bool m_unloaded = false;
};
