/*
 * Builds the editor of posting reasons on CodeTableForm, with its four account rows generated from
 * one constant table. The constructor loop turns each entry of kAccounts into a lookup row, a
 * foreign key binding and a join, and keeps the field in m_accounts. The wrapper hooks later go
 * through that same array to put the account boxes in capitals, and drop the wrappers again on
 * release.
 */
#include "frmCausali.h"

#include <CharacterCap.h>
#include <CTextBox.h>
#include <LookupRow.h>
#include <Lookups.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The order here is the order of the rows on the form and numbers their search buttons from 1.
// Each alias must be unique, because PianoConti is joined once per entry.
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
    kt::setCharacterCap(txtCodice(), 10);
    kt::setCharacterCap(txtDescrizione(), 50);
    auto *group = new QLabel(QStringLiteral("  Conti Ammessi"), fraMain());
    group->setObjectName(QStringLiteral("lblInfo_2"));
    // A widget added without a label spans both columns of the form layout, so this one serves as
    // a heading for the rows below.
    fieldsLayout()->addRow(group);
    // For example, i = 2 gives the row "Avere 1" with txtAvere1, lblAvere1 and cmdSfoglia_3, bound
    // to FK_CONTOAVERE1 and joined as "PianoConti ca1".
    for (size_t i = 0; i < kAccounts.size(); ++i) {
        const Account &account = kAccounts[i];
        const QString name = QLatin1String(account.name);
        m_accounts[i] = addLookupRow(fieldsLayout(),
                                     {account.label, QStringLiteral("txt") + name, QStringLiteral("lbl") + name,
                                      QStringLiteral("cmdSfoglia_") + QString::number(i + 1), 50, true},
                                     validaConto, accountSearch)
                            .field;
        // A stored Null account leaves the tag of its row empty.
        m_accounts[i]->setNullTag(QString());
        fields()
            .lookup(QLatin1String(account.column), account.label, m_accounts[i])
            .joins(QStringLiteral("PianoConti ") + QLatin1String(account.alias), QStringLiteral("CODICE"),
                   QStringLiteral("DESCRIZIONE"));
    }
    chkGeneraScad = new QCheckBox(QStringLiteral("Genera Scadenze"), fraMain());
    chkGeneraScad->setObjectName(QStringLiteral("chkGeneraScad"));
    fieldsLayout()->addRow(chkGeneraScad);
    fields().flag(QStringLiteral("GENERASCADENZE"), QStringLiteral("Genera Scadenze"), chkGeneraScad, 1);
    setTable(QStringLiteral("Causali"));
    setKeySource(QStringLiteral("Causali c"), {}, QStringLiteral("c."));
    // A blank record keeps the caption of the reason shown before.
    setCaption(
        Caption{QStringLiteral("Causali"), QStringLiteral("Causale: "), QStringLiteral("DESCRIZIONE"), 0, {}, true});
    fitDesignToFields();
}

frmCausali::~frmCausali() = default;

bool frmCausali::startMe(const OpenRequest &request)
{
    // Only the record ID is passed on; anything else the caller put in the request is replaced by
    // its default.
    return start(QStringLiteral("frmCausali"), OpenRequest{.rid = request.rid});
}

// The account boxes take capitals; the field table leaves lookups to themselves.
void frmCausali::initControlWrappers()
{
    // Each call appends four wrappers without looking for earlier ones, so it has to be paired
    // with releaseControlWrappers.
    for (LookupField *account : m_accounts) {
        auto wrapper = std::make_unique<CTextBox>();
        wrapper->setTextBoxRef(account->box());
        wrapper->setCaseState(csUpperCase);
        m_wrappers.push_back(std::move(wrapper));
    }
}

void frmCausali::releaseControlWrappers()
{
    // The vector owns the wrappers, so clearing it destroys them; the lookup fields in m_accounts
    // stay.
    m_wrappers.clear();
}
