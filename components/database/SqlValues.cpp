/*
 * Turns bound values into text for a reader and into the forms an engine binds. render appends the
 * values to the statement unless the list is secret or empty, while forServer converts just money
 * and booleans and passes other values through. Both use moneyDecimal, so an amount reads in the
 * rendered text exactly as PostgreSQL receives it.
 */
#include "SqlValues.h"

#include <Engine.h>
#include <Money.h>

#include <QDateTime>
#include <QStringList>

#include <algorithm>

namespace {

using zelmor::vb::Money;

bool isMoney(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<Money>();
}

// 1234.5678, -0.0500: every digit of the fixed point, no rounding.
QString moneyDecimal(Money amount)
{
    const std::int64_t units = amount.units();
    // Negating the smallest 64-bit value would overflow, so one is added before the negation and
    // again afterwards, unsigned: -5 becomes -4, 4, then 5.
    const std::uint64_t magnitude = units < 0 ? std::uint64_t(-(units + 1)) + 1 : std::uint64_t(units);
    const std::uint64_t whole = magnitude / Money::UnitsPerOne;
    const std::uint64_t fraction = magnitude % Money::UnitsPerOne;
    // The sign is written apart from the digits because a small negative amount has a whole part
    // of 0, which carries none.
    return (units < 0 ? QStringLiteral("-") : QString()) + QString::number(whole) + u'.' +
           QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
}

QString quoted(const QString &text)
{
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

} // namespace

QString renderSqlValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    // Money has no built-in type ID for the switch below, so it is picked out first.
    if (isMoney(value))
        return moneyDecimal(value.value<Money>());
    switch (value.typeId()) {
    case QMetaType::QString:
        return quoted(value.toString());
    case QMetaType::QDate:
        return quoted(value.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    case QMetaType::QDateTime:
        return quoted(value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    case QMetaType::QByteArray:
        return QStringLiteral("<%1 byte>").arg(value.toByteArray().size());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen digits show 0.1 as 0.1; seventeen would show its binary remainder.
        return QString::number(value.toDouble(), 'g', 15);
    default:
        return value.toString();
    }
}

QString SqlValues::render(const QString &sql) const
{
    if (m_secret || m_values.isEmpty())
        return sql;
    QStringList parts;
    for (const QVariant &value : m_values)
        parts << renderSqlValue(value);
    return sql + QStringLiteral(" -- [") + parts.join(QStringLiteral(", ")) + u']';
}

QVariantList SqlValues::forServer(int serverType) const
{
    const auto asIs = [](const QVariant &value) { return !isMoney(value) && value.typeId() != QMetaType::Bool; };
    if (std::all_of(m_values.cbegin(), m_values.cend(), asIs))
        return m_values;
    const bool postgres = zelmor::ado::engineOfServerType(serverType) == zelmor::ado::Engine::PostgreSQL;
    QVariantList bound;
    bound.reserve(m_values.size());
    for (const QVariant &value : m_values) {
        // The Null test comes first because value<Money>() would turn a Null into an ordinary
        // amount.
        if (isMoney(value) && value.isNull()) {
            // A Null amount stays Null, typed as the amount is bound.
            bound << (postgres ? QVariant(QMetaType::fromType<QString>()) : QVariant(QMetaType::fromType<double>()));
        } else if (isMoney(value)) {
            const Money amount = value.value<Money>();
            bound << (postgres ? QVariant(moneyDecimal(amount)) : QVariant(amount.toDouble()));
        } else if (value.typeId() == QMetaType::Bool) {
            bound << QVariant(value.toBool() ? -1 : 0);
        } else {
            bound << value;
        }
    }
    return bound;
}
