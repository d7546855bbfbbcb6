// The database object on real databases: new IDs, the command log, connecting,
// transactions and their questions, and how failures are shown and stored.

#include "DbFixture.h"

#include <CAdoSqlServer.h>
#include <Settings.h>
#include <StoredQueries.h>
#include <TestResponder.h>

#include <QSignalSpy>
#include <QtTest>

using namespace zelmor::test;
using zelmor::ui::TestResponder;

namespace {

const QString App = QStringLiteral("Prova - Zelmor");

void logs(const QString &errors, const QString &commands)
{
    zelmor::settings::SaveSetting(App, QStringLiteral("Logs"), QStringLiteral("Errors"), errors);
    zelmor::settings::SaveSetting(App, QStringLiteral("Logs"), QStringLiteral("SqlCommand"), commands);
}

// The object as the login leaves it: application name, server type, connection open.
void login(CAdoSqlServer &ado, TestDatabase &db, int serverType = -1)
{
    const int type = serverType < 0 ? db.defaultServerType() : serverType;
    ado.setTipoServer(qint16(type));
    ado.setAppName(App);
    QVERIFY(ado.Connect(db.connectionString(type), QStringLiteral("login")));
}

int count(TestDatabase &db, const QString &table)
{
    return scalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

} // namespace

class tst_AdoSqlServer : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        zelmor::settings::DeleteSetting(App);
        m_responder = std::make_unique<TestResponder>();
    }

    void cleanup() { m_responder.reset(); }

    void getIDByInsert_data() { addServerTypeRows(); }

    void getIDByInsert()
    {
        QFETCH(int, serverType);
        TestDatabase db(zelmor::ado::engineOfServerType(serverType));
        QVERIFY2(db.failure().isEmpty(), qPrintable(db.failure()));
        createTableT(db);
        CAdoSqlServer ado;
        login(ado, db, serverType);
        WarningWatcher watcher;

        QString sql = QStringLiteral("INSERT INTO T (Nome) VALUES (\u00A4l'uno\u00A4)");
        QCOMPARE(ado.getIDByInsert(sql, QStringLiteral("t"), QStringLiteral("RID"), QStringLiteral("T")), 1);
        QCOMPARE(sql, QStringLiteral("INSERT INTO T (Nome) VALUES ('l''uno')"));
        QCOMPARE(ado.getIDByInsert(QStringLiteral("INSERT INTO T (Nome) VALUES ('due')")), 2);
        QCOMPARE(scalar(db, QStringLiteral("SELECT Nome FROM T WHERE RID = 2")).toString(), QStringLiteral("due"));
        QVERIFY(watcher.shown().isEmpty());

        // An insert that inserts nothing hands out no older ID.
        QCOMPARE(ado.getIDByInsert(QStringLiteral("INSERT INTO T (Nome) SELECT Nome FROM T WHERE 1 = 0"),
                                   QStringLiteral("t")),
                 -1);
        QCOMPARE(watcher.shown().size(), 1);
        QCOMPARE(watcher.shown().at(0).module, QStringLiteral("CAdoSqlServer.getIDByInsert -> t"));
        QVERIFY(watcher.shown().at(0).extra.startsWith(QStringLiteral("SQL1=INSERT INTO T")));
        QVERIFY(watcher.shown().at(0).extra.contains(QStringLiteral("\nServerTipo=%1").arg(serverType)));

        QString empty;
        QCOMPARE(ado.getIDByInsert(empty, QStringLiteral("t")), 0);
        QCOMPARE(watcher.shown().size(), 2);
        QCOMPARE(watcher.shown().at(1).number, QStringLiteral("9999"));
        QCOMPARE(watcher.shown().at(1).description,
                 QStringLiteral("Testo del Comando SQL non impostato in getIDByInsert"));
        QVERIFY(watcher.shown().at(1).canContinue);
    }

    void commandLog_data() { addEngineRows(); }

    void commandLog()
    {
        ZELMOR_TEST_DATABASE(db);
        QCOMPARE(applyServiceSchema(db), QString());
        createTableT(db);
        logs(QStringLiteral("0"), QStringLiteral("1"));
        CAdoSqlServer ado;
        login(ado, db);
        WarningWatcher watcher;

        QVERIFY(ado.executeSQL(QStringLiteral("INSERT INTO T (Nome) VALUES (\u00A4a\u00A4)"), QStringLiteral("frmA.save")));
        QCOMPARE(count(db, QStringLiteral("SqlCommands")), 1);
        QCOMPARE(scalar(db, QStringLiteral("SELECT Sorgente FROM SqlCommands")).toString(), QStringLiteral("frmA.save"));
        QCOMPARE(scalar(db, QStringLiteral("SELECT SqlCommand FROM SqlCommands")).toString(),
                 QStringLiteral("INSERT INTO T (Nome) VALUES ('a')"));

        // Logged before it runs: a statement that then fails has its row too.
        QVERIFY(!ado.executeSQL(QStringLiteral("INSERT INTO Missing (Nome) VALUES ('b')"), QStringLiteral("frmA.save")));
        QCOMPARE(watcher.shown().size(), 1);
        QCOMPARE(count(db, QStringLiteral("SqlCommands")), 2);

        QVERIFY(ado.executeSQL(QStringLiteral("  select COUNT(*) FROM T"), QStringLiteral("frmA.load")));
        QVERIFY(ado.executeSQL(QStringLiteral("INSERT INTO T (Nome) VALUES ('c')"), QStringLiteral("CSecurity.addLogIn")));
        QVERIFY(ado.getIDByInsert(QStringLiteral("INSERT INTO T (Nome) VALUES ('d')")) > 0);
        QCOMPARE(count(db, QStringLiteral("SqlCommands")), 2);
        QCOMPARE(count(db, QStringLiteral("Errori")), 0);
    }

    // Parameter values never reach the last command; a stored query is called once
    // with "exec " however often the command runs.
    void commands_data() { addEngineRows(); }

    void commands()
    {
        ZELMOR_TEST_DATABASE(db);
        createTableT(db);
        db.connection().execute(QStringLiteral("INSERT INTO T (Nome) VALUES ('segreto')"));
        CAdoSqlServer ado;
        login(ado, db);
        WarningWatcher watcher;

        AdoCommand cmd = ado.getNewCmd();
        QVERIFY(cmd);
        cmd->setCommandType(zelmor::ado::Command::adCmdText);
        cmd->setCommandText(QStringLiteral("SELECT RID FROM T WHERE Nome = ?"));
        cmd->parameters().append(
            zelmor::ado::Command::CreateParameter(QStringLiteral("p"), zelmor::ado::adVarChar,
                                                  zelmor::ado::adParamInput, 50, QStringLiteral("segreto")));
        AdoRecordset rs = ado.getNewRecordsetByCmd(cmd, QStringLiteral("t"));
        QVERIFY(rs);
        QCOMPARE(rs->RecordCount(), 1);
        QCOMPARE(ado.getLastSQLCommand(), QStringLiteral("SELECT RID FROM T WHERE Nome = ?"));
        QVERIFY(ado.executeCmd(cmd, QStringLiteral("t")));
        QVERIFY(!ado.getLastSQLCommand().contains(QStringLiteral("segreto")));

        if (db.engine() == Engine::SQLite)
            zelmor::ado::registerStoredQuery(QStringLiteral("p_ContaT"), QStringLiteral("SELECT COUNT(*) AS N FROM T"));
        else
            db.connection().execute(QStringLiteral(
                "CREATE FUNCTION p_ContaT() RETURNS TABLE(n bigint) AS $$ SELECT COUNT(*) FROM T $$ LANGUAGE sql"));
        AdoCommand proc = ado.getNewCmd();
        proc->setCommandText(QStringLiteral("p_ContaT"));
        QCOMPARE(ado.getStoredResult(proc, QStringLiteral("t")).toInt(), 1);
        QCOMPARE(ado.getStoredResult(proc, QStringLiteral("t")).toInt(), 1);
        QCOMPARE(proc->CommandText(),
                 db.engine() == Engine::SQLite ? QStringLiteral("exec p_ContaT") : QStringLiteral("p_ContaT"));
        QVERIFY(watcher.shown().isEmpty());

        // A text in place of a command object is a failure.
        QVERIFY(!ado.getNewRecordsetByCmd(QStringLiteral("p_ContaT"), QStringLiteral("t")));
        QCOMPARE(watcher.shown().size(), 1);
        QCOMPARE(watcher.shown().at(0).extra, QStringLiteral("CmdText=p_ContaT"));
    }

    void connectBadString_data() { addEngineRows(); }

    void connectBadString()
    {
        ZELMOR_TEST_DATABASE(db);
        CAdoSqlServer ado;
        login(ado, db);
        QSignalSpy results(&ado, &CAdoSqlServer::ConnectionResult);
        WarningWatcher watcher;

        const QString bad = QStringLiteral("Provider=Nessuno;Data Source=x;pwd=segreto;User Id=u");
        QVERIFY(!ado.Connect(bad, QStringLiteral("frmLogin")));
        QCOMPARE(ado.getStrConnection(), db.connectionString());
        QCOMPARE(watcher.shown().size(), 1);
        QCOMPARE(watcher.shown().at(0).module, QStringLiteral("CAdoSqlServer.Connect -> frmLogin"));
        QCOMPARE(watcher.shown().at(0).extra,
                 QStringLiteral("m_sStrConnection=Provider=Nessuno;Data Source=x;pwd=****;User Id=u"));

        // The next transaction reconnects with the string stored before.
        QVERIFY(ado.beginTrasaction(QStringLiteral("t")));
        QVERIFY(ado.executeSQL(QStringLiteral("CREATE TABLE Z (A INTEGER)")));
        QVERIFY(ado.commitTrasaction(QStringLiteral("t")));
        QCOMPARE(count(db, QStringLiteral("Z")), 0);
        QCOMPARE(results.count(), 0);
    }

    void asyncConnect_data()
    {
        QTest::addColumn<bool>("good");
        QTest::addColumn<int>("result");
        QTest::newRow("opens") << true << 1;
        QTest::newRow("fails") << false << 0;
    }

    void asyncConnect()
    {
        QFETCH(bool, good);
        QFETCH(int, result);
        TestDatabase db(Engine::SQLite);
        CAdoSqlServer ado;
        QSignalSpy results(&ado, &CAdoSqlServer::ConnectionResult);
        WarningWatcher watcher;
        const QString text = good ? db.connectionString() : QStringLiteral("Provider=Nessuno");
        QVERIFY(ado.Connect(text, QStringLiteral("frmLogin"), 60, true));
        QVERIFY(results.wait(5000));
        QCOMPARE(results.count(), 1);
        QCOMPARE(results.at(0).at(0).value<qint16>(), qint16(result));
        QCOMPARE(results.at(0).at(1).value<AdoConnection>(), ado.getActiveConnection());
        QCOMPARE(ado.getActiveConnection()->state() == zelmor::ado::Connection::StateOpen, good);
        QVERIFY(watcher.shown().isEmpty());
    }

    void terminatePending_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("rows");
        QTest::newRow("sqlite OK commits") << int(Engine::SQLite) << int(zelmor::ui::vbOK) << 1;
        QTest::newRow("sqlite Cancel rolls back") << int(Engine::SQLite) << int(zelmor::ui::vbCancel) << 0;
        QTest::newRow("postgres OK commits") << int(Engine::PostgreSQL) << int(zelmor::ui::vbOK) << 1;
        QTest::newRow("postgres Cancel rolls back") << int(Engine::PostgreSQL) << int(zelmor::ui::vbCancel) << 0;
    }

    void terminatePending()
    {
        ZELMOR_TEST_DATABASE(db);
        QFETCH(int, answer);
        QFETCH(int, rows);
        createTableT(db);
        CAdoSqlServer ado;
        login(ado, db);
        QVERIFY(ado.beginTrasaction(QStringLiteral("t")));
        QVERIFY(ado.executeSQL(QStringLiteral("INSERT INTO T (Nome) VALUES ('x')")));
        m_responder->answer(zelmor::ui::VbMsgBoxResult(answer));
        ado.TerminateConnection();

        QCOMPARE(m_responder->requests().size(), 1);
        const zelmor::ui::DialogRequest &box = m_responder->requests().at(0);
        QCOMPARE(box.text, QStringLiteral("Attenzione! E' stata individuata la presenza di una Transazione Dati "
                                          "\"pendente\".\nSi desidera confermare oppure annullare le operazioni "
                                          "effettuate?"));
        QCOMPARE(box.title, App);
        QCOMPARE(box.style, zelmor::ui::vbOKCancel + zelmor::ui::vbExclamation);
        QVERIFY(!ado.getActiveConnection());
        QCOMPARE(count(db, QStringLiteral("T")), rows);

        // Without a transaction (and without a connection) nothing is asked.
        QVERIFY(ado.Connect(db.connectionString()));
        ado.TerminateConnection();
        ado.TerminateConnection();
        QCOMPARE(m_responder->requests().size(), 1);
    }

    // The failed statement is rolled back to its savepoint, so the error's own row is
    // stored and no further failure (and no further window) follows.
    void failureInTransaction_data() { addEngineRows(); }

    void failureInTransaction()
    {
        ZELMOR_TEST_DATABASE(db);
        QCOMPARE(applyServiceSchema(db), QString());
        createTableT(db);
        logs(QStringLiteral("1"), QStringLiteral("0"));
        CAdoSqlServer ado;
        login(ado, db);
        ado.setIDUtente(7);
        WarningWatcher watcher;

        QVERIFY(ado.beginTrasaction(QStringLiteral("frmA")));
        QVERIFY(ado.executeSQL(QStringLiteral("INSERT INTO T (Nome) VALUES ('a')")));
        QVERIFY(!ado.executeSQL(QStringLiteral("UPDATE T SET Manca = \u00A4l'altro\u00A4"), QStringLiteral("frmA.save")));
        QCOMPARE(watcher.shown().size(), 1);
        QVERIFY(ado.commitTrasaction(QStringLiteral("frmA")));
        QCOMPARE(watcher.shown().size(), 1);
        QCOMPARE(count(db, QStringLiteral("T")), 1);
        QCOMPARE(count(db, QStringLiteral("Errori")), 1);
        QCOMPARE(scalar(db, QStringLiteral("SELECT Modulo || '|' || Routine || '|' || LastSQL || '|' || "
                                           "CAST(FK_Utente AS TEXT) FROM Errori"))
                     .toString(),
                 QStringLiteral("CAdoSqlServer|executeSQL -> frmA.save|UPDATE T SET Manca = 'l''altro'|7"));

        // Rolled back with the transaction: the error row goes too.
        QVERIFY(ado.beginTrasaction(QStringLiteral("frmA")));
        QVERIFY(!ado.executeSQL(QStringLiteral("UPDATE T SET Manca = 1"), QStringLiteral("frmA.save")));
        QVERIFY(ado.rollbackTrasaction(QStringLiteral("frmA")));
        QCOMPARE(watcher.shown().size(), 2);
        QCOMPARE(count(db, QStringLiteral("Errori")), 1);
    }

    void failureWithoutConnection_data() { addEngineRows(); }

    void failureWithoutConnection()
    {
        ZELMOR_TEST_DATABASE(db);
        QCOMPARE(applyServiceSchema(db), QString());
        logs(QStringLiteral("1"), QStringLiteral("1"));
        CAdoSqlServer ado;
        ado.setAppName(App);
        WarningWatcher watcher;

        QVERIFY(!ado.executeSQL(QStringLiteral("DELETE FROM Errori"), QStringLiteral("prima")));
        QVERIFY(ado.Connect(db.connectionString()));
        ado.TerminateConnection();
        QVERIFY(!ado.executeSQL(QStringLiteral("DELETE FROM Errori"), QStringLiteral("dopo")));
        QCOMPARE(ado.getValueBySQL(QStringLiteral("SELECT COUNT(*) FROM Errori")), 0);
        QCOMPARE(watcher.shown().size(), 3);
        QCOMPARE(watcher.shown().at(1).module, QStringLiteral("CAdoSqlServer.executeSQL -> dopo"));
        QCOMPARE(count(db, QStringLiteral("Errori")) + count(db, QStringLiteral("SqlCommands")), 0);
    }

    void deferredForeignKey_data() { addEngineRows(); }

    void deferredForeignKey()
    {
        ZELMOR_TEST_DATABASE(db);
        db.connection().execute(QStringLiteral("CREATE TABLE P (RID INTEGER PRIMARY KEY)"));
        db.connection().execute(QStringLiteral("CREATE TABLE C (RID INTEGER PRIMARY KEY, FK_P INTEGER, "
                                               "FOREIGN KEY (FK_P) REFERENCES P (RID) DEFERRABLE INITIALLY DEFERRED)"));
        db.connection().execute(QStringLiteral("INSERT INTO P (RID) VALUES (1)"));
        db.connection().execute(QStringLiteral("INSERT INTO C (RID, FK_P) VALUES (1, 1)"));
        CAdoSqlServer ado;
        login(ado, db);
        WarningWatcher watcher;

        QVERIFY(ado.beginTrasaction(QStringLiteral("frmP")));
        QVERIFY(ado.executeSQL(QStringLiteral("DELETE FROM P WHERE RID = 1")));
        m_responder->answer(zelmor::ui::vbOK);
        QVERIFY(!ado.commitTrasaction(QStringLiteral("frmP")));

        QCOMPARE(m_responder->requests().size(), 1);
        const zelmor::ui::DialogRequest &box = m_responder->requests().at(0);
        // The refused delete names the table whose rows use the record, in the log's own
        // box, titled like the program's other boxes.
        QCOMPARE(box.text.toLower(), QStringLiteral("impossibile eliminare: il record è usato da altri dati (c)."));
        QCOMPARE(box.title, QCoreApplication::applicationName());
        QCOMPARE(box.style, zelmor::ui::vbOKOnly + zelmor::ui::vbExclamation);
        QVERIFY(watcher.shown().isEmpty());
        QCOMPARE(count(db, QStringLiteral("P")), 1);

        // The transaction is over: closing asks nothing, a new one starts cleanly.
        ado.TerminateConnection();
        QCOMPARE(m_responder->requests().size(), 1);
        QVERIFY(ado.beginTrasaction(QStringLiteral("frmP")));
        QVERIFY(ado.rollbackTrasaction(QStringLiteral("frmP")));
    }

    void quitInErrorWindow()
    {
        CAdoSqlServer ado;
        QSignalSpy quit(&ado, &CAdoSqlServer::evtUserCloseApplication);
        WarningWatcher watcher(WarningWatcher::Quit);
        QVERIFY(!ado.executeSQL(QStringLiteral("UPDATE T SET A = 1")));
        QCOMPARE(watcher.shown().size(), 1);
        QCOMPARE(quit.count(), 1);
        QVERIFY(!ado.executeSQL(QStringLiteral("UPDATE T SET A = 1")));
        QVERIFY(!ado.rollbackTrasaction());
        QTest::qWait(50);
        QCOMPARE(watcher.shown().size(), 1);
        QCOMPARE(quit.count(), 1);
    }

    void setNewTable_data() { addEngineRows(); }

    void setNewTable()
    {
        ZELMOR_TEST_DATABASE(db);
        QCOMPARE(applyServiceSchema(db), QString());
        CAdoSqlServer ado;
        login(ado, db);
        WarningWatcher watcher;
        ado.setNewTable(QStringLiteral("frmNuova"), QStringLiteral("Finestra dell'anno"));
        ado.setNewTable(QStringLiteral("FRMNUOVA"), QStringLiteral("ancora"));
        QVERIFY(watcher.shown().isEmpty());
        QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ElencoTabelle WHERE RifForm = 'frmNuova'")).toInt(), 1);
        QCOMPARE(scalar(db, QStringLiteral("SELECT Nome FROM ElencoTabelle WHERE RifForm = 'frmNuova'")).toString(),
                 QStringLiteral("Finestra dell'anno"));
        QCOMPARE(scalar(db, QStringLiteral("SELECT CAST(FK_GruppoUtenti AS TEXT) || ',' || CAST(Visualizza AS TEXT) "
                                           "|| CAST(Scrivi AS TEXT) || CAST(Elimina AS TEXT) || CAST(Stampa AS TEXT) "
                                           "FROM GruppoPermessi g JOIN ElencoTabelle e ON e.RID = g.FK_Tabelle "
                                           "WHERE e.RifForm = 'frmNuova'"))
                     .toString(),
                 QStringLiteral("1,-1-1-1-1"));
    }

private:
    std::unique_ptr<TestResponder> m_responder;
};

QTEST_MAIN(tst_AdoSqlServer)
#include "tst_adosqlserver.moc"
