#pragma once
// The table SchemaVersione: which schema file was applied, with which checksum, when.

#include "Engine.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace zelmor::schema {

class VersionTable {
public:
    VersionTable(QSqlDatabase db, Engine engine) : m_db(std::move(db)), m_engine(engine) {}

    // Creates the table when missing; empty on success, else the error.
    QString ensure();
    // The recorded checksum, empty when the file was never applied; nullopt on error.
    std::optional<QString> checksum(const QString &fileName);
    QString record(const QString &fileName, const QString &checksum);

    const QString &lastError() const { return m_lastError; }

private:
    QSqlDatabase m_db;
    Engine m_engine;
    QString m_lastError;
};

} // namespace zelmor::schema
