#pragma once
// The accounting protocol register: the documents received from suppliers (delivery
// notes, invoices, credit notes) of one register year, numbered per year (yearly
// counter 3) by the year of their protocol date. An entry names its counterpart, the
// tender or private work it belongs to, the document's type, date, number and amount,
// and one scanned image shown as a strip of page thumbnails. Saving an invoice or a
// credit note offers the journal entry made from it.

#include <Money.h>
#include <RecordFormBase.h>

#include <QPointer>

#include <memory>
#include <vector>

class LookupField;
class ProtocolloContabileImmagine;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class RecordNumberField;

class frmProtocolloContabile : public RecordFormBase {
    Q_OBJECT
public:
    explicit frmProtocolloContabile(QWidget *parent = nullptr);
    ~frmProtocolloContabile() override;

    // Rights under "frmProtocolloContabile"; request.year the register year (below 1:
    // today's year).
    bool startMe(const OpenRequest &request) override;
    // Invoices and credit notes then offer their journal entry.
    bool saveRecord() override;
    bool newRecord() override;
    bool editRecord() override;
    bool deleteRecord() override;
    // The report preview on the entry shown; needs the print right.
    void printRecord() override;
    // The year's list read again, its first entry shown (the flag is not used).
    bool findRecord(bool bFilterMode) override;

    qint16 registerYear() const { return m_year; }
    // The journal entry made from the protocol entry, -1 when there is none.
    qint32 getPrimaNotaDaProtocollo(qint32 rid);
    ProtocolloContabileImmagine *immagine() const { return m_immagine; }

protected:
    void beforeOpen(const OpenRequest &request) override;
    BoundSql keyStatement() const override;
    void clearFields() override;
    void showRow(const AdoRecordset &row) override;
    QString missingFields() const override;
    QString deleteQuestion() const override;
    QWidget *firstEditField() const override;
    void modeChanged(Mode mode) override;
    BrowseRequest browseRequest() const override;
    QWidget *browseKeyField() const override;
    bool editsOnOpen() const override { return true; }
    bool printsRecord() const override { return true; }
    void initControlWrappers() override;
    void releaseControlWrappers() override;
    void unloadForm() override;

private:
    friend class ProtocolloContabileImmagine;

    struct Saved {
        qint32 rid = 0;
        qint16 tipo = -1;
        QString dataProtocollo;
        QString dataDocumento;
        QString numeroDocumento;
        qint32 contropartita = 0;
        zelmor::vb::Money importo;
    };

    void buildLayout();
    void declareFields();
    void fillTipo();
    qint32 protocolYear() const;
    qint32 storedYear() const;
    // The job field's kind changed by the user: the typed number is checked again.
    void optionClicked();
    BrowseRequest jobSearch() const;
    void generaPrimaNota(const Saved &saved);

    qint16 m_year = 0;

    QLineEdit *txtNumero = nullptr;
    QLineEdit *txtDataProtocollo = nullptr;
    QLineEdit *txtContropartita = nullptr;
    QLabel *lblContropartita = nullptr;
    QRadioButton *optLavPubblico = nullptr;
    QRadioButton *optLavPrivato = nullptr;
    QLineEdit *txtRiferimento = nullptr;
    QLabel *lblRiferimento = nullptr;
    QComboBox *cmbTipo = nullptr;
    QLineEdit *txtDataDocumento = nullptr;
    QLineEdit *txtNumeroDocumento = nullptr;
    QLineEdit *txtImporto = nullptr;
    QLabel *lblDocumento = nullptr;
    LookupField *m_contropartita = nullptr;
    LookupField *m_riferimento = nullptr;
    RecordNumberField *m_numero = nullptr;
    ProtocolloContabileImmagine *m_immagine = nullptr;
    std::vector<std::unique_ptr<QObject>> m_wrappers;
};
