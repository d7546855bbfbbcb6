/*
 * Builds the editor of municipalities on CodeTableForm, which does the loading, saving and
 * searching. The constructor adds postal code and province to the code and description, and
 * declares both as mandatory and usable in a search.
 */
#include "frmComuni.h"

#include <CharacterCap.h>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

frmComuni::frmComuni(QWidget *parent) : CodeTableForm(parent)
{
    setObjectName(QStringLiteral("frmComuni"));
    resize(8970 / 15, 2550 / 15);
    fraMain()->setTitle(QStringLiteral("Comuni"));
    kt::setCharacterCap(txtCodice(), 10);
    kt::setCharacterCap(txtDescrizione(), 50);
    TxtCAP = new QLineEdit(fraMain());
    TxtCAP->setObjectName(QStringLiteral("TxtCAP"));
    kt::setCharacterCap(TxtCAP, 5);
    txtProvincia = new QLineEdit(fraMain());
    txtProvincia->setObjectName(QStringLiteral("txtProvincia"));
    kt::setCharacterCap(txtProvincia, 2);
    fieldsLayout()->addRow(QStringLiteral("CAP"), TxtCAP);
    fieldsLayout()->addRow(QStringLiteral("Provincia"), txtProvincia);
    // The postal code is bound as text, not as a number, so that leading zeros survive: 00184
    // would otherwise shrink to 184.
    fields().text(QStringLiteral("CAP"), QStringLiteral("CAP"), TxtCAP).mandatory().findable().inputType(tfTelephon);
    fields().upperText(QStringLiteral("PROVINCIA"), QStringLiteral("Provincia"), txtProvincia).mandatory().findable();
    setTable(QStringLiteral("Comuni"));
    // A blank record keeps the caption of the municipality shown before.
    setCaption(
        Caption{QStringLiteral("Comuni"), QStringLiteral("Comune: "), QStringLiteral("DESCRIZIONE"), 0, {}, true});
    fitDesignToFields();
}

bool frmComuni::startMe(const OpenRequest &request)
{
    return start(QStringLiteral("frmComuni"), request);
}
