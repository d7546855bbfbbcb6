#pragma once
// Reads schema files in the neutral form: CREATE TABLE (one column or table
// constraint per item), CREATE [UNIQUE] INDEX, CREATE VIEW, SEED INTO, and
// statements of "-- @postgres" / "-- @sqlite" blocks, and the named queries of
// "-- @query <name>" blocks.

#include "SchemaModel.h"

namespace zelmor::schema {

// The file's statements; problems are listed in SchemaFile::errors.
SchemaFile parse(const QString &path);
SchemaFile parseText(const QString &text, const QString &fileName);
// The named queries of every schema file of the folder, files in name order.
QList<NamedQuery> namedQueries(const QString &folder);

} // namespace zelmor::schema
