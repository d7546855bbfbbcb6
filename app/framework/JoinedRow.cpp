/*
 * Tracks the ID of the joined row and lets its sign choose the statement: zero or below means none
 * is stored, so write() inserts and remove() has nothing to do. show() or clear() must set the ID
 * before either is called.
 */
#include "JoinedRow.h"

#include "RecordFields.h"

#include <QLabel>

JoinedRow::JoinedRow(QString idName, QLabel *shown) : m_idName(std::move(idName)), m_shown(shown) {}

void JoinedRow::setId(qint32 id, const QString &text)
{
    m_id = id;
    if (m_shown)
        m_shown->setText(text);
}

void JoinedRow::clear()
{
    setId(-1, QStringLiteral("-1"));
}

void JoinedRow::show(const AdoRecordset &row)
{
    const QVariant stored = row ? row->value(m_idName) : QVariant();
    if (stored.isNull() || !stored.isValid() || stored.toInt() <= 0) {
        setId(0, QString());
        return;
    }
    setId(stored.toInt(), stored.toString());
}

bool JoinedRow::write(CAdoSqlServer &ado, const RecordFields &fields, const QString &table, const QString &label) const
{
    if (m_id <= 0) {
        const BoundSql insert = fields.insert(table);
        // The new ID is only tested here and m_id stays as it was, so a show() has to come before
        // the next write, which would otherwise insert again.
        return ado.getIDByInsert(insert.sql, insert.values, label, QStringLiteral("RID"), table) > 0;
    }
    const BoundSql update = fields.update(table, m_id);
    return ado.executeSQL(update.sql, update.values, label);
}

bool JoinedRow::remove(CAdoSqlServer &ado, const QString &table, const QString &label) const
{
    if (m_id <= 0)
        return true;
    return ado.executeSQL(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE RID = ?"), {m_id}, label);
}
