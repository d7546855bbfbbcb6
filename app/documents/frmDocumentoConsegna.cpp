// The document's delivery details: kept with the header, edited in the delivery box.

#include "frmDocumento.h"
#include "frmAddInfoDocumento.h"

#include <VbNumbers.h>

using zelmor::vb::Money;

namespace {

// Gives an empty date one form in DeliveryInfo: a null that still carries a type, like the one
// setDeliveryInfo stores, comes back as a plain QVariant.
QVariant dateOrNull(const QVariant &value)
{
    return value.isNull() ? QVariant() : value;
}

} // namespace

// Reads the details out of m_delivery by field name; a name not in the map yields an empty text or
// a null date rather than an error.
DeliveryInfo frmDocumento::deliveryInfo() const
{
    const auto text = [this](const char *name) { return m_delivery.value(QLatin1String(name)).toString(); };
    DeliveryInfo values;
    const QVariant consegna = m_delivery.value(QStringLiteral("Consegna"));
    // A missing or non-numeric value becomes -1, which setDeliveryInfo then writes back as the
    // number -1, not as null.
    values.consegna = zelmor::vb::IsNumeric(consegna) ? qint16(zelmor::vb::CLng(consegna)) : qint16(-1);
    values.dataConsegna = dateOrNull(m_delivery.value(QStringLiteral("DataConsegna")));
    values.presso = text("Presso");
    values.via = text("Via");
    values.citta = text("Citta");
    values.provincia = text("Provincia");
    values.cap = text("CAP");
    values.penale = m_delivery.value(QStringLiteral("Penale")).value<Money>();
    values.telefono = text("Telefono");
    values.fax = text("FAX");
    values.dataRitiro = dateOrNull(m_delivery.value(QStringLiteral("DataRitiro")));
    values.incaricato = text("Incaricato");
    // Folds any non-zero number to 1, so a stored -1 reads as 1 and a missing value as 0.
    values.notifica = m_delivery.value(QStringLiteral("Notifica")).toInt() != 0 ? 1 : 0;
    return values;
}

// Writes the keys deliveryInfo reads, so the two must change together. It does not mark the
// document modified; cmdAltro_Click and fillGenerated do that themselves.
void frmDocumento::setDeliveryInfo(const DeliveryInfo &values)
{
    // An empty date goes into the map as a null of the date kind, so the field's type is kept.
    const auto date = [](const QVariant &value) { return value.isNull() ? nullOf(FieldKind::Date) : value; };
    m_delivery.insert(QStringLiteral("Consegna"), qint32(values.consegna));
    m_delivery.insert(QStringLiteral("DataConsegna"), date(values.dataConsegna));
    m_delivery.insert(QStringLiteral("Presso"), values.presso);
    m_delivery.insert(QStringLiteral("Via"), values.via);
    m_delivery.insert(QStringLiteral("Citta"), values.citta);
    m_delivery.insert(QStringLiteral("Provincia"), values.provincia);
    m_delivery.insert(QStringLiteral("CAP"), values.cap);
    m_delivery.insert(QStringLiteral("Penale"), values.penale.toVariant());
    m_delivery.insert(QStringLiteral("Telefono"), values.telefono);
    m_delivery.insert(QStringLiteral("FAX"), values.fax);
    m_delivery.insert(QStringLiteral("DataRitiro"), date(values.dataRitiro));
    m_delivery.insert(QStringLiteral("Incaricato"), values.incaricato);
    m_delivery.insert(QStringLiteral("Notifica"), qint32(values.notifica));
}

// The box edits while the document does; a change confirmed marks the document modified.
void frmDocumento::cmdAltro_Click()
{
    // The values are taken before the box opens because the comparison with them is the only test
    // for a change.
    const DeliveryInfo before = deliveryInfo();
    frmAddInfoDocumento box(this);
    const DeliveryInfo after = box.startMe(before, isEditing());
    if (after == before)
        return;
    setDeliveryInfo(after);
    setModified();
}
