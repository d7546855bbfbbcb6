/*
 * Gives a test one database of the chosen kind and hides which one it is behind db() and
 * textType(). Whether m_pg is set decides each later step. Both SQLite kinds use the same
 * connection name, so two such objects must not live at the same time: the second would replace
 * the first's connection.
 */
#include "TestConnection.h"

#include "SqliteTestDb.h"

namespace zelmor::test {

namespace {

const QString sqliteConnection = QStringLiteral("zelmor_test_sqlite");
const QString pgConnection = QStringLiteral("zelmor_test_pg");

} // namespace

const char *testEngineName(TestEngine engine)
{
    switch (engine) {
    case TestEngine::Sqlite:
        return "sqlite";
    case TestEngine::SqliteOdbc:
        return "sqlite-odbc";
    case TestEngine::Postgres:
        return "pg";
    }
    return "";
}

TestConnection::TestConnection(TestEngine engine) : m_engine(engine)
{
    const QString file = m_dir.filePath(QStringLiteral("test.db"));
    switch (engine) {
    case TestEngine::Sqlite:
        openSqlite(file, sqliteConnection, &m_error);
        break;
    case TestEngine::SqliteOdbc:
        openSqliteOdbc(file, sqliteConnection, &m_error);
        break;
    case TestEngine::Postgres:
        m_pg = std::make_unique<PgTestDatabase>(pgConnection);
        m_error = m_pg->error();
        break;
    }
}

TestConnection::~TestConnection()
{
    if (m_pg)
        return; // PgTestDatabase drops its own
    // Closed here because m_dir, which holds the file, is destroyed after this body.
    QSqlDatabase::database(sqliteConnection, false).close();
    QSqlDatabase::removeDatabase(sqliteConnection);
}

QSqlDatabase TestConnection::db() const
{
    return m_pg ? m_pg->db() : QSqlDatabase::database(sqliteConnection, false);
}

QString TestConnection::textType() const
{
    // UNOCASE is known only to connections that loaded the extension, and CITEXT only to databases
    // where it was created.
    return m_pg ? QStringLiteral("CITEXT") : QStringLiteral("TEXT COLLATE UNOCASE");
}

} // namespace zelmor::test
