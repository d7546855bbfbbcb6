#pragma once
// The administrators' diagnostics viewer: the logged errors, SQL commands and log-ins
// and log-outs, and the four logging switches.

#include <OpenRequest.h>

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QStackedWidget;
class QTabBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

class frmEventViewer : public QWidget, public OpenableWindow {
    Q_OBJECT
public:
    // Data roles of the list rows: the row's key ("E12") and its icon's key ("err").
    static constexpr int KeyRole = Qt::UserRole + 1;
    static constexpr int IconKeyRole = Qt::UserRole + 2;

    explicit frmEventViewer(QWidget *parent = nullptr);

    // False (after the no-permission message) for anybody but an administrator.
    bool startMe();
    bool startMe(const OpenRequest &) override { return startMe(); }

    // The picture of an icon key of the window's image list.
    static QIcon imageOf(const QString &key);

    void refreshElement();

    QToolBar *tlbEventViewer = nullptr;
    QTreeWidget *TreeCatalog = nullptr;
    QTabBar *tbsEventViewer = nullptr;
    QTreeWidget *lswElement = nullptr;
    QGroupBox *fraSettings = nullptr;
    QCheckBox *chkErrori = nullptr;
    QCheckBox *chkErrTesto = nullptr;
    QCheckBox *chkSQL = nullptr;
    QCheckBox *ChkLogIO = nullptr;

private:
    void buildWindow();
    QWidget *buildSettings();
    QCheckBox *addSwitch(QWidget *frame, const QString &name, const QString &caption, const QString &key);
    void setToolBar();
    void setTreeView();
    void tabClick(int index);
    void nodeClick();
    void getSettings();
    void saveSwitch(const QString &key, bool on);
    void getErrori();
    void getSqlLog();
    void getInOut();
    void addColumns(const QList<QPair<QString, int>> &columns, int rightAligned = -1);
    QTreeWidgetItem *addRow(const QString &key, const QString &text, const QString &icon,
                            const QStringList &subItems);
    void showDetail();

    const QString m_name = QStringLiteral("frmEventViewer");
    QStackedWidget *m_stack = nullptr;
    QList<QPair<QCheckBox *, QString>> m_switches;
    bool m_loaded = false;
};
