/*
 * Exercises Command along its usual path: give it a connection, a command type and a text, fill
 * the parameters by Refresh or append, set values, Execute, then read the output parameters or the
 * recordset. PostgreSQL functions and stored queries registered in the program are both called as
 * stored procedures, so callers see the same parameter conventions on either engine. The data
 * functions supply a serverType column that picks the driver: 0 is QPSQL, 1 QSQLITE, 2 SQLite ODBC
 * and 3 psqlODBC. Refresh needs the connection and the text set first, because the parameter list
 * depends on both.
 */
#include <Command.h>
#include <Connection.h>
#include <Recordset.h>
#include <StoredQueries.h>
#include <TestDatabase.h>

#include <QtTest>

using namespace zelmor;
using namespace zelmor::ado;

class TstCommand : public QObject {
    Q_OBJECT
private slots:
    void postgresFunctions_data();
    void postgresFunctions();
    void storedQueryOnSqlite_data();
    void storedQueryOnSqlite();
    void textCommandParameters_data() { test::addEngineRows(); }
    void storedQueryCalledAsText_data();
    void storedQueryCalledAsText();
    void textCommandParameters();
    void unknownProcedure_data() { test::addServerTypeRows(); }
    void unknownProcedure();
};

void TstCommand::postgresFunctions_data()
{
    QTest::addColumn<int>("serverType");
    QTest::newRow("QPSQL") << 0;
    QTest::newRow("psqlODBC") << 3;
}

void TstCommand::postgresFunctions()
{
    ZELMOR_TEST_SERVER_TYPE_DATABASE(db, conn);
    // Mixes input, INOUT and OUT arguments, with the one named return_value declared last, to show
    // that Refresh sorts it into the return slot.
    conn->execute(QStringLiteral(
        "CREATE FUNCTION p_numera(tipo integer, INOUT numero integer, nota citext, OUT return_value integer)"
        " AS $$ BEGIN numero := numero + tipo; return_value := length(nota); END $$ LANGUAGE plpgsql"));
    conn->execute(QStringLiteral("CREATE FUNCTION p_doppio(tipo integer) RETURNS integer"
                                 " AS 'SELECT $1 * 2' LANGUAGE sql"));
    // A set-returning function: the caller gets its result as rows, one for each number from 1 to
    // the argument.
    conn->execute(QStringLiteral("CREATE FUNCTION p_righe(quante integer) RETURNS TABLE (n integer)"
                                 " AS 'SELECT generate_series(1, $1)' LANGUAGE sql"));

    Command cmd;
    cmd.setActiveConnection(conn.get());
    cmd.setCommandType(Command::adCmdStoredProc);
    // The function was created without a schema, so the "dbo." prefix has to be dropped or ignored
    // for the call to find it.
    cmd.setCommandText(QStringLiteral("dbo.p_numera"));
    cmd.parameters().Refresh();
    // Three named arguments plus the return value: the OUT argument return_value fills item 0 and
    // is not listed a second time.
    QCOMPARE(cmd.parameters().count(), 4);
    QCOMPARE(cmd.parameters().item(0).name, QStringLiteral("@RETURN_VALUE"));
    QCOMPARE(cmd.parameters().item(0).direction, int(adParamReturnValue));
    QCOMPARE(cmd.parameters().item(1).name, QStringLiteral("@TIPO"));
    QCOMPARE(cmd.parameters().item(1).direction, int(adParamInput));
    QCOMPARE(cmd.parameters().item(1).type, int(adInteger));
    // Names are looked up without regard to case, and a citext argument is reported as adVarWChar.
    QCOMPARE(cmd.parameters()["@numero"].direction, int(adParamInputOutput));
    QCOMPARE(cmd.parameters()["@Nota"].type, int(adVarWChar));
    cmd.parameters()["@tipo"].value = 5;
    cmd.parameters()["@NUMERO"].value = 37;
    // The apostrophe and the non-ASCII sign must reach the function as they are: its length() then
    // gives 3.
    cmd.parameters()["@NOTA"].value = QStringLiteral("l'¤");
    cmd.Execute();
    // Execute writes INOUT results back into the same parameter: 37 + 5 = 42.
    QCOMPARE(cmd.parameters()["@NUMERO"].value.toInt(), 42);
    QCOMPARE(cmd.parameters()["@RETURN_VALUE"].value.toInt(), 3);

    Command scalar;
    scalar.setActiveConnection(conn.get());
    scalar.setCommandType(Command::adCmdStoredProc);
    scalar.setCommandText(QStringLiteral("P_DOPPIO"));
    scalar.parameters().Refresh();
    scalar.parameters()["@TIPO"].value = 21;
    auto rs = scalar.Execute();
    // A plain scalar function has no OUT argument, so its result 21 * 2 = 42 shows both as the
    // return value and as the first column of the recordset.
    QCOMPARE(scalar.parameters().item(0).value.toInt(), 42);
    QCOMPARE(rs->value(0).toInt(), 42);

    Command rows;
    rows.setActiveConnection(conn.get());
    rows.setCommandType(Command::adCmdStoredProc);
    rows.setCommandText(QStringLiteral("p_righe"));
    rows.parameters().Refresh();
    rows.parameters()["@QUANTE"].value = 3;
    QCOMPARE(rows.Execute()->RecordCount(), 3);
}

