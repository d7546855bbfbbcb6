#pragma once
// A fresh database of one kind for a test: a SQLite file through QSQLITE or through
// the SQLite ODBC driver, or a PostgreSQL database on the test server. The
// connection is closed and removed, and the database dropped, when the object goes.

#include "PgTestDatabase.h"

#include <QMetaType>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <memory>

namespace zelmor::test {

enum class TestEngine { Sqlite, SqliteOdbc, Postgres };

const char *testEngineName(TestEngine engine);

class TestConnection {
public:
    explicit TestConnection(TestEngine engine);
    ~TestConnection();
    TestConnection(const TestConnection &) = delete;
    TestConnection &operator=(const TestConnection &) = delete;

    QSqlDatabase db() const;
    const QString &error() const { return m_error; }
    TestEngine engine() const { return m_engine; }
    bool isPostgres() const { return m_engine == TestEngine::Postgres; }
    // The column type of case-insensitive text on this engine.
    QString textType() const;

private:
    TestEngine m_engine;
    QTemporaryDir m_dir;
    std::unique_ptr<PgTestDatabase> m_pg;
    QString m_error;
};

} // namespace zelmor::test

Q_DECLARE_METATYPE(zelmor::test::TestEngine)
