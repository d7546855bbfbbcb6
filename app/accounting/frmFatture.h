#pragma once
// The invoice window: the invoices (TestataDocumenti with one line in CorpoDocumenti)
// of one document type whose form is the invoice's (TIPOFORM 1) and one year, in
// number order. The line carries the description, the VAT code and the amount of the
// works; the header the number, date, counterpart, the tender or private work it refers
// to, bank, payment terms, penalty, deferred-VAT flag, notes and totals. A save draws a
// new invoice's number from its type's counter for the date's year, writes header and
// line, and posts the invoice to the journal with its due dates when the type has a
// posting reason, all in one transaction.

#include <Money.h>
#include <RecordFormBase.h>

#include <QDateTime>

#include <memory>
#include <vector>

class LookupField;
class NewRecordEditor;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class RecordNumberField;

class frmFatture : public RecordFormBase {
    Q_OBJECT
public:
    explicit frmFatture(QWidget *parent = nullptr);
    ~frmFatture() override;

    // Rights under "frmFatture"; request.documentType names the type, request.year the
    // year listed first (-1: AnnoCorrente).
    bool startMe(const OpenRequest &request) override;
    bool saveRecord() override;
    bool findRecord(bool bFilterMode) override;
    void printRecord() override;

    void calcolaTotaleFattura();
    void clearImporti();
    void getInfoLavoro(int kind, qint32 rid);
    // The wizard button: a further invoice of a chosen type from the one shown.
    void cmdWizard_Click();

    qint32 tipoDocumento() const { return m_tipo; }
    QString workingYear() const { return m_year; }

protected:
    void beforeOpen(const OpenRequest &request) override;
    BoundSql keyStatement() const override;
    void clearFields() override;
    void showRow(const AdoRecordset &row) override;
    QString missingFields() const override;
    bool writeDetails(qint32 rid) override;
    bool deleteDetails(qint32 rid) override;
    QString deleteQuestion() const override;
    QString deleteConfirmation() const override;
    QWidget *firstEditField() const override;
    void modeChanged(Mode mode) override;
    BrowseRequest browseRequest() const override;
    QWidget *browseKeyField() const override;
    bool printsRecord() const override { return true; }
    bool offersFind() const override { return false; }
    bool followsRemoteMode() const override { return false; }
    void initControlWrappers() override;
    void releaseControlWrappers() override;

private:
    void m_frmBanca_evtUnloadWithRecordContatto(const QString &sKey, qint32 lRID);
    void buildLayout();
    void declareFields();
    void fillReportList();
    BrowseRequest lookupSearch(int index) const;
    void optionClicked(bool lavoro);
    void amountLeft(QLineEdit *edit);
    bool getNewNumeroConfirm(qint32 rid);
    bool saveDettagli(qint32 rid);
    bool postInvoice(qint32 rid);
    void generaDocumento();
    void openBankEditor();
    QString awardStates() const;
    zelmor::vb::Money moneyOf(const QString &text) const;
    QString dateYear() const;

    QString m_typeDescription;
    qint32 m_tipo = -1;
    qint32 m_causale = 0;
    QString m_year;
    QString m_openingYear;
    // The shown invoice's journal entry (-1 cleared, 0 none) and its reason's flag.
    qint32 m_primaNota = -1;
    bool m_generaScadenze = false;
    // The answer to the posting question of a stored invoice without entry.
    bool m_postExisting = true;
    // The entry the last save created or replaced (0: none).
    qint32 m_newEntry = 0;
    qint32 m_postedEntry = 0;
    // The operation date of that entry: the journal opens it in that year.
    QDateTime m_postedDate;
    QString m_report;

    QLineEdit *txtProgressivo = nullptr;
    QLineEdit *txtData = nullptr;
    QRadioButton *optGara = nullptr;
    QRadioButton *optLavoro = nullptr;
    QStackedWidget *m_jobPanels = nullptr;
    QLineEdit *txtDescrizione = nullptr;
    QLineEdit *txtImpLavori = nullptr;
    QLineEdit *txtImpPenale = nullptr;
    QCheckBox *chkIvaEsig = nullptr;
    QPlainTextEdit *txtNote = nullptr;
    QLabel *lblIVA = nullptr;
    QLabel *lblTotaleImponibile = nullptr;
    QLabel *lblTotaleIva = nullptr;
    QLabel *lblTotaleLordo = nullptr;
    QLabel *lblPenale = nullptr;
    QLabel *lblTotaleFattura = nullptr;
    QLabel *lblRidDettaglio = nullptr;
    QComboBox *cmbReport = nullptr;
    QPushButton *cmdWizard = nullptr;
    LookupField *m_contropartita = nullptr;
    LookupField *m_lavoro = nullptr;
    LookupField *m_gara = nullptr;
    LookupField *m_banca = nullptr;
    LookupField *m_iva = nullptr;
    LookupField *m_pagamento = nullptr;
    RecordNumberField *m_numero = nullptr;
    NewRecordEditor *m_editor = nullptr;
    std::vector<std::unique_ptr<QObject>> m_wrappers;
};
