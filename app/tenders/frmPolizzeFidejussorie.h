#pragma once
// The surety policies of one tender: the provisional and definitive bonds, the
// contractor's all-risk policy (C.A.R.) and the final-statement bond, one page each
// over the tables PolizzeProvvisorie, PolizzeDefinitive, PolizzeCAR and PolizzeStato.
// The record is the tender (never written); a save writes every kind whose date of
// issue is set, in one transaction; a delete removes the policy of the page in front.

#include <PagedRecordForm.h>

#include <array>

class DatePicker;
class LookupField;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmPolizzeFidejussorie : public PagedRecordForm {
    Q_OBJECT
public:
    explicit frmPolizzeFidejussorie(QWidget *parent = nullptr);
    ~frmPolizzeFidejussorie() override;

    // request.rid the tender; with request.text "SPC", "SPD", "SPP" or "SPS" (the
    // dashboard's) request.rid is a policy of that kind, whose tender opens with the
    // kind's page in front.
    bool startMe(const OpenRequest &request) override;
    bool editRecord() override;
    bool deleteRecord() override;
    void printRecord() override {}

    // The page's kind of a dashboard item type (-1: none).
    static int kindOfItem(const QString &type);

protected:
    bool navigates() const override { return false; }
    bool offersFind() const override { return false; }
    bool offersNew() const override { return false; }
    bool printsRecord() const override { return true; }
    qint32 chooseRecord() override { return 0; }
    void clearFields() override;
    void showRow(const AdoRecordset &row) override;
    QString missingFields() const override;
    qint32 writeRecord(qint32 rid) override;
    bool writeDetails(qint32 rid) override;
    QWidget *pageFocusField(int frame) const override;
    QWidget *firstEditField() const override;
    void modeChanged(Mode mode) override;

private:
    struct Page {
        QLineEdit *txtCompagnia = nullptr;
        QLabel *lblCompagnia = nullptr;
        LookupField *compagnia = nullptr; // none on the definitive page
        DatePicker *dtpDataEmissione = nullptr;
        DatePicker *dtpScadenza = nullptr;
        DatePicker *dtpEstinta = nullptr;
        QLineEdit *txtImportoGarantito = nullptr;
        QLineEdit *txtCostoPolizza = nullptr;
        QCheckBox *chkIncameramento = nullptr;
        QLineEdit *txtImportoIncameramento = nullptr;
        QLabel *lblRID = nullptr;
    };
    void buildPage(int kind);
    void pulisciPolizze();
    void showPolizza(int kind);
    // The definitive page takes the provisional page's insurer.
    void copyInsurerToDefinitive();
    bool writePolizza(int kind, qint32 tender);
    qint32 insurerOf(int kind) const;
    qint32 policyOf(int kind) const;
    bool entered(int kind) const;
    void cmdGara_Click();
    void initControlWrappers() override;
    void releaseControlWrappers() override;

    std::array<Page, 4> m_pages;
    QPushButton *cmdGara = nullptr;
    QLabel *lblOggettoGara = nullptr;
    std::vector<QObject *> m_wrappers;
};
