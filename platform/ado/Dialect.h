#pragma once
// The SQL forms that differ between our two engines.

#include "Engine.h"

#include <QString>
#include <QStringList>

namespace zelmor::ado {

class Dialect {
public:
    explicit Dialect(Engine engine) : m_engine(engine) {}
    static Dialect forServerType(int serverType) { return Dialect(engineOfServerType(serverType)); }

    Engine engine() const { return m_engine; }

    // The first n rows of a SELECT.
    QString top(int n, const QString &selectSql) const;
    // The INSERT as it must be run to hand back the new row's identity: with
    // "RETURNING id" on PostgreSQL; unchanged on SQLite, where Connection::lastInsertId()
    // reads it afterwards on the same connection.
    QString insertReturningId(const QString &insertSql, const QString &idColumn) const;
    bool identityFromInsert() const { return m_engine == Engine::PostgreSQL; }
    // The statement that runs a stored procedure with argCount "?" arguments.
    QString storedProcedureCall(const QString &name, int argCount) const;
    QString currentDateTime() const;
    QString concat(const QStringList &parts) const;
    QString charFn(int code) const;
    QString likeNumber(const QString &column, const QString &pattern) const;
    QString isNull(const QString &a, const QString &b) const;
    // NULL sorts lowest on both engines: first ascending, last descending.
    QString orderBy(const QString &expr, bool descending = false) const;

private:
    Engine m_engine;
};

} // namespace zelmor::ado
