#pragma once
// What a database already holds: tables, their columns, identity columns.
// Names are compared without regard to letter case (PostgreSQL keeps them lower case).

#include "Engine.h"

#include <QSqlDatabase>
#include <QStringList>

#include <optional>

namespace zelmor::schema {

class Catalog {
public:
    Catalog(QSqlDatabase db, Engine engine) : m_db(std::move(db)), m_engine(engine) {}

    // nullopt when the catalog could not be read (see lastError()).
    std::optional<bool> hasTable(const QString &table);
    std::optional<QStringList> columns(const QString &table);
    // The identity column of a PostgreSQL table, empty when it has none.
    std::optional<QString> identityColumn(const QString &table);

    const QString &lastError() const { return m_lastError; }

private:
    std::optional<QStringList> names(const QString &sql, const QString &table);

    QSqlDatabase m_db;
    Engine m_engine;
    QString m_lastError;
};

} // namespace zelmor::schema
