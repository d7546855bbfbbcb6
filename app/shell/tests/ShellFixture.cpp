/*
 * Gives a shell test a fresh run of the program with its own ini file and database, and answers
 * login windows by script. The fixture's constructor resets the process-wide state and writes the
 * ini file; prepareDatabase() then sets the connection string that connection() and
 * connectObjects() use, so it must come before them. LoginScript works beside this, polling from a
 * timer and spending one queued step on each login window. Because the globals outlive a fixture,
 * resetRun() runs at both ends of its life.
 */
#include "ShellFixture.h"

#include <CAdoSqlServer.h>
#include <DatabaseSetup.h>
#include <FirstAdministrator.h>
#include <Globals.h>
#include <PostgresSetup.h>
#include <Settings.h>
#include <SettingsLocation.h>
#include <TestSupport.h>
#include <WindowRegistry.h>
#include <frmMain.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTcpServer>

namespace shelltest {

namespace {

// A port no other test holds right now: tests run side by side, and the dashboard's
// default port would be taken by the first of them.
quint16 freeDashboardPort()
{
    // Port 0 lets the system pick a free port. The probe closes on return, which releases that
    // port for the dashboard; 0 comes back if listening fails.
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : quint16(0);
}

} // namespace

void resetRun()
{
    if (mainForm())
        delete mainForm();
    terminateApplication();
    AppName.clear();
    MSG_TITLE.clear();
    MSAccess = false;
    DataBaseName.clear();
    InfoUtente.clear();
    IDUtenteCorrente = 0;
    IntervalloAgenda = 30;
    ProgramFolder.clear();
    // Removes the whole settings folder, so anything a test needs there must be saved after this
    // call.
    QDir(zelmor::settings::configFolder()).removeRecursively();
    ShellEnvironment::current() = {};
}

ShellFixture::ShellFixture()
{
    // Goes first, because it clears the settings and globals that the following lines prepare.
    resetRun();
    QDir(folder()).mkpath(QStringLiteral("Data"));
    qputenv("ZELMOR_ADMIN_PASSWORD", kAdminPassword.toUtf8());
    m_dashboardPort = freeDashboardPort();
    writeIni(QStringLiteral("[Zelmor]\nAppName=Norv\nMSAccess=1\nPortaCruscotto=%1\n").arg(m_dashboardPort));
    // No update path asked: the box has its own test.
    zelmor::settings::SaveSetting(APP_TITLE, QStringLiteral("General"), QStringLiteral("UpdatePath"),
                                  QStringLiteral("/"));
}

ShellFixture::~ShellFixture()
{
    resetRun();
    m_connection.reset();
    if (!m_pgDatabase.isEmpty()) {
        // The throw-away server goes with the test run; the database is left to it.
    }
}

// Truncates the file, so each call replaces the whole content and the text must carry every key
// the run needs.
void ShellFixture::writeIni(const QString &text) const
{
    QFile file(iniFile());
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text.toUtf8());
}

ShellEnvironment ShellFixture::environment()
{
    ShellEnvironment env;
    env.programFolder = folder();
    env.schemaFolder = zelmor::test::sourceDir() + QStringLiteral("/db");
    // Records the start in started and reports success without launching anything. The lambda
    // holds this, so the environment must not be used after the fixture is gone; resetRun() in the
    // destructor clears the current one.
    env.startProcess = [this](const QString &program, const QStringList &arguments,
                              const QProcessEnvironment &environment) {
        started << StartedProcess{program, arguments, environment};
        return true;
    };
    return env;
}

