#pragma once
// The account statement "Estratto Conto": the journal lines of one account (or of
// all) in a period of value dates, narrowed by posting reason, counterpart, site,
// description, references and Codice Partita: an opening-balance row, one row per
// line in value-date order and the final balance. A double click on a line opens its
// entry in a new journal window. Of the record toolbar it offers Refresh, which
// repeats the extraction.

#include <BrowseDialog.h>
#include <Money.h>
#include <SqlValues.h>
#include <ViewForm.h>

#include <memory>

class ChildGrid;
class LookupField;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

class frmEstrattoConto : public ViewForm {
    Q_OBJECT
public:
    explicit frmEstrattoConto(QWidget *parent = nullptr);
    ~frmEstrattoConto() override;

    // Rights under "frmEstrattoConto"; false without the view right.
    bool startMe(const OpenRequest &request) override;
    void refreshRecord() override;

    // Button 0: the statement of the filters; button 1: the filters cleared.
    void estrai();
    void pulisciFiltri();
    // The entry of the grid's current row, in a new journal window of its year.
    void flxConto_DblClick();

protected:
    // The opening balance and the lines of the filters in use.
    BoundSql balanceStatement() const;
    BoundSql movementStatement() const;

private:
    void buildLayout();
    void formattaGriglia();
    void initReport();
    BoundSql criteria() const;
    QStringList openingRow(zelmor::vb::Money saldo) const;

    ChildGrid *flxConto = nullptr;
    QComboBox *cmbReport = nullptr;
    QDateEdit *dtpDataInizio = nullptr;
    QDateEdit *dtpDataFine = nullptr;
    QLineEdit *txtDescrizione = nullptr;
    QLineEdit *txtRiferimenti = nullptr;
    QLineEdit *txtCodicePartita = nullptr;
    QLabel *lblSaldoFinale = nullptr;
    LookupField *m_conto = nullptr;
    LookupField *m_causale = nullptr;
    LookupField *m_contropartita = nullptr;
    LookupField *m_cantiere = nullptr;
    std::unique_ptr<QObject> m_keyboard;
    std::unique_ptr<QObject> m_numbers;
};
