#pragma once
// Values and conditions bound into the statements of Norv: an ID that may be none, a
// date that may be none, a typed number compared with a whole-number column, and
// conditions joined with their values.

#include <SqlValues.h>

#include <QList>
#include <QString>
#include <QVariant>

// The ID, or a Null of the ID's type when it is not above 0.
QVariant idOrNull(qint32 id);
// The day of a date value (a date-time loses its time), or a Null date when the value
// is no date: what getSQLDate writes, as a value.
QVariant dateOrNull(const QVariant &value);
// "<column> = ?" with a number for a whole-number column. A number with decimals, or
// one beyond the column's range, names no row: the condition is then false, as the
// comparison with the number itself is, where the server would round a bound value
// onto a row.
BoundSql integerEquals(const QString &column, double value);
// The contact of that alias (none: the plain table) is the current user's own or not
// private: "(c.FK_Utente = ? OR c.Privato = 0)" with the user's ID, read at the call.
// Every list, pick and join of contacts keeps it.
BoundSql visibleContacts(const QString &alias = {});
// The conditions' texts joined by the word (" AND ", " OR "), their values in order.
BoundSql joinConditions(const QList<BoundSql> &conditions, const QString &word);
