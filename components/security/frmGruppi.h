#pragma once
// Group administration: the groups above, the users of the selected group below;
// groups are made, edited and deleted here, their rights set, their users managed.

#include <QDialog>
#include <QPointer>

class CSecurity;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmGruppi : public QDialog {
    Q_OBJECT
public:
    explicit frmGruppi(QWidget *parent = nullptr);

    // Checks the window's rights, fills the lists and shows the window modally.
    void startMe(CSecurity *m_CSec);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    bool canWrite() const;
    QTreeWidgetItem *selectedGroup() const;
    QTreeWidgetItem *selectedUser() const;
    qint32 selectedGroupId() const;
    void fillListView();
    void lswGruppi_ItemClick();
    void nuovoGruppoDialog();
    void modificaGruppoDialog();
    void deleteGruppo();
    void permessi();
    void showElencoUtenti();
    void aggiungiUser();
    void modificaUser();
    void deleteUtente();
    void mFrmInput_evtsetGrpInfo(const QString &sGrpName, const QString &sGrpDesc, int iAdmin);
    void mFrmInput_evtsetNewGrpInfo(const QString &sGrpName, const QString &sGrpDesc, int iAdmin);
    void mFrmUserInput_evtsetNewUsrInfo(const QString &sUsrName, const QString &sUsrDesc, const QString &sPassword,
                                        qint32 lIDGruppo);
    void mFrmUserInput_evtsetUsrInfo(const QString &sUsrName, const QString &sUsrDesc, const QString &sPassword,
                                     qint32 lIDGruppo);
    void setGroupRow(QTreeWidgetItem *item, const QString &name, const QString &description, bool administrator);
    void selectGroup(qint32 id);

    const QString m_objectName = QStringLiteral("frmGruppi");
    QString m_permission;
    QTreeWidget *m_groups;
    QTreeWidget *m_users;
    QPushButton *m_newGroup;
    QPushButton *m_rights;
    QMenu *m_groupMenu;
    QMenu *m_userMenu;
};
