#pragma once
// The rights of one group on every securable window, as a grid of ticks; OK saves
// the changed rows in one transaction.

#include <QDialog>
#include <QIcon>

class QLabel;
class QTableWidget;

class frmPermessi : public QDialog {
    Q_OBJECT
public:
    explicit frmPermessi(QWidget *parent = nullptr);

    // Opens the rights of the group, showing its description; modal.
    void setInfo(qint32 lIDGruppo, const QString &sGrpDesc);

    static constexpr int kFirstRight = 6;

private:
    void fillGrid(qint32 groupId);
    void setRight(int row, int column, bool granted);
    bool granted(int row, int column) const;
    void cellClicked(int row, int column);
    void savePermessi();

    const QString m_objectName = QStringLiteral("frmPermessi");
    QLabel *m_group;
    QTableWidget *m_grid;
    QIcon m_check;
    QIcon m_noCheck;
};
