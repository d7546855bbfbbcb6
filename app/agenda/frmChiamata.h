#pragma once
// The phone-call register (Chiamate): one call at a time, its number drawn from the
// resource numbering (type 8) at the save of a new call, the contact looked up in the
// address book, the operator the user who recorded it. The whole register, whatever
// the remote mode. Opened with contactRID above 0 (the write right needed) it starts a
// new call of that contact.

#include <RecordFormBase.h>

class LookupField;
class QDateTimeEdit;
class QLineEdit;
class QRadioButton;
class RecordNumberField;
class OperatorLabel;

class frmChiamata : public RecordFormBase {
    Q_OBJECT
public:
    explicit frmChiamata(QWidget *parent = nullptr);
    ~frmChiamata() override;

    bool startMe(const OpenRequest &request) override;
    // No search by example.
    bool findRecord(bool bFilterMode) override;
    void printRecord() override {}

protected:
    void clearFields() override;
    void showRow(const AdoRecordset &row) override;
    QString deleteQuestion() const override;
    int deleteQuestionIcon() const override;
    QWidget *firstEditField() const override;
    BrowseRequest browseRequest() const override;
    QWidget *browseKeyField() const override;
    bool followsRemoteMode() const override { return false; }

private:
    void bindControls();

    QLineEdit *txtProgressivo = nullptr;
    QDateTimeEdit *dtpData = nullptr;
    QRadioButton *optIngresso = nullptr;
    QRadioButton *optUscita = nullptr;
    LookupField *m_contatto = nullptr;
    QLineEdit *txtOggetto = nullptr;
    OperatorLabel *m_utente = nullptr;
    RecordNumberField *m_progressivo = nullptr;
};
