/*
 * Builds the article editor on CodeTableForm, which runs the record's life once the constructor
 * has described it. The constructor adds the unit and brand lookup rows, binds each to its foreign
 * key and join, then names the table and the key source. A lookup that asks for a new record opens
 * its own editor window, and the field that asked is passed along with the request.
 */
#include "frmArticoli.h"

#include <CharacterCap.h>
#include <LookupRow.h>
#include <Lookups.h>
#include <NewRecordEditor.h>

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kTitle = QStringLiteral("Articoli");
constexpr int kTwipsPerPixel = 15;

// The table name is joined into the SQL as plain text, so it has to stay a constant of the code,
// as in both calls from the constructor.
BrowseRequest searchOf(const QString &table)
{
    BrowseRequest request;
    request.sql = QStringLiteral("SELECT RID, Codice, Descrizione FROM ") + table + QStringLiteral(" ORDER BY Descrizione");
    request.showNew = true;
    request.filterColumn = 2;
    return request;
}

} // namespace

frmArticoli::frmArticoli(QWidget *parent) : CodeTableForm(parent)
{
    setObjectName(QStringLiteral("frmArticoli"));
    setCaption(Caption{kTitle, QStringLiteral("Articolo: "), QStringLiteral("DESCRIZIONE")});
    fraMain()->setTitle(kTitle);
    // The design size is in twips, 15 to a pixel: 8970 by 2865 becomes 598 by 191 pixels.
    resize(8970 / kTwipsPerPixel, 2865 / kTwipsPerPixel);
    setKeepCase(true);
    kt::setCharacterCap(txtCodice(), 20);

    m_unita = addLookupRow(fieldsLayout(),
                           {QStringLiteral("Unità di Mis."), QStringLiteral("txtUnitaMisura"),
                            QStringLiteral("lblUnitaMisura"), QStringLiteral("cmdSfoglia_1"), 10},
                           validaUnitaMisura, [] { return searchOf(QStringLiteral("UnitaMisura")); })
                  .field;
    m_marca = addLookupRow(fieldsLayout(),
                           {QStringLiteral("Marca"), QStringLiteral("txtMarca"), QStringLiteral("lblMarca"),
                            QStringLiteral("cmdSfoglia_2"), 10},
                           validaMarca, [] { return searchOf(QStringLiteral("Marche")); })
                  .field;
    // A missing unit or brand leaves an empty tag.
    m_unita->setNullTag(QString());
    m_marca->setNullTag(QString());
    fields()
        .lookup(QStringLiteral("FK_UnitaMisura"), QStringLiteral("Unità di Mis."), m_unita)
        .joins(QStringLiteral("UnitaMisura um"));
    fields().lookup(QStringLiteral("FK_Marca"), QStringLiteral("Marca"), m_marca).joins(QStringLiteral("Marche m"));
    setTable(QStringLiteral("Articoli"));
    // The joined unit and brand tables have RID, Codice and Descrizione columns too, so the
    // article's own columns need the prefix "a." to stay unambiguous.
    setKeySource(QStringLiteral("Articoli a"), {}, QStringLiteral("a."));

    m_frmUM = new NewRecordEditor(this);
    m_frmSimpleForm = new NewRecordEditor(this);
    connect(m_unita, &LookupField::newRequested, this, [this] {
        OpenRequest request;
        request.key = QStringLiteral("UnitaMisura");
        m_frmUM->open(QStringLiteral("frmUM"), request, m_unita);
    });
    connect(m_marca, &LookupField::newRequested, this, [this] {
        OpenRequest request;
        // The general editor frmSimpleForm learns from the request which table to edit, whereas
        // frmUM above gets only a key.
        request.key = request.caption = request.table = QStringLiteral("Marche");
        request.keepCase = false;
        m_frmSimpleForm->open(QStringLiteral("frmSimpleForm"), request, m_marca);
    });
    fitDesignToFields();
}

frmArticoli::~frmArticoli() = default;

bool frmArticoli::startMe(const OpenRequest &request)
{
    return start(QStringLiteral("frmArticoli"), request);
}

BrowseRequest frmArticoli::browseRequest() const
{
    BrowseRequest request;
    // The LEFT JOIN keeps articles without a brand in the list; an inner join would drop each one
    // whose FK_Marca is Null.
    request.sql = QStringLiteral("SELECT Articoli.RID, Articoli.CODICE, Articoli.Descrizione, Marche.Descrizione as "
                                 "Marca FROM Articoli LEFT JOIN Marche ON Articoli.FK_Marca = Marche.RID");
    request.currentRID = shownRID();
    request.filterColumn = 2;
    return request;
}