// Returns an empty string on success, otherwise the reason. The fileOnFirstStart flag matters for
// SQLite alone: the connection string is set, but creating the file is left to the program.
QString ShellFixture::prepareDatabase(zelmor::test::Engine engine, bool fileOnFirstStart)
{
    using namespace zelmor::dbsetup;
    DatabaseSetup setup(zelmor::test::sourceDir() + QStringLiteral("/db"));
    setup.setAfterCreate([this](zelmor::ado::Connection &connection) {
        return zelmor::security::FirstAdministrator::create(connection, iniFile()).error;
    });
    if (engine == zelmor::test::Engine::SQLite) {
        const QString file = folder() + QStringLiteral("/Data/Zelmor.db");
        m_connectionString = sqliteConnectionString(file);
        if (fileOnFirstStart)
            return {};
        const SetupResult result = setup.ensureFileDatabase(file);
        return result.ok ? QString() : result.message + result.details.join(u' ');
    }
    const QString socket = qEnvironmentVariable("ZELMOR_PG_SOCKET");
    if (socket.isEmpty())
        return QStringLiteral("No PostgreSQL test server (ZELMOR_PG_SOCKET)");
    // One random name, such as norv123456, serves as application and database name, which keeps
    // runs on the same server apart.
    m_appName = QStringLiteral("norv%1").arg(QRandomGenerator::global()->generate() % 1000000000u);
    m_pgDatabase = m_appName;
    // The connection string below names no port; libpq takes it from PGPORT.
    qputenv("PGPORT", qgetenv("ZELMOR_PG_PORT"));
    PostgresOptions options;
    options.host = socket;
    options.port = qEnvironmentVariableIntValue("ZELMOR_PG_PORT");
    options.adminUser = qEnvironmentVariable("ZELMOR_PG_USER");
    options.database = m_appName;
    options.appName = m_appName;
    options.rolePassword = QStringLiteral("ruvo");
    const SetupResult result = PostgresSetup(options, setup).run();
    if (!result.ok)
        return result.message + result.details.join(u' ');
    // Replaces the constructor's ini file: new application name, MSAccess=0, same dashboard port.
    writeIni(QStringLiteral("[Zelmor]\nAppName=%1\nMSAccess=0\nPortaCruscotto=%2\n")
                 .arg(m_appName)
                 .arg(m_dashboardPort));
    zelmor::settings::SaveSetting(m_appName + QStringLiteral(" - Zelmor"), QStringLiteral("LogInfo"),
                                  QStringLiteral("ServerName"), socket);
    m_connectionString = QStringLiteral("Provider=PostgreSQL;Password=\"ruvo\";User Id=\"%1Admin\";"
                                        "Initial Catalog=\"%1\";Data Source=\"%2\"")
                             .arg(m_appName, socket);
    return {};
}

// Opens on the first call and returns the same connection afterwards. The fixture owns it, so
// callers must not keep the reference longer.
zelmor::ado::Connection &ShellFixture::connection()
{
    if (!m_connection) {
        m_connection = std::make_unique<zelmor::ado::Connection>();
        m_connection->open(m_connectionString);
    }
    return *m_connection;
}

void ShellFixture::connectObjects()
{
    ShellEnvironment::current() = environment();
    ProgramFolder = folder();
    AppName = m_appName;
    initObjects();
    // Server type is 0 for a PostgreSQL connection string and 1 for the SQLite one, set before
    // connecting.
    mAdo->setTipoServer(m_connectionString.contains(QStringLiteral("PostgreSQL")) ? 0 : 1);
    mAdo->Connect(m_connectionString);
}

LoginScript::LoginScript()
{
    m_timer.setInterval(20);
    // The timer also fires inside a modal dialog's event loop, so poll() can answer a login window
    // while the code that opened it is still waiting.
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer.start();
}

LoginScript &LoginScript::login(const QString &user, const QString &password)
{
    m_steps << Step{false, user, password};
    return *this;
}

LoginScript &LoginScript::cancel()
{
    m_steps << Step{true, {}, {}};
    return *this;
}

void LoginScript::poll()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() != u"frmLogin" || !w->isVisible() || w->property("scripted").toBool())
            continue;
        // Marked before any click: a click may run a nested event loop, and a further tick must
        // not spend a second step on this window.
        w->setProperty("scripted", true);
        ++m_seen;
        // With no step left the window is cancelled, so an unplanned login does not leave the test
        // waiting.
        if (m_steps.isEmpty()) {
            qWarning("LoginScript: unexpected login window, cancelled");
            w->findChild<QPushButton *>(QStringLiteral("cmdAction_1"))->click();
            return;
        }
        const Step step = m_steps.takeFirst();
        if (step.cancel) {
            w->findChild<QPushButton *>(QStringLiteral("cmdAction_1"))->click();
            return;
        }
        w->findChild<QLineEdit *>(QStringLiteral("txtUserName"))->setText(step.user);
        w->findChild<QLineEdit *>(QStringLiteral("txtPassword"))->setText(step.password);
        w->findChild<QPushButton *>(QStringLiteral("cmdAction_0"))->click();
        // One window per tick; the click may have destroyed widgets in the list being walked.
        return;
    }
}

// Returns the first column of the first row as int, so it serves MAX(RID) as well as COUNT; -1
// means no row was read.
int countRows(zelmor::ado::Connection &connection, const QString &sql)
{
    int count = -1;
    connection.run(sql, {}, [&count](QSqlQuery &query) {
        if (query.next())
            count = query.value(0).toInt();
    });
    return count;
}

} // namespace shelltest
