/*
 * Runs a command as plain text with positional values, as a PostgreSQL function, or as the
 * statements of a registered query on the other engine. Execute chooses by command type and
 * engine, and each way ends in Recordset::open. The two procedure ways then hand the result to
 * readOutputs, which writes values back into the same parameter list that supplied the inputs. The
 * checks made here report through fail, which throws.
 */
#include "Command.h"

#include "Connection.h"
#include "ProcedureCatalog.h"
#include "Recordset.h"
#include "StoredQueries.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace zelmor::ado {

namespace {

// Drops one leading "@", so "@Total" is looked up as the column "Total".
QString bareName(const QString &name)
{
    return name.startsWith(u'@') ? name.mid(1) : name;
}

} // namespace

Parameter Command::CreateParameter(const QString &name, int type, int direction, int size, const QVariant &value)
{
    return Parameter{name, type, direction, size, value, {}};
}

// With a connection set, its own fail records the error in the connection's collection and throws,
// so the throw below is reached only without one.
void Command::fail(long number, const QString &description)
{
    if (m_connection)
        m_connection->fail(number, description);
    throw PlatformError(number, description, QStringLiteral("ado.Command"));
}

// The pointer is a QPointer and turns null when the connection is destroyed, so a destroyed
// connection gives the same error as one that was not set.
Connection &Command::connection()
{
    if (!m_connection || m_connection->state() != Connection::StateOpen)
        fail(errnum::ObjectClosed, QStringLiteral("The command's connection is closed or not set"));
    return *m_connection;
}

// The name goes into the SQL text of executeFunction, where it cannot be bound as a value, so it
// must be a plain identifier.
QString Command::procedureName()
{
    static const QRegularExpression form(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    QString name = m_text.trimmed();
    // SQLite calls may carry arguments in the text: "p_Name -24, 7" gives "p_Name". On PostgreSQL
    // the whole text has to be the name.
    if (connection().engine() == Engine::SQLite)
        name = name.section(u' ', 0, 0);
    if (name.startsWith(QLatin1String("dbo."), Qt::CaseInsensitive))
        name = name.mid(4);
    if (!form.match(name).hasMatch())
        fail(errnum::CommandFailed, QStringLiteral("Invalid stored procedure name: %1").arg(m_text));
    return name;
}

void Command::refreshParameters()
{
    Connection &conn = connection();
    const QString name = procedureName();
    // Cleared after the connection and the name have been checked, so a failure in those leaves
    // the old list intact. A query that is not found leaves it empty.
    m_parameters.clear();
    if (conn.engine() == Engine::PostgreSQL) {
        for (const Parameter &p : ProcedureCatalog::parametersOf(conn, name))
            m_parameters.append(p);
        return;
    }
    const std::optional<StoredQuery> query = StoredQueries::find(name);
    if (!query)
        fail(errnum::ItemNotFound, QStringLiteral("Stored procedure not found: %1").arg(name));
    m_parameters.append(CreateParameter(QStringLiteral("@RETURN_VALUE"), adInteger, adParamReturnValue));
    for (const QString &input : StoredQueries::inputNames(*query))
        m_parameters.append(CreateParameter(input, adVariant, adParamInput));
    for (const QString &output : query->outputs) {
        // An output that shares its name with an input is not added again; the entry already there
        // stays.
        if (!m_parameters.find(output))
            m_parameters.append(CreateParameter(output, adVariant, adParamOutput));
    }
}

// Any type other than adCmdStoredProc runs as text.
std::shared_ptr<Recordset> Command::Execute()
{
    if (m_type != adCmdStoredProc)
        return executeText();
    if (connection().engine() == Engine::PostgreSQL)
        return executeFunction();
    return executeStoredQuery();
}

std::shared_ptr<Recordset> Command::executeText()
{
    QVariantList values;
    // The order of the list is the order of the "?" marks; parameters not sent to the server take
    // no mark.
    for (const Parameter &p : m_parameters) {
        if (p.sentToServer())
            values << p.value;
    }
    return Recordset::open(m_text, connection(), values);
}

std::shared_ptr<Recordset> Command::executeFunction()
{
    Connection &conn = connection();
    const QString name = procedureName();
    // A list the caller has filled is used as it stands; the server is asked only when it is
    // empty.
    if (m_parameters.count() == 0)
        refreshParameters();
    QStringList args;
    QVariantList values;
    for (const Parameter &p : m_parameters) {
        if (!p.sentToServer())
            continue;
        // Marks and values grow together, so their positions match. A parameter of type "integer"
        // followed by one without a type gives "?::integer, ?".
        args << (p.serverType.isEmpty() ? QStringLiteral("?") : QStringLiteral("?::") + p.serverType);
        values << p.value;
    }
    auto result = Recordset::open(QStringLiteral("SELECT * FROM %1(%2)").arg(name, args.join(QStringLiteral(", "))),
                                  conn, values);
    readOutputs(*result);
    return result;
}

// The values of a call written as text, "p_Name -24, 7": whole numbers only, one for
// each input of the query in order. No text: none (the parameters serve).
std::optional<QHash<QString, QVariant>> Command::textArguments(const StoredQuery &query)
{
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]{1,10}$"));
    const QString text = m_text.trimmed();
    const qsizetype blank = text.indexOf(u' ');
    if (blank < 0)
        return std::nullopt;
    // For "p_Name -24, 7" the items are "-24" and " 7"; the blank is trimmed below. Their number
    // must equal the number of inputs.
    const QStringList items = text.mid(blank + 1).split(u',');
    const QStringList inputs = StoredQueries::inputNames(query);
    if (items.size() != inputs.size())
        fail(errnum::CommandFailed, QStringLiteral("Wrong number of arguments for %1: %2").arg(procedureName(), m_text));
    QHash<QString, QVariant> values;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString item = items.at(i).trimmed();
        bool ok = false;
        const qint64 value = item.toLongLong(&ok);
        // The pattern allows ten digits, which can still exceed 32 bits: 2147483648 matches it and
        // is refused by the range check.
        if (!integer.match(item).hasMatch() || !ok || value < INT32_MIN || value > INT32_MAX)
            fail(errnum::CommandFailed, QStringLiteral("Argument is not an integer: %1").arg(item));
        values.insert(inputs.at(i), QVariant(qint32(value)));
    }
    return values;
}

