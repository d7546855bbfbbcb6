/*
 * Serves rows from memory once a query has run: load() copies the column names, number flags and
 * values, and the moves and readers then work on m_position alone. While a row is being added,
 * value() reads the new row instead of the current one. Update() sends that row as an INSERT,
 * appends it to the rows in memory and makes it current. Access by name goes through the
 * case-folded lookup, and errors go through fail().
 */
#include "Recordset.h"

#include "Connection.h"
#include "FindCriteria.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlField>
#include <QSqlRecord>

namespace zelmor::ado {

namespace {

// Table and field names are put into the SQL text, where no parameter can stand for them, so this
// form is required first. One dot is allowed, as in schema.table.
bool isPlainName(const QString &name)
{
    static const QRegularExpression form(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    return form.match(name).hasMatch();
}

bool isNumberType(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

} // namespace

// An index out of range gives false, not an error.
bool Recordset::fieldIsNumber(int index) const
{
    return index >= 0 && index < m_numeric.size() && m_numeric.at(index);
}

std::shared_ptr<Recordset> Recordset::open(const QString &sql, Connection &connection, const QVariantList &params)
{
    auto rs = std::make_shared<Recordset>();
    connection.run(sql, params, [&](QSqlQuery &query) { rs->load(query, &connection); });
    return rs;
}

std::shared_ptr<Recordset> Recordset::openTable(const QString &table, Connection &connection,
                                                const QString &identityField)
{
    if (!isPlainName(table) || (!identityField.isEmpty() && !isPlainName(identityField)))
        connection.fail(errnum::CommandFailed, QStringLiteral("Invalid table or field name: %1").arg(table));
    auto rs = open(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table), connection);
    rs->m_table = table;
    // Takes the spelling the table itself uses. When the column is missing, m_identityField stays
    // empty and Update() returns a null identity.
    if (rs->fieldIndex(identityField) >= 0)
        rs->m_identityField = rs->fieldName(rs->fieldIndex(identityField));
    return rs;
}

void Recordset::setColumns(const QStringList &names)
{
    m_columns = names;
    m_lookup.clear();
    // Of columns with the same folded name the last one wins: with ID, NAME, id the lookup gives
    // 2, and the first is reached by its index alone.
    for (int i = 0; i < names.size(); ++i)
        m_lookup.insert(names.at(i).toCaseFolded(), i);
}

void Recordset::load(QSqlQuery &query, Connection *connection)
{
    m_connection = connection;
    const QSqlRecord record = query.record();
    const int columns = record.count();
    QStringList names;
    names.reserve(columns);
    m_numeric.clear();
    for (int i = 0; i < columns; ++i) {
        names << record.fieldName(i);
        m_numeric << isNumberType(record.field(i).metaType());
    }
    setColumns(names);
    m_values.clear();
    // A statement without a result has no columns, and so no rows to step through.
    if (columns > 0) {
        while (query.next()) {
            for (int i = 0; i < columns; ++i)
                m_values.append(query.value(i));
        }
    }
    m_open = true;
    m_position = 0;
}

// Without columns RecordCount() is 0, so bof() and eof() are both true and reading a field fails
// with ItemNotFound.
void Recordset::Close()
{
    m_open = false;
    m_values.clear();
    m_columns.clear();
    m_numeric.clear();
    m_lookup.clear();
    m_adding = false;
    m_position = 0;
}

void Recordset::fail(long number, const QString &description) const
{
    // The pointer turns null when the connection is destroyed. The rows stay readable then, and
    // errors are thrown from here.
    if (m_connection)
        m_connection->fail(number, description);
    throw PlatformError(number, description, QStringLiteral("ado.Recordset"));
}

void Recordset::MoveFirst()
{
    m_position = 0;
}

void Recordset::MoveLast()
{
    // An empty set stays at 0 instead of going to -1.
    m_position = qMax(0, RecordCount() - 1);
}

void Recordset::MoveNext()
{
    // Stepping off the last row is allowed; the error comes when already past it. With 3 rows,
    // position 2 moves to 3 and the next call fails.
    if (eof())
        fail(errnum::NoCurrentRecord, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    ++m_position;
}

void Recordset::MovePrevious()
{
    // From EOF this goes back to the last row, and from the first row to -1.
    if (bof())
        fail(errnum::NoCurrentRecord, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    --m_position;
}

int Recordset::AbsolutePosition() const
{
    return (bof() || eof()) ? -1 : m_position + 1;
}

void Recordset::setAbsolutePosition(int position)
{
    if (position < 1 || position > RecordCount())
        fail(errnum::NoCurrentRecord, QStringLiteral("Invalid record position %1").arg(position));
    m_position = position - 1;
}

QString Recordset::fieldName(int index) const
{
    if (index < 0 || index >= m_columns.size())
        fail(errnum::ItemNotFound, QStringLiteral("No field at index %1").arg(index));
    return m_columns.at(index);
}

int Recordset::fieldIndex(const QString &name) const
{
    return m_lookup.value(name.toCaseFolded(), -1);
}

int Recordset::requireField(const QString &name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        fail(errnum::ItemNotFound, QStringLiteral("Item cannot be found in the collection: %1").arg(name));
    return index;
}

void Recordset::requireCurrent() const
{
    if (bof() || eof())
        fail(errnum::NoCurrentRecord, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
}

QVariant Recordset::value(int index) const
{
    if (index < 0 || index >= m_columns.size())
        fail(errnum::ItemNotFound, QStringLiteral("No field at index %1").arg(index));
    // Comes before the check for a current row, so that a new row can be read back even when the
    // set is empty.
    if (m_adding)
        return m_newRow.at(index);
    requireCurrent();
    // With 3 columns, field 1 of row 2 is at 2 * 3 + 1 = 7.
    return m_values.at(qsizetype(m_position) * m_columns.size() + index);
}

QVariant Recordset::value(const QString &name) const
{
    return value(requireField(name));
}

bool Recordset::Find(const QString &criteria)
{
    FindCriteria c;
    // The parser is given no connection, so its error is raised again through fail().
    try {
        c = FindCriteria::parse(criteria);
    } catch (const PlatformError &e) {
        fail(e.number(), e.description());
    }
    const int field = requireField(c.field());
    const int rows = RecordCount();
    const qsizetype width = m_columns.size();
    // The current row is tested too, so a caller after the next match calls MoveNext() first. From
    // BOF the search starts at row 0.
    for (int row = qMax(0, m_position); row < rows; ++row) {
        if (c.matches(m_values.at(row * width + field))) {
            m_position = row;
            return true;
        }
    }
    m_position = rows;
    return false;
}

void Recordset::AddNew()
{
    if (m_table.isEmpty())
        fail(errnum::NotSupported, QStringLiteral("The record set was not opened on a table for writing"));
    // A second AddNew() before Update() starts over with an empty row.
    m_newRow = QVariantList(m_columns.size());
    // Tells a field set to null, which is inserted as NULL, from one never set, which is left out
    // of the INSERT.
    m_assigned = QList<bool>(m_columns.size(), false);
    m_adding = true;
}

void Recordset::setValue(const QString &name, const QVariant &value)
{
    const int index = requireField(name);
    if (!m_adding)
        fail(errnum::NotSupported, QStringLiteral("A field is assigned only to a new row (AddNew)"));
    m_newRow[index] = value;
    m_assigned[index] = true;
}

void Recordset::AppendChunk(const QString &name, const QByteArray &data)
{
    const int index = requireField(name);
    if (!m_adding)
        fail(errnum::NotSupported, QStringLiteral("AppendChunk needs a new row (AddNew)"));
    // The first chunk starts from nothing and later ones extend it: "ab" then "cd" gives "abcd". A
    // value given by setValue() counts as the first chunk.
    QByteArray bytes = m_assigned[index] ? m_newRow[index].toByteArray() : QByteArray();
    bytes.append(data);
    m_newRow[index] = bytes;
    m_assigned[index] = true;
}

void Recordset::CancelUpdate()
{
    m_adding = false;
    m_newRow.clear();
    m_assigned.clear();
}

QVariant Recordset::Update()
{
    if (!m_adding)
        fail(errnum::NotSupported, QStringLiteral("Update without AddNew"));
    if (!m_connection)
        fail(errnum::ObjectClosed, QStringLiteral("The record set has no connection"));
    QStringList names;
    QStringList marks;
    QVariantList params;
    // Names, marks and values are gathered in one pass to keep the same order. With A and C set
    // out of A, B, C the text becomes INSERT INTO t (A, C) VALUES (?, ?).
    for (int i = 0; i < m_columns.size(); ++i) {
        if (!m_assigned.at(i))
            continue;
        names << m_columns.at(i);
        marks << QStringLiteral("?");
        params << m_newRow.at(i);
    }
    QString sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_table)
                                  : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                        .arg(m_table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    const Dialect dialect = m_connection->dialect();
    const bool hasIdentity = !m_identityField.isEmpty();
    QVariant identity;
    // Where the dialect can, the INSERT itself returns the identity. Otherwise it is asked for
    // right after, before another insert on this connection can change it. If the insert throws,
    // the new row is kept: the caller can correct it and call Update() again, or drop it with
    // CancelUpdate().
    if (hasIdentity && dialect.identityFromInsert()) {
        sql = dialect.insertReturningId(sql, m_identityField);
        m_connection->run(sql, params, [&identity](QSqlQuery &query) {
            if (query.next())
                identity = query.value(0);
        });
    } else {
        m_connection->execute(sql, params);
        if (hasIdentity)
            identity = m_connection->lastInsertId();
    }
    if (hasIdentity)
        m_newRow[fieldIndex(m_identityField)] = identity;
    // One value goes in for each column, null where none was set, so that m_values stays a whole
    // number of rows.
    for (QVariant &v : m_newRow)
        m_values.append(std::move(v));
    m_position = RecordCount() - 1;
    // The values have been moved out, so the buffer is dropped, and value() reads the stored row
    // from here on.
    CancelUpdate();
    return identity;
}

} // namespace zelmor::ado
