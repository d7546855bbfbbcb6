#pragma once
// The payment terms (Pagamenti) with their instalment schedule (DettagliPagamenti):
// a code-table editor whose instalments are edited in the grid flxRate through the
// overlay txtGrid while the term is edited. The count (txtNrRate) sizes the grid:
// a changed count keeps the first rows and adds blank ones or drops the last;
// "Rimessa Diretta" fixes the count at one instalment and locks it.

#include <CodeTableForm.h>

class GridRowCount;
class QLineEdit;

class frmPagamenti : public CodeTableForm {
    Q_OBJECT
public:
    explicit frmPagamenti(QWidget *parent = nullptr);

    bool startMe(const OpenRequest &request) override;
    bool deleteRecord() override;

protected:
    QString missingFields() const override;
    QString deleteQuestion() const override;
    BrowseRequest browseRequest() const override;

private:
    void completeAmounts();

    QList<QLineEdit *> m_amounts;
    GridRowCount *m_rows = nullptr;
};