std::shared_ptr<Recordset> Command::executeStoredQuery()
{
    Connection &conn = connection();
    const QString name = procedureName();
    const std::optional<StoredQuery> query = StoredQueries::find(name);
    if (!query)
        fail(errnum::ItemNotFound, QStringLiteral("Stored procedure not found: %1").arg(name));
    const std::optional<QHash<QString, QVariant>> arguments = textArguments(*query);
    std::shared_ptr<Recordset> result;
    // The statements run in order and each replaces the result before it, so the caller and the
    // output parameters see that of the last one.
    for (const QString &statement : query->statements) {
        QStringList names;
        const QString sql = StoredQueries::positional(statement, names);
        QVariantList values;
        // positional fills names along with the SQL, and the values are appended in that order. A
        // name without a parameter is bound as null.
        for (const QString &n : names) {
            if (arguments) {
                values << arguments->value(n);
                continue;
            }
            const Parameter *p = m_parameters.find(n);
            values << (p ? p->value : QVariant());
        }
        result = Recordset::open(sql, conn, values);
    }
    if (result)
        readOutputs(*result);
    // A query without statements still gives the caller an empty record set, not a null pointer.
    return result ? result : std::make_shared<Recordset>();
}

// Output parameters take the first row's column of their name; the return value takes
// "return_value", or the only column of a function that has no other outputs.
void Command::readOutputs(const Recordset &result)
{
    // Without a row the parameters keep the values they had before the call.
    if (result.RecordCount() == 0)
        return;
    // The fallback to a single column needs to know the whole list first. If another output
    // exists, that one column may belong to it, so the return value is then filled only from
    // "return_value".
    bool otherOutputs = false;
    for (const Parameter &p : m_parameters)
        otherOutputs = otherOutputs || (p.readBack() && p.direction != adParamReturnValue);
    for (Parameter &p : m_parameters) {
        if (!p.readBack())
            continue;
        const QString column = p.direction == adParamReturnValue ? QStringLiteral("return_value") : bareName(p.name);
        const int index = result.fieldIndex(column);
        if (index >= 0)
            p.value = result.value(index);
        else if (p.direction == adParamReturnValue && !otherOutputs && result.fieldCount() == 1)
            p.value = result.value(0);
    }
}

} // namespace zelmor::ado
