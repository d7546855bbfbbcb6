/*
 * Draws the table, view and column names out of the parsed model, keeping the order in which they
 * were written.
 */
#include "SchemaModel.h"

namespace zelmor::schema {

QStringList Table::columnNames() const
{
    QStringList names;
    for (const Column &column : columns)
        names << column.name;
    return names;
}

QList<Table> SchemaFile::tables() const
{
    QList<Table> result;
    for (const Statement &statement : statements) {
        // get_if gives null for the other kinds of statement, which are passed over.
        if (const auto *table = std::get_if<Table>(&statement))
            result << *table;
    }
    return result;
}

QStringList SchemaFile::views() const
{
    QStringList result;
    for (const Statement &statement : statements) {
        if (const auto *view = std::get_if<View>(&statement))
            result << view->name;
    }
    return result;
}

} // namespace zelmor::schema
