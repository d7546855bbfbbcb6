#pragma once
// The payment terms (Pagamenti) with their instalment schedule (DettagliPagamenti):
// a code-table editor whose instalments are edited in the grid flxRate through the
// overlay txtGrid while the term is edited. The count (txtNrRate) sizes the grid:
// a changed count keeps the first rows and adds blank ones or drops the last;
// "Rimessa Diretta" fixes the count at one instalment and locks it.

#include <CodeTableForm.h>

class ChildGrid;
class GridCellEditor;
class QCheckBox;
class QLineEdit;

class frmPagamenti : public CodeTableForm {
    Q_OBJECT
public:
    explicit frmPagamenti(QWidget *parent = nullptr);
    ~frmPagamenti() override;

    bool startMe(const OpenRequest &request) override;
    bool deleteRecord() override;

protected:
    void clearFields() override;
    void showRow(const AdoRecordset &row) override;
    QString missingFields() const override;
    QString deleteQuestion() const override;
    BrowseRequest browseRequest() const override;
    void modeChanged(Mode mode) override;

private:
    void buildLayout();
    void declareFields();
    void formattaGriglia();
    void applyCount();
    void rimessaDirettaClicked(bool checked);
    void lockCount(bool locked);
    void completeAmounts();

    QLineEdit *txtSpeseIncasso = nullptr;
    QLineEdit *txtScontoPag = nullptr;
    QLineEdit *txtAcconto = nullptr;
    QLineEdit *txtNrRate = nullptr;
    QLineEdit *txtNote = nullptr;
    QLineEdit *txtGrid = nullptr;
    QCheckBox *chkRimessaDiretta = nullptr;
    QCheckBox *chkBancaAppoggio = nullptr;
    QCheckBox *chkFineMese = nullptr;
    ChildGrid *flxRate = nullptr;
    GridCellEditor *m_cells = nullptr;
    // The count the grid was last sized by: leaving the count unchanged keeps the rows.
    QString m_appliedCount;
};
