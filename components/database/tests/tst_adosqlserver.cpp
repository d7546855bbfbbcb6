// The database object on real databases: new IDs, the command log, connecting,
// transactions and their questions, and how failures are shown and stored.

#include "DbFixture.h"

#include <CAdoSqlServer.h>
#include <Settings.h>
#include <StoredQueries.h>
#include <TestResponder.h>
#include <TestWait.h>

#include <QSignalSpy>
#include <QtTest>

using namespace zelmor::test;
using zelmor::ui::TestResponder;

namespace {

// One name serves as the settings key and as the object's application name, so the log switches
// stored by logs are the ones the object looks up. It is also the title expected on the question
// about a pending transaction.
const QString App = QStringLiteral("Prova - Zelmor");

// "1" turns a log on and "0" turns it off. The tests call this before the object connects, and
// init deletes the settings again before the next row.
void logs(const QString &errors, const QString &commands)
{
    zelmor::settings::SaveSetting(App, QStringLiteral("Logs"), QStringLiteral("Errors"), errors);
    zelmor::settings::SaveSetting(App, QStringLiteral("Logs"), QStringLiteral("SqlCommand"), commands);
}

// The object as the login leaves it: application name, server type, connection open.
void login(CAdoSqlServer &ado, TestDatabase &db, int serverType = -1)
{
    // A negative type stands for the database's default one. The object and the connection string
    // get the same type, so that the SQL forms the object picks match the engine it talks to.
    const int type = serverType < 0 ? db.defaultServerType() : serverType;
    ado.setTipoServer(qint16(type));
    ado.setAppName(App);
    QVERIFY(ado.Connect(db.connectionString(type), QStringLiteral("login")));
}

// The table name is joined into the text because a name cannot be bound as a value. The count is
// read outside the object's session, so rows of a transaction that is still open in the object are
// not included.
int count(TestDatabase &db, const QString &table)
{
    return scalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

// Ends the object's server session from the test's own (superuser) connection and waits
// until the server no longer lists it.
bool endSession(TestDatabase &db, CAdoSqlServer &ado)
{
    // The object is asked for its own backend's process ID, which requires its session to be
    // working at this moment. A failed read answers 0, and then no process is ended.
    const qint32 pid = ado.getValueBySQL(QStringLiteral("SELECT pg_backend_pid()"));
    if (pid <= 0)
        return false;
    // pg_terminate_backend only signals the process and returns before it has gone. Without the
    // wait that follows, the object's next statement could still reach the old session and the
    // test would prove nothing.
    db.connection().execute(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
    return QTest::qWaitFor(
        [&] { return scalar(db, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"), {pid}).toInt() == 0; },
        zelmor::test::kGenerousWaitMs);
}

// Said from the server's maintenance database: a database cannot refuse its own session.
void allowConnections(TestDatabase &db, bool allow)
{
    zelmor::ado::Connection maintenance;
    maintenance.open(db.connectionString().replace(db.name(), QStringLiteral("postgres")));
    // The setting refuses new sessions but leaves open ones running, so an outage also takes a
    // call of endSession. The database name is an identifier and cannot be bound, hence the arg
    // call.
    maintenance.execute(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS %2")
                            .arg(db.name(), allow ? QStringLiteral("true") : QStringLiteral("false")));
}

// Table T with the names, on a database of the server type's engine, and the object
// logged in to it through that server type.
struct Session {
    explicit Session(int type) : serverType(type), db(zelmor::ado::engineOfServerType(type)) {}

    // Empty when ready, else why not.
    QString prepare(const QStringList &names = {})
    {
        // The reason is returned instead of checked here, because a failing QVERIFY leaves only
        // the function it stands in. The caller compares the text with an empty one, and that
        // comparison ends the test itself.
        if (!db.failure().isEmpty())
            return db.failure();
        createTableT(db);
        // On the fresh table the names get the IDs 1, 2 and so on in list order; several tests
        // compare with these numbers.
        for (const QString &name : names)
            db.connection().execute(QStringLiteral("INSERT INTO T (Nome) VALUES (?)"), {name});
        ado.setTipoServer(qint16(serverType));
        ado.setAppName(App);
        return ado.Connect(db.connectionString(serverType), QStringLiteral("login")) ? QString()
                                                                                   : QStringLiteral("no login");
    }

    // The order of the members matters twice. The object is declared last and so destroyed first,
    // while its database still exists, and the tests unpack a session as type, db, ado in this
    // same order.
    int serverType;
    TestDatabase db;
    CAdoSqlServer ado;
};

// The tests on these rows end a session with PostgreSQL's own functions, so only server types on
// that engine belong here.
void addServerRows()
{
    QTest::addColumn<int>("serverType");
    QTest::newRow("type0") << 0;
    QTest::newRow("type3") << 3;
}

} // namespace

// A test function runs once for each row of its _data function, on a database of its own. Results
// are checked from several sides: what the object answers, what the test's own connection finds in
// the tables, which error windows the watcher recorded and which questions the responder received.
// Neither of these two lists is cleared during a test, so the expected sizes count from its start
// and include earlier steps.
class tst_AdoSqlServer : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every data row. Stored settings outlive a test, so without the
    // delete a log switched on by one test would write rows during the next.
    void init()
    {
        zelmor::settings::DeleteSetting(App);
        m_responder = std::make_unique<TestResponder>();
    }

    // Runs after a failed row too. Resetting here means the old responder is gone before init
    // creates the next; the assignment in init alone would build the new one while the old still
    // existed.
    void cleanup() { m_responder.reset(); }

    void getIDByInsert_data() { addServerTypeRows(); }

    void getIDByInsert()
    {
        QFETCH(int, serverType);
        Session session(serverType);
        QCOMPARE(session.prepare(), QString());
        // The names refer to the session's members and are no copies, so the session has to stay
        // alive as long as db and ado are used.
        auto &[type, db, ado] = session;
        WarningWatcher watcher;

        // The statement is kept in a variable because the object writes the prepared text back
        // into it: the markers become apostrophes and the apostrophe inside the name is doubled,
        // as the comparison after the call shows.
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
        // Inserting no row counts as a failure although the engine accepted the statement: the
        // answer is -1, not the 2 of the previous insert, and a window reports it.
        QCOMPARE(watcher.shown().size(), 1);
        QCOMPARE(watcher.shown().at(0).module, QStringLiteral("CAdoSqlServer.getIDByInsert -> t"));
        QVERIFY(watcher.shown().at(0).extra.startsWith(QStringLiteral("SQL1=INSERT INTO T")));
        QVERIFY(watcher.shown().at(0).extra.contains(QStringLiteral("\nServerTipo=%1").arg(serverType)));

        QString empty;
        // A missing text answers 0, unlike the -1 of an insert that produced no ID, so callers
        // have to treat both as "no ID".
        QCOMPARE(ado.getIDByInsert(empty, QStringLiteral("t")), 0);
        QCOMPARE(watcher.shown().size(), 2);
        QCOMPARE(watcher.shown().at(1).number, QStringLiteral("9999"));
        QCOMPARE(watcher.shown().at(1).description,
                 QStringLiteral("Testo del Comando SQL non impostato in getIDByInsert"));
        QVERIFY(watcher.shown().at(1).canContinue);
    }

    // Bound inserts answer the IDs of their own rows, outside and inside a transaction
    // (where the statement stays prepared), after an insert that failed and one that
    // inserted nothing, and after a statement without values.
    void getIDByInsertBound_data() { addServerTypeRows(); }

    void getIDByInsertBound()
    {
        QFETCH(int, serverType);
        Session session(serverType);
        QCOMPARE(session.prepare({QStringLiteral("zero")}), QString());
        auto &[type, db, ado] = session;
        // The index makes the second "a" fail further down, which supplies the failing insert in
        // the middle of the transaction.
        db.connection().execute(QStringLiteral("CREATE UNIQUE INDEX T_Nome ON T (Nome)"));
        WarningWatcher watcher;
        const QString insert = QStringLiteral("INSERT INTO T (Nome) VALUES (?)");
        QHash<QString, qint32> answered;
        // Each name is kept with the ID answered for it, so that the loop at the end can look
        // every ID up in the table and find an answer that belongs to another row.
        const auto add = [&](const QString &name) {
            const qint32 id = ado.getIDByInsert(insert, SqlValues{name}, QStringLiteral("t"));
            answered.insert(name, id);
            return id;
        };

        // "zero" already holds ID 1, so the first three inserts must answer exactly 2, 3 and 4.
        QCOMPARE(add(QStringLiteral("a")), 2);
        QVERIFY(ado.beginTrasaction(QStringLiteral("t")));
        QCOMPARE(add(QStringLiteral("b")), 3);
        QCOMPARE(add(QStringLiteral("c")), 4);
        QCOMPARE(ado.getIDByInsert(insert, SqlValues{QStringLiteral("a")}, QStringLiteral("t")), -1);
        // Only the order is tested from here on. On PostgreSQL the failed insert has used up a
        // sequence number that is not given back, so "d" need not get 5.
        QVERIFY(add(QStringLiteral("d")) > 4);
        QCOMPARE(ado.getIDByInsert(QStringLiteral("INSERT INTO T (Nome) SELECT ? WHERE 1 = 0"),
                                   SqlValues{QStringLiteral("x")}, QStringLiteral("t")),
                 -1);
        QVERIFY(add(QStringLiteral("e")) > answered.value(QStringLiteral("d")));
        QVERIFY(ado.getIDByInsert(QStringLiteral("INSERT INTO T (Nome) VALUES ('literal')")) >
                answered.value(QStringLiteral("e")));
        QVERIFY(add(QStringLiteral("f")) > answered.value(QStringLiteral("e")));
        QVERIFY(ado.commitTrasaction(QStringLiteral("t")));
        // Nothing fails between "f" and "g", so the IDs are adjacent again and the exact number
        // can be compared, now outside the transaction.
        QCOMPARE(add(QStringLiteral("g")), answered.value(QStringLiteral("f")) + 1);

        for (auto it = answered.cbegin(); it != answered.cend(); ++it)
            QCOMPARE(scalar(db, QStringLiteral("SELECT Nome FROM T WHERE RID = ?"), {it.value()}).toString(), it.key());
        // The nine rows are "zero", the seven names "a" to "g" and "literal"; the repeated "a" and
        // the empty select add none.
        QCOMPARE(count(db, QStringLiteral("T")), 9);
        QVERIFY(!watcher.shown().isEmpty());
    }

    void commandLog_data() { addEngineRows(); }

    void commandLog()
    {
        ZELMOR_TEST_DATABASE(db);
        QCOMPARE(applyServiceSchema(db), QString());
        createTableT(db);
        // Only the command log is on. That is why Errori is still empty at the end although one
        // statement fails on the way.
        logs(QStringLiteral("0"), QStringLiteral("1"));
        CAdoSqlServer ado;
        login(ado, db);
        WarningWatcher watcher;

        QVERIFY(ado.executeSQL(QStringLiteral("INSERT INTO T (Nome) VALUES (\u00A4a\u00A4)"), QStringLiteral("frmA.save")));
        QCOMPARE(count(db, QStringLiteral("SqlCommands")), 1);
        QCOMPARE(scalar(db, QStringLiteral("SELECT Sorgente FROM SqlCommands")).toString(), QStringLiteral("frmA.save"));
        // The log holds the statement as it went to the engine, with the markers already turned
        // into apostrophes.
        QCOMPARE(scalar(db, QStringLiteral("SELECT SqlCommand FROM SqlCommands")).toString(),
                 QStringLiteral("INSERT INTO T (Nome) VALUES ('a')"));

        // Logged before it runs: a statement that then fails has its row too.
        QVERIFY(!ado.executeSQL(QStringLiteral("INSERT INTO Missing (Nome) VALUES ('b')"), QStringLiteral("frmA.save")));
        QCOMPARE(watcher.shown().size(), 1);
        QCOMPARE(count(db, QStringLiteral("SqlCommands")), 2);

        // None of the next three calls adds a log row: a select, recognised in spite of leading
        // blanks and small letters, a write whose source is CSecurity.addLogIn, and an insert
        // through getIDByInsert. The count therefore stays at 2.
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
        // The row holds the same word as the parameter below. Finding one record proves that the
        // value was bound, while the last command must still show only the placeholder.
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

        // SQLite has no stored procedures, so the query is registered in the program under that
        // name; PostgreSQL gets a real function. The calls after this are the same for both.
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
        // A good login comes first, so that the object already stores a working string when the
        // bad one arrives.
        login(ado, db);
        QSignalSpy results(&ado, &CAdoSqlServer::ConnectionResult);
        WarningWatcher watcher;

        const QString bad = QStringLiteral("Provider=Nessuno;Data Source=x;pwd=segreto;User Id=u");
        QVERIFY(!ado.Connect(bad, QStringLiteral("frmLogin")));
        // A failed Connect does not replace the stored string; if it did, the next transaction
        // could not reconnect.
        QCOMPARE(ado.getStrConnection(), db.connectionString());
        QCOMPARE(watcher.shown().size(), 1);
        QCOMPARE(watcher.shown().at(0).module, QStringLiteral("CAdoSqlServer.Connect -> frmLogin"));
        // The report repeats the rejected string with the password masked and the other parts
        // readable.
        QCOMPARE(watcher.shown().at(0).extra,
                 QStringLiteral("m_sStrConnection=Provider=Nessuno;Data Source=x;pwd=****;User Id=u"));

        // The next transaction reconnects with the string stored before.
        QVERIFY(ado.beginTrasaction(QStringLiteral("t")));
        QVERIFY(ado.executeSQL(QStringLiteral("CREATE TABLE Z (A INTEGER)")));
        QVERIFY(ado.commitTrasaction(QStringLiteral("t")));
        // The 0 is the row count of an empty table. Reading it at all shows that Z was created in
        // this database and committed, because a missing table would make the query fail.
        QCOMPARE(count(db, QStringLiteral("Z")), 0);
        // The spy was attached after the login, so it covers the failed Connect and the reconnect;
        // neither of these synchronous connects emits the signal.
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
        // The last argument asks for an asynchronous connect. The call answers true even for the
        // string that cannot work, and the outcome arrives only with the signal, as 1 or 0.
        QVERIFY(ado.Connect(text, QStringLiteral("frmLogin"), 60, true));
        // wait needs an emission that comes after it starts, so a result already emitted inside
        // Connect would make it time out here.
        QVERIFY(results.wait(5000));
        QCOMPARE(results.count(), 1);
        QCOMPARE(results.at(0).at(0).value<qint16>(), qint16(result));
        QCOMPARE(results.at(0).at(1).value<AdoConnection>(), ado.getActiveConnection());
        QCOMPARE(ado.getActiveConnection()->state() == zelmor::ado::Connection::StateOpen, good);
        // An asynchronous failure is left to the receiver of the signal and opens no error window.
        QVERIFY(watcher.shown().isEmpty());
    }

    void terminatePending_data()
    {
        // One row is inserted before the question, so the last column is what remains of it: 1
        // after OK has committed, 0 after Cancel has rolled back.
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
        // The answer has to be set before the call, because TerminateConnection asks its question
        // and uses the reply before it returns.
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
        // The first call closes an idle connection and the second finds none. The responder still
        // holds just the one question from above.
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
        // The error log is on and the command log off, so the row counted below can come only from
        // the failure.
        logs(QStringLiteral("1"), QStringLiteral("0"));
        CAdoSqlServer ado;
        login(ado, db);
        ado.setIDUtente(7);
        WarningWatcher watcher;

        QVERIFY(ado.beginTrasaction(QStringLiteral("frmA")));
        QVERIFY(ado.executeSQL(QStringLiteral("INSERT INTO T (Nome) VALUES ('a')")));
        // T has no column Manca, so the statement is refused on either engine while the insert
        // before it stays valid.
        QVERIFY(!ado.executeSQL(QStringLiteral("UPDATE T SET Manca = \u00A4l'altro\u00A4"), QStringLiteral("frmA.save")));
        QCOMPARE(watcher.shown().size(), 1);
        // The commit proves that the transaction survived. On PostgreSQL a failed statement that
        // is not rolled back to a savepoint makes the server refuse everything until the whole
        // transaction is rolled back.
        QVERIFY(ado.commitTrasaction(QStringLiteral("frmA")));
        QCOMPARE(watcher.shown().size(), 1);
        QCOMPARE(count(db, QStringLiteral("T")), 1);
        QCOMPARE(count(db, QStringLiteral("Errori")), 1);
        // Joining the columns lets one scalar call compare them all. Module and routine are the
        // window's "CAdoSqlServer.executeSQL -> frmA.save" divided at the first dot, the SQL has
        // its markers resolved, and 7 is the user set above.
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
        // Both logs are on, so the zero rows at the end mean that failures without a connection
        // are not stored, not even later when the object does connect.
        logs(QStringLiteral("1"), QStringLiteral("1"));
        CAdoSqlServer ado;
        ado.setAppName(App);
        WarningWatcher watcher;

        QVERIFY(!ado.executeSQL(QStringLiteral("DELETE FROM Errori"), QStringLiteral("prima")));
        QVERIFY(ado.Connect(db.connectionString()));
        ado.TerminateConnection();
        QVERIFY(!ado.executeSQL(QStringLiteral("DELETE FROM Errori"), QStringLiteral("dopo")));
        // A failed read answers 0 as well, so the value alone cannot be told from a real count of
        // 0; the third window is what shows the failure.
        QCOMPARE(ado.getValueBySQL(QStringLiteral("SELECT COUNT(*) FROM Errori")), 0);
        // One window each for "prima", for "dopo" and for the read, in this order, which puts
        // "dopo" at index 1.
        QCOMPARE(watcher.shown().size(), 3);
        QCOMPARE(watcher.shown().at(1).module, QStringLiteral("CAdoSqlServer.executeSQL -> dopo"));
        QCOMPARE(count(db, QStringLiteral("Errori")) + count(db, QStringLiteral("SqlCommands")), 0);
    }

    void deferredForeignKey_data() { addEngineRows(); }

    void deferredForeignKey()
    {
        ZELMOR_TEST_DATABASE(db);
        db.connection().execute(QStringLiteral("CREATE TABLE P (RID INTEGER PRIMARY KEY)"));
        // Deferring the check lets the delete itself succeed and moves the refusal to the commit,
        // the step under test.
        db.connection().execute(QStringLiteral("CREATE TABLE C (RID INTEGER PRIMARY KEY, FK_P INTEGER, "
                                               "FOREIGN KEY (FK_P) REFERENCES P (RID) DEFERRABLE INITIALLY DEFERRED)"));
        db.connection().execute(QStringLiteral("INSERT INTO P (RID) VALUES (1)"));
        db.connection().execute(QStringLiteral("INSERT INTO C (RID, FK_P) VALUES (1, 1)"));
        CAdoSqlServer ado;
        login(ado, db);
        WarningWatcher watcher;

        QVERIFY(ado.beginTrasaction(QStringLiteral("frmP")));
        QVERIFY(ado.executeSQL(QStringLiteral("DELETE FROM P WHERE RID = 1")));
        // Set ahead of the commit, which shows its message box before it returns.
        m_responder->answer(zelmor::ui::vbOK);
        QVERIFY(!ado.commitTrasaction(QStringLiteral("frmP")));

        QCOMPARE(m_responder->requests().size(), 1);
        // The text is compared in small letters because PostgreSQL folds the unquoted table name
        // to c while SQLite keeps it as C.
        const zelmor::ui::DialogRequest &box = m_responder->requests().at(0);
        // The refused delete names the table whose rows use the record, in the log's own
        // box, titled like the program's other boxes.
        QCOMPARE(box.text.toLower(), QStringLiteral("impossibile eliminare: il record è usato da altri dati (c)."));
        QCOMPARE(box.title, QCoreApplication::applicationName());
        QCOMPARE(box.style, zelmor::ui::vbOKOnly + zelmor::ui::vbExclamation);
        // The message box takes the place of the error window, so the user sees one message and
        // not two.
        QVERIFY(watcher.shown().isEmpty());
        QCOMPARE(count(db, QStringLiteral("P")), 1);

        // The transaction is over: closing asks nothing, a new one starts cleanly.
        ado.TerminateConnection();
        QCOMPARE(m_responder->requests().size(), 1);
        QVERIFY(ado.beginTrasaction(QStringLiteral("frmP")));
        QVERIFY(ado.rollbackTrasaction(QStringLiteral("frmP")));
    }

    // Reads outside a transaction come back on a new session with no window; a write is
    // not run twice: it fails once, and the next one runs on a new session.
    void readAfterLostSession_data() { addServerRows(); }

    void readAfterLostSession()
    {
        QFETCH(int, serverType);
        Session session(serverType);
        QCOMPARE(session.prepare({QStringLiteral("uno"), QStringLiteral("due")}), QString());
        auto &[type, db, ado] = session;
        WarningWatcher watcher;

        QVERIFY(endSession(db, ado));
        // Three ways of reading follow, each on a session that has just been ended: a plain text,
        // a statement with bound values and a single value. All must return real data, not merely
        // avoid an error.
        const AdoRecordset rs = ado.getNewRecordset(QStringLiteral("SELECT Nome FROM T ORDER BY RID"), QStringLiteral("t"));
        QVERIFY(rs);
        QCOMPARE(rs->RecordCount(), 2);
        QCOMPARE(rs->value(0).toString(), QStringLiteral("uno"));
        QVERIFY(endSession(db, ado));
        const AdoRecordset bound =
            ado.getNewRecordset(QStringLiteral("SELECT RID FROM T WHERE Nome = ?"), SqlValues{QStringLiteral("due")});
        QVERIFY(bound);
        QCOMPARE(bound->value(0).toInt(), 2);
        QVERIFY(endSession(db, ado));
        QCOMPARE(ado.getValueBySQL(QStringLiteral("SELECT COUNT(*) FROM T")), 2);
        QVERIFY(watcher.shown().isEmpty());

        QVERIFY(endSession(db, ado));
        // A write gets no second attempt: when the session is lost, the client cannot always tell
        // whether the server had already carried the statement out, and a repeat could store the
        // row twice.
        QVERIFY(!ado.executeSQL(QStringLiteral("INSERT INTO T (Nome) VALUES ('tre')"), QStringLiteral("t")));
        QCOMPARE(watcher.shown().size(), 1);
        QCOMPARE(watcher.shown().at(0).module, QStringLiteral("CAdoSqlServer.executeSQL -> t"));
        QVERIFY(ado.executeSQL(QStringLiteral("INSERT INTO T (Nome) VALUES ('quattro')"), QStringLiteral("t")));
        // "uno", "due" and "quattro" are there; "tre" was lost with its session and reported by
        // the one window.
        QCOMPARE(count(db, QStringLiteral("T")), 3);
        QCOMPARE(watcher.shown().size(), 1);
        QVERIFY(m_responder->requests().isEmpty());
    }

    // While the server takes no connection, each read says so once; then they recover.
    void failedReconnect_data() { addServerRows(); }

    void failedReconnect()
    {
        QFETCH(int, serverType);
        Session session(serverType);
        QCOMPARE(session.prepare({QStringLiteral("uno")}), QString());
        auto &[type, db, ado] = session;
        WarningWatcher watcher;

        // New sessions are refused before the old one is ended. In the other order the object
        // could reconnect in between and the reads would succeed.
        allowConnections(db, false);
        QVERIFY(endSession(db, ado));
        QVERIFY(!ado.getNewRecordset(QStringLiteral("SELECT Nome FROM T"), QStringLiteral("frmA.load")));
        QCOMPARE(watcher.shown().size(), 1);
        QCOMPARE(watcher.shown().at(0).module, QStringLiteral("CAdoSqlServer.getNewRecordset -> frmA.load"));
        QCOMPARE(watcher.shown().at(0).extra, QStringLiteral("SQL=SELECT Nome FROM T"));
        QVERIFY2(watcher.shown().at(0).description.contains(QLatin1String("not currently accepting connections")),
                 qPrintable(watcher.shown().at(0).description));
        // The bound form fails like the plain one and answers 0, although the row "uno" exists.
        QCOMPARE(ado.getValueBySQL(QStringLiteral("SELECT COUNT(*) FROM T WHERE Nome = ?"), SqlValues{QStringLiteral("uno")},
                                   QStringLiteral("frmA.load")),
                 0);
        QVERIFY(!ado.executeSQL(QStringLiteral("INSERT INTO T (Nome) VALUES ('due')"), QStringLiteral("frmA.save")));
        QVERIFY(!ado.beginTrasaction(QStringLiteral("frmA")));
        // The recordset, the single value, the write and the start of the transaction have added
        // one window each.
        QCOMPARE(watcher.shown().size(), 4);
        // Every window has to carry the server's own refusal. A follow-on message, such as one
        // about a closed connection, would hide the cause from the user.
        for (const ShownWarning &shown : watcher.shown())
            QVERIFY2(shown.description.contains(QLatin1String("not currently accepting connections")),
                     qPrintable(shown.description));

        allowConnections(db, true);
        // No new login is made: the object recovers by itself as soon as the server accepts
        // connections again.
        QCOMPARE(ado.getValueBySQL(QStringLiteral("SELECT COUNT(*) FROM T")), 1);
        QVERIFY(ado.beginTrasaction(QStringLiteral("frmA")));
        QVERIFY(ado.executeSQL(QStringLiteral("INSERT INTO T (Nome) VALUES ('due')"), QStringLiteral("frmA.save")));
        QVERIFY(ado.commitTrasaction(QStringLiteral("frmA")));
        QCOMPARE(count(db, QStringLiteral("T")), 2);
        QCOMPARE(watcher.shown().size(), 4);
    }

    // A connect that fails is the one window of the operation that needed it.
    void failedConnectReportedOnce_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("operation");
        // Two engines and five operations give ten rows, each named after both, such as "sqlite
        // executeSQL".
        for (const Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
            const char *name = engine == Engine::SQLite ? "sqlite" : "postgres";
            for (const char *operation : {"beginTrasaction", "getNewRecordset", "getValueBySQL", "executeSQL",
                                          "getIDByInsert"})
                QTest::addRow("%s %s", name, operation) << int(engine) << QString::fromLatin1(operation);
        }
    }

    void failedConnectReportedOnce()
    {
        ZELMOR_TEST_DATABASE(db);
        QFETCH(QString, operation);
        createTableT(db);
        CAdoSqlServer ado;
        login(ado, db);
        WarningWatcher watcher;
        // The login has succeeded by now; only the stored string is replaced by one that cannot
        // open, a folder that does not exist or an unknown database. The failure therefore comes
        // from the next connect and not from the login.
        ado.setStrConnection(db.engine() == Engine::SQLite
                                 ? QStringLiteral("Provider=SQLite;Data Source=/nonexistent/folder/x.db")
                                 : db.connectionString().replace(db.name(), QStringLiteral("no_such_database")));
        // beginTrasaction connects from the stored string by itself. The other operations would go
        // on using the open connection from the login and succeed, so they are switched to
        // connecting for each operation.
        if (operation != u"beginTrasaction")
            ado.setConnLess(true);

        const QString sql = QStringLiteral("INSERT INTO T (Nome) VALUES (?)");
        const SqlValues values{QStringLiteral("x")};
        // Each operation has its own answer for failure: false, an empty recordset, 0 for the
        // single value and -1 for the new ID.
        if (operation == u"beginTrasaction")
            QVERIFY(!ado.beginTrasaction(QStringLiteral("frmA")));
        else if (operation == u"getNewRecordset")
            QVERIFY(!ado.getNewRecordset(QStringLiteral("SELECT Nome FROM T"), QStringLiteral("frmA")));
        else if (operation == u"getValueBySQL")
            QCOMPARE(ado.getValueBySQL(QStringLiteral("SELECT COUNT(*) FROM T"), QStringLiteral("frmA")), 0);
        else if (operation == u"executeSQL")
            QVERIFY(!ado.executeSQL(sql, values, QStringLiteral("frmA")));
        else
            QCOMPARE(ado.getIDByInsert(sql, values, QStringLiteral("frmA")), -1);

        QCOMPARE(watcher.shown().size(), 1);
        // The window names the whole chain, with Connect as the place of the failure, then the
        // operation that needed it, then the caller. A second window from the operation itself
        // would break the count above.
        QCOMPARE(watcher.shown().at(0).module, QStringLiteral("CAdoSqlServer.Connect -> ") + operation
                                                   + QStringLiteral(" -> frmA"));
        // A start that failed must not leave the object believing that a transaction is open, or
        // closing it would ask about pending work.
        QVERIFY(!ado.inTransaction());
        QCOMPARE(count(db, QStringLiteral("T")), 0);
    }

    // A transaction whose work the engine has lost (its session ended, or SQLite rolled
    // it back on a full disk) costs one window: its further statements and its commit or
    // rollback add none, nothing of it is written, and the next transaction works.
    void lostTransaction_data()
    {
        QTest::addColumn<int>("serverType");
        QTest::addColumn<bool>("commit");
        // Four server types, each ended once by a commit and once by a rollback, give eight rows.
        for (int type = 0; type <= 3; ++type) {
            QTest::addRow("type%d commit", type) << type << true;
            QTest::addRow("type%d rollback", type) << type << false;
        }
    }

    void lostTransaction()
    {
        QFETCH(int, serverType);
        QFETCH(bool, commit);
        Session session(serverType);
        QCOMPARE(session.prepare(), QString());
        auto &[type, db, ado] = session;
        WarningWatcher watcher;
        const bool server = db.engine() == Engine::PostgreSQL;

        QVERIFY(ado.beginTrasaction(QStringLiteral("frmA")));
        QVERIFY(ado.executeSQL(QStringLiteral("INSERT INTO T (Nome) VALUES ('a')"), QStringLiteral("frmA.save")));
        if (server) {
            QVERIFY(endSession(db, ado));
        } else {
            // The limit is set to the file's present number of pages, so it cannot grow. The text
            // of 100,000 characters below needs about 25 pages of 4096 bytes and so fails as on a
            // full disk, and SQLite drops the transaction.
            const qint32 pages = ado.getValueBySQL(QStringLiteral("PRAGMA page_count"));
            QVERIFY(ado.executeSQL(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)));
        }
        const QString insert = QStringLiteral("INSERT INTO T (Nome) VALUES (?)");
        // The first statement to notice the loss reports it. On the server the session is gone,
        // whatever the size of the text; on SQLite there is no room for it.
        QVERIFY(!ado.executeSQL(insert, SqlValues{QString(100000, u'b')}, QStringLiteral("frmA.save")));
        QCOMPARE(watcher.shown().size(), 1);
        QCOMPARE(watcher.shown().at(0).module, QStringLiteral("CAdoSqlServer.executeSQL -> frmA.save"));
        // These short texts could be stored if they ran outside the transaction. They must fail
        // all the same, because otherwise part of the work would be written although the rest of
        // it is lost.
        QVERIFY(!ado.executeSQL(insert, SqlValues{QStringLiteral("c")}, QStringLiteral("frmA.save")));
        QCOMPARE(ado.getIDByInsert(insert, SqlValues{QStringLiteral("d")}, QStringLiteral("frmA.save")), -1);
        // The two endings answer differently. A commit cannot deliver what it promises and returns
        // false; a rollback finds its aim already reached, since nothing was written, and returns
        // true.
        if (commit)
            QVERIFY(!ado.commitTrasaction(QStringLiteral("frmA")));
        else
            QVERIFY(ado.rollbackTrasaction(QStringLiteral("frmA")));
        QCOMPARE(watcher.shown().size(), 1);
        QVERIFY(!ado.inTransaction());
        QCOMPARE(count(db, QStringLiteral("T")), 0);

        // The page limit is lifted again, as the next transaction would otherwise run into the
        // same full file.
        if (!server)
            QVERIFY(ado.executeSQL(QStringLiteral("PRAGMA max_page_count = 1073741823")));
        QVERIFY(ado.beginTrasaction(QStringLiteral("frmA")));
        QVERIFY(ado.executeSQL(insert, SqlValues{QStringLiteral("e")}, QStringLiteral("frmA.save")));
        QVERIFY(ado.commitTrasaction(QStringLiteral("frmA")));
        // Only "e" is in the table: "a" went with the lost transaction, and "b", "c" and "d" were
        // never written.
        QCOMPARE(count(db, QStringLiteral("T")), 1);
        QCOMPARE(watcher.shown().size(), 1);
    }

    void quitInErrorWindow()
    {
        CAdoSqlServer ado;
        QSignalSpy quit(&ado, &CAdoSqlServer::evtUserCloseApplication);
        // With Quit the watcher presses cmdAction_3 even when the window offers to continue. No
        // database is needed, since a statement on an object without a connection already fails.
        WarningWatcher watcher(WarningWatcher::Quit);
        QVERIFY(!ado.executeSQL(QStringLiteral("UPDATE T SET A = 1")));
        QCOMPARE(watcher.shown().size(), 1);
        QCOMPARE(quit.count(), 1);
        // After the user has chosen to quit, further failures are only returned to the caller.
        // Another window or a second signal would get in the way of a program that is closing.
        QVERIFY(!ado.executeSQL(QStringLiteral("UPDATE T SET A = 1")));
        QVERIFY(!ado.rollbackTrasaction());
        // The event loop runs for 50 ms, several ticks of the watcher's 10 ms timer, so a window
        // or signal that came late would still be counted.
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
        // The apostrophe in the name checks that the text reaches the table unharmed.
        ado.setNewTable(QStringLiteral("frmNuova"), QStringLiteral("Finestra dell'anno"));
        // The same form in capitals counts as already known: no second row is added and the first
        // name is kept.
        ado.setNewTable(QStringLiteral("FRMNUOVA"), QStringLiteral("ancora"));
        QVERIFY(watcher.shown().isEmpty());
        QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ElencoTabelle WHERE RifForm = 'frmNuova'")).toInt(), 1);
        QCOMPARE(scalar(db, QStringLiteral("SELECT Nome FROM ElencoTabelle WHERE RifForm = 'frmNuova'")).toString(),
                 QStringLiteral("Finestra dell'anno"));
        // One text checks the whole permission row: user group 1, a comma, then the four rights to
        // view, write, delete and print, each stored as -1 for granted.
        QCOMPARE(scalar(db, QStringLiteral("SELECT CAST(FK_GruppoUtenti AS TEXT) || ',' || CAST(Visualizza AS TEXT) "
                                           "|| CAST(Scrivi AS TEXT) || CAST(Elimina AS TEXT) || CAST(Stampa AS TEXT) "
                                           "FROM GruppoPermessi g JOIN ElencoTabelle e ON e.RID = g.FK_Tabelle "
                                           "WHERE e.RifForm = 'frmNuova'"))
                     .toString(),
                 QStringLiteral("1,-1-1-1-1"));
    }

private:
    // Held by pointer so that it lives only from init to cleanup; as a plain member it would carry
    // its recorded questions from test to test.
    std::unique_ptr<TestResponder> m_responder;
};

QTEST_MAIN(tst_AdoSqlServer)
#include "tst_adosqlserver.moc"