void TstCommand::storedQueryOnSqlite_data()
{
    QTest::addColumn<int>("serverType");
    QTest::newRow("QSQLITE") << 1;
    QTest::newRow("SQLite ODBC") << 2;
}

void TstCommand::storedQueryOnSqlite()
{
    ZELMOR_TEST_SERVER_TYPE_DATABASE(db, conn);
    conn->execute(QStringLiteral("CREATE TABLE Numeri (Tipo INTEGER PRIMARY KEY, Ultimo INTEGER)"));
    conn->execute(QStringLiteral("INSERT INTO Numeri VALUES (1, 41)"));
    // The two statements run in order, so the SELECT reads the updated 41 + 1 = 42. The last
    // argument names @NUMERO as an output, filled from the column Numero.
    registerStoredQuery(QStringLiteral("p_GetNuovo"),
                        QStringList{QStringLiteral("UPDATE Numeri SET Ultimo = Ultimo + @PASSO WHERE Tipo = @TIPO"),
                                    QStringLiteral("SELECT Ultimo AS Numero, '@TIPO' AS Testo, 0 AS Return_Value"
                                                   " FROM Numeri WHERE Tipo = @tipo")},
                        {QStringLiteral("@NUMERO")});
    Command cmd;
    cmd.setActiveConnection(conn.get());
    cmd.setCommandType(Command::adCmdStoredProc);
    cmd.setCommandText(QStringLiteral("dbo.P_GETNUOVO"));
    cmd.parameters().Refresh();
    QStringList names;
    for (const Parameter &p : cmd.parameters())
        names << p.name;
    // Return value first, then the inputs as they first appear in the text, then the outputs.
    // @TIPO and @tipo count once, and the quoted '@TIPO' adds nothing.
    QCOMPARE(names, (QStringList{"@RETURN_VALUE", "@PASSO", "@TIPO", "@NUMERO"}));
    // Set in another order than the list has them: values are matched by name here, not by
    // position.
    cmd.parameters()["@tipo"].value = 1;
    cmd.parameters()["@passo"].value = 1;
    auto rs = cmd.Execute();
    QCOMPARE(cmd.parameters()["@NUMERO"].value.toInt(), 42);
    QCOMPARE(cmd.parameters()["@RETURN_VALUE"].value.toInt(), 0);
    QCOMPARE(rs->value(QStringLiteral("testo")).toString(), QStringLiteral("@TIPO")); // quoted text is left alone
}

