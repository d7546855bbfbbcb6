#pragma once
// A statement written for many rows at once: a head, one row template per row joined
// by ", ", and a tail, such as
//     head "INSERT INTO T (A, B) VALUES ", row "(?, ?)"
// or, for rows that must not be written twice,
//     head "INSERT INTO T (A, B) SELECT v.column1, v.column2 FROM (VALUES ",
//     row "(?, ?)", tail ") AS v WHERE NOT EXISTS (SELECT 1 FROM T WHERE T.A = v.column1)"
// (both engines name the columns of a VALUES list column1, column2, ...).

#include <QList>
#include <QString>
#include <QVariantList>

struct SqlBatch {
    QString head;
    QString row; // one row's text, its "?" in the order of the row's values
    QString tail;
    // The most rows a statement takes; 0: as many as the engine's bound values allow.
    qsizetype maxRows = 0;

    // The statement for the number of rows.
    QString text(qsizetype rows) const;
    // The rows a statement takes with rows of so many values on the server type.
    qsizetype rowsPerStatement(qsizetype valuesPerRow, int serverType) const;
};

struct SqlBatchOutcome {
    qint64 written = 0;     // rows the statements wrote
    qsizetype refused = -1; // the refused row, -1 when every statement ran

    bool ok() const { return refused < 0; }
};

// The most values one statement may bind on the server type's engine: 32,766 on
// SQLite, 65,535 on PostgreSQL.
qsizetype maxBoundValues(int serverType);
