#pragma once
// The bank details (Banche) of the contacts of the bank category (GrpBanca). The
// window moves over those contacts, with or without a bank row, and shows each with
// its name and address read-only: the record's ID is the contact's (lblRIDContatto),
// the bank row's ID the window's own lblRIDBanca (empty: the contact has no bank row;
// "-1": a bank row is being entered), which decides between insert and update. Edit
// on a contact without a bank row enters its first one; a delete removes the bank
// row only. cmdSfoglia_1 picks the contact of a new bank row; "Nuovo" in the search
// opens the address book on a new contact (key "ContattoBanca"), whose contact the
// window then edits. Other users' private contacts never show.
//
// At unload, after the base's evtUnloadWithRecord, evtUnloadWithRecordContatto hands
// the opener the contact shown, unless it is a contact without a bank row.

#include <RecordFormBase.h>
#include <WindowNotices.h>

#include <utility>
#include <vector>

class NewRecordEditor;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmBanche : public RecordFormBase, public BankNotices {
    Q_OBJECT
public:
    explicit frmBanche(QWidget *parent = nullptr);

    bool startMe(const OpenRequest &request) override;
    bool annullaRecord() override;
    bool deleteRecord() override;

    // The address book's unload, as the "Nuovo" of the search opened it.
    void mFrmContatto_evtUnloadWithRecord(const QString &sKey, qint32 lRID);
    QMetaObject::Connection onUnloadWithRecordContatto(
        QObject *context, std::function<void(const QString &key, qint32 rid)> handler) override
    {
        return connect(this, &frmBanche::evtUnloadWithRecordContatto, context, std::move(handler));
    }

signals:
    void evtUnloadWithRecordContatto(const QString &sKey, qint32 lRID);

protected:
    void clearFields() override;
    void showRow(const AdoRecordset &row) override;
    QString missingFields() const override;
    qint32 writeRecord(qint32 rid) override;
    bool deleteRow(qint32 rid) override;
    QString deleteQuestion() const override;
    BrowseRequest browseRequest() const override;
    void chooseNew() override;
    void modeChanged(Mode mode) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildLayout();
    void declareFields();
    // The contact's columns and the labels that show them.
    std::vector<std::pair<QString, QLabel *>> contactLabels() const;
    qint32 bankRID() const;
    void cmdSfoglia1_Click();
    void cmdZoom_Click();
    // Empties the fields for an entry on that contact (-1: none) and shows the contact.
    void enterContact(qint32 contact);
    bool setInfoContatto(qint32 contact);

    QString m_key;
    bool m_unloadReported = false;
    NewRecordEditor *m_contatto = nullptr;

    QLabel *lblCodice = nullptr;
    QLabel *lblDescrizione = nullptr;
    QLabel *lblIndirizzo = nullptr;
    QLabel *lblCAP = nullptr;
    QLabel *lblCitta = nullptr;
    QLabel *lblProvincia = nullptr;
    QLabel *lblTelefono = nullptr;
    QLabel *lblFAX = nullptr;
    QLabel *lblRIDBanca = nullptr;
    QLineEdit *txtAgenzia = nullptr;
    QLineEdit *txtIBAN = nullptr;
    QLineEdit *txtABI = nullptr;
    QLineEdit *txtCAB = nullptr;
    QLineEdit *txtCIN = nullptr;
    QLineEdit *txtCC = nullptr;
    QCheckBox *chkPersonale = nullptr;
    QPushButton *cmdSfoglia_1 = nullptr;
    QPushButton *cmdZoom = nullptr;
};
