/*
 * Creates a PostgreSQL database for one test and drops it afterwards. An admin connection to
 * "postgres" stays open for the object's whole life, since a database cannot be created or dropped
 * from within itself; a second connection serves the test. The constructor stops at its first
 * failure and keeps the text in m_error, so an empty m_error means the database is ready.
 */
#include "PgTestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace zelmor::test {

namespace {

QSqlDatabase pgConnection(const QString &connectionName, const QString &database)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(qEnvironmentVariable("ZELMOR_PG_SOCKET"));
    db.setPort(qEnvironmentVariableIntValue("ZELMOR_PG_PORT"));
    db.setUserName(qEnvironmentVariable("ZELMOR_PG_USER"));
    db.setDatabaseName(database);
    return db;
}

} // namespace

// The random part of the name lets several runs share one server without clashing.
PgTestDatabase::PgTestDatabase(const QString &connectionName)
    : m_connection(connectionName), m_adminConnection(connectionName + QStringLiteral("_admin")),
      m_name(QStringLiteral("zelmor_t_") + QUuid::createUuid().toString(QUuid::Id128))
{
    if (qEnvironmentVariable("ZELMOR_PG_SOCKET").isEmpty()) {
        m_error = QStringLiteral("no PostgreSQL test server: ZELMOR_PG_SOCKET is not set");
        return;
    }
    QSqlDatabase admin = pgConnection(m_adminConnection, QStringLiteral("postgres"));
    if (!admin.open()) {
        m_error = admin.lastError().text();
        return;
    }
    if (!adminExec(QStringLiteral("CREATE DATABASE %1").arg(m_name)))
        return;
    QSqlDatabase db = connect(m_connection);
    if (!db.open()) {
        m_error = db.lastError().text();
        return;
    }
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("CREATE EXTENSION citext")))
        m_error = query.lastError().text();
}

// The test's own connection goes first and the admin connection last, because the drop runs
// through it.
PgTestDatabase::~PgTestDatabase()
{
    if (QSqlDatabase::contains(m_connection)) {
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
    // FORCE ends sessions still open on the database, such as those from connect(), which would
    // otherwise block the drop.
    if (QSqlDatabase::database(m_adminConnection, false).isOpen())
        adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
    QSqlDatabase::database(m_adminConnection, false).close();
    QSqlDatabase::removeDatabase(m_adminConnection);
}

QSqlDatabase PgTestDatabase::connect(const QString &connectionName) const
{
    QSqlDatabase db = pgConnection(connectionName, m_name);
    db.open();
    return db;
}

bool PgTestDatabase::adminExec(const QString &sql)
{
    QSqlQuery query(QSqlDatabase::database(m_adminConnection, false));
    if (query.exec(sql))
        return true;
    m_error = query.lastError().text();
    return false;
}

} // namespace zelmor::test
