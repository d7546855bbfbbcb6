/*
 * Builds the VAT rate editor on CodeTableForm and decides when the rate takes part in a search.
 * clearFields takes the rate out, and rateChanged puts it back once its text changes on a new
 * record.
 */
#include "frmIVA.h"

#include <CharacterCap.h>

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace {

const QString kValore = QStringLiteral("VALORE");
const QString kBlankRate = QStringLiteral("0,00");

} // namespace

frmIVA::frmIVA(QWidget *parent) : CodeTableForm(parent)
{
    setObjectName(QStringLiteral("frmIVA"));
    resize(8970 / 15, 2865 / 15);
    fraMain()->setTitle(QStringLiteral("IVA"));
    kt::setCharacterCap(txtCodice(), 10);
    kt::setCharacterCap(txtDescrizione(), 50);
    txtValore = new QLineEdit(fraMain());
    txtValore->setObjectName(QStringLiteral("txtValore"));
    fieldsLayout()->addRow(QStringLiteral("Valore %"), txtValore);
    fields()
        .number(kValore, QStringLiteral("Valore %"), txtValore, QStringLiteral("###,##0.00"))
        .nullText(kBlankRate)
        .mandatory()
        .inputType(tfNumberDecForced);
    connect(txtValore, &QLineEdit::textChanged, this, &frmIVA::rateChanged);
    setTable(QStringLiteral("IVA"));
    // A blank record keeps the caption of the rate shown before.
    setCaption(Caption{QStringLiteral("IVA"), QStringLiteral("IVA: "), QStringLiteral("DESCRIZIONE"), 0, {}, true});
}

bool frmIVA::startMe(const OpenRequest &request)
{
    return start(QStringLiteral("frmIVA"), request);
}

// A blank record starts with the rate out of the query by example.
void frmIVA::clearFields()
{
    // The base class has to clear first: writing the blank text can fire textChanged, and
    // rateChanged might then make the rate findable again. Switching it off afterwards settles the
    // matter.
    CodeTableForm::clearFields();
    fields().field(kValore)->findable(false);
}

// Text set while a record is loading does not count as a change, nor does one made outside
// Mode::New.
void frmIVA::rateChanged(const QString &text)
{
    Q_UNUSED(text)
    if (!loading() && mode() == Mode::New)
        fields().field(kValore)->findable(true);
}
