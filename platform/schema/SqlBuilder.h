#pragma once
// The engine's statements for the parts of a parsed schema file.

#include "SchemaModel.h"
#include "TypeRenderer.h"

namespace zelmor::schema {

Rendered createTableSql(const Table &table, Engine engine);
Rendered addColumnSql(const QString &table, const Column &column, Engine engine);
QString createIndexSql(const Index &index);
// Inserts the seed's rows whose key is not there yet.
QString seedSql(const Seed &seed, Engine engine);

} // namespace zelmor::schema
