#pragma once
// A fresh PostgreSQL database on the test server (ZELMOR_PG_SOCKET, ZELMOR_PG_PORT,
// ZELMOR_PG_USER), with citext, dropped again when the object goes.

#include <QSqlDatabase>
#include <QString>

namespace zelmor::test {

class PgTestDatabase {
public:
    explicit PgTestDatabase(const QString &connectionName);
    ~PgTestDatabase();
    PgTestDatabase(const PgTestDatabase &) = delete;
    PgTestDatabase &operator=(const PgTestDatabase &) = delete;

    bool isOpen() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_connection, false); }
    const QString &name() const { return m_name; }

    // Another connection to the same database (closed and removed by the caller).
    QSqlDatabase connect(const QString &connectionName) const;

private:
    bool adminExec(const QString &sql);

    QString m_connection;
    QString m_adminConnection;
    QString m_name;
    QString m_error;
};

} // namespace zelmor::test
