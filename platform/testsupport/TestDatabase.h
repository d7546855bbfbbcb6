#pragma once
// A fresh, empty database for one test, on either engine, reachable through all four
// server types of that engine.
//
//   void tst::case_data() { zelmor::test::addEngineRows(); }
//   void tst::case() { ZELMOR_TEST_DATABASE(db); db.connection().execute("...") ... }

#include <Connection.h>

#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

namespace zelmor::test {

using Engine = zelmor::ado::Engine;

// Adds a column "engine" (int) and the rows "sqlite" and "postgres" to the current _data table.
void addEngineRows();
// A case table on both engines, its first column "engine" (int) added before the others:
//   for (Engine engine : engines())
//       engineRow(engine, "km") << 0 << QStringList{...};   // the row "sqlite: km"
QList<Engine> engines();
QTestData &engineRow(Engine engine, const char *name);
// Adds a column "serverType" (int) and the rows "type0" .. "type3".
void addServerTypeRows();

class TestDatabase {
public:
    explicit TestDatabase(Engine engine);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    // Empty when the database is ready, else why not (no server, ...).
    const QString &failure() const { return m_failure; }
    Engine engine() const { return m_engine; }
    // Server type 1 on SQLite, 0 on PostgreSQL.
    int defaultServerType() const { return m_engine == Engine::SQLite ? 1 : 0; }
    // The connection string for a server type of this engine (0 and 3, or 1 and 2).
    QString connectionString(int serverType) const;
    QString connectionString() const { return connectionString(defaultServerType()); }
    // The connection opened on the default server type.
    ado::Connection &connection();
    // A new connection of its own, opened.
    std::unique_ptr<ado::Connection> openConnection(int serverType) const;
    std::unique_ptr<ado::Connection> openConnection() const { return openConnection(defaultServerType()); }
    const QString &name() const { return m_name; }
    // PostgreSQL: makes this still empty database a copy of templateName, a database on the
    // same server, and reopens connection() on it. Nothing when it cannot be dropped (another
    // session of the test holds it) or already holds tables: the database is then as before.
    // Empty when copied, else what went wrong.
    std::optional<QString> replaceWithCopyOf(const QString &templateName) const;

private:
    void createPostgres();
    void dropPostgres();

    Engine m_engine;
    QString m_failure;
    QString m_name; // the file (SQLite) or the database name (PostgreSQL)
    QTemporaryDir m_dir;
    std::unique_ptr<ado::Connection> m_connection;
};

} // namespace zelmor::test

// Declares `var`, a fresh database of the engine of the current _data row (column
// "engine"), or fails the test.
#define ZELMOR_TEST_DATABASE(var)                                                                                      \
    QFETCH(int, engine);                                                                                               \
    zelmor::test::TestDatabase var(static_cast<zelmor::test::Engine>(engine));                                         \
    if (!var.failure().isEmpty())                                                                                      \
    QFAIL(qPrintable(var.failure()))

// Declares `var`, a fresh database of the engine of the current _data row's server type
// (column "serverType"), and `conn`, a connection to it through that server type.
#define ZELMOR_TEST_SERVER_TYPE_DATABASE(var, conn)                                                                    \
    QFETCH(int, serverType);                                                                                           \
    zelmor::test::TestDatabase var(zelmor::ado::engineOfServerType(serverType));                                       \
    if (!var.failure().isEmpty())                                                                                      \
        QFAIL(qPrintable(var.failure()));                                                                              \
    std::unique_ptr<zelmor::ado::Connection> conn;                                                                     \
    try {                                                                                                              \
        conn = var.openConnection(serverType);                                                                         \
    } catch (const zelmor::PlatformError &e) {                                                                         \
        QFAIL(qPrintable(e.description()));                                                                            \
    }
