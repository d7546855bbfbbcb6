#pragma once
// The ledger print "Partitario": the journal lines of one account over a period of
// value dates, through a report file registered for the ledger. The account is the one
// last chosen through its search; the dialog stays open after each print. Opening and
// printing need the view and print rights of the account statement.

#include <OpenRequest.h>

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class frmPartitario : public QDialog, public OpenableWindow {
    Q_OBJECT
public:
    explicit frmPartitario(QWidget *parent = nullptr);
    ~frmPartitario() override;

    // The current month, the report list filled anew; false without the view right.
    bool startMe(const OpenRequest &request) override;
    void cmdSfoglia_Click();
    // OK: "Specificare un conto!" without a chosen account, else the print.
    void cmdOK_Click();

    QString selectionFormula() const;
    QString filterText() const;

private:
    void initReport();
    void startReport();

    QComboBox *cmbReport = nullptr;
    QLineEdit *txtConto = nullptr;
    QLabel *lblConto = nullptr;
    QDateEdit *dtpDataInizio = nullptr;
    QDateEdit *dtpDataFine = nullptr;
    QPushButton *cmdOK = nullptr;
};
