#pragma once
// The tender categories of table CategorieGare, each under a base category of
// CategoriePrincipaliGare (a lookup field) and with a free information text. The
// code keeps the typed case and stays editable on a stored category; the find
// command searches nothing here.

#include <CodeTableForm.h>

class LookupField;
class QPlainTextEdit;

class frmCategorieGare : public CodeTableForm {
    Q_OBJECT
public:
    explicit frmCategorieGare(QWidget *parent = nullptr);

    bool startMe(const OpenRequest &request) override;
    bool saveRecord() override;
    bool findRecord(bool bFilterMode) override;

protected:
    BrowseRequest browseRequest() const override;
    void lockKeyFields(bool locked) override;

private:
    LookupField *m_categoriaBase = nullptr;
    QPlainTextEdit *txtInformazioni = nullptr;
};
