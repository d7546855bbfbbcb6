#pragma once
// Rows that keep a record from being deleted (the sub-accounts of an account): each
// refusal is a statement, built at each delete, that lists the keeping rows, and the
// message a delete then shows (exclamation icon) before it asks anything. A statement
// that fails is reported by the database object and refuses nothing.
//
//   refuseDeleteWhile([this] { return BoundSql{"SELECT RID FROM Righe WHERE FK_Testa = ?", {shownRID()}}; },
//                     QStringLiteral("Impossibile eliminare: esistono righe che ne dipendono."));

#include <SqlValues.h>

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class CAdoSqlServer;

class DeleteRefusals {
public:
    using Rows = std::function<BoundSql()>;

    void add(Rows rows, QString message);
    bool isEmpty() const { return m_refusals.empty(); }
    // The message of the first refusal whose statement lists a row; empty when none does.
    QString refusal(CAdoSqlServer &ado, const QString &label) const;
    // False after showing the message of the first refusal that holds.
    bool allowed(CAdoSqlServer *ado, const QString &label) const;

private:
    std::vector<std::pair<Rows, QString>> m_refusals;
};
