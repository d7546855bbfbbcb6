#include "frmComuni.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

frmComuni::frmComuni(QWidget *parent) : CodeTableForm(parent)
{
    setObjectName(QStringLiteral("frmComuni"));
    resize(8970 / 15, 2550 / 15);
    fraMain()->setTitle(QStringLiteral("Comuni"));
    txtCodice()->setMaxLength(10);
    txtDescrizione()->setMaxLength(50);
    TxtCAP = new QLineEdit(fraMain());
    TxtCAP->setObjectName(QStringLiteral("TxtCAP"));
    TxtCAP->setMaxLength(5);
    txtProvincia = new QLineEdit(fraMain());
    txtProvincia->setObjectName(QStringLiteral("txtProvincia"));
    txtProvincia->setMaxLength(2);
    fieldsLayout()->addRow(QStringLiteral("CAP"), TxtCAP);
    fieldsLayout()->addRow(QStringLiteral("Provincia"), txtProvincia);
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
