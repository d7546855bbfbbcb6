#pragma once
// A client-side record set: every row is read into memory when it opens (one flat
// value array, row after row), then walked like an ADO record set. A table opened for
// writing takes new rows through AddNew, field assignment, AppendChunk and Update.

#include "ValueStore.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <memory>

class QSqlQuery;

namespace zelmor::ado {

class Connection;

class Recordset {
public:
    Recordset() = default;

    static std::shared_ptr<Recordset> open(const QString &sql, Connection &connection,
                                           const QVariantList &params = {});
    // Opens a table for appending rows (its columns, no rows read). identityField names
    // the column whose new value Update reports, when the table has it.
    static std::shared_ptr<Recordset> openTable(const QString &table, Connection &connection,
                                                const QString &identityField = QStringLiteral("RID"));
    // Reads every row of an executed query.
    void load(QSqlQuery &query, Connection *connection);

    bool isOpen() const { return m_open; }
    void Close();
    bool eof() const { return m_position >= RecordCount(); }
    bool bof() const { return m_position < 0 || RecordCount() == 0; }
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    int RecordCount() const { return m_columns.isEmpty() ? 0 : int(m_values.size() / m_columns.size()); }
    // 1-based; -1 (adPosUnknown) before the first or after the last row.
    int AbsolutePosition() const;
    void setAbsolutePosition(int position);

    int fieldCount() const { return int(m_columns.size()); }
    const QStringList &fieldNames() const { return m_columns; }
    QString fieldName(int index) const;
    // -1 when there is no such field; the name in any letter case.
    int fieldIndex(const QString &name) const;
    QVariant value(int index) const;
    // The column's type as the driver declares it is a number (also when no row came).
    bool fieldIsNumber(int index) const;
    QVariant value(const QString &name) const;

    // Searches from the current row forward; eof() when nothing is found.
    bool Find(const QString &criteria);

    void AddNew();
    void setValue(const QString &name, const QVariant &value);
    void AppendChunk(const QString &name, const QByteArray &data);
    // Inserts the new row; returns the new identity (null when the table has none).
    QVariant Update();
    void CancelUpdate();
    bool editing() const { return m_adding; }

private:
    [[noreturn]] void fail(long number, const QString &description) const;
    int requireField(const QString &name) const;
    void requireCurrent() const;
    void setColumns(const QStringList &names);

    bool m_open = false;
    QStringList m_columns;
    QList<bool> m_numeric;
    QHash<QString, int> m_lookup; // folded name -> index
    ValueStore m_values;          // RecordCount() x fieldCount(), row after row
    int m_position = 0;           // 0-based; -1 BOF, RecordCount() EOF
    QPointer<Connection> m_connection;

    QString m_table;
    QString m_identityField;
    bool m_adding = false;
    QVariantList m_newRow;
    QList<bool> m_assigned;
};

} // namespace zelmor::ado
