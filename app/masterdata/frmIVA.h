#pragma once
// The VAT-rate editor: code, description and the rate in percent of table IVA. The
// blank record doubles as the query form; its rate joins the query only once the
// user has changed it, so a search by code is not narrowed to the blank "0,00".

#include <CodeTableForm.h>

class QLineEdit;

class frmIVA : public CodeTableForm {
    Q_OBJECT
public:
    explicit frmIVA(QWidget *parent = nullptr);

    bool startMe(const OpenRequest &request) override;

protected:
    void clearFields() override;

private:
    void rateChanged(const QString &text);

    QLineEdit *txtValore = nullptr;
};
