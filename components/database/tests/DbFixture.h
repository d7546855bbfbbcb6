#pragma once
// Fixtures of the database object's tests: the diagnostic and security schema on a
// test database, counting rows, and a watcher that records and closes every error
// window so that no test waits on a modal dialog.

#include <TestDatabase.h>

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

namespace zelmor::test {

// Applies db/00_functions.sql, 02_services.sql and 03_security.sql; returns the errors.
QString applyServiceSchema(const TestDatabase &db);
// A table T (RID identity, Nome text) in the engine's own DDL.
void createTableT(TestDatabase &db);
// The first column of the first row, read through the test database's own connection.
QVariant scalar(TestDatabase &db, const QString &sql, const QVariantList &values = {});

struct ShownWarning {
    QString module;      // "module.routine"
    QString number;
    QString description;
    QString extra;
    bool canContinue = false;
};

class WarningWatcher : public QObject {
    Q_OBJECT
public:
    enum Action { Continue, Quit };
    explicit WarningWatcher(Action action = Continue);

    const QList<ShownWarning> &shown() const { return m_shown; }

private:
    void poll();

    Action m_action;
    QTimer m_timer;
    QList<ShownWarning> m_shown;
};

} // namespace zelmor::test
