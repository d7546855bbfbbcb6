/*
 * Builds the editor of tender categories on CodeTableForm, adding a mandatory base category and a
 * multi-line information box to the code and description. The constructor sets up the fields and
 * the joined source, and the overrides then bend the base class's behaviour: a successful save
 * reads the record again, a find does nothing, and the key stays open for editing.
 */
#include "frmCategorieGare.h"

#include <CharacterCap.h>
#include <LookupRow.h>
#include <Lookups.h>

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kCaption = QStringLiteral("Categorie Gare");

BrowseRequest baseCategorySearch()
{
    // No "new" command is requested here, unlike in the article lookups, and the constructor
    // connects no editor for one: a base category can only be picked.
    BrowseRequest request;
    request.sql = QStringLiteral("SELECT RID, Codice, Descrizione FROM CategoriePrincipaliGare ");
    request.filterColumn = 2;
    return request;
}

} // namespace

frmCategorieGare::frmCategorieGare(QWidget *parent) : CodeTableForm(parent)
{
    setObjectName(QStringLiteral("frmCategorieGare"));
    // In pixels, from twips at 15 to the pixel: 604 by 278.
    resize(9060 / 15, 4170 / 15);
    fraMain()->setTitle(kCaption);
    kt::setCharacterCap(txtCodice(), 10);
    kt::setCharacterCap(txtDescrizione(), 50);
    setKeepCodeCase(true);
    setKeepCase(true);

    m_categoriaBase = addLookupRow(fieldsLayout(),
                                   {QStringLiteral("Categoria Base"), QStringLiteral("txtCategoriaBase"),
                                    QStringLiteral("lblCategoriaBase"), QStringLiteral("cmdSfoglia_1"), 10},
                                   validaCategoriaBase, baseCategorySearch)
                          .field;
    // The alias cp in these two columns is declared by the join in setKeySource below, not by a
    // joins() call on the field. Renaming it in one place without the other breaks the query.
    fields()
        .lookup(QStringLiteral("FK_CategoriaPrincipale"), QStringLiteral("Categoria di Base"), m_categoriaBase,
                QStringLiteral("cp.Codice AS CodCategoriaBase"), QStringLiteral("cp.Descrizione AS DescCategoriaBase"))
        .mandatory();

    txtInformazioni = new QPlainTextEdit(fraMain());
    txtInformazioni->setObjectName(QStringLiteral("txtInformazioni"));
    fieldsLayout()->addRow(QStringLiteral("Informazioni"), txtInformazioni);
    fields().text(QStringLiteral("Informazioni"), QStringLiteral("Informazioni"), txtInformazioni).wrapped(false);

    setTable(QStringLiteral("CategorieGare"));
    // Only the categories under a stored base category are listed.
    setKeySource(QStringLiteral("CategorieGare cc INNER JOIN CategoriePrincipaliGare cp "
                                "ON cc.FK_CategoriaPrincipale = cp.RID"),
                 {}, QStringLiteral("cc."));
    setCaption(Caption{kCaption, QStringLiteral("Categoria di Base: "), QStringLiteral("DESCRIZIONE")});
}

bool frmCategorieGare::startMe(const OpenRequest &request)
{
    return start(QStringLiteral("frmCategorieGare"), request);
}

// A saved category is shown at its place in code order, the list read again.
bool frmCategorieGare::saveRecord()
{
    // A failed save returns before the reread and passes the failure on to the caller.
    if (!CodeTableForm::saveRecord())
        return false;
    refreshRecord();
    return true;
}

bool frmCategorieGare::findRecord(bool bFilterMode)
{
    // The base search is not called in either mode, so the result is false whatever the fields
    // hold.
    Q_UNUSED(bFilterMode)
    return false;
}

BrowseRequest frmCategorieGare::browseRequest() const
{
    BrowseRequest request;
    // The inner join matches the one in the key source. A category whose base is Null or not
    // stored is missing from both, so the search does not offer a record that the form itself
    // leaves out.
    request.sql = QStringLiteral(
        "SELECT CategorieGare.RID, CategorieGare.Codice, CategorieGare.Descrizione, "
        "CategoriePrincipaliGare.Descrizione as Categoria FROM CategorieGare INNER JOIN CategoriePrincipaliGare "
        "ON CategorieGare.FK_CategoriaPrincipale = CategoriePrincipaliGare.RID");
    request.currentRID = shownRID();
    request.filterColumn = 2;
    return request;
}

// The code of a stored category can be changed.
void frmCategorieGare::lockKeyFields(bool locked)
{
    // The base class is still called, but with false in place of the argument, so even a request
    // to lock leaves the key fields open.
    Q_UNUSED(locked)
    CodeTableForm::lockKeyFields(false);
}
