#pragma once
// Norv started in a fixture and logged in, as the administrator or as a user of a
// group without administration rights, for the window tests of the shell.

#include "ShellFixture.h"

#include <PasswordHash.h>
#include <TestResponder.h>
#include <frmMain.h>

#include <QSqlQuery>

namespace shelltest {

inline const QString kUserPassword = QStringLiteral("Prova-Utente-3");

class LoggedInShell {
public:
    // Empty problem() when Norv runs with the user logged in.
    LoggedInShell(zelmor::test::Engine engine, bool administrator)
    {
        m_problem = fixture.prepareDatabase(engine);
        if (!m_problem.isEmpty())
            return;
        QString user = QStringLiteral("Administrator");
        QString password = kAdminPassword;
        if (!administrator) {
            auto &db = fixture.connection();
            db.execute(QStringLiteral("INSERT INTO GruppoUtenti (Nome, Descrizione, Amministratore) VALUES (?, ?, 0)"),
                       {QStringLiteral("Utenti"), QStringLiteral("Utenti")});
            const int group = countRows(db, QStringLiteral("SELECT MAX(RID) FROM GruppoUtenti"));
            db.execute(QStringLiteral("INSERT INTO Utente (UserName, Pswd, Descrizione, FK_GruppoUtenti) "
                                      "VALUES (?, ?, ?, ?)"),
                       {QStringLiteral("mario"), zelmor::security::PasswordHash::hash(kUserPassword),
                        QStringLiteral("Mario Rossi"), group});
            user = QStringLiteral("mario");
            password = kUserPassword;
        }
        script.login(user, password);
        if (!Main(fixture.environment()) || !mainForm())
            m_problem = QStringLiteral("Norv did not start");
    }
    ~LoggedInShell()
    {
        zelmor::ui::TestResponder closing;
        closing.answer(zelmor::ui::vbYes);
        if (mainForm())
            mainForm()->close();
    }
    const QString &problem() const { return m_problem; }
    // Connection of the test's own.
    zelmor::ado::Connection &db() { return fixture.connection(); }

    ShellFixture fixture;
    LoginScript script;

private:
    QString m_problem;
};

} // namespace shelltest
