// ZelmorDbSetup run as a program: the PostgreSQL database with its shared account, the
// SQLite file, and the command line.

#include <Connection.h>
#include <DatabasePassword.h>
#include <DatabaseSetup.h>
#include <PlatformError.h>
#include <PostgresSetup.h>
#include <Recordset.h>
#include <TestSupport.h>

#include <QCryptographicHash>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace zelmor;

namespace
{

// What one run of the program left behind. exitCode stays -1 when the program could not start, ran
// out of time or crashed, so none of these can pass for the codes 0 and 2 that the tests expect.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Every statement of the run is written to the server's log, as a server set up to
// log statements would.
Run runSetup(const QStringList &arguments, const QString &rolePassword = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The variable is removed first so that a password set in the tester's own shell cannot reach
    // a case that expects none. An empty rolePassword therefore means "variable not set", not "set
    // to nothing".
    env.remove(QStringLiteral("ZELMOR_DB_PASSWORD"));
    if (!rolePassword.isEmpty())
        env.insert(QStringLiteral("ZELMOR_DB_PASSWORD"), rolePassword);
    // libpq reads PGOPTIONS when it connects, so statement logging is switched on for the sessions
    // the child program opens. The connections this test opens itself do not get it from here.
    env.insert(QStringLiteral("PGOPTIONS"), QStringLiteral("-c log_statement=all"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(ZELMOR_DBSETUP_PROGRAM), arguments);
    Run run;
    // False means the program failed to start or was still running after two minutes. In the
    // second case the QProcess destructor kills it on return.
    if (!process.waitForFinished(120000)) {
        run.err = process.errorString();
        return run;
    }
    // After a crash exitCode() means nothing, so it is replaced by -1. The output is still
    // collected, and the tests print it when they fail.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Empty when the variable is not set. The PostgreSQL tests check this first and fail, rather than
// skip, without a server.
QString pgSocket()
{
    return qEnvironmentVariable("ZELMOR_PG_SOCKET");
}

QString pgPort()
{
    // The port matters on a Unix socket too, since PostgreSQL makes it part of the socket's file
    // name.
    return qEnvironmentVariable("ZELMOR_PG_PORT", QStringLiteral("5432"));
}

QString superuserString(const QString &database)
{
    return QStringLiteral("Provider=PostgreSQL;Password=;User Id=%1;Initial Catalog=%2;Data Source=%3;Port=%4")
        .arg(qEnvironmentVariable("ZELMOR_PG_USER", QStringLiteral("postgres")), database, pgSocket(), pgPort());
}

// First column of the first row. With no rows the result is an invalid QVariant, which toInt()
// turns into 0 and toString() into an empty string.
QVariant scalar(ado::Connection &connection, const QString &sql, const QVariantList &params = {})
{
    auto rows = ado::Recordset::open(sql, connection, params);
    return rows->eof() ? QVariant() : rows->value(0);
}

// True when a SCRAM-SHA-256 verifier as PostgreSQL stores it was made from password
// (ASCII passwords, which SASLprep leaves alone).
bool scramMatches(const QString &verifier, const QString &password)
{
    // The stored form is SCRAM-SHA-256$iterations:salt$StoredKey:ServerKey, for instance
    // "SCRAM-SHA-256$4096:...$...:...". The Base64 alphabet has neither '$' nor ':', so splitting
    // on them cannot cut a salt or a key.
    const QStringList parts = verifier.split(u'$');
    // A password kept as an MD5 hash, or a null rolpassword read as an empty string, ends here as
    // "no match".
    if (parts.size() != 3 || parts[0] != u"SCRAM-SHA-256")
        return false;
    const QStringList iterationsAndSalt = parts[1].split(u':');
    const QStringList keys = parts[2].split(u':');
    if (iterationsAndSalt.size() != 2 || keys.size() != 2)
        return false;
    // The salted password is PBKDF2 over the password with the verifier's own salt and iteration
    // count. Its length is 32 bytes, the size of a SHA-256 digest.
    const QByteArray salted = QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, password.toUtf8(), QByteArray::fromBase64(iterationsAndSalt[1].toLatin1()),
        iterationsAndSalt[0].toInt(), 32);
    // The message comes first and the key second. StoredKey is the SHA-256 of this client key, so
    // equality with keys[0] proves the password; the ServerKey in keys[1] is not compared.
    const QByteArray clientKey = QMessageAuthenticationCode::hash("Client Key", salted, QCryptographicHash::Sha256);
    return QCryptographicHash::hash(clientKey, QCryptographicHash::Sha256) ==
           QByteArray::fromBase64(keys[0].toLatin1());
}

// Drops the test's database and role whatever the outcome.
class ServerCleanup
{
public:
    // Make this object before the first run of the set-up, so that an early return from a failed
    // check still drops whatever had been created.
    ServerCleanup(QString database, QString role) : m_database(std::move(database)), m_role(std::move(role)) {}
    ~ServerCleanup()
    {
        // An exception that leaves a destructor ends the whole test program, so a failed clean-up
        // is only a warning. The steps after the failing one are skipped.
        try {
            ado::Connection conn;
            // The connection goes to the "postgres" database because a session cannot drop the
            // database it is connected to.
            conn.open(superuserString(QStringLiteral("postgres")));
            // DROP DATABASE is refused while other sessions use the database, so they are ended
            // first. The session doing this work is left out.
            conn.execute(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = ?"
                                        " AND pid <> pg_backend_pid()"),
                         {m_database});
            const QString drops = scalar(conn,
                                         QStringLiteral("SELECT format('DROP DATABASE IF EXISTS %I', "
                                                        "CAST(? AS text))"),
                                         {m_database})
                                      .toString();
            conn.execute(drops);
            // The role goes after the database: PostgreSQL refuses to drop a role that still holds
            // rights on objects, and those rights disappear with the database.
            conn.execute(
                scalar(conn, QStringLiteral("SELECT format('DROP ROLE IF EXISTS %I', CAST(? AS text))"), {m_role})
                    .toString());
        } catch (const PlatformError &e) {
            qWarning() << "cleanup:" << e.description();
        }
    }

private:
    QString m_database;
    QString m_role;
};

// One string that stands for all the applied versions. The fixed order makes two readings
// comparable: an added row or a changed date gives a different string.
const QString versionsSql =
    QStringLiteral("SELECT string_agg(NomeFile || DataApplicazione, ',' ORDER BY NomeFile) FROM SchemaVersione");

QString uniqueAppName(const char *prefix)
{
    // Prefix "Zt", process 1234 and random number 77 give "Zt1234x77". The "x" keeps the two
    // numbers apart, so 12 and 34 cannot read the same as 123 and 4. Database and role names are
    // built from this, which keeps runs on one server out of each other's way.
    return QStringLiteral("%1%2x%3")
        .arg(QLatin1String(prefix))
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::global()->bounded(100000));
}

