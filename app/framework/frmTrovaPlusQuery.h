#pragma once
// The statement of the document search: the criteria the window keeps, turned into
// the WHERE text. Only keys kept by the window, numbers and the database object's date
// literals enter it; no typed text enters it as text.

#include <QDate>
#include <QString>

struct TrovaPlusCriteria {
    enum Cantiere { Nessuno, Pubblico, Privato, Tutti };
    QString tipoDocumento;      // the type's RID as the combo box gives it; empty: none chosen
    QString contropartita;      // the counterpart box's text (only whether it is empty counts)
    qint32 contropartitaRID = -1;
    QString cantiere;           // the job box's text
    qint32 cantiereRID = -1;
    Cantiere tipoCantiere = Nessuno;
    QDate dal;
    QDate al;
};

// The conditions joined by " AND " (no "WHERE"), the date range always last.
QString trovaPlusWhere(const TrovaPlusCriteria &criteria);
// The whole statement, ordered by the document's RID.
QString trovaPlusStatement(const QString &where);
