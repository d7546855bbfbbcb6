#pragma once
// Named queries that stand in for stored procedures on the file database (SQLite has
// none). A query names its inputs "@NAME" as the procedure's parameters are named; its
// result's columns fill the output parameters of the same name.

#include <QString>
#include <QStringList>

#include <optional>

namespace zelmor::ado {

struct StoredQuery {
    QStringList statements; // run in order; the last one gives the record set
    QStringList outputs;    // "@NAME" of output parameters, filled from the result
};

// Registers (or replaces) a named query; names compare in any letter case.
void registerStoredQuery(const QString &name, const QString &sql, const QStringList &outputs = {});
void registerStoredQuery(const QString &name, const QStringList &statements, const QStringList &outputs = {});

class StoredQueries {
public:
    static std::optional<StoredQuery> find(const QString &name);
    // The "@NAME" inputs in order of first appearance, over all statements.
    static QStringList inputNames(const StoredQuery &query);
    // The statement with each "@NAME" (outside quotes) turned into "?", and the names in order.
    static QString positional(const QString &statement, QStringList &names);
};

} // namespace zelmor::ado
