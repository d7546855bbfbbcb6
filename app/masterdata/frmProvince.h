#pragma once
// The provinces: code, description and region of table Province, one province at a
// time, reached by its picker, by its code typed into a new record or by the ID given at
// the opening (no navigation, no query by example, no print). The region is a lookup
// whose "Nuovo" opens a new frmSimpleForm on Regioni.

#include <CodeTableForm.h>

#include <memory>

class CTextBox;
class LookupField;
class NewRecordEditor;

class frmProvince : public CodeTableForm {
    Q_OBJECT
public:
    explicit frmProvince(QWidget *parent = nullptr);
    ~frmProvince() override;

    bool startMe(const OpenRequest &request) override;
    // The find command is never offered; a call shows the current province again.
    bool findRecord(bool bFilterMode) override;

protected:
    BrowseRequest browseRequest() const override;
    bool navigates() const override { return false; }
    bool offersFind() const override { return false; }
    void initControlWrappers() override;
    void releaseControlWrappers() override;

private:
    LookupField *m_regione = nullptr;
    NewRecordEditor *m_frmSimpleForm = nullptr;
    std::unique_ptr<CTextBox> m_regioneWrapper;
};
