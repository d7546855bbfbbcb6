/*
 * Prepares tables for the tests, reads single values and closes error windows by itself. The
 * watcher works from a timer because a modal window holds the test inside the failing call while
 * its event loop still delivers timer ticks. It therefore has to be created before the call that
 * may fail.
 */
#include "DbFixture.h"

#include <ConnectionString.h>
#include <Recordset.h>
#include <TestSchema.h>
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
    return applySchema(db, {QStringLiteral("02_services.sql"), QStringLiteral("03_security.sql")});
}

void createTableT(TestDatabase &db)
{
    db.connection().execute(db.engine() == Engine::SQLite
                                ? QStringLiteral("CREATE TABLE T (RID INTEGER PRIMARY KEY AUTOINCREMENT, Nome TEXT)")
                                : QStringLiteral("CREATE TABLE T (RID SERIAL PRIMARY KEY, Nome TEXT)"));
}

QVariant scalar(TestDatabase &db, const QString &sql, const QVariantList &values)
{
    const auto rs = ado::Recordset::open(sql, db.connection(), values);
    // No row gives an invalid QVariant, which toInt reads as 0 and toString as an empty text.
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
        // The mark is set before the click, so a window still visible at the next tick is not
        // recorded a second time.
        w->setProperty("seen", true);
        auto *proceed = w->findChild<QPushButton *>(QStringLiteral("cmdAction_2"));
        ShownWarning s;
        s.module = w->findChild<QPlainTextEdit *>(QStringLiteral("txtModulo"))->toPlainText();
        s.number = w->findChild<QLabel *>(QStringLiteral("lblErrNumber"))->text();
        s.description = w->findChild<QPlainTextEdit *>(QStringLiteral("txtErrDescription"))->toPlainText();
        s.extra = w->findChild<QPlainTextEdit *>(QStringLiteral("txtAdvanced"))->toPlainText();
        s.canContinue = !proceed->isHidden();
        m_shown << s;
        // A window that hides cmdAction_2 is answered with cmdAction_3 even under Continue;
        // otherwise the test would wait on it.
        if (m_action == Continue && s.canContinue)
            proceed->click();
        else
            w->findChild<QPushButton *>(QStringLiteral("cmdAction_3"))->click();
    }
}

} // namespace zelmor::test
