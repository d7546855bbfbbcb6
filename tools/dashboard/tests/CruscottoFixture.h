#pragma once
// A test database for the dashboard: the whole schema, users 3, 7 and 9, the named
// query registered, a database object of the engine's server type, and rows written
// with times relative to the database's own clock: "{h:+2}" is now plus two hours (to
// the second), "{d:-1}" yesterday at midnight; every other value is bound as given.

#include "CruscottoSelect.h"

#include <CAdoSqlServer.h>
#include <ErrorWindowCloser.h>
#include <Recordset.h>
#include <TestDatabase.h>
#include <TestSchema.h>
#include <TestSupport.h>

#include <QDateTime>
#include <QRegularExpression>

#include <memory>

namespace cruscotto::test {

using zelmor::test::TestDatabase;

class CruscottoDatabase {
public:
    explicit CruscottoDatabase(TestDatabase &db, int serverType = -1) : m_db(db)
    {
        m_serverType = serverType < 0 ? db.defaultServerType() : serverType;
        m_failure = zelmor::test::applySchema(db);
        if (!m_failure.isEmpty())
            return;
        registerSelectQuery(zelmor::test::sourceDir() + QStringLiteral("/db"));
        for (int user : {3, 7, 9})
            run(QStringLiteral("INSERT INTO Utente (RID, UserName, FK_GruppoUtenti) VALUES (?, ?, 1)"),
                {user, QStringLiteral("u%1").arg(user)});
        const auto rs = zelmor::ado::Recordset::open(QStringLiteral("SELECT GETDATE()"), db.connection());
        m_now = readDateTime(rs->value(0));
    }

    const QString &failure() const { return m_failure; }
    int serverType() const { return m_serverType; }
    QDateTime now() const { return m_now; }

    // A database object connected through the fixture's server type.
    std::unique_ptr<CAdoSqlServer> connectAdo() const
    {
        auto ado = std::make_unique<CAdoSqlServer>();
        ado->setTipoServer(qint16(m_serverType));
        if (!ado->Connect(m_db.connectionString(m_serverType)))
            return nullptr;
        return ado;
    }

    // Runs a statement with "{h:n}" / "{d:n}" tokens in its values.
    void run(const QString &sql, const QVariantList &values = {}) const
    {
        QVariantList bound;
        for (const QVariant &v : values)
            bound << timeToken(v);
        m_db.connection().execute(sql, bound);
    }

    QVariant timeToken(const QVariant &value) const
    {
        static const QRegularExpression token(QStringLiteral("^\\{([hd]):([+-]?\\d+)\\}$"));
        if (value.typeId() != QMetaType::QString)
            return value;
        const auto m = token.match(value.toString());
        if (!m.hasMatch())
            return value;
        const int n = m.captured(2).toInt();
        if (m.captured(1) == u"h")
            return m_now.addSecs(qint64(n) * 3600);
        return QDateTime(m_now.date().addDays(n), QTime(0, 0));
    }

    static QDateTime readDateTime(const QVariant &v)
    {
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime();
        return QDateTime::fromString(v.toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }

private:
    TestDatabase &m_db;
    int m_serverType = 1;
    QString m_failure;
    QDateTime m_now;
};

} // namespace cruscotto::test
