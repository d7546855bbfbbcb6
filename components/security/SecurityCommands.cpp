/*
 * Wraps the database object so that bound values are marked secret on the way in and Null fields
 * get plain defaults on the way out. The readers need an open recordset placed on a row, so check
 * for null and eof first.
 */
#include "SecurityCommands.h"


namespace zelmor::security {

bool executeWith(CAdoSqlServer &ado, const QString &sql, const QVariantList &values, const QString &source)
{
    return ado.executeSQL(sql, SqlValues::secret(values), source);
}

AdoRecordset openWith(CAdoSqlServer &ado, const QString &sql, const QVariantList &values, const QString &source)
{
    return ado.getNewRecordset(sql, SqlValues::secret(values), source);
}

QVariant textValue(const QString &text)
{
    // A null QString can be bound as a database Null, so it is replaced by an empty text that is
    // not null.
    return QVariant(text.isNull() ? QString(QLatin1String("")) : text);
}

QString fieldText(const AdoRecordset &rs, const QString &name)
{
    const QVariant v = rs->value(name);
    return v.isNull() ? QString() : v.toString();
}

qint32 fieldInt(const AdoRecordset &rs, const QString &name)
{
    const QVariant v = rs->value(name);
    return v.isNull() ? 0 : v.toInt();
}

bool fieldFlag(const AdoRecordset &rs, const QString &name)
{
    const QVariant v = rs->value(name);
    // Any nonzero number is true, which includes the -1 written for a set flag.
    return !v.isNull() && v.toInt() != 0;
}

} // namespace zelmor::security
