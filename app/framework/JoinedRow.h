#pragma once
// The row a record window writes when its records are the rows of another table, each
// with or without a row of the written table (the bank contacts, each with its bank row
// or none): the source joins the written table by its owner column, and the joined
// row's ID is read with the record's row under a name of its own ("B.RID AS RIDBANCA").
// A save inserts the joined row while none is stored (the owner's ID comes from an
// insert-only value) and updates it by its ID otherwise; a delete removes only the
// joined row, and does nothing while none is stored. The record's ID stays the
// owner's. A hidden label may show the joined row's ID: empty without a stored row,
// "-1" from the clearing of the fields (a new row entered).
//
//   fields().value(QStringLiteral("B.FK_CONTATTO"), QStringLiteral("Contatto"), [this] { return idOrNull(shownRID());
//   })
//       .insertOnly();
//   fields().value(QStringLiteral("B.RID AS RIDBANCA"), QStringLiteral("Banca")).readOnly();
//   setJoinedRow(QStringLiteral("RIDBANCA"), QStringLiteral("lblRIDBanca"));

#include <CAdoSqlServer.h>

#include <QPointer>
#include <QString>

class QLabel;
class RecordFields;

class JoinedRow {
public:
    JoinedRow(QString idName, QLabel *shown);

    // The fields cleared: a new joined row is entered.
    void clear();
    // The joined row's ID as the row read holds it (Null: none stored).
    void show(const AdoRecordset &row);
    // 0 without a stored row, -1 while a new one is entered, else the stored row's ID.
    qint32 id() const { return m_id; }

    // Inside the save's transaction: the joined row inserted or updated; true when written.
    bool write(CAdoSqlServer &ado, const RecordFields &fields, const QString &table, const QString &label) const;
    // Inside the delete's transaction: the joined row deleted (true with none stored).
    bool remove(CAdoSqlServer &ado, const QString &table, const QString &label) const;

private:
    void setId(qint32 id, const QString &text);

    QString m_idName;
    QPointer<QLabel> m_shown;
    qint32 m_id = 0;
};
