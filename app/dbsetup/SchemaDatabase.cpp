/*
 * Wraps one QtSql connection for either engine. The constructor registers it under a name of its
 * own and opens it, and a failure is kept in error() instead of being thrown, so callers check
 * that before running anything. Both exec() and scalar() go through run(), but report differently:
 * exec() returns the error text, scalar() leaves it in lastError().
 */
#include "SchemaDatabase.h"

#include <SqliteSetup.h>

#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

namespace zelmor::dbsetup
{

namespace
{

QString uniqueName()
{
    // Qt's connection names are global to the process, and adding one that is in use replaces the
    // older connection. The atomic counter keeps names distinct across threads too.
    static std::atomic<quint64> counter{0};
    return QStringLiteral("zelmor.dbsetup.%1").arg(++counter);
}

} // namespace

SchemaDatabase::SchemaDatabase(const ado::ConnectionInfo &info) : m_name(uniqueName())
{
    open(info);
}

SchemaDatabase::~SchemaDatabase()
{
    m_db.close();
    // The member has to let go of the connection first, because removeDatabase() expects no
    // QSqlDatabase to be using that name any more.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

void SchemaDatabase::open(const ado::ConnectionInfo &info)
{
    const bool sqlite = info.engine() == ado::Engine::SQLite;
    m_db = QSqlDatabase::addDatabase(sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), m_name);
    m_db.setDatabaseName(info.database);
    if (!sqlite) {
        // An empty password leaves libpq to its own sources (PGPASSWORD, the password file).
        m_db.setHostName(info.host);
        if (info.port > 0)
            m_db.setPort(info.port);
        m_db.setUserName(info.user);
        m_db.setPassword(info.password);
    }
    if (!m_db.open()) {
        m_error = m_db.lastError().text();
        return;
    }
    if (sqlite) {
        m_error = ado::SqliteSetup::loadExtension(m_db, ado::SqliteSetup::extensionPath());
        if (m_error.isEmpty())
            m_error = exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    }
}

// PostgreSQL prepares no utility statement (CREATE ROLE, GRANT ...): those without
// parameters run as they are.
bool SchemaDatabase::run(QSqlQuery &query, const QString &sql, const QVariantList &params)
{
    if (params.isEmpty())
        return query.exec(sql);
    bool ok = query.prepare(sql);
    for (const QVariant &p : params)
        query.addBindValue(p);
    return ok && query.exec();
}

QString SchemaDatabase::exec(const QString &sql, const QVariantList &params)
{
    QSqlQuery query(m_db);
    return run(query, sql, params) ? QString() : query.lastError().text();
}

QVariant SchemaDatabase::scalar(const QString &sql, const QVariantList &params)
{
    // Cleared on each call, so that an empty lastError() after an invalid result means "no row"
    // and not an earlier failure.
    m_lastError.clear();
    QSqlQuery query(m_db);
    if (!run(query, sql, params)) {
        m_lastError = query.lastError().text();
        return {};
    }
    return query.next() ? query.value(0) : QVariant();
}

} // namespace zelmor::dbsetup
