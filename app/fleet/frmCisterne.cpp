/*
 * Builds the tank form on CodeTableForm, adding a capacity field to the inherited code and
 * description, and opens it through the base's start under its own name.
 */
#include "frmCisterne.h"

#include <CharacterCap.h>
#include <Dialogs.h>

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

frmCisterne::frmCisterne(QWidget *parent) : CodeTableForm(parent)
{
    setObjectName(QStringLiteral("frmCisterne"));
    // 8970 by 2865 twips.
    resize(8970 / 15, 2865 / 15);
    fraMain()->setTitle(QStringLiteral("Cisterne"));
    kt::setCharacterCap(txtCodice(), 10);
    kt::setCharacterCap(txtDescrizione(), 50);
    txtValore = new QLineEdit(fraMain());
    txtValore->setObjectName(QStringLiteral("txtValore"));
    kt::setCharacterCap(txtValore, 50);
    fieldsLayout()->addRow(QStringLiteral("Capacità (LT.)"), txtValore);
    // The capacity is bound to VALORE as a mandatory whole number, shown with thousands grouped.
    fields()
        .integer(QStringLiteral("VALORE"), QStringLiteral("Capacità (LT.)"), txtValore, QStringLiteral("###,##0"))
        .nullText(QStringLiteral("0"))
        .mandatory()
        .findable()
        .inputType(tfNumberIntForced);
    setTable(QStringLiteral("Cisterne"));
    setCaption(Caption{QStringLiteral("Cisterne"), QStringLiteral("Cisterna: "), QStringLiteral("DESCRIZIONE")});
    // Fits the design once the capacity row has been added to the layout, so this call stays after
    // addRow.
    fitDesignToFields();
}

bool frmCisterne::startMe(const OpenRequest &request)
{
    return start(QStringLiteral("frmCisterne"), request);
}

int frmCisterne::deleteQuestionIcon() const
{
    return zelmor::ui::vbQuestion;
}
