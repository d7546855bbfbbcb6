#pragma once
// Cuts a schema file into statements: a statement ends with ";" at the end of a line
// outside quotes and $$ bodies (a CREATE TRIGGER at a line ending in "END;"), and
// "-- @postgres" / "-- @sqlite" ... "-- @end" mark statements for one engine, and
// "-- @query <name>" ... "-- @end" a named query of the file database, never run.

#include "Engine.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelmor::schema {

struct RawStatement {
    QString text; // comments removed, lines joined with "\n"
    int line = 0; // first line, from 1
    std::optional<Engine> engine; // set inside an engine block
    QString queryName;            // set inside a query block
};

class StatementSplitter {
public:
    explicit StatementSplitter(QString fileName) : m_fileName(std::move(fileName)) {}

    QList<RawStatement> split(const QString &text);
    const QStringList &errors() const { return m_errors; }

private:
    static bool isDirective(const QString &trimmed);
    void directive(const QString &trimmed, int line);
    void addLine(const QString &line, int number);
    bool statementEnds(const QString &strippedLine) const;
    void error(int line, const QString &message);

    QString m_fileName;
    QStringList m_errors;
    QList<RawStatement> m_statements;
    RawStatement m_current;
    std::optional<Engine> m_block;
    QString m_queryName;
    int m_blockLine = 0;
};

} // namespace zelmor::schema
