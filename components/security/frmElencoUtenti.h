#pragma once
// The list of all users with their groups; adding, editing and deleting need the
// write right of the group administration, whose permission string it is given.

#include <QDialog>

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

class frmElencoUtenti : public QDialog {
    Q_OBJECT
public:
    explicit frmElencoUtenti(QWidget *parent = nullptr);

    // Keeps the permission string and opens the list modally.
    void startMe(const QString &m_sPermission);

signals:
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillListView();
    void refreshElenco(const QString &key = {});
    bool canWrite() const;
    QTreeWidgetItem *selected() const;
    void aggiungiUser();
    void modificaUser();
    void deleteUtente();
    bool eliminaUtente(qint32 id);
    void mFrmUserInput_evtsetNewUsrInfo(const QString &sUsrName, const QString &sUsrDesc, const QString &sPassword,
                                        qint32 lIDGruppo);
    void mFrmUserInput_evtsetUsrInfo(const QString &sUsrName, const QString &sUsrDesc, const QString &sPassword,
                                     qint32 lIDGruppo);

    const QString m_objectName = QStringLiteral("frmElencoUtenti");
    QString m_permission;
    QTreeWidget *m_list;
    QMenu *m_menu;
};
