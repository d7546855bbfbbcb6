#pragma once
// One transaction of the database object for the length of a scope: it begins at
// construction, commits only when asked, and rolls back when the scope ends without a
// commit. Inside a transaction already pending on the object the guard joins it: the
// outer owner commits or rolls back.
//
//   AdoTransaction tx(*mAdo, label("saveRecord"));
//   if (!tx || !mAdo->executeSQL(sql, values, label("saveRecord")))
//       return false;          // rolled back here
//   return tx.commit();

#include <QString>

class CAdoSqlServer;

class AdoTransaction {
public:
    explicit AdoTransaction(CAdoSqlServer &ado, const QString &source = QStringLiteral("N/D"));
    ~AdoTransaction();
    AdoTransaction(const AdoTransaction &) = delete;
    AdoTransaction &operator=(const AdoTransaction &) = delete;

    // False when the begin failed (the object has reported it).
    bool isActive() const { return m_active; }
    explicit operator bool() const { return m_active; }
    // True when the work is committed (or left to the outer owner); false when the
    // commit failed, which ends the transaction.
    bool commit();
    void rollback();

private:
    CAdoSqlServer &m_ado;
    QString m_source;
    bool m_own = false;
    bool m_active = false;
};
