#pragma once
// The units of measure of table UnitaMisura, each with the three texts under which
// the price-list layouts (ACCA, METEL, tab-separated text) write it. In the query
// form the ACCA and METEL codes match whole; the text-layout code is no criterion.

#include <CodeTableForm.h>

class QLineEdit;

class frmUM : public CodeTableForm {
    Q_OBJECT
public:
    explicit frmUM(QWidget *parent = nullptr);

    bool startMe(const OpenRequest &request) override;

protected:
    BoundSql findStatement() const override;

private:
    QLineEdit *txtCodiceACCA = nullptr;
    QLineEdit *txtCodiceMetel = nullptr;
    QLineEdit *txtCodiceTesto = nullptr;
};
