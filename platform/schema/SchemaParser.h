#pragma once
// Reads schema files in the neutral form: CREATE TABLE (one column or table
// constraint per item), CREATE [UNIQUE] INDEX, CREATE VIEW, SEED INTO, and
// statements of "-- @postgres" / "-- @sqlite" blocks.

#include "SchemaModel.h"

namespace zelmor::schema {

// The file's statements; problems are listed in SchemaFile::errors.
SchemaFile parse(const QString &path);
SchemaFile parseText(const QString &text, const QString &fileName);

} // namespace zelmor::schema
