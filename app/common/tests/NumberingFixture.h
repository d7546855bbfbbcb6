#pragma once
// Fixtures of the numbering, journal and due-date tests: one database per engine
// with the whole schema of db/, kept for the run of the test program; the program's
// database object (mAdo) on it through a server type; the reports that reach the
// shared error reporter; a watcher that lets every error window of the database
// object go on; and the database object of a worker (WorkerProcesses.h) for the tests
// of two users at once.

#include "Globals.h"

#include <CAdoSqlServer.h>
#include <CLog.h>
#include <ConnectionString.h>
#include <Recordset.h>
#include <Schema.h>
#include <SqliteSetup.h>
#include <TestDatabase.h>
#include <TestSchema.h>
#include <TestSupport.h>
#include <WorkerProcesses.h>

#include <QApplication>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTimer>

#include <map>
#include <memory>

namespace zelmor::test {

// Applies every schema file of db/ to the test database; the errors, or "".
inline QString applyWholeSchema(const TestDatabase &db)
{
    return applySchema(db);
}

// The database of an engine, created with the schema at its first use.
struct SchemaDatabase {
    explicit SchemaDatabase(Engine engine) : db(engine)
    {
        failure = db.failure();
        if (failure.isEmpty())
            failure = applyWholeSchema(db);
    }
    TestDatabase db;
    QString failure;
};

inline std::map<Engine, std::unique_ptr<SchemaDatabase>> &schemaDatabases()
{
    static std::map<Engine, std::unique_ptr<SchemaDatabase>> databases;
    return databases;
}

inline SchemaDatabase &schemaDatabase(Engine engine)
{
    auto &slot = schemaDatabases()[engine];
    if (!slot)
        slot = std::make_unique<SchemaDatabase>(engine);
    return *slot;
}

// Drops the databases; called from cleanupTestCase, while the application lives.
inline void releaseSchemaDatabases()
{
    schemaDatabases().clear();
}

// The program's database object through a server type, as mAdo; released with the
// object, which sets mAdo back.
class ProgramDatabase {
public:
    explicit ProgramDatabase(int serverType)
        : m_schema(schemaDatabase(ado::engineOfServerType(serverType))), m_serverType(serverType)
    {
        if (!m_schema.failure.isEmpty())
            return;
        m_ado = std::make_unique<CAdoSqlServer>();
        m_ado->setTipoServer(qint16(serverType));
        if (!m_ado->Connect(m_schema.db.connectionString(serverType)))
            m_failure = QStringLiteral("the database object did not connect");
        mAdo = m_ado.get();
        SEP_SQL = m_ado->getSQLSeparator();
    }
    ~ProgramDatabase()
    {
        if (mAdo == m_ado.get())
            mAdo = nullptr;
    }
    ProgramDatabase(const ProgramDatabase &) = delete;
    ProgramDatabase &operator=(const ProgramDatabase &) = delete;

    QString failure() const { return m_schema.failure.isEmpty() ? m_failure : m_schema.failure; }
    TestDatabase &db() { return m_schema.db; }
    Engine engine() const { return m_schema.db.engine(); }
    int serverType() const { return m_serverType; }
    QString connectionString() const { return m_schema.db.connectionString(m_serverType); }
    // Runs statements on the test database's own connection.
    void exec(const QStringList &statements)
    {
        for (const QString &sql : statements)
            m_schema.db.connection().execute(sql);
    }
    QVariant scalar(const QString &sql)
    {
        const auto rs = ado::Recordset::open(sql, m_schema.db.connection());
        return rs->eof() ? QVariant() : rs->value(0);
    }
    // Every row as its columns joined by "|", Null as "-".
    QStringList rows(const QString &sql)
    {
        QStringList out;
        const auto rs = ado::Recordset::open(sql, m_schema.db.connection());
        for (; !rs->eof(); rs->MoveNext()) {
            QStringList fields;
            for (int i = 0; i < rs->fieldCount(); ++i)
                fields << (rs->value(i).isNull() ? QStringLiteral("-") : rs->value(i).toString());
            out << fields.join(QLatin1Char('|'));
        }
        return out;
    }

private:
    SchemaDatabase &m_schema;
    int m_serverType;
    std::unique_ptr<CAdoSqlServer> m_ado;
    QString m_failure;
};

// Declares `pdb` on the server type of the current _data row (column "serverType"),
// or on the default type of its engine (column "engine"), or fails the test.
#define NUMBERING_DATABASE_OF_TYPE(pdb, type)                                            \
    zelmor::test::ProgramDatabase pdb(type);                                             \
    if (!pdb.failure().isEmpty())                                                        \
        QFAIL(qPrintable(pdb.failure()))
#define NUMBERING_ENGINE_DATABASE(pdb)                                                   \
    QFETCH(int, engine);                                                                 \
    NUMBERING_DATABASE_OF_TYPE(pdb, engine == int(zelmor::test::Engine::SQLite) ? 1 : 0)

// The reports that reach the shared error reporter: "module.routine" of each block.
class ReportedErrors {
public:
    ReportedErrors()
    {
        m_log = std::make_unique<CLog>();
        mLog = m_log.get();
        QObject::connect(m_log.get(), &CLog::evtNewError, m_log.get(), [this](const QString &block) {
            const QStringList fields = block.split(QChar(0x00A6));
            m_routines << fields.value(0) + QLatin1Char('.') + fields.value(1);
        });
    }
    ~ReportedErrors()
    {
        if (mLog == m_log.get())
            mLog = nullptr;
    }
    ReportedErrors(const ReportedErrors &) = delete;
    ReportedErrors &operator=(const ReportedErrors &) = delete;
    const QStringList &routines() const { return m_routines; }

private:
    std::unique_ptr<CLog> m_log;
    QStringList m_routines;
};

// Lets every error window of the database object go on, and counts them.
class ErrorWindows {
public:
    ErrorWindows()
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { poll(); });
        m_timer.start(10);
    }
    int shown() const { return m_shown; }

private:
    void poll()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() != QLatin1String("frmWarning") || !w->isVisible() || w->property("seen").toBool())
                continue;
            w->setProperty("seen", true);
            ++m_shown;
            if (auto *proceed = w->findChild<QPushButton *>(QStringLiteral("cmdAction_2")))
                proceed->click();
        }
    }

    QTimer m_timer;
    int m_shown = 0;
};

// The worker's side: the database object on the connection string of the
// environment, through the server type given.
inline std::unique_ptr<CAdoSqlServer> workerDatabase(int serverType)
{
    auto ado = std::make_unique<CAdoSqlServer>();
    ado->setTipoServer(qint16(serverType));
    if (!ado->Connect(qEnvironmentVariable("ZELMOR_WORKER_CONNECTION")))
        return nullptr;
    mAdo = ado.get();
    return ado;
}

} // namespace zelmor::test

// A test program whose first argument "--worker" runs workerMain instead of the tests.
#define NUMBERING_TEST_MAIN(TestObject, workerMain)                                      \
    int main(int argc, char **argv)                                                      \
    {                                                                                    \
        QApplication app(argc, argv);                                                    \
        if (argc > 1 && qstrcmp(argv[1], "--worker") == 0)                               \
            return workerMain(app.arguments().mid(2));                                   \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                         \
        TestObject tc;                                                                   \
        QTEST_SET_MAIN_SOURCE_PATH                                                       \
        return QTest::qExec(&tc, argc, argv);                                            \
    }
