/*
 * Asks the PostgreSQL catalog for a function's arguments and turns its rows into parameters: the
 * mode gives the direction, the type name gives the ADO type. The type of the return value is
 * settled only after the last row, since it depends on whether an output argument was seen.
 */
#include "ProcedureCatalog.h"

#include "Connection.h"

#include <QSqlQuery>

namespace zelmor::ado {

namespace {

// The left join keeps a function without arguments as one row with a null ord. proallargtypes is
// null when every argument is an input, hence the fallback to proargtypes. Sorting by oid keeps
// the rows of one overload together, which the reader counts on to stop at the second.
const char *const catalogSql =
    "SELECT p.oid::bigint, a.name, COALESCE(a.mode::text, 'i'), format_type(a.typ, NULL),"
    " format_type(p.prorettype, NULL), a.ord"
    " FROM pg_proc p"
    " LEFT JOIN LATERAL unnest(COALESCE(p.proallargtypes, p.proargtypes::oid[]), p.proargnames, p.proargmodes)"
    " WITH ORDINALITY AS a(typ, name, mode, ord) ON true"
    " WHERE lower(p.proname) = lower(?) AND pg_function_is_visible(p.oid) AND p.prokind = 'f'"
    " ORDER BY p.oid, a.ord";

int directionOf(const QString &mode)
{
    // "t" is a column of RETURNS TABLE, handled as an output.
    if (mode == u"o" || mode == u"t")
        return adParamOutput;
    if (mode == u"b")
        return adParamInputOutput;
    // Plain inputs ("i") and VARIADIC ones ("v") both end here.
    return adParamInput;
}

} // namespace

int ProcedureCatalog::adoType(const QString &serverType)
{
    const QString t = serverType.toLower();
    if (t == u"integer")
        return adInteger;
    if (t == u"smallint")
        return adSmallInt;
    if (t == u"bigint")
        return adBigInt;
    if (t.startsWith(u"numeric"))
        return adNumeric;
    if (t == u"double precision" || t == u"real")
        return adDouble;
    if (t == u"boolean")
        return adBoolean;
    if (t == u"date")
        return adDBDate;
    // Covers the forms with and without time zone.
    if (t.startsWith(u"timestamp"))
        return adDBTimeStamp;
    if (t == u"bytea")
        return adLongVarBinary;
    if (t == u"text" || t == u"citext" || t.startsWith(u"character"))
        return adVarWChar;
    return adVariant;
}

QList<Parameter> ProcedureCatalog::parametersOf(Connection &connection, const QString &function)
{
    Parameter result{QStringLiteral("@RETURN_VALUE"), adInteger, adParamReturnValue, 0, {}, {}};
    QList<Parameter> args;
    bool found = false;
    bool hasOut = false;
    connection.run(QString::fromLatin1(catalogSql), {function}, [&](QSqlQuery &q) {
        qint64 firstOid = -1;
        while (q.next()) {
            const qint64 oid = q.value(0).toLongLong();
            if (found && oid != firstOid)
                break; // an overload: the first one is used
            found = true;
            firstOid = oid;
            result.serverType = q.value(4).toString();
            if (q.value(5).isNull())
                continue; // no arguments
            const QString name = q.value(1).toString();
            const QString mode = q.value(2).toString();
            const QString type = q.value(3).toString();
            const int direction = directionOf(mode);
            hasOut = hasOut || direction != adParamInput;
            if (name.compare(QLatin1String("return_value"), Qt::CaseInsensitive) == 0 && direction == adParamOutput) {
                result.serverType = type;
                continue;
            }
            // ord counts from 1 over all arguments, so an unnamed second one becomes "@P2".
            const QString suiteName = name.isEmpty() ? QStringLiteral("@P%1").arg(q.value(5).toInt())
                                                     : u'@' + name.toUpper();
            args.append(Parameter{suiteName, adoType(type), direction, 0, {}, type});
        }
    });
    if (!found)
        connection.fail(errnum::ItemNotFound, QStringLiteral("Stored procedure not found: %1").arg(function));
    // A function with several output arguments has the result type "record", which is no single
    // value's type, so its return value is declared adInteger. Without outputs "record" falls
    // through to adVariant.
    result.type = hasOut && result.serverType == u"record" ? adInteger : adoType(result.serverType);
    args.prepend(result);
    return args;
}

} // namespace zelmor::ado
