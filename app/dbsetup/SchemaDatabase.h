#pragma once
// A QtSql connection of its own for applying the schema: QSQLITE with our extension and
// foreign keys on, or QPSQL. Closed and removed when the object goes.

#include <ConnectionString.h>

#include <QSqlDatabase>
#include <QString>

class QSqlQuery;

namespace zelmor::dbsetup
{

class SchemaDatabase
{
public:
    // Opens at once; see error().
    explicit SchemaDatabase(const ado::ConnectionInfo &info);
    ~SchemaDatabase();
    SchemaDatabase(const SchemaDatabase &) = delete;
    SchemaDatabase &operator=(const SchemaDatabase &) = delete;

    // Empty when the connection is open, else the driver's reason.
    const QString &error() const { return m_error; }
    QSqlDatabase &db() { return m_db; }
    // Runs one statement with "?" parameters; empty on success, else the error.
    QString exec(const QString &sql, const QVariantList &params = {});
    // The first column of the first row; an invalid QVariant when there is none or the
    // statement failed (see lastError()).
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    const QString &lastError() const { return m_lastError; }

private:
    void open(const ado::ConnectionInfo &info);
    static bool run(QSqlQuery &query, const QString &sql, const QVariantList &params);

    QString m_name;
    QSqlDatabase m_db;
    QString m_error;
    QString m_lastError;
};

} // namespace zelmor::dbsetup
