#pragma once
// Statements that carry typed text (names, descriptions, passwords, hashes) run with
// bound values marked secret through the database object, so that no value reaches
// the statement text, the command log or an error's extra text.

#include <CAdoSqlServer.h>

#include <QVariantList>

namespace zelmor::security {

// Runs the statement; false when the database object reported a failure.
bool executeWith(CAdoSqlServer &ado, const QString &sql, const QVariantList &values, const QString &source);
// Opens the rows of the query; null when the database object reported a failure.
AdoRecordset openWith(CAdoSqlServer &ado, const QString &sql, const QVariantList &values, const QString &source);

// A text parameter value: a null text goes as the empty text.
QVariant textValue(const QString &text);

// Field readers where Null reads as empty or 0.
QString fieldText(const AdoRecordset &rs, const QString &name);
qint32 fieldInt(const AdoRecordset &rs, const QString &name);
bool fieldFlag(const AdoRecordset &rs, const QString &name);

} // namespace zelmor::security
