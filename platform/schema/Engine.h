#pragma once
// The database engines a schema is rendered for.

namespace zelmor::schema {

enum class Engine { SQLite, PostgreSQL };

} // namespace zelmor::schema
