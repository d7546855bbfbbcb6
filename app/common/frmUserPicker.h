#pragma once
// The picker over the users table: every user by description; answers the chosen
// user's RID or -1. (The security component has a user list of the same window name:
// this one lives in namespace norv.)

#include <QDialog>

class QTreeWidget;

namespace norv {

class frmElencoUtenti : public QDialog {
    Q_OBJECT
public:
    explicit frmElencoUtenti(QWidget *parent = nullptr);

    // Fills the list and shows it modally; returns when the window is hidden.
    void getUtente();
    qint32 IDutente() const { return m_id; }

    QTreeWidget *lvwElencoUtenti() const { return m_list; }

private:
    void choose();

    const QString m_name = QStringLiteral("frmElencoUtenti");
    QTreeWidget *m_list;
    qint32 m_id = -1;
};

} // namespace norv
