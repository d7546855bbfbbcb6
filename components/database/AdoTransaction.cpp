/*
 * Two flags steer the guard: one says work is pending, the other that this guard began it, and
 * only then does it commit or roll back.
 */
#include "AdoTransaction.h"

#include "CAdoSqlServer.h"

AdoTransaction::AdoTransaction(CAdoSqlServer &ado, const QString &source) : m_ado(ado), m_source(source)
{
    // Checked first because beginTrasaction connects anew, which would replace the connection
    // holding the pending transaction.
    if (m_ado.inTransaction()) {
        m_active = true;
        return;
    }
    m_own = m_ado.beginTrasaction(m_source);
    m_active = m_own;
}

AdoTransaction::~AdoTransaction()
{
    rollback();
}

bool AdoTransaction::commit()
{
    if (!m_active)
        return false;
    m_active = false;
    if (!m_own)
        return true;
    m_own = false;
    if (m_ado.commitTrasaction(m_source))
        return true;
    // A refused commit that left the transaction open ends it here.
    if (m_ado.inTransaction())
        m_ado.rollbackTrasaction(m_source);
    return false;
}

void AdoTransaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    if (m_own && m_ado.inTransaction())
        m_ado.rollbackTrasaction(m_source);
    m_own = false;
}
