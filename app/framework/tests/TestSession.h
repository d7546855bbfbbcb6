#pragma once
// Test session of the lookup helpers and the record windows: a fresh database of the
// row's engine with the whole schema, the database object (mAdo) connected to it, a
// security object (mSec) whose user (RID 0, the object's user before any login) has
// the rights a test grants, and a watcher that closes the database object's error
// window and keeps what it showed.

#include <CAdoSqlServer.h>
#include <CSecurity.h>
#include <ConnectionString.h>
#include <ErrorWindowCloser.h>
#include <Globals.h>
#include <Recordset.h>
#include <Schema.h>
#include <SqliteSetup.h>
#include <TestDatabase.h>
#include <TestSchema.h>
#include <TestSupport.h>

#include <QApplication>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTimer>

#include <memory>

namespace zelmor::test {

inline QString applyWholeSchema(const TestDatabase &db)
{
    return applySchema(db);
}

class TestSession {
public:
    static constexpr int kGroup = 2;

    explicit TestSession(TestDatabase &db) : m_db(db)
    {
        m_failure = applyWholeSchema(db);
        if (!m_failure.isEmpty())
            return;
        m_ado = std::make_unique<CAdoSqlServer>();
        m_ado->setTipoServer(qint16(db.defaultServerType()));
        m_ado->setAppName(QStringLiteral("Prova - Zelmor"));
        if (!m_ado->Connect(db.connectionString(), QStringLiteral("login"))) {
            m_failure = QStringLiteral("cannot connect the database object");
            return;
        }
        mAdo = m_ado.get();
        m_sec = std::make_unique<CSecurity>();
        m_sec->setSecAdoRef(mAdo);
        mSec = m_sec.get();
        IDUtenteCorrente = 0;
        exec(QStringLiteral("INSERT INTO GruppoUtenti (RID, Nome, Descrizione, Amministratore) VALUES (2, 'Prova', 'Prova', 0)"));
        exec(QStringLiteral("INSERT INTO Utente (RID, UserName, Descrizione, FK_GruppoUtenti) VALUES (0, 'prova', 'Prova', 2)"));
        exec(QStringLiteral("INSERT INTO Utente (RID, UserName, Descrizione, FK_GruppoUtenti) VALUES (5, 'altro', 'Altro', 2)"));
    }
    ~TestSession()
    {
        mSec = nullptr;
        mAdo = nullptr;
    }
    TestSession(const TestSession &) = delete;
    TestSession &operator=(const TestSession &) = delete;

    const QString &failure() const { return m_failure; }
    void exec(const QString &sql) { m_db.connection().execute(sql); }
    QVariant scalar(const QString &sql)
    {
        const auto rs = ado::Recordset::open(sql, m_db.connection());
        return rs->eof() ? QVariant() : rs->value(0);
    }
    // The first row's columns by name in upper case (empty when there is no row).
    QVariantMap row(const QString &sql)
    {
        const auto rs = ado::Recordset::open(sql, m_db.connection());
        QVariantMap values;
        for (int i = 0; !rs->eof() && i < rs->fieldCount(); ++i)
            values.insert(rs->fieldName(i).toUpper(), rs->value(i));
        return values;
    }
    TestDatabase &database() { return m_db; }
    // Rights of the test user's group on the window (rights: "1101" = view, write, print).
    void grant(const QString &rifForm, const QString &rights)
    {
        QVariant table = scalar(QStringLiteral("SELECT RID FROM ElencoTabelle WHERE RifForm = '%1'").arg(rifForm));
        if (table.isNull()) {
            exec(QStringLiteral("INSERT INTO ElencoTabelle (RifForm, Nome) VALUES ('%1', '%1')").arg(rifForm));
            table = scalar(QStringLiteral("SELECT RID FROM ElencoTabelle WHERE RifForm = '%1'").arg(rifForm));
        }
        const auto flag = [&](int i) { return rights.mid(i, 1) == QLatin1String("1") ? -1 : 0; };
        exec(QStringLiteral("DELETE FROM GruppoPermessi WHERE FK_GruppoUtenti = %1 AND FK_Tabelle = %2")
                 .arg(kGroup)
                 .arg(table.toInt()));
        exec(QStringLiteral("INSERT INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, "
                            "Stampa) VALUES (%1, %2, %3, %4, %5, %6)")
                 .arg(kGroup)
                 .arg(table.toInt())
                 .arg(flag(0))
                 .arg(flag(1))
                 .arg(flag(2))
                 .arg(flag(3)));
    }

private:
    TestDatabase &m_db;
    QString m_failure;
    std::unique_ptr<CAdoSqlServer> m_ado;
    std::unique_ptr<CSecurity> m_sec;
};

} // namespace zelmor::test

// Declares `session` on `db` (see ZELMOR_TEST_DATABASE), or fails the test.
#define ZELMOR_TEST_SESSION(db, session)                                                  \
    zelmor::test::TestSession session(db);                                                \
    if (!session.failure().isEmpty())                                                     \
    QFAIL(qPrintable(session.failure()))
