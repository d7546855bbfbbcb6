#pragma once
// The two database engines behind the four server types.

namespace zelmor::ado {

enum class Engine { SQLite, PostgreSQL };

// Server types 0 and 3 reach PostgreSQL, 1 and 2 a SQLite file.
constexpr Engine engineOfServerType(int serverType)
{
    return (serverType == 0 || serverType == 3) ? Engine::PostgreSQL : Engine::SQLite;
}

} // namespace zelmor::ado
