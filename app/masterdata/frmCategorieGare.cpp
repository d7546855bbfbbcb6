#include "frmCategorieGare.h"

#include <LookupField.h>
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
    BrowseRequest request;
    request.sql = QStringLiteral("SELECT RID, Codice, Descrizione FROM CategoriePrincipaliGare ");
    request.filterColumn = 2;
    return request;
}

} // namespace

frmCategorieGare::frmCategorieGare(QWidget *parent) : CodeTableForm(parent)
{
    setObjectName(QStringLiteral("frmCategorieGare"));
    resize(9060 / 15, 4170 / 15);
    fraMain()->setTitle(kCaption);
    txtCodice()->setMaxLength(10);
    txtDescrizione()->setMaxLength(50);
    setKeepCodeCase(true);
    setKeepCase(true);

    auto *row = new QHBoxLayout;
    auto *box = new QLineEdit(fraMain());
    box->setObjectName(QStringLiteral("txtCategoriaBase"));
    box->setMaxLength(10);
    auto *button = new QPushButton(QStringLiteral("..."), fraMain());
    button->setObjectName(QStringLiteral("cmdSfoglia_1"));
    auto *label = new QLabel(fraMain());
    label->setObjectName(QStringLiteral("lblCategoriaBase"));
    row->addWidget(box);
    row->addWidget(button);
    row->addWidget(label, 1);
    fieldsLayout()->addRow(QStringLiteral("Categoria Base"), row);
    m_categoriaBase = new LookupField(box, label, button, validaCategoriaBase, baseCategorySearch);
    fields()
        .lookup(QStringLiteral("FK_CategoriaPrincipale"), QStringLiteral("Categoria di Base"), m_categoriaBase,
                QStringLiteral("cp.Codice AS CodCategoriaBase"), QStringLiteral("cp.Descrizione AS DescCategoriaBase"))
        .mandatory();

    txtInformazioni = new QPlainTextEdit(fraMain());
    txtInformazioni->setObjectName(QStringLiteral("txtInformazioni"));
    fieldsLayout()->addRow(QStringLiteral("Informazioni"), txtInformazioni);
    fields().text(QStringLiteral("Informazioni"), QStringLiteral("Informazioni"), txtInformazioni).wrapped(false);

    setTable(QStringLiteral("CategorieGare"));
    setCaption(QStringLiteral("Categoria di Base"));
}

bool frmCategorieGare::startMe(const OpenRequest &request)
{
    setWindowTitle(kCaption);
    return start(QStringLiteral("frmCategorieGare"), request);
}

QString frmCategorieGare::fromClause() const
{
    return QStringLiteral(
        "CategorieGare cc INNER JOIN CategoriePrincipaliGare cp ON cc.FK_CategoriaPrincipale = cp.RID");
}

void frmCategorieGare::clearFields()
{
    CodeTableForm::clearFields();
    setWindowTitle(kCaption);
}

// A saved category is shown at its place in code order, the list read again.
bool frmCategorieGare::saveRecord()
{
    if (!CodeTableForm::saveRecord())
        return false;
    refreshRecord();
    return true;
}

bool frmCategorieGare::findRecord(bool bFilterMode)
{
    Q_UNUSED(bFilterMode)
    return false;
}

BrowseRequest frmCategorieGare::browseRequest() const
{
    BrowseRequest request;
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
    Q_UNUSED(locked)
    CodeTableForm::lockKeyFields(false);
}
