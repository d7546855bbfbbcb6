#pragma once
// The main window of Norv: child windows in its area, the tree panel, the login, the
// component objects' events, the dashboard link, and the confirmed shut-down. The
// toolbars, menus and tree catalog fill the places their steps keep in the load.

#include "DashboardLink.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

class CAdoSqlServer;
class CBlackBox;
class CLog;
class CSecurity;
class CWarning;
class QDockWidget;
class QLabel;
class QMdiArea;
#include "frmDebug.h"
#include "frmProgressBar.h"

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // The load: objects, login, progress, settings, dashboard. False when the program
    // ends (login cancelled).
    bool MDIForm_Load();

    void getStartSettings();
    void saveEndSettings();
    // 0 hides the tree panel, any other value shows it.
    void showTree(int show);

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

    // The places of the toolbars, tree catalog and menus.
    void setCoolBar() {}
    void setTreeView() {}
    void createMenuIcon() {}
    void fillMenuDocumenti() {}
    void addDocCoolBar(const QString &) {}

    void m_Log_evtNewError(const QString &block);
    void m_Log_evtNewDebug(const QString &block);
    void m_Log_evtNewSqlCommand(const QString &block);
    void m_Log_evtViolozioneVincolo(const QString &routine, const QString &description);

    const QString m_name = QStringLiteral("frmMain");
    QMdiArea *m_mdi;
    QLabel *m_pctLogin;
    QDockWidget *m_pctTree;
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
