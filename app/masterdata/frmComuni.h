#pragma once
// The municipalities: code, name, postal code and province of table Comuni, which
// the address forms read to complete an address from the beginning of a name.

#include <CodeTableForm.h>

class QLineEdit;

class frmComuni : public CodeTableForm {
    Q_OBJECT
public:
    explicit frmComuni(QWidget *parent = nullptr);

    bool startMe(const OpenRequest &request) override;

protected:
private:
    QLineEdit *TxtCAP = nullptr;
    QLineEdit *txtProvincia = nullptr;
};
