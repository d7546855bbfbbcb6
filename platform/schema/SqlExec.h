#pragma once
// Runs one statement and tells what went wrong, if anything.

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

namespace zelmor::schema {

// Empty on success, else the driver's message.
QString execSql(QSqlDatabase &db, const QString &sql, const QVariantList &values = {});

} // namespace zelmor::schema
