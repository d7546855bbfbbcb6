#pragma once
// The fire-door certificates (PorteTagliaFuoco): one door at a time, the number drawn
// from the resource numbering (type 11) at the save of a new door, the owner looked up
// in the address book, the print of function 8 with the bar code "CRP-", and the copy
// into a new window.

#include <RecordFormBase.h>

#include <memory>
#include <vector>

class LookupField;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class RecordNumberField;

class frmPorteTagliaFuoco : public RecordFormBase {
    Q_OBJECT
public:
    explicit frmPorteTagliaFuoco(QWidget *parent = nullptr);
    ~frmPorteTagliaFuoco() override;

    // request.ownerRID above 0 (the write right needed) starts a new door of that owner.
    bool startMe(const OpenRequest &request) override;
    bool findRecord(bool bFilterMode) override;
    void printRecord() override;

    void cmdWizard_Click();
    // The copy's values: owner, description, place, date and year of the source.
    void generaCertificato(const frmPorteTagliaFuoco &source);

protected:
    void clearFields() override;
    QString deleteQuestion() const override;
    int deleteQuestionIcon() const override;
    QWidget *firstEditField() const override;
    BrowseRequest browseRequest() const override;
    QWidget *browseKeyField() const override;
    bool printsRecord() const override { return true; }
    bool followsRemoteMode() const override { return false; }

private:
    void bindControls();
    void declareFields();
    void initReport();
    BrowseRequest ownerSearch() const;
    QLineEdit *line(const char *name, int maxLength = 0);

    QLineEdit *txtProgressivo = nullptr;
    QLineEdit *txtAnno = nullptr;
    QDateTimeEdit *dtpData = nullptr;
    LookupField *m_proprietario = nullptr;
    QLineEdit *txtDescrizione = nullptr;
    QLineEdit *txtEdificio = nullptr;
    QLineEdit *txtPiano = nullptr;
    QLineEdit *txtIndirizzo = nullptr;
    QLineEdit *txtCAP = nullptr;
    QLineEdit *txtCitta = nullptr;
    QLineEdit *txtProv = nullptr;
    QComboBox *cmbReport = nullptr;
    QPushButton *cmdWizard = nullptr;
    RecordNumberField *m_progressivo = nullptr;
};
