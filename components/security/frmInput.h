#pragma once
// The small dialog of a group: name, description and the administrator flag.

#include <QDialog>

class QCheckBox;
class QLineEdit;

class frmInput : public QDialog {
    Q_OBJECT
public:
    explicit frmInput(QWidget *parent = nullptr);

    // Opens the dialog for an existing group, prefilled, modally. exec() without it
    // opens it for a new group.
    void setInfo(const QString &sNome, const QString &sDesc, int iAdmin);

signals:
    void evtsetGrpInfo(const QString &sGrpName, const QString &sGrpDesc, int iAdmin);
    void evtsetNewGrpInfo(const QString &sGrpName, const QString &sGrpDesc, int iAdmin);

private:
    void cmdOk();

    QLineEdit *m_name;
    QLineEdit *m_description;
    QCheckBox *m_admin;
    bool m_edit = false;
};