// "name n, n": the numbers go to the inputs in order, bound; anything else fails.
void TstCommand::storedQueryCalledAsText_data()
{
    QTest::addColumn<int>("serverType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result"); // empty: the call fails
    // The result is S, then A: -24 + 7 = -17, and A is -24.
    QTest::newRow("QSQLITE") << 1 << "p_Somma -24, 7" << "-17|-24";
    // The space after the comma is optional and a leading plus sign is accepted.
    QTest::newRow("SQLite ODBC") << 2 << "p_Somma 3,+4" << "7|3";
    QTest::newRow("too few") << 1 << "p_Somma -24" << "";
    QTest::newRow("too many") << 1 << "p_Somma 1, 2, 3" << "";
    QTest::newRow("not a whole number") << 1 << "p_Somma 2.5, 1" << "";
    QTest::newRow("text in place of a number") << 1 << "p_Somma 1, 1) --" << "";
    // 3000000000 does not fit a signed 32-bit integer, whose largest value is 2147483647.
    QTest::newRow("out of range") << 1 << "p_Somma 3000000000, 1" << "";
}

void TstCommand::storedQueryCalledAsText()
{
    ZELMOR_TEST_SERVER_TYPE_DATABASE(db, conn);
    QFETCH(QString, text);
    QFETCH(QString, result);
    // @A and @a are one parameter, so the query takes exactly two numbers.
    registerStoredQuery(QStringLiteral("p_Somma"), QStringLiteral("SELECT @A + @B AS S, @a AS A"));
    Command cmd;
    cmd.setActiveConnection(conn.get());
    cmd.setCommandType(Command::adCmdStoredProc);
    cmd.setCommandText(text);
    if (result.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(PlatformError, cmd.Execute());
        return;
    }
    // No Refresh and no values set: the inputs come from the command text alone.
    auto rs = cmd.Execute();
    QCOMPARE(rs->value(QStringLiteral("S")).toString() + u'|' + rs->value(QStringLiteral("A")).toString(), result);
}

void TstCommand::textCommandParameters()
{
    ZELMOR_TEST_DATABASE(db);
    db.connection().execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, s TEXT)"));
    db.connection().execute(QStringLiteral("INSERT INTO t VALUES (1, 'a'), (2, 'D''Arco')"));
    Command cmd;
    cmd.setActiveConnection(&db.connection());
    // Each "?" takes the next appended parameter, so the order of the two appends below must
    // follow the text.
    cmd.setCommandText(QStringLiteral("SELECT id FROM t WHERE s = ? OR id = ?"));
    cmd.parameters().append(Command::CreateParameter(QStringLiteral("s"), adVarWChar, adParamInput, 50,
                                                     QStringLiteral("D'Arco")));
    // No row has id 0, so only the text comparison can match, and it finds row 2.
    cmd.parameters().append(Command::CreateParameter(QStringLiteral("id"), adInteger, adParamInput, 0, 0));
    auto rs = cmd.Execute();
    QCOMPARE(rs->RecordCount(), 1);
    QCOMPARE(rs->value(0).toInt(), 2);
    // Asking for a name that was not appended throws; it does not add an empty parameter.
    QVERIFY_THROWS_EXCEPTION(PlatformError, cmd.parameters()["@missing"]);
}

void TstCommand::unknownProcedure()
{
    ZELMOR_TEST_SERVER_TYPE_DATABASE(db, conn);
    Command cmd;
    cmd.setActiveConnection(conn.get());
    cmd.setCommandType(Command::adCmdStoredProc);
    cmd.setCommandText(QStringLiteral("p_nosuch"));
    QVERIFY_THROWS_EXCEPTION(PlatformError, cmd.parameters().Refresh());
    cmd.setCommandText(QStringLiteral("p_x; DROP TABLE t"));
    QVERIFY_THROWS_EXCEPTION(PlatformError, cmd.Execute());
    // Each of the two failures above left one entry in the connection's collection, and the second
    // did not clear the first.
    QCOMPARE(conn->errors().count(), 2);
    // With no active connection there is nothing to run on, and Execute reports that with the same
    // exception type.
    Command unbound;
    QVERIFY_THROWS_EXCEPTION(PlatformError, unbound.Execute());
}

QTEST_GUILESS_MAIN(TstCommand)
#include "tst_command.moc"
