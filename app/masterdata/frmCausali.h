#pragma once
// The posting reasons of table Causali: code, description, whether a movement of the
// reason generates due dates, and up to two debit and two credit accounts of the
// chart of accounts, each a lookup field (code box, description label, search).

#include <CodeTableForm.h>

#include <array>
#include <memory>
#include <vector>

class LookupField;
class QCheckBox;

class frmCausali : public CodeTableForm {
    Q_OBJECT
public:
    explicit frmCausali(QWidget *parent = nullptr);
    ~frmCausali() override;

    bool startMe(const OpenRequest &request) override;

protected:
    void initControlWrappers() override;
    void releaseControlWrappers() override;

private:
    struct Account {
        const char *column;
        const char *name; // Dare1: txtDare1, lblDare1, alias cd1 ...
        const char *alias;
        QString label;
    };
    static const std::array<Account, 4> kAccounts;

    std::array<LookupField *, 4> m_accounts{};
    QCheckBox *chkGeneraScad = nullptr;
    std::vector<std::unique_ptr<QObject>> m_wrappers;
};
