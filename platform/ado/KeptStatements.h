#pragma once
// The statements kept prepared on one open database handle, by their text. They live as
// long as the handle: a connection that takes a pooled handle takes its statements with
// it, so that a statement read or written again is not planned again, and they go before
// the handle is closed. Each is reset after every use, holding no rows and no lock.

#include <QString>

#include <memory>
#include <vector>

class QSqlDatabase;
class QSqlQuery;

namespace zelmor::ado {

class KeptStatements {
public:
    struct Statement {
        QString sql;
        std::shared_ptr<QSqlQuery> query;
        qint64 runs = 0;
        qint64 prepareAgainAt = 0; // 0: never
    };

    // The statements a handle keeps; the one used longest ago goes first.
    static constexpr std::size_t maxStatements = 64;

    // The statement kept for the text, counted as run once more and made the latest
    // used; null when none is kept.
    Statement *find(const QString &sql);
    // Keeps a statement just prepared, dropping the one used longest ago beyond the cap.
    Statement &keep(Statement statement);
    void forget(const QString &sql);
    void clear() { m_statements.clear(); }
    // How often the statement kept for the text has run (0: none is kept).
    qint64 runsOf(const QString &sql) const;
    std::size_t size() const { return m_statements.size(); }

private:
    std::vector<Statement> m_statements;
};

} // namespace zelmor::ado
