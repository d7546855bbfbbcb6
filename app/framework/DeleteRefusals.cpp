/*
 * Holds the conditions that block a delete and tests them in the order they were added, stopping
 * at the first statement that returns a row.
 */
#include "DeleteRefusals.h"

#include <CAdoSqlServer.h>
#include <Dialogs.h>

void DeleteRefusals::add(Rows rows, QString message)
{
    if (rows)
        m_refusals.emplace_back(std::move(rows), std::move(message));
}

QString DeleteRefusals::refusal(CAdoSqlServer &ado, const QString &label) const
{
    for (const auto &[rows, message] : m_refusals) {
        const BoundSql statement = rows();
        // A builder may return empty SQL to say that its refusal does not apply this time.
        if (statement.sql.isEmpty())
            continue;
        const AdoRecordset rs = ado.getNewRecordset(statement.sql, statement.values, label);
        if (rs && !rs->eof())
            return message;
    }
    return {};
}

bool DeleteRefusals::allowed(CAdoSqlServer *ado, const QString &label) const
{
    // Without a database nothing can be tested, and the delete goes ahead.
    if (!ado || m_refusals.empty())
        return true;
    const QString message = refusal(*ado, label);
    if (message.isEmpty())
        return true;
    zelmor::ui::MsgBox(message, zelmor::ui::vbExclamation);
    return false;
}
