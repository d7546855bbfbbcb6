#pragma once
// The articles: code, description, unit of measure and brand, one article at a time
// read by its ID (no navigation, no query by example). Each lookup has its own search
// and its own "Nuovo" editor: a new frmUM for the unit, a new frmSimpleForm on Marche
// for the brand.

#include <CodeTableForm.h>

class LookupField;
class NewRecordEditor;

class frmArticoli : public CodeTableForm {
    Q_OBJECT
public:
    explicit frmArticoli(QWidget *parent = nullptr);
    ~frmArticoli() override;

    bool startMe(const OpenRequest &request) override;

protected:
    BrowseRequest browseRequest() const override;
    bool navigates() const override { return false; }
    bool offersFind() const override { return false; }

private:
    LookupField *m_unita = nullptr;
    LookupField *m_marca = nullptr;
    NewRecordEditor *m_frmUM = nullptr;
    NewRecordEditor *m_frmSimpleForm = nullptr;
};
