#include "frmCausali.h"

#include <CTextBox.h>
#include <LookupField.h>
#include <Lookups.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

const std::array<frmCausali::Account, 4> frmCausali::kAccounts = {{
    {"FK_CONTODARE1", "Dare1", "cd1", QStringLiteral("Dare 1")},
    {"FK_CONTODARE2", "Dare2", "cd2", QStringLiteral("Dare 2")},
    {"FK_CONTOAVERE1", "Avere1", "ca1", QStringLiteral("Avere 1")},
    {"FK_CONTOAVERE2", "Avere2", "ca2", QStringLiteral("Avere 2")},
}};

namespace {

BrowseRequest accountSearch()
{
    BrowseRequest request;
    request.sql = QStringLiteral("SELECT RID, CODICE, DESCRIZIONE FROM PianoConti ORDER BY CODICE");
    request.showNew = true;
    request.filterColumn = 2;
    return request;
}

} // namespace

frmCausali::frmCausali(QWidget *parent) : CodeTableForm(parent)
{
    setObjectName(QStringLiteral("frmCausali"));
    resize(8970 / 15, 4695 / 15);
    fraMain()->setTitle(QStringLiteral("Causali"));
    txtCodice()->setMaxLength(10);
    txtDescrizione()->setMaxLength(50);
    auto *group = new QLabel(QStringLiteral("  Conti Ammessi"), fraMain());
    group->setObjectName(QStringLiteral("lblInfo_2"));
    fieldsLayout()->addRow(group);
    for (size_t i = 0; i < kAccounts.size(); ++i) {
        const Account &account = kAccounts[i];
        const QString name = QLatin1String(account.name);
        auto *row = new QHBoxLayout;
        auto *button = new QPushButton(QStringLiteral("..."), fraMain());
        button->setObjectName(QStringLiteral("cmdSfoglia_") + QString::number(i + 1));
        auto *box = new QLineEdit(fraMain());
        box->setObjectName(QStringLiteral("txt") + name);
        box->setMaxLength(50);
        auto *label = new QLabel(fraMain());
        label->setObjectName(QStringLiteral("lbl") + name);
        row->addWidget(button);
        row->addWidget(box);
        row->addWidget(label, 1);
        fieldsLayout()->addRow(account.label, row);
        m_accounts[i] = new LookupField(box, label, button, validaConto, accountSearch);
        fields().lookup(QLatin1String(account.column), account.label, m_accounts[i],
                        QLatin1String(account.alias) + QStringLiteral(".CODICE AS Cod") + name,
                        QLatin1String(account.alias) + QStringLiteral(".DESCRIZIONE AS Desc") + name);
    }
    chkGeneraScad = new QCheckBox(QStringLiteral("Genera Scadenze"), fraMain());
    chkGeneraScad->setObjectName(QStringLiteral("chkGeneraScad"));
    fieldsLayout()->addRow(chkGeneraScad);
    fields().flag(QStringLiteral("GENERASCADENZE"), QStringLiteral("Genera Scadenze"), chkGeneraScad, 1);
    setTable(QStringLiteral("Causali"));
    setCaption(QStringLiteral("Causale"));
    fitDesignToFields();
}

frmCausali::~frmCausali() = default;

bool frmCausali::startMe(const OpenRequest &request)
{
    setWindowTitle(QStringLiteral("Causali"));
    return start(QStringLiteral("frmCausali"), OpenRequest{.rid = request.rid});
}

QString frmCausali::fromClause() const
{
    return QStringLiteral("((((Causali c LEFT JOIN PianoConti cd1 ON c.FK_ContoDare1 = cd1.RID) "
                          "LEFT JOIN PianoConti cd2 ON c.FK_ContoDare2 = cd2.RID) "
                          "LEFT JOIN PianoConti ca1 ON c.FK_ContoAvere1 = ca1.RID) "
                          "LEFT JOIN PianoConti ca2 ON c.FK_ContoAvere2 = ca2.RID)");
}

// A stored Null account leaves the tag of its row empty.
void frmCausali::showRow(const AdoRecordset &row)
{
    CodeTableForm::showRow(row);
    for (size_t i = 0; i < kAccounts.size(); ++i) {
        const int index = row->fieldIndex(QLatin1String(kAccounts[i].column));
        if (index >= 0 && row->value(index).isNull())
            m_accounts[i]->box()->setProperty("tag", QString());
    }
}

// The account boxes take capitals; the field table leaves lookups to themselves.
void frmCausali::initControlWrappers()
{
    for (LookupField *account : m_accounts) {
        auto wrapper = std::make_unique<CTextBox>();
        wrapper->setTextBoxRef(account->box());
        wrapper->setCaseState(csUpperCase);
        m_wrappers.push_back(std::move(wrapper));
    }
}

void frmCausali::releaseControlWrappers()
{
    m_wrappers.clear();
}
