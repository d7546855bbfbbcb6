#pragma once
// Brings a database up to one parsed schema file: creates missing tables, adds missing
// columns, creates missing indexes, (re)creates views, runs seeds and the statements
// of the engine's blocks. The caller owns the transaction.

#include "SchemaModel.h"

#include <QSqlDatabase>
#include <QStringList>

#include <optional>

namespace zelmor::schema {

class FileApplier {
public:
    FileApplier(QSqlDatabase db, Engine engine) : m_db(std::move(db)), m_engine(engine) {}

    // Empty on success, else "file:line: message" for the first statement that failed.
    QString apply(const SchemaFile &file);

private:
    QString run(const Table &table);
    QString run(const Index &index);
    QString run(const View &view);
    QString run(const Seed &seed);
    QString run(const EngineStatement &statement);
    QString addMissingColumns(const Table &table);
    QString moveIdentityPastRows(const QString &table);
    // The tables the table's references name that do not exist yet; nullopt on error.
    std::optional<QStringList> missingTargets(const Table &table);

    QSqlDatabase m_db;
    Engine m_engine;
};

} // namespace zelmor::schema