QStringList postgresArguments(const QString &database, const QString &app, const QString &iniFile)
{
    // There is no password among the arguments; it reaches the program through the environment or
    // the settings file. Repeated runs use the same list, so only the state they find differs.
    return {QStringLiteral("--postgres"),   QStringLiteral("--host"),     pgSocket(),
            QStringLiteral("--port"),       pgPort(),                     QStringLiteral("--admin-user"),
            qEnvironmentVariable("ZELMOR_PG_USER"), QStringLiteral("--database"), database,
            QStringLiteral("--app"),        app,                          QStringLiteral("--ini"),
            iniFile};
}

// The test server's log (scripts/pg-test-server.sh writes it beside the socket).
class ServerLog
{
public:
    // The size is taken at construction, so make the object before the first run whose statements
    // matter.
    ServerLog() : m_file(pgSocket() + QStringLiteral("/server.log")), m_start(m_file.size()) {}
    // The file is closed again because written() opens the same QFile, and opening one that is
    // already open fails.
    bool readable()
    {
        const bool opened = m_file.open(QIODevice::ReadOnly);
        m_file.close();
        return opened;
    }
    // What the server logged since this object was made.
    QString written()
    {
        // An unreadable log gives an empty string, in which a search for the password finds
        // nothing. The caller therefore checks readable() beforehand, and also looks for a
        // statement that must be there.
        if (!m_file.open(QIODevice::ReadOnly))
            return {};
        m_file.seek(m_start);
        const QString text = QString::fromUtf8(m_file.readAll());
        m_file.close();
        return text;
    }

private:
    // Must stay declared before m_start, whose initial value is the size of this file: members are
    // initialised in order of declaration.
    QFile m_file;
    qint64 m_start;
};

void writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    // A failed QVERIFY records the failure but returns only from this helper; the calling test
    // goes on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

QString readFile(const QString &path)
{
    QFile file(path);
    // A missing file and an empty one both give an empty string.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The statement is refused for want of a right.
void checkRefused(ado::Connection &conn, const QString &sql)
{
    // The helper passes only when the statement throws with this reason. Another error, such as a
    // missing table, fails the check, and so does a statement that succeeds. The text is matched
    // in English, so the server must report in that language.
    try {
        conn.execute(sql);
    } catch (const PlatformError &e) {
        QVERIFY2(e.description().contains(QStringLiteral("permission denied")),
                 qPrintable(sql + u'\n' + e.description()));
        return;
    }
    QFAIL(qPrintable(QStringLiteral("allowed: ") + sql));
}

// The shared account has no TRUNCATE and no temporary tables, and the audit tables
// only grow: it reads and adds rows there, but changes and deletes none.
void checkAccountLimits(const QString &connectionString)
{
    ado::Connection conn;
    conn.open(connectionString);
    checkRefused(conn, QStringLiteral("TRUNCATE Contatti"));
    checkRefused(conn, QStringLiteral("CREATE TEMPORARY TABLE Appunti (RID integer)"));
    for (const QString &table : dbsetup::PostgresSetup::auditTables()) {
        // The insert proves that adding is allowed, and the count that reading is. Expecting
        // exactly 1 means no row for user 7 may exist beforehand, so these checks can run only
        // once on a database.
        conn.execute(QStringLiteral("INSERT INTO %1 (FK_Utente) VALUES (7)").arg(table));
        QCOMPARE(scalar(conn, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FK_Utente = 7").arg(table)).toInt(), 1);
        checkRefused(conn, QStringLiteral("UPDATE %1 SET FK_Utente = 8").arg(table));
        checkRefused(conn, QStringLiteral("DELETE FROM %1").arg(table));
        checkRefused(conn, QStringLiteral("TRUNCATE %1").arg(table));
    }
}

QString sharedAccountString(const QString &role, const QString &password, const QString &database)
{
    // The password is quoted because it may hold characters with a meaning in the connection
    // string, such as the semicolon in "p'w;d %L$1". Passing all values to one arg() call fills
    // the markers in a single pass, so a "%2" inside a password would not be replaced.
    return QStringLiteral("Provider=PostgreSQL;Password=%1;User Id=%2;Initial Catalog=%3;Data Source=%4;Port=%5")
        .arg(dbsetup::quotedConnectionValue(password), role, database, pgSocket(), pgPort());
}

// The role logs in, is no superuser, has the password of the setting; the database
// belongs to the administrator who ran the command.
void checkAccount(const QString &role, const QString &password, const QString &database)
{
    ado::Connection server;
    // Only a superuser can read pg_authid, the catalog with the stored passwords. Roles belong to
    // the whole server, so any database serves for the query.
    server.open(superuserString(QStringLiteral("postgres")));
    auto account = ado::Recordset::open(
        QStringLiteral("SELECT rolcanlogin, rolsuper, rolcreatedb, rolpassword FROM pg_authid WHERE rolname = ?"),
        server, {role});
    // Comes before the values are read: with no such role there is no row to read from.
    QCOMPARE(account->RecordCount(), 1);
    QVERIFY(account->value(0).toBool());
    QVERIFY(!account->value(1).toBool());
    QVERIFY(!account->value(2).toBool());
    QVERIFY(scramMatches(account->value(3).toString(), password));
    const QString owner =
        scalar(server, QStringLiteral("SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = ?"), {database})
            .toString();
    QCOMPARE(owner, qEnvironmentVariable("ZELMOR_PG_USER"));
}

void checkSharedAccountWorks(const QString &connectionString)
{
    ado::Connection conn;
    conn.open(connectionString);
    // Expects a new, empty table, and the steps below leave one row in it. The test counts that
    // row after its second run, so this helper comes first and runs once per database.
    QCOMPARE(scalar(conn, QStringLiteral("SELECT COUNT(*) FROM Contatti")).toInt(), 0);
    const QString insert = QStringLiteral("INSERT INTO Contatti (Denominazione) VALUES (?) RETURNING RID");
    const qint64 rid = ado::Recordset::open(insert, conn, {QStringLiteral("Rossi")})->value(0).toLongLong();
    QVERIFY(rid > 0);
    // The identity that the connection reports must be the one that RETURNING gave for the same
    // insert.
    QCOMPARE(conn.lastInsertId(), rid);
    conn.execute(QStringLiteral("UPDATE Contatti SET Citta = ? WHERE RID = ?"), {QStringLiteral("Città"), rid});
    // The stored value is "Città" and the search is for 'CITTÀ', so the row is found only if the
    // comparison ignores case, accented letter included.
    const QString found = QStringLiteral("SELECT Denominazione FROM Contatti WHERE Citta = 'CITTÀ'");
    QCOMPARE(scalar(conn, found).toString(), QStringLiteral("Rossi"));
    // YEAR is not a function of PostgreSQL itself, so this passes only where the database or the
    // connection layer supplies it.
    QCOMPARE(scalar(conn, QStringLiteral("SELECT YEAR(NOW())")).toInt(), QDate::currentDate().year());
}

} // namespace

class DbSetupCommandTest : public QObject
{
    Q_OBJECT

private slots:
    // The shared account logs in with its password, reads, writes and gets the new
    // row's identity, within its limits; running the command again changes nothing. The
    // password comes from the environment, else from Zelmor.ini; with neither, one is
    // made and stored in Zelmor.ini, readable by its owner only. The server's statement
    // log never holds the password.
    void postgresDatabase_data()
    {
        // An empty variable leaves the environment without a password, and an empty ini means that
        // no settings file is written before the run.
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("password"); // empty: generated
        QTest::newRow("generated password") << "" << "[Zelmor]\nAppName=Norv\n" << "";
        QTest::newRow("generated, no settings file") << "" << "" << "";
        QTest::newRow("password from Zelmor.ini") << "" << "[Zelmor]\nDBPassword=Dal-File-42\n" << "Dal-File-42";
        // The file holds a different password, so the test can tell which source won. The quote,
        // semicolon, space, percent and dollar signs try the quoting in SQL and in connection
        // strings.
        QTest::newRow("password from the environment") << "p'w;d %L$1" << "[Zelmor]\nDBPassword=Dal-File-42\n"
                                                       << "p'w;d %L$1";
    }
    void postgresDatabase()
    {
        try {
            QFETCH(QString, variable);
            QFETCH(QString, ini);
            QFETCH(QString, password);
            QVERIFY2(!pgSocket().isEmpty(), "No PostgreSQL test server: ZELMOR_PG_SOCKET is not set");
            // Made before the first run, so that the CREATE ROLE statement falls within the part
            // that is read back.
            ServerLog log;
            QVERIFY2(log.readable(), "The test server's log cannot be read");
            const QString app = uniqueAppName("Zt");
            const QString role = app + QStringLiteral("Admin");
            const QString database = app + QStringLiteral("Db");
            // Declared before the connections below, so it is destroyed after them and they are
            // closed by the time it drops the database.
            ServerCleanup cleanup(database, role);
            QTemporaryDir dir;
            const QString iniFile = dir.filePath(QStringLiteral("Zelmor.ini"));
            if (!ini.isEmpty())
                writeFile(iniFile, ini);
            const QStringList arguments = postgresArguments(database, app, iniFile);
            const Run first = runSetup(arguments, variable);
            QVERIFY2(first.exitCode == 0, qPrintable(first.out + first.err));
            QVERIFY2(first.out.contains(QStringLiteral("Database creato.")), qPrintable(first.out));
            const QString iniAfter = readFile(iniFile);
            if (password.isEmpty()) {
                // The pattern has no multiline option, so ^ matches only at the very start of the
                // text; the "\n" alternative covers a key further down. That makes the password
                // group 2, exactly 24 letters and digits.
                const QRegularExpression stored(QStringLiteral("(^|\n)DBPassword=([A-Za-z0-9]{24})\n"));
                const QRegularExpressionMatch match = stored.match(iniAfter);
                QVERIFY2(match.hasMatch(), qPrintable(iniAfter));
                // From here on the generated password takes the place of the empty column value,
                // so the remaining checks are the same for all rows.
                password = match.captured(2);
                // The earlier settings must survive unchanged in front of the new text. With no
                // earlier file ini is empty, and this holds for any content.
                QVERIFY(iniAfter.startsWith(ini));
                QCOMPARE(zelmor::test::fileMode(iniFile), 0600);
                QVERIFY2(first.out.contains(QStringLiteral("generata e salvata in ") + iniFile), qPrintable(first.out));
                QVERIFY(!first.out.contains(password));
            } else {
                // A password that was supplied is not written back: the file keeps its own, even
                // when the environment overrides it.
                QCOMPARE(iniAfter, ini);
            }
            checkAccount(role, password, database);
            // A failed check inside a helper returns from the helper alone, so the test has to
            // stop itself here. The same goes after the next two helpers.
            if (QTest::currentTestFailed())
                return;
            checkSharedAccountWorks(sharedAccountString(role, password, database));
            if (QTest::currentTestFailed())
                return;
            checkAccountLimits(sharedAccountString(role, password, database));
            if (QTest::currentTestFailed())
                return;

            ado::Connection admin;
            admin.open(superuserString(database));
            // Read before the second run, to be compared with the state after it.
            const QString applied = scalar(admin, versionsSql).toString();
            const Run again = runSetup(arguments, variable);
            QVERIFY2(again.exitCode == 0, qPrintable(again.out + again.err));
            QVERIFY2(again.out.contains(QStringLiteral("nessuna modifica")), qPrintable(again.out));
            QCOMPARE(scalar(admin, versionsSql).toString(), applied);
            // The one row is "Rossi" from checkSharedAccountWorks, so the second run neither
            // emptied nor rebuilt the table.
            QCOMPARE(scalar(admin, QStringLiteral("SELECT COUNT(*) FROM Contatti")).toInt(), 1);
            // In the generated cases this shows that the second run used the stored password and
            // made no other.
            QCOMPARE(readFile(iniFile), iniAfter);

            // What a later upgrade creates is the account's too.
            admin.execute(QStringLiteral("CREATE TABLE NuovaTabella (RID integer GENERATED BY DEFAULT AS IDENTITY)"));
            // The administrator has just created the table and granted nothing on it. PostgreSQL
            // gives other roles no rights on a new table by itself, so the insert works only if
            // the set-up arranged default rights in advance.
            ado::Connection conn;
            conn.open(sharedAccountString(role, password, database));
            conn.execute(QStringLiteral("INSERT INTO NuovaTabella DEFAULT VALUES"));
            QCOMPARE(scalar(conn, QStringLiteral("SELECT COUNT(*) FROM NuovaTabella")).toInt(), 1);
            checkRefused(conn, QStringLiteral("TRUNCATE NuovaTabella"));

            const QString logged = log.written();
            const QString createRole = QStringLiteral("CREATE ROLE \"%1\" LOGIN PASSWORD '").arg(role);
            // Proves that the log really holds the statements. Without it the next check would
            // also pass on a log with nothing in it.
            QVERIFY2(logged.contains(createRole), "statement logging did not take");
            // Both spellings are searched, because an SQL literal doubles the quote: p'w becomes
            // p''w.
            QVERIFY2(!logged.contains(password) && !logged.contains(QString(password).replace(u'\'', "''")),
                     "the password is in the server's log");
            // The statement carries the SCRAM verifier in place of the password, so the hashing
            // took place before the text reached the server.
            QVERIFY(logged.contains(createRole + QStringLiteral("SCRAM-SHA-256$")));
        } catch (const PlatformError &e) {
            QFAIL(qPrintable(e.description()));
        }
    }

    // An account made by an older set-up, with the old default password and more rights
    // than the program uses: a settings file without DBPassword still means "ruvo", no
    // password is made, and running the command takes the extra rights back.
    void olderAccountIsUpgraded()
    {
        try {
            QVERIFY2(!pgSocket().isEmpty(), "No PostgreSQL test server: ZELMOR_PG_SOCKET is not set");
            const QString app = uniqueAppName("Zo");
            const QString role = app + QStringLiteral("Admin");
            const QString database = app + QStringLiteral("Db");
            ServerCleanup cleanup(database, role);
            QTemporaryDir dir;
            const QString iniFile = dir.filePath(QStringLiteral("Zelmor.ini"));
            const QString ini = QStringLiteral("[Zelmor]\nAppName=%1\nMSAccess=0\n").arg(app);
            writeFile(iniFile, ini);
            const QStringList arguments = postgresArguments(database, app, iniFile);
            // The variable gives the new role the old password while the settings file stays
            // without DBPassword, which is the state the second run has to recognise.
            const Run older = runSetup(arguments, QStringLiteral("ruvo"));
            QVERIFY2(older.exitCode == 0, qPrintable(older.out + older.err));
            ado::Connection admin;
            admin.open(superuserString(database));
            // PUBLIC is included because every role also has the rights granted to PUBLIC: taking
            // the right from the role alone would leave temporary tables allowed.
            admin.execute(QStringLiteral("GRANT TEMPORARY ON DATABASE \"%1\" TO PUBLIC, \"%2\"").arg(database, role));
            admin.execute(QStringLiteral("GRANT TRUNCATE ON ALL TABLES IN SCHEMA public TO \"%1\"").arg(role));
            admin.execute(
                QStringLiteral("GRANT UPDATE, DELETE ON Errori, LogInOut, SqlCommands TO \"%1\"").arg(role));

            // Run without the variable, so the password has to be worked out from the settings
            // file.
            const Run again = runSetup(arguments);
            QVERIFY2(again.exitCode == 0, qPrintable(again.out + again.err));
            // An unchanged file shows that no password was generated and stored for this existing
            // account.
            QCOMPARE(readFile(iniFile), ini);
            QCOMPARE(dbsetup::databasePassword(iniFile), QStringLiteral("ruvo"));
            checkAccount(role, QStringLiteral("ruvo"), database);
            if (QTest::currentTestFailed())
                return;
            checkAccountLimits(sharedAccountString(role, QStringLiteral("ruvo"), database));
        } catch (const PlatformError &e) {
            QFAIL(qPrintable(e.description()));
        }
    }

    // The after-create step runs once, on the new database; when it fails the database
    // is dropped again, so that the next run starts from the beginning.
    void postgresAfterCreate()
    {
        try {
            QVERIFY2(!pgSocket().isEmpty(), "No PostgreSQL test server: ZELMOR_PG_SOCKET is not set");
            // This test calls the set-up classes directly, since the after-create step is a C++
            // function that a child process could not be given.
            dbsetup::PostgresOptions options;
            options.host = pgSocket();
            options.port = pgPort().toInt();
            options.adminUser = qEnvironmentVariable("ZELMOR_PG_USER");
            options.appName = uniqueAppName("Zh");
            options.database = options.appName + QStringLiteral("Db");
            options.rolePassword = QStringLiteral("ruvo");
            ServerCleanup cleanup(options.database, options.roleName());
            dbsetup::DatabaseSetup setup(zelmor::test::sourceDir() + QStringLiteral("/db"));
            // The step captures this by reference. A text that is not empty reports failure and
            // ends up after the colon in the result's message; clearing it later makes the same
            // step succeed.
            QString answer = QStringLiteral("amministratore non creato");
            int calls = 0;
            setup.setAfterCreate([&](ado::Connection &conn) {
                ++calls;
                // The row is written before the failure is reported, so the failing run leaves a
                // database with content to be dropped.
                conn.execute(QStringLiteral("INSERT INTO Contatti (Denominazione) VALUES ('Amministratore')"));
                return answer;
            });
            const dbsetup::SetupResult failed = dbsetup::PostgresSetup(options, setup).run();
            QVERIFY(!failed.ok);
            QCOMPARE(failed.message,
                     QStringLiteral("Preparazione del nuovo database non riuscita: amministratore non creato"));
            ado::Connection server;
            server.open(superuserString(QStringLiteral("postgres")));
            QCOMPARE(
                scalar(server, QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {options.database})
                    .toInt(),
                0);

            answer.clear();
            for (int run = 0; run < 2; ++run) {
                const dbsetup::SetupResult result = dbsetup::PostgresSetup(options, setup).run();
                QVERIFY2(result.ok, qPrintable(result.message + result.details.join(u'\n')));
                // The first pass has to create the database, because the failed run left none; the
                // second finds it there and reports created as false.
                QCOMPARE(result.created, run == 0);
            }
            // One call from the failed run, one from the run that created the database and none
            // from the last: 1 + 1 + 0 = 2.
            QCOMPARE(calls, 2);
            ado::Connection conn;
            conn.open(superuserString(options.database));
            QCOMPARE(scalar(conn, QStringLiteral("SELECT Denominazione FROM Contatti")).toString(),
                     QStringLiteral("Amministratore"));
        } catch (const PlatformError &e) {
            QFAIL(qPrintable(e.description()));
        }
    }

    void sqliteFile()
    {
        try {
            QTemporaryDir dir;
            // The folder "Dati" does not exist yet, so the command has to make it as well as the
            // file. Both modes are checked below.
            const QString path = dir.filePath(QStringLiteral("Dati/Norv.db"));
            const Run first = runSetup({QStringLiteral("--sqlite"), path});
            QVERIFY2(first.exitCode == 0, qPrintable(first.out + first.err));
            QVERIFY(first.out.contains(QStringLiteral("Database creato.")));
            QCOMPARE(zelmor::test::fileMode(path), 0600);
            QCOMPARE(zelmor::test::fileMode(dir.filePath(QStringLiteral("Dati"))), 0700);
            const Run again = runSetup({QStringLiteral("--sqlite"), path});
            QVERIFY2(again.exitCode == 0, qPrintable(again.out + again.err));
            QVERIFY2(again.out.contains(QStringLiteral("nessuna modifica")), qPrintable(again.out));
            ado::Connection conn;
            conn.open(dbsetup::sqliteConnectionString(path));
            // Rows in this table show that the set-up filled in data and did not just create an
            // empty file.
            QVERIFY(scalar(conn, QStringLiteral("SELECT COUNT(*) FROM ElencoTabelle")).toInt() > 0);
        } catch (const PlatformError &e) {
            QFAIL(qPrintable(e.description()));
        }
    }

    void wrongCommandLine_data()
    {
        // Each row breaks the command line in one way, and none of them needs a server. The
        // password row matters because arguments can be seen in the system's process list.
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no engine") << QStringList{};
        QTest::newRow("both engines") << QStringList{"--postgres", "--sqlite", "a.db"};
        QTest::newRow("bad port") << QStringList{"--postgres", "--port", "porta"};
        QTest::newRow("password option") << QStringList{"--postgres", "--password", "x"};
        QTest::newRow("stray argument") << QStringList{"--sqlite", "a.db", "b.db"};
    }
    void wrongCommandLine()
    {
        QFETCH(QStringList, arguments);
        const Run run = runSetup(arguments);
        // 2 is the program's own answer to a wrong command line; a crash or a failed start would
        // give -1. Standard output must stay empty, while standard error is not checked.
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(DbSetupCommandTest)
#include "tst_dbsetupcommand.moc"
