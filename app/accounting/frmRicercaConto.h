#pragma once
// The account picker "Struttura del Piano dei Conti": the chart of accounts as a tree
// of ledger groups (codes of 2 characters), accounts (5) and sub-accounts (8) under
// the root "Piano dei Conti". Run as a modal dialog: the opener gives an account's RID
// (request.rid) and reads the property RIDConto after the run, the node chosen with OK
// or the RID it gave.

#include <OpenRequest.h>

#include <QDialog>
#include <QHash>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmRicercaConto : public QDialog, public OpenableWindow {
    Q_OBJECT
    Q_PROPERTY(qint32 RIDConto READ ridConto)
public:
    explicit frmRicercaConto(QWidget *parent = nullptr);
    ~frmRicercaConto() override;

    bool startMe(const OpenRequest &request) override;
    qint32 ridConto() const { return m_ridConto; }

signals:
    void evtContoSelezionato(qint32 lRID);
    // Raised when the window is unloaded.
    void evtClose();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void getData();
    void addNode(qint32 rid, const QString &code, const QString &description, const QString &parentKey,
                 const QString &prefix);
    void cmdOK_Click();
    void cmdChiudi_Click();

    QTreeWidget *TreeConti = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdChiudi = nullptr;
    QHash<QString, QTreeWidgetItem *> m_nodes;
    qint32 m_ridConto = 0;
    bool m_unloaded = false;
};
