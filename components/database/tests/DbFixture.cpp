#include "DbFixture.h"

#include <ConnectionString.h>
#include <Recordset.h>
#include <Schema.h>
#include <SqliteSetup.h>
#include <TestSupport.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>

namespace zelmor::test {

QString applyServiceSchema(const TestDatabase &db)
{
    const ado::ConnectionInfo info = ado::ConnectionString::parse(db.connectionString());
    const bool sqlite = db.engine() == Engine::SQLite;
    const QString name = QStringLiteral("zelmor.test.schema");
    QString problem;
    {
        QSqlDatabase sdb = QSqlDatabase::addDatabase(sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), name);
        sdb.setDatabaseName(info.database);
        if (!sqlite) {
            sdb.setHostName(info.host);
            sdb.setPort(info.port);
            sdb.setUserName(info.user);
        }
        if (!sdb.open())
            problem = QStringLiteral("cannot open the database for the schema");
        if (problem.isEmpty() && sqlite)
            problem = ado::SqliteSetup::loadExtension(sdb, ado::SqliteSetup::extensionPath());
        if (problem.isEmpty()) {
            const QString dir = sourceDir() + QStringLiteral("/db/");
            const schema::ApplyResult result =
                schema::apply(sdb, sqlite ? schema::Engine::SQLite : schema::Engine::PostgreSQL,
                              {dir + QStringLiteral("00_functions.sql"), dir + QStringLiteral("02_services.sql"),
                               dir + QStringLiteral("03_security.sql")});
            problem = result.errors.join(QLatin1Char('\n'));
        }
        sdb.close();
    }
    QSqlDatabase::removeDatabase(name);
    return problem;
}

void createTableT(TestDatabase &db)
{
    db.connection().execute(db.engine() == Engine::SQLite
                                ? QStringLiteral("CREATE TABLE T (RID INTEGER PRIMARY KEY AUTOINCREMENT, Nome TEXT)")
                                : QStringLiteral("CREATE TABLE T (RID SERIAL PRIMARY KEY, Nome TEXT)"));
}

QVariant scalar(TestDatabase &db, const QString &sql)
{
    const auto rs = ado::Recordset::open(sql, db.connection());
    return rs->eof() ? QVariant() : rs->value(0);
}

WarningWatcher::WarningWatcher(Action action) : m_action(action)
{
    connect(&m_timer, &QTimer::timeout, this, &WarningWatcher::poll);
    m_timer.start(10);
}

void WarningWatcher::poll()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() != QLatin1String("frmWarning") || !w->isVisible() || w->property("seen").toBool())
            continue;
        w->setProperty("seen", true);
        auto *proceed = w->findChild<QPushButton *>(QStringLiteral("cmdAction_2"));
        ShownWarning s;
        s.module = w->findChild<QPlainTextEdit *>(QStringLiteral("txtModulo"))->toPlainText();
        s.number = w->findChild<QLabel *>(QStringLiteral("lblErrNumber"))->text();
        s.description = w->findChild<QPlainTextEdit *>(QStringLiteral("txtErrDescription"))->toPlainText();
        s.extra = w->findChild<QPlainTextEdit *>(QStringLiteral("txtAdvanced"))->toPlainText();
        s.canContinue = !proceed->isHidden();
        m_shown << s;
        if (m_action == Continue && s.canContinue)
            proceed->click();
        else
            w->findChild<QPushButton *>(QStringLiteral("cmdAction_3"))->click();
    }
}

} // namespace zelmor::test
