/*
 * Puts a CSecurity object on a test database and gives tests the means to fill it and log in. The
 * Fixture constructor applies the schema, ties the database object and black box to the security
 * object and resets the settings; the helpers then insert rows straight through the test
 * connection, while login() goes through the window. Windows run their own event loop, so a
 * handler is registered before the call that opens one, and a timer closes warning windows
 * meanwhile.
 */
#include "SecurityFixture.h"

#include <ConnectionString.h>
#include <PasswordHash.h>
#include <Recordset.h>
#include <TestSchema.h>
#include <Settings.h>
#include <SqliteSetup.h>
#include <TestSupport.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QtTest>

#include <ModalClicker.h>

namespace sectest {

WarningCloser::WarningCloser()
{
    // The timer also fires inside the event loop of a modal window, so a warning that blocks the
    // test's own code is still reached and closed.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            // The "seen" mark stays on the widget, so a window still visible at the next tick is
            // neither counted nor clicked twice.
            if (w->objectName() != QLatin1String("frmWarning") || !w->isVisible() || w->property("seen").toBool())
                continue;
            w->setProperty("seen", true);
            ++m_shown;
            // isHidden() asks whether the button itself was hidden. cmdAction_2 is preferred, and
            // cmdAction_3 is the way out when it is hidden or absent.
            if (auto *proceed = w->findChild<QPushButton *>(QStringLiteral("cmdAction_2")); proceed && !proceed->isHidden())
                proceed->click();
            else if (auto *quit = w->findChild<QPushButton *>(QStringLiteral("cmdAction_3")))
                quit->click();
        }
    });
    m_timer.start(10);
}

Fixture::Fixture(zelmor::test::TestDatabase &database, int type)
    : db(database), serverType(type < 0 ? database.defaultServerType() : type)
{
    zelmor::security::PasswordHash::setMinimalLimits(true);
    m_problem = zelmor::test::applySchema(db, {QStringLiteral("02_services.sql"), QStringLiteral("03_security.sql")});
    // After a schema failure security stays null, so problem() must be checked before login() or
    // any use of it.
    if (!m_problem.isEmpty())
        return;
    const auto info = zelmor::ado::ConnectionString::parse(db.connectionString());
    // The port has no setter here; it travels in PGPORT, the environment variable libpq reads.
    if (info.port > 0)
        qputenv("PGPORT", QByteArray::number(info.port));
    ado.setBlackBoxRef(&box);
    box.setCAppName(App);
    security = std::make_unique<CSecurity>();
    security->setSecAdoRef(&ado);
    security->setBlackBoxRef(&box);
    security->setCAppName(App);
    security->setDataBaseName(info.database, qint16(serverType));
    security->setCDBUserName(info.user);
    security->setCDBPassword(QString());
    // Clears what an earlier test stored under App. It must come before the server name is saved,
    // or that would be wiped too.
    zelmor::settings::DeleteSetting(App);
    if (db.engine() == zelmor::test::Engine::PostgreSQL)
        zelmor::settings::SaveSetting(App, QStringLiteral("LogInfo"), QStringLiteral("ServerName"), info.host);
}

Fixture::~Fixture()
{
    // The security object holds pointers to ado and box, so it goes first, while the connection is
    // still open.
    security.reset();
    ado.TerminateConnection();
}

QVariant Fixture::scalar(const QString &sql, const QVariantList &params)
{
    const auto rs = zelmor::ado::Recordset::open(sql, db.connection(), params);
    // No row gives an invalid QVariant, which toInt() turns into 0.
    return rs->eof() ? QVariant() : rs->value(0);
}

int Fixture::count(const QString &table, const QString &where)
{
    // The where text carries its own WHERE keyword and is pasted in as it stands.
    return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + (where.isEmpty() ? QString() : u' ' + where)).toInt();
}

qint32 Fixture::addGroup(const QString &name, bool administrator)
{
    return scalar(QStringLiteral("INSERT INTO GruppoUtenti (Nome, Descrizione, Amministratore) VALUES (?, ?, ?) "
                                 "RETURNING RID"),
                  {name, name + QStringLiteral(" (descrizione)"), administrator ? -1 : 0})
        .toInt();
}

qint32 Fixture::addUser(const QString &name, const QString &password, qint32 group, const QString &description)
{
    return scalar(QStringLiteral("INSERT INTO Utente (UserName, Pswd, Descrizione, FK_GruppoUtenti) VALUES (?, ?, ?, ?) "
                                 "RETURNING RID"),
                  {name, zelmor::security::PasswordHash::hash(password), description, group})
        .toInt();
}

bool Fixture::login(const QString &name, const QString &password)
{
    bool shown = false;
    // Registered before execLogin(), which returns after the window has closed; capturing by
    // reference is fine because the handler runs within that call.
    zelmor::ui::test::onModal([&](QWidget *dialog) {
        if (dialog->objectName() != QLatin1String("frmLogin"))
            return;
        shown = true;
        auto *user = dialog->findChild<QLineEdit *>(QStringLiteral("txtUserName"));
        user->clear();
        QTest::keyClicks(user, name);
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("txtPassword")), password);
        dialog->findChild<QPushButton *>(QStringLiteral("cmdAction_0"))->click();
    });
    security->execLogin();
    return shown;
}

void Fixture::logs(const QString &errors, const QString &commands, const QString &logInOut)
{
    zelmor::settings::SaveSetting(App, QStringLiteral("Logs"), QStringLiteral("Errors"), errors);
    zelmor::settings::SaveSetting(App, QStringLiteral("Logs"), QStringLiteral("SqlCommand"), commands);
    zelmor::settings::SaveSetting(App, QStringLiteral("Logs"), QStringLiteral("LogInOut"), logInOut);
}

QWidget *waitForModal(const QString &objectName, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        QWidget *w = QApplication::activeModalWidget();
        if (w && w->isVisible() && w->objectName() == objectName)
            return w;
        // qWait() keeps events running, so the awaited dialog can open between two looks.
        QTest::qWait(10);
    }
    return nullptr;
}

} // namespace sectest
