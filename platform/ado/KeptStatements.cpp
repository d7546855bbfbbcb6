/*
 * Keeps a bounded list of statements looked up by exact SQL text, ordered from least to most
 * recently used. find() and keep() put their statement last, and keep() drops the first when the
 * list is full.
 */
#include "KeptStatements.h"

#include <QSqlQuery>

#include <algorithm>

namespace zelmor::ado {

// Finding B in A B C D leaves A C D B. The returned pointer refers to the last place, so a later
// find() or keep() may invalidate it or change what it shows.
KeptStatements::Statement *KeptStatements::find(const QString &sql)
{
    const auto it = std::find_if(m_statements.begin(), m_statements.end(),
                                 [&sql](const Statement &statement) { return statement.sql == sql; });
    if (it == m_statements.end())
        return nullptr;
    ++it->runs;
    // The latest used stays last, so that the first is the one to drop.
    std::rotate(it, it + 1, m_statements.end());
    return &m_statements.back();
}

// Does not look for an equal text already kept, so callers should try find() first.
KeptStatements::Statement &KeptStatements::keep(Statement statement)
{
    if (m_statements.size() >= maxStatements)
        m_statements.erase(m_statements.begin());
    m_statements.push_back(std::move(statement));
    return m_statements.back();
}

// Leaves count and order unchanged, unlike find().
qint64 KeptStatements::runsOf(const QString &sql) const
{
    const auto it = std::find_if(m_statements.cbegin(), m_statements.cend(),
                                 [&sql](const Statement &statement) { return statement.sql == sql; });
    return it == m_statements.cend() ? 0 : it->runs;
}

void KeptStatements::forget(const QString &sql)
{
    std::erase_if(m_statements, [&sql](const Statement &statement) { return statement.sql == sql; });
}

} // namespace zelmor::ado
