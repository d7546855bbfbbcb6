/*
 * Creates a throwaway database for a test, either an SQLite file in a temporary folder or a
 * uniquely named database on the PostgreSQL server given by environment variables, and supplies
 * data rows for running tests on both engines. Construction records a platform error in m_failure
 * instead of throwing it, so callers check failure() before they use the connection. PostgreSQL
 * databases are created and dropped over short-lived connections in onServer, while test
 * statements use connections built from connectionString. Teardown has a fixed order: own
 * connection released, pool drained, database dropped.
 */
#include "TestDatabase.h"

#include <ConnectionPool.h>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace zelmor::test {

namespace {

struct PgServer {
    QString socket;
    int port = 5432;
    QString user;
};

PgServer pgServer()
{
    PgServer s;
    s.socket = qEnvironmentVariable("ZELMOR_PG_SOCKET");
    s.port = qEnvironmentVariableIntValue("ZELMOR_PG_PORT");
    // An unset or non-numeric variable reads as 0 and falls back to PostgreSQL's standard port.
    if (s.port <= 0)
        s.port = 5432;
    s.user = qEnvironmentVariable("ZELMOR_PG_USER", QStringLiteral("postgres"));
    return s;
}

// Runs statements on the server's maintenance database; returns an error text or "".
QString onServer(const QStringList &statements)
{
    const PgServer server = pgServer();
    const QString name = QStringLiteral("zelmor.test.admin.%1").arg(QRandomGenerator::global()->generate64());
    QString problem;
    {
        // The inner block destroys db and the queries before removeDatabase, which would otherwise
        // find the connection still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(server.socket);
        db.setPort(server.port);
        db.setUserName(server.user);
        // A session cannot drop the database it is connected to, so the statements run from this
        // one.
        db.setDatabaseName(QStringLiteral("postgres"));
        if (!db.open()) {
            problem = db.lastError().text();
        } else {
            for (const QString &sql : statements) {
                QSqlQuery q(db);
                // The first failure ends the run; statements already executed stay in effect.
                if (!q.exec(sql)) {
                    problem = q.lastError().text();
                    break;
                }
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return problem;
}

int counter = 0;

} // namespace

void addEngineRows()
{
    QTest::addColumn<int>("engine");
    QTest::newRow("sqlite") << int(Engine::SQLite);
    QTest::newRow("postgres") << int(Engine::PostgreSQL);
}

QList<Engine> engines()
{
    return {Engine::SQLite, Engine::PostgreSQL};
}

QTestData &engineRow(Engine engine, const char *name)
{
    const QString prefix = engine == Engine::SQLite ? QStringLiteral("sqlite") : QStringLiteral("postgres");
    // The engine column is filled here, so the caller streams its values from the second column
    // on.
    return QTest::newRow(qPrintable(prefix + QStringLiteral(": ") + QLatin1String(name))) << int(engine);
}

void addServerTypeRows()
{
    QTest::addColumn<int>("serverType");
    for (int type = 0; type < 4; ++type)
        QTest::newRow(qPrintable(QStringLiteral("type%1").arg(type))) << type;
}

TestDatabase::TestDatabase(Engine engine) : m_engine(engine)
{
    if (engine == Engine::SQLite) {
        if (!m_dir.isValid()) {
            m_failure = QStringLiteral("No temporary folder for the SQLite database");
            return;
        }
        m_name = m_dir.filePath(QStringLiteral("test.db"));
    } else {
        createPostgres();
        if (!m_failure.isEmpty())
            return;
    }
    try {
        m_connection = openConnection(defaultServerType());
    } catch (const PlatformError &e) {
        m_failure = QStringLiteral("Cannot open the test database: %1").arg(e.description());
    }
}

TestDatabase::~TestDatabase()
{
    m_connection.reset();
    // Idle pooled handles would keep the file open and the database from being dropped.
    ado::ConnectionPool::instance().drain();
    // m_name is set only after CREATE DATABASE has succeeded, so a failed creation leaves nothing
    // to drop.
    if (m_engine == Engine::PostgreSQL && !m_name.isEmpty())
        dropPostgres();
}

void TestDatabase::createPostgres()
{
    if (qEnvironmentVariable("ZELMOR_PG_SOCKET").isEmpty()) {
        m_failure = QStringLiteral("No PostgreSQL test server: ZELMOR_PG_SOCKET is not set");
        return;
    }
    // Process id, counter and random number keep parallel runs apart, as in zelmor_t4711_1_53120.
    // The name goes into SQL unquoted and must stay lower case: PostgreSQL folds unquoted names,
    // while dropPostgres compares this one with datname as a string.
    const QString name = QStringLiteral("zelmor_t%1_%2_%3")
                             .arg(QCoreApplication::applicationPid())
                             .arg(++counter)
                             .arg(QRandomGenerator::global()->generate() % 100000);
    QString problem = onServer({QStringLiteral("CREATE DATABASE %1").arg(name)});
    if (!problem.isEmpty()) {
        m_failure = QStringLiteral("Cannot create the test database: %1").arg(problem);
        return;
    }
    // Set before the extension step, because openConnection reads it and the destructor must drop
    // the database even when that step fails.
    m_name = name;
    // The extension goes into the new database through a connection of its own.
    try {
        auto conn = openConnection(0);
        conn->execute(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
    } catch (const PlatformError &e) {
        m_failure = QStringLiteral("Cannot prepare the test database: %1").arg(e.description());
    }
}

void TestDatabase::dropPostgres()
{
    // Remaining sessions are ended first, since PostgreSQL refuses to drop a database in use. The
    // result is ignored, so a failed drop does not show in the test.
    onServer({QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '%1'"
                             " AND pid <> pg_backend_pid()")
                  .arg(m_name),
              QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_name)});
}

std::optional<QString> TestDatabase::replaceWithCopyOf(const QString &templateName) const
{
    if (m_engine != Engine::PostgreSQL || !m_connection)
        return std::nullopt;
    try {
        // Counts every relation in the public schema, so a view or sequence also makes the
        // database count as filled. A missing row gives -1, which has the same effect.
        qint64 tables = 0;
        m_connection->run(QStringLiteral("SELECT COUNT(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
                                         " WHERE n.nspname = 'public'"),
                          {}, [&](QSqlQuery &q) { tables = q.next() ? q.value(0).toLongLong() : -1; });
        if (tables != 0)
            return std::nullopt;
    } catch (const PlatformError &e) {
        return e.description();
    }
    // The object's own session would block the drop, and so would an idle handle left in the pool.
    m_connection->close();
    ado::ConnectionPool::instance().drain();
    // The drop fails while another session of the test is on the database: it is then kept.
    const bool dropped = onServer({QStringLiteral("DROP DATABASE %1").arg(m_name)}).isEmpty();
    QString problem;
    if (dropped)
        problem = onServer({QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(m_name, templateName)});
    // Runs after a refused drop as well, so that connection() is usable again on the kept
    // database.
    try {
        m_connection->open(connectionString(defaultServerType()), 10);
    } catch (const PlatformError &e) {
        problem = QStringLiteral("Cannot open the test database again: %1").arg(e.description());
    }
    // Nothing is returned only when the drop was refused and the reopening worked; an empty string
    // means the copy was made.
    if (!dropped && problem.isEmpty())
        return std::nullopt;
    return problem;
}

QString TestDatabase::connectionString(int serverType) const
{
    const PgServer server = pgServer();
    switch (serverType) {
    case 0:
        return QStringLiteral("Provider=PostgreSQL;Password=;User Id=%1;Initial Catalog=%2;Data Source=%3;Port=%4")
            .arg(server.user, m_name, server.socket)
            .arg(server.port);
    case 1:
        return QStringLiteral("Provider=SQLite;Data Source=\"%1\";Persist Security Info=False").arg(m_name);
    case 2:
        return QStringLiteral("Provider=MSDASQL.1;DBQ=\"%1\";Driver=SQLite3").arg(m_name);
    // Handles type 3. Chained arg calls fill the lowest-numbered placeholder left, so their order
    // must follow the numbers in the string.
    default:
        return QStringLiteral("Provider=MSDASQL.1;Driver=PostgreSQL Unicode;Server=%1;Port=%2;Database=%3;Uid=%4;Pwd=")
            .arg(server.socket)
            .arg(server.port)
            .arg(m_name, server.user);
    }
}

// A failed construction can leave m_connection null, so failure() must be empty before this is
// called.
ado::Connection &TestDatabase::connection()
{
    return *m_connection;
}

std::unique_ptr<ado::Connection> TestDatabase::openConnection(int serverType) const
{
    auto conn = std::make_unique<ado::Connection>();
    conn->open(connectionString(serverType), 10);
    return conn;
}

} // namespace zelmor::test
