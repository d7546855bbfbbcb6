#pragma once
// Helpers of the code-table editors' tests: the engine rows under a case's own
// columns, the opening request and the activation that leaving a field needs.

#include <RecordWindowDriver.h>

#include <OpenRequest.h>

#include <QGroupBox>
#include <QtTest>

#include <utility>
#include <vector>

namespace zelmor::test {

// Adds the column "engine"; each row is named "<engine> <case>" and filled by the caller.
inline std::vector<std::pair<QString, int>> engineRows()
{
    QTest::addColumn<int>("engine");
    return {{QStringLiteral("sqlite"), int(Engine::SQLite)}, {QStringLiteral("postgres"), int(Engine::PostgreSQL)}};
}

inline OpenRequest opening(qint32 rid, bool startNew = false, const QString &key = {})
{
    OpenRequest request;
    request.rid = rid;
    request.startNew = startNew;
    request.key = key;
    return request;
}

inline bool activate(QWidget *window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

} // namespace zelmor::test
