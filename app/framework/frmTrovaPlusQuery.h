#pragma once
// The statement of the document search: the criteria the window keeps, turned into
// the WHERE text with its values bound (keys kept by the window, the typed job number,
// the dates); nothing typed enters the text.

#include <SqlValues.h>

#include <QDate>
#include <QString>

#include <QList>

struct TrovaPlusCriteria {
    QString tipoDocumento; // the type's RID as the combo box gives it; empty: none chosen
    // The counterpart's and the job's conditions (TrovaCriteria::conditions).
    QList<BoundSql> shared;
    QDate dal;
    QDate al;
};


// The conditions joined by " AND " (no "WHERE"), the date range always last.
BoundSql trovaPlusWhere(const TrovaPlusCriteria &criteria);
// The whole statement, ordered by the document's RID.
BoundSql trovaPlusStatement(const BoundSql &where);
