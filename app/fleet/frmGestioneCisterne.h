#pragma once
// The fuel loads: each delivery of fuel into a tank, numbered in one sequence over all
// tanks (the highest stored number plus one, drawn under the table's write lock in the
// save's transaction), with its date, litres, amount, unit price and note.

#include <Money.h>
#include <RecordFormBase.h>

class LookupField;
class NewRecordEditor;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class frmGestioneCisterne : public RecordFormBase {
    Q_OBJECT
public:
    explicit frmGestioneCisterne(QWidget *parent = nullptr);
    ~frmGestioneCisterne() override;

    bool startMe(const OpenRequest &request) override;

    // The price per litre of that amount, rounded to cents half away from zero; 0 for
    // no litres or a text that is no number.
    static zelmor::vb::Money unitPrice(const QString &amount, const QString &litres);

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
    // getNewProgressivo: inside the save's transaction, the table locked for writing.
    qint32 getNewProgressivo();
    void showUnitPrice();

    QLineEdit *txtProgressivo = nullptr;
    QDateTimeEdit *dtpDataCarico = nullptr;
    LookupField *m_cisterna = nullptr;
    QLineEdit *txtValore = nullptr;
    QLineEdit *txtImporto = nullptr;
    QLabel *lblImportoUnitario = nullptr;
    QPlainTextEdit *txtDescrizione = nullptr;
    NewRecordEditor *m_frmSimpleForm = nullptr;
};
