/*
 * Sets up a code-table editor for the provinces, with the region as an additional mandatory
 * lookup. The constructor declares the field, the table and the joined key source to
 * CodeTableForm, and startMe hands the opening over to it. The region field can also open a second
 * form on the table Regioni, through m_frmSimpleForm.
 */
#include "frmProvince.h"

#include <CTextBox.h>
#include <CharacterCap.h>
#include <LookupRow.h>
#include <Lookups.h>
#include <NewRecordEditor.h>

#include <QGroupBox>
#include <QLineEdit>

namespace {

const QString kTitle = QStringLiteral("Province");
const QString kRegioni = QStringLiteral("Regioni");
constexpr int kTwipsPerPixel = 15;

BrowseRequest regionSearch()
{
    BrowseRequest request;
    request.sql = QStringLiteral("SELECT RID, Codice, Descrizione FROM Regioni ORDER BY Descrizione");
    request.showNew = true;
    request.filterColumn = 2;
    return request;
}

} // namespace

frmProvince::frmProvince(QWidget *parent) : CodeTableForm(parent)
{
    setObjectName(QStringLiteral("frmProvince"));
    setCaption(Caption{kTitle, QStringLiteral("Provincia: "), QStringLiteral("DESCRIZIONE")});
    fraMain()->setTitle(kTitle);
    // 8970 / 15 by 2865 / 15 gives 598 by 191 pixels.
    resize(8970 / kTwipsPerPixel, 2865 / kTwipsPerPixel);
    setKeepCase(true);
    kt::setCharacterCap(txtCodice(), 20);

    m_regione = addLookupRow(fieldsLayout(),
                             {QStringLiteral("Regione"), QStringLiteral("txtRegione"), QStringLiteral("lblRegione"),
                              QStringLiteral("cmdSfoglia_1"), 10},
                             validaRegione, regionSearch)
                    .field;
    // The prefix r. in these columns is the alias given to Regioni in setKeySource below; the two
    // must change together.
    fields()
        .lookup(QStringLiteral("FK_REGIONE"), QStringLiteral("Regione"), m_regione,
                QStringLiteral("r.Codice AS CodRegione"), QStringLiteral("r.Descrizione AS DescRegione"))
        .mandatory();
    setTable(QStringLiteral("Province"));
    // A province whose region row is missing is not shown.
    setKeySource(QStringLiteral("Province p INNER JOIN Regioni r ON p.FK_Regione = r.RID"), {}, QStringLiteral("p."));

    m_frmSimpleForm = new NewRecordEditor(this);
    connect(m_regione, &LookupField::newRequested, this, [this] {
        OpenRequest request;
        // One assignment fills all three: the form opened for a new region gets "Regioni" as its
        // key, its caption and its table.
        request.key = request.caption = request.table = kRegioni;
        request.keepCase = false;
        // m_regione goes along so that the editor knows which lookup field asked for the new
        // record.
        m_frmSimpleForm->open(QStringLiteral("frmSimpleForm"), request, m_regione);
    });
    fitDesignToFields();
}

frmProvince::~frmProvince() = default;

bool frmProvince::startMe(const OpenRequest &request)
{
    return start(QStringLiteral("frmProvince"), request);
}

// The mode makes no difference, and the result is true in either case.
bool frmProvince::findRecord(bool bFilterMode)
{
    Q_UNUSED(bFilterMode)
    refreshRecord();
    return true;
}

// Uses the same inner join as the key source, so the picker leaves out a province without a region
// row just as the form does. The ID of the province on screen goes along as the current one.
BrowseRequest frmProvince::browseRequest() const
{
    BrowseRequest request;
    request.sql = QStringLiteral("SELECT Province.RID, Province.CODICE, Province.Descrizione, Regioni.Descrizione AS "
                                 "Regione FROM Province INNER JOIN Regioni ON Province.FK_Regione = Regioni.RID");
    request.currentRID = shownRID();
    request.filterColumn = 2;
    return request;
}

// Puts the region's text box under a wrapper set to upper case. A repeated call replaces the
// earlier wrapper, and releaseControlWrappers destroys it; the box itself belongs to the lookup
// field.
void frmProvince::initControlWrappers()
{
    m_regioneWrapper = std::make_unique<CTextBox>();
    m_regioneWrapper->setTextBoxRef(m_regione->box());
    m_regioneWrapper->setCaseState(csUpperCase);
}

void frmProvince::releaseControlWrappers()
{
    m_regioneWrapper.reset();
}
