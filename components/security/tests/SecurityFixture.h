#pragma once
// A security object on a fresh test database with the security schema: the database
// object and the black box wired as the main program wires them, users made with
// hashed passwords, and the login driven through the real login window.

#include <CAdoSqlServer.h>
#include <CBlackBox.h>
#include <CSecurity.h>
#include <TestDatabase.h>

#include <QObject>
#include <QTimer>

#include <memory>

namespace sectest {

inline const QString App = QStringLiteral("Prova - Zelmor");

// Closes every error window that shows up and counts them, so that no test waits on one.
class WarningCloser : public QObject {
public:
    WarningCloser();
    int shown() const { return m_shown; }

private:
    QTimer m_timer;
    int m_shown = 0;
};

class Fixture {
public:
    // serverType -1: the engine's default type.
    explicit Fixture(zelmor::test::TestDatabase &db, int serverType = -1);
    ~Fixture();

    const QString &problem() const { return m_problem; }
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    int count(const QString &table, const QString &where = {});
    qint32 addGroup(const QString &name, bool administrator);
    qint32 addUser(const QString &name, const QString &password, qint32 group, const QString &description = {});
    // One login attempt typing name and password; false when the window did not show.
    bool login(const QString &name, const QString &password);
    // Switches on the logs of the application: Errors, SqlCommand and LogInOut.
    static void logs(const QString &errors, const QString &commands, const QString &logInOut);

    zelmor::test::TestDatabase &db;
    int serverType;
    CAdoSqlServer ado;
    CBlackBox box;
    std::unique_ptr<CSecurity> security;
    WarningCloser warnings;

private:
    QString m_problem;
};

// The modal dialog shown next, with its name checked; null when none came.
QWidget *waitForModal(const QString &objectName, int timeoutMs = 5000);

} // namespace sectest

// Declares `fx` on a fresh database of the current row's engine, or fails the test.
#define SECURITY_FIXTURE(fx)                                                             \
    ZELMOR_TEST_DATABASE(db_);                                                           \
    sectest::Fixture fx(db_);                                                            \
    if (!fx.problem().isEmpty())                                                         \
        QFAIL(qPrintable(fx.problem()))
