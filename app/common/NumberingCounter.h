#pragma once
// Draws the next number of a counter row atomically, so two users never get the same
// number. On PostgreSQL one statement increments and returns it (the upsert with
// RETURNING); the row stays locked until the transaction ends. On the file database
// the increment and the read run under the write lock of one transaction, the
// caller's or, when none is open, one of its own (the SQLite ODBC driver hands back
// no rows of a RETURNING clause).

#include <QString>
#include <QVariantList>

class CAdoSqlServer;

namespace zelmor::common {

// The upsert changes no row when the counter is at the end of its range (a WHERE of
// its DO UPDATE); the draw then finds no row.
struct CounterStatements {
    QString upsert;    // creates the row with 1 or increments it
    QString returning; // the RETURNING clause of the upsert, such as "RETURNING Numero"
    QString read;      // the SELECT of the row's value, with a WHERE clause
    QVariantList upsertValues; // the values of the upsert's "?", in order
    QVariantList readValues;   // the values of the read's "?", in order
};

// The new number; -1 after a failure that the database object reported. Throws
// PlatformError when no counter row came back or the value is out of range.
qint32 drawCounter(CAdoSqlServer &ado, const CounterStatements &statements, const QString &label);

} // namespace zelmor::common
