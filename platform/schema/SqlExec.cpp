/*
 * Runs SQL directly, or prepared with values bound by position, and reduces the outcome to one
 * string.
 */
#include "SqlExec.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zelmor::schema {

QString execSql(QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery query(db);
    bool ok = false;
    if (values.isEmpty()) {
        ok = query.exec(sql);
    } else if (query.prepare(sql)) {
        for (const QVariant &value : values)
            query.addBindValue(value);
        ok = query.exec();
    }
    if (ok)
        return {};
    const QString text = query.lastError().text();
    // An empty text would read as success to callers, so a failure always gets a message.
    return text.isEmpty() ? QStringLiteral("statement failed") : text;
}

} // namespace zelmor::schema
