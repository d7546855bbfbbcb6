#pragma once
// Puts Norv into a folder of its own for one test: Zelmor.ini, Data/, the schema of the
// checkout, a recording process starter, a database of either engine with its first
// administrator, and a script for the login window.

#include <BNorv.h>
#include <Connection.h>
#include <TestDatabase.h>

#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace shelltest {

inline const QString kAdminPassword = QStringLiteral("Prova-Admin-7");

struct StartedProcess {
    QString program;
    QStringList arguments;
    QProcessEnvironment environment;
};

// Forgets the globals, the settings of every owner and the objects of a previous run.
void resetRun();

class ShellFixture {
public:
    ShellFixture();
    ~ShellFixture();

    QString folder() const { return m_dir.path(); }
    QString iniFile() const { return folder() + QStringLiteral("/Zelmor.ini"); }
    void writeIni(const QString &text) const;
    ShellEnvironment environment();
    QList<StartedProcess> started;

    // Prepares a database of the engine with the schema and the administrator (password
    // kAdminPassword) and writes Zelmor.ini for it; empty on success, else why not.
    QString prepareDatabase(zelmor::test::Engine engine, bool fileOnFirstStart = false);
    // A connection of the test's own to that database.
    zelmor::ado::Connection &connection();
    QString appName() const { return m_appName; }
    QString connectionString() const { return m_connectionString; }

    // initObjects and an open connection of mAdo to the prepared database.
    void connectObjects();

private:
    QTemporaryDir m_dir;
    QString m_appName = QStringLiteral("Norv");
    QString m_connectionString;
    QString m_pgDatabase;
    quint16 m_dashboardPort = 0;
    std::unique_ptr<zelmor::ado::Connection> m_connection;
};

// Answers the login windows as they come, one scripted step per window.
class LoginScript {
public:
    LoginScript();
    LoginScript &login(const QString &user, const QString &password);
    LoginScript &cancel();
    int windowsSeen() const { return m_seen; }

private:
    void poll();
    struct Step {
        bool cancel;
        QString user;
        QString password;
    };
    QList<Step> m_steps;
    QTimer m_timer;
    int m_seen = 0;
};

int countRows(zelmor::ado::Connection &connection, const QString &sql);

} // namespace shelltest
