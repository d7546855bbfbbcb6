// The whole schema of db/ on both engines, and the file database's set-up.

#include "SchemaCheck.h"

#include <Connection.h>
#include <DatabaseSetup.h>
#include <PlatformError.h>
#include <RecordInUse.h>
#include <Recordset.h>
#include <TestDatabase.h>
#include <TestSupport.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace zelmor;
using namespace zelmor::dbsetup;
using namespace zelmor::dbsetup::test;

namespace
{

QString schemaFolder()
{
    return zelmor::test::sourceDir() + QStringLiteral("/db");
}

// Without a row the result is an invalid QVariant, which toInt() would turn into 0 and toString()
// into an empty text.
QVariant scalar(ado::Connection &connection, const QString &sql, const QVariantList &params = {})
{
    auto rows = ado::Recordset::open(sql, connection, params);
    return rows->eof() ? QVariant() : rows->value(0);
}

// Fills in the name alone and returns the new RID. The dialect decides how the key comes back:
// either the INSERT itself yields a row holding it, or the connection is asked for the last
// inserted id afterwards.
qint64 insertContact(ado::Connection &connection, const QString &name)
{
    const QString sql = connection.dialect().insertReturningId(
        QStringLiteral("INSERT INTO Contatti (Denominazione) VALUES (?)"), QStringLiteral("RID"));
    if (!connection.dialect().identityFromInsert()) {
        connection.execute(sql, {name});
        return connection.lastInsertId();
    }
    return ado::Recordset::open(sql, connection, {name})->value(0).toLongLong();
}

// Puts the user's message on the first line and each technical reason on a line below, so that a
// failed check shows both.
QString joined(const SetupResult &result)
{
    return (QStringList{result.message} + result.details).join(u'\n');
}

// Counted from the folder at run time, so a schema file added to db/ needs no change in the tests
// that compare against it.
int schemaFileCount()
{
    return int(QDir(schemaFolder()).entryList({QStringLiteral("*.sql")}, QDir::Files).size());
}

} // namespace

// QVERIFY2 returns from the function it stands in. As a macro this ends the test itself on
// failure, whereas a helper function would only end the helper and let the test go on without a
// schema.
#define APPLY_SCHEMA(db, folder)                                                                                       \
    do {                                                                                                               \
        const SetupResult applied_ = applySchema(db, folder);                                                          \
        QVERIFY2(applied_.ok, qPrintable(joined(applied_)));                                                           \
    } while (false)

// Qt Test runs each private slot as a test, once for each row that the slot of the same name
// ending in _data supplies. Bodies that reach the database code catch PlatformError and fail with
// its description, because an exception leaving a slot would stop the remaining tests.
class DbSetupTest : public QObject
{
    Q_OBJECT

private slots:
    // Every table and view of the expected lists, with the columns named, reached by
    // the names as spelled there.
    void expectedTablesAndColumns_data() { zelmor::test::addEngineRows(); }
    void expectedTablesAndColumns()
    {
        try {
            ZELMOR_TEST_DATABASE(db);
            const SetupResult applied = applySchema(db, schemaFolder());
            QVERIFY2(applied.ok, qPrintable(joined(applied)));
            // On a new database each file counts as applied, so a smaller number would mean that a
            // file was passed over.
            QCOMPARE(applied.applied.size(), schemaFileCount());

            const QList<ExpectedTable> expected = readExpectedLists(schemaFolder() + QStringLiteral("/expected"));
            // A missing or empty folder yields an empty list, and the loop below would then pass
            // without having checked anything.
            QVERIFY(!expected.isEmpty());
            // Problems are gathered and reported together, so one run shows every table or column
            // that is absent, each with its place in the lists.
            QStringList problems;
            for (const ExpectedTable &t : expected) {
                if (const QString problem = selectProblem(db.connection(), t); !problem.isEmpty())
                    problems << QStringLiteral("%1 %2: %3").arg(t.where, t.table, problem);
            }
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        } catch (const PlatformError &e) {
            QFAIL(qPrintable(e.description()));
        }
    }

    // A second application skips every file; a forced one (every file changed by a
    // comment) runs every statement again and still changes no table, column or row.
    void applyingAgainChangesNothing_data() { zelmor::test::addEngineRows(); }
    void applyingAgainChangesNothing()
    {
        try {
            ZELMOR_TEST_DATABASE(db);
            QTemporaryDir dir;
            // The test appends to the schema files, so it works on a copy and leaves the source
            // folder untouched.
            const QString folder = copySchemaFolder(schemaFolder(), dir.filePath(QStringLiteral("db")));
            APPLY_SCHEMA(db, folder);
            const auto before = shapeOf(db.connection());
            // Makes sure the shape really was read; two empty maps would compare equal further
            // down.
            QVERIFY(before.contains(QStringLiteral("contatti")));

            const SetupResult second = applySchema(db, folder);
            QVERIFY2(second.ok, qPrintable(joined(second)));
            QVERIFY(second.applied.isEmpty());

            // A trailing comment changes a file's content without adding a statement, which is
            // enough for the file to be applied again.
            for (const QString &name : QDir(folder).entryList({QStringLiteral("*.sql")})) {
                QFile file(QDir(folder).filePath(name));
                QVERIFY(file.open(QIODevice::Append));
                file.write("\n-- applied again\n");
            }
            const SetupResult forced = applySchema(db, folder);
            QVERIFY2(forced.ok, qPrintable(joined(forced)));
            QCOMPARE(forced.applied.size(), schemaFileCount());
            const auto after = shapeOf(db.connection());
            // Going key by key stops at the first table that differs. A table that has vanished
            // gives an empty text here and fails as well; the comparison of keys afterwards
            // catches tables that were added.
            for (auto it = before.cbegin(); it != before.cend(); ++it)
                QCOMPARE(after.value(it.key()), it.value());
            QCOMPARE(after.keys(), before.keys());
        } catch (const PlatformError &e) {
            QFAIL(qPrintable(e.description()));
        }
    }

    // A database made by an older contacts file (one column fewer) gets the column and
    // keeps its rows.
    void olderDatabaseIsUpgraded_data() { zelmor::test::addEngineRows(); }
    void olderDatabaseIsUpgraded()
    {
        try {
            ZELMOR_TEST_DATABASE(db);
            QTemporaryDir dir;
            const QString folder = copySchemaFolder(schemaFolder(), dir.filePath(QStringLiteral("db")));
            const QString contacts = QDir(folder).filePath(QStringLiteral("09_contacts.sql"));
            // The text must match the line in 09_contacts.sql exactly, line break included. If
            // that line is ever reworded, this check stops the test instead of letting it run on a
            // database that already has the column.
            QVERIFY(replaceInFile(contacts, QStringLiteral("  Email2 @TEXT(100),\n"), QString()));
            APPLY_SCHEMA(db, folder);
            ado::Connection &conn = db.connection();
            const ExpectedTable email2{QString(), QStringLiteral("Contatti"), {QStringLiteral("Email2")}};
            // Proves that the column is absent before the upgrade, without which finding it
            // afterwards would show nothing.
            QVERIFY(!selectProblem(conn, email2).isEmpty());
            const qint64 rid = insertContact(conn, QStringLiteral("Rossi"));

            // Copies over the altered folder and so restores the full contacts file; the other
            // files keep their content.
            copySchemaFolder(schemaFolder(), folder);
            const SetupResult upgrade = applySchema(db, folder);
            QVERIFY2(upgrade.ok, qPrintable(joined(upgrade)));
            // Only the file whose content changed may be applied, so the list holds this one name.
            QCOMPARE(upgrade.applied, QStringList({QStringLiteral("09_contacts.sql")}));
            QCOMPARE(selectProblem(conn, email2), QString());
            // The row is looked up by the RID it had before, which shows that the upgrade kept
            // both the row and its key.
            QCOMPARE(scalar(conn, QStringLiteral("SELECT Denominazione FROM Contatti WHERE RID = ?"), {rid}).toString(),
                     QStringLiteral("Rossi"));
            // Writing to the new column shows that it is usable, not merely listed.
            conn.execute(QStringLiteral("UPDATE Contatti SET Email2 = ? WHERE RID = ?"),
                         {QStringLiteral("a@b.it"), rid});
            QCOMPARE(scalar(conn, QStringLiteral("SELECT COUNT(*) FROM Contatti")).toInt(), 1);
        } catch (const PlatformError &e) {
            QFAIL(qPrintable(e.description()));
        }
    }

    // A contact named by an attachment row cannot be deleted alone: the commit is refused.
    // Deleting the attachment first in the same transaction succeeds.
    void referencedMasterIsKept_data() { zelmor::test::addEngineRows(); }
    void referencedMasterIsKept()
    {
        try {
            ZELMOR_TEST_DATABASE(db);
            APPLY_SCHEMA(db, schemaFolder());
            ado::Connection &conn = db.connection();
            const qint64 contact = insertContact(conn, QStringLiteral("Rossi"));
            conn.execute(QStringLiteral("INSERT INTO AllegatiContatti (FK_Contatto, NomeFile) VALUES (?, ?)"),
                         {contact, QStringLiteral("a.pdf")});

            conn.beginTrans();
            // The DELETE itself goes through although an attachment still names the contact; the
            // reference is checked only at the commit.
            conn.execute(QStringLiteral("DELETE FROM Contatti WHERE RID = ?"), {contact});
            long number = 0;
            // The inner try keeps the expected error from reaching the outer handler, which would
            // fail the test. If the commit went through, number would stay 0 and the comparison
            // below would fail.
            try {
                conn.commitTrans();
            } catch (const PlatformError &e) {
                number = e.number();
            }
            QCOMPARE(number, zelmor::errnum::RecordInUse);
            // A refused commit must also end the transaction, or the beginTrans() further down
            // would start inside the old one. The contact is then expected to be back, with a
            // count of 1.
            QVERIFY(!conn.inTransaction());
            QCOMPARE(scalar(conn, QStringLiteral("SELECT COUNT(*) FROM Contatti WHERE RID = ?"), {contact}).toInt(), 1);

            conn.beginTrans();
            // The contact goes while its attachment still refers to it, and the attachment
            // follows. This order works only because the check waits for the commit, when neither
            // row is left.
            conn.execute(QStringLiteral("DELETE FROM Contatti WHERE RID = ?"), {contact});
            conn.execute(QStringLiteral("DELETE FROM AllegatiContatti WHERE FK_Contatto = ?"), {contact});
            conn.commitTrans();
            QCOMPARE(scalar(conn, QStringLiteral("SELECT COUNT(*) FROM Contatti")).toInt(), 0);
        } catch (const PlatformError &e) {
            QFAIL(qPrintable(e.description()));
        }
    }

    // Crosses the engines with the conditions by hand, since each row needs both: 2 engines and 5
    // conditions make 10 rows, with names such as "sqlite: Denominazione = 'ROSSI'".
    void textIgnoresLetterCase_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("found");
        // The rows with À matter most for SQLite, whose built-in LIKE folds ASCII letters only;
        // 'CITTÀ' finds "Città" only if accented letters are folded too. The texts are UTF-8
        // bytes, hence fromUtf8() wherever they are used.
        const QList<std::pair<const char *, const char *>> cases = {
            {"Denominazione LIKE 'ro%'", "Rossi"}, {"Denominazione = 'ROSSI'", "Rossi"},
            {"Denominazione = 'CITTÀ'", "Città"},  {"Denominazione LIKE 'CITTÀ%'", "Città"},
            {"Denominazione = 'città'", "Città"},
        };
        const QList<std::pair<const char *, zelmor::test::Engine>> engines = {
            {"sqlite", zelmor::test::Engine::SQLite}, {"postgres", zelmor::test::Engine::PostgreSQL}};
        for (const auto &[name, engine] : engines) {
            for (const auto &[condition, found] : cases)
                QTest::newRow(
                    qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name), QString::fromUtf8(condition))))
                    << int(engine) << QString::fromUtf8(condition) << QString::fromUtf8(found);
        }
    }
    void textIgnoresLetterCase()
    {
        try {
            QFETCH(QString, condition);
            QFETCH(QString, found);
            ZELMOR_TEST_DATABASE(db);
            APPLY_SCHEMA(db, schemaFolder());
            ado::Connection &conn = db.connection();
            // Three contacts are stored and each condition must find exactly one. "Bianchi" fits
            // none of them, so a condition that matched too much would show in the count.
            for (const char *name : {"Rossi", "Città", "Bianchi"})
                insertContact(conn, QString::fromUtf8(name));
            auto rows =
                ado::Recordset::open(QStringLiteral("SELECT Denominazione FROM Contatti WHERE ") + condition, conn);
            QCOMPARE(rows->RecordCount(), 1);
            QCOMPARE(rows->value(0).toString(), found);
        } catch (const PlatformError &e) {
            QFAIL(qPrintable(e.description()));
        }
    }

    void deletedContactKeyIsNotReused_data() { zelmor::test::addEngineRows(); }
    // Deletes the highest key, the one case in which SQLite would by default hand out the same
    // number again, as it takes the largest key plus one. If "Secondo" got 2, "Terzo" must get 3
    // and not 2.
    void deletedContactKeyIsNotReused()
    {
        try {
            ZELMOR_TEST_DATABASE(db);
            APPLY_SCHEMA(db, schemaFolder());
            ado::Connection &conn = db.connection();
            insertContact(conn, QStringLiteral("Primo"));
            const qint64 last = insertContact(conn, QStringLiteral("Secondo"));
            conn.execute(QStringLiteral("DELETE FROM Contatti WHERE RID = ?"), {last});
            QCOMPARE(insertContact(conn, QStringLiteral("Terzo")), last + 1);
        } catch (const PlatformError &e) {
            QFAIL(qPrintable(e.description()));
        }
    }

    // A missing file (in a missing folder) is created with the schema and the seeds, and
    // the after-create step runs once on it, able to write. File and folder are the
    // owner's alone.
    void newFileDatabase()
    {
        try {
            QTemporaryDir dir;
            // Two folder levels are missing, and one has a space in its name, so this covers
            // creating a nested path as well as quoting it in the connection string.
            const QString path = dir.filePath(QStringLiteral("Dati/nuova cartella/Norv.db"));
            DatabaseSetup setup(schemaFolder());
            int calls = 0;
            // The step counts its calls and writes a row; the empty text it returns stands for
            // success.
            setup.setAfterCreate([&calls](ado::Connection &conn) {
                ++calls;
                conn.execute(QStringLiteral("INSERT INTO Contatti (Denominazione) VALUES ('Amministratore')"));
                return QString();
            });
            const SetupResult created = setup.ensureFileDatabase(path);
            QVERIFY2(created.ok, qPrintable(joined(created)));
            QVERIFY(created.created);
            QCOMPARE(created.applied.size(), schemaFileCount());
            QCOMPARE(calls, 1);
            // The modes are octal: 0600 is read and write for the owner, 0700 adds entering the
            // folder. The folder checked is the innermost one, "nuova cartella".
            QCOMPARE(zelmor::test::fileMode(path), 0600);
            QCOMPARE(zelmor::test::fileMode(QFileInfo(path).absolutePath()), 0700);

            // The second call finds the file, so it reports nothing created or applied, and the
            // counter stays at 1.
            const SetupResult again = setup.ensureFileDatabase(path);
            QVERIFY2(again.ok, qPrintable(joined(again)));
            QVERIFY(!again.created);
            QVERIFY(again.applied.isEmpty());
            QCOMPARE(calls, 1);

            // A separate connection reads the file back, so the checks see what was really stored.
            // The single contact is the one from the after-create step, which also shows that the
            // schema seeds none of its own.
            ado::Connection conn;
            conn.open(sqliteConnectionString(path));
            QCOMPARE(scalar(conn, QStringLiteral("SELECT COUNT(*) FROM Contatti")).toInt(), 1);
            QCOMPARE(scalar(conn, QStringLiteral("SELECT DESCRIZIONE FROM NUMERATORI WHERE RID = 1")).toString(),
                     QStringLiteral("Prima Nota"));
            QVERIFY(scalar(conn, QStringLiteral("SELECT COUNT(*) FROM NumeratoriRisorse")).toInt() > 0);
        } catch (const PlatformError &e) {
            QFAIL(qPrintable(e.description()));
        }
    }

    // An existing file made by an older schema is upgraded in place, the after-create
    // step does not run, and its rows stay.
    void existingFileDatabaseIsUpgraded()
    {
        try {
            QTemporaryDir dir;
            const QString folder = copySchemaFolder(schemaFolder(), dir.filePath(QStringLiteral("db")));
            // Both replacements change the same file, so the upgrade further down has to add a
            // column and a reference in one application.
            QVERIFY(replaceInFile(QDir(folder).filePath(QStringLiteral("09_contacts.sql")),
                                  QStringLiteral("  Email2 @TEXT(100),\n"), QString()));
            // An older file whose contacts did not refer to the payment terms yet.
            QVERIFY(replaceInFile(QDir(folder).filePath(QStringLiteral("09_contacts.sql")),
                                  QStringLiteral("FK_Pagamento @REF(Pagamenti)"), QStringLiteral("FK_Pagamento @INT")));
            const QString path = dir.filePath(QStringLiteral("Norv.db"));
            QVERIFY(DatabaseSetup(folder).ensureFileDatabase(path).ok);
            {
                // The block ends this connection's life before the upgrade opens the same file.
                ado::Connection conn;
                conn.open(sqliteConnectionString(path));
                const qint64 rid = insertContact(conn, QStringLiteral("Rossi"));
                // No payment term 999 exists. The row is accepted because FK_Pagamento is still a
                // plain number in this older schema; the upgrade then has to deal with it before
                // the reference can hold.
                conn.execute(QStringLiteral("UPDATE Contatti SET FK_Pagamento = 999 WHERE RID = ?"), {rid});
            }
            // From here on the unaltered schema folder is used, which is what makes the file an
            // older one.
            DatabaseSetup setup(schemaFolder());
            bool called = false;
            setup.setAfterCreate([&called](ado::Connection &) {
                called = true;
                return QString();
            });
            const SetupResult upgraded = setup.ensureFileDatabase(path);
            QVERIFY2(upgraded.ok, qPrintable(joined(upgraded)));
            QVERIFY(!upgraded.created);
            QCOMPARE(upgraded.applied, QStringList({QStringLiteral("09_contacts.sql")}));
            // The number at the end is the count of rows that were changed, here the one contact
            // pointing to 999.
            QCOMPARE(upgraded.notices, QStringList{QStringLiteral(
                                           "Contatti.FK_Pagamento: righe senza corrispondenza in Pagamenti impostate a "
                                           "Null: 1")});
            QVERIFY(!called);
            ado::Connection conn;
            conn.open(sqliteConnectionString(path));
            // Finding "Rossi" under both conditions shows that the row survived, that the new
            // column is empty in it and that the dangling reference was cleared.
            QCOMPARE(scalar(conn, QStringLiteral("SELECT Denominazione FROM Contatti WHERE Email2 IS NULL AND "
                                                 "FK_Pagamento IS NULL")).toString(),
                     QStringLiteral("Rossi"));
        } catch (const PlatformError &e) {
            QFAIL(qPrintable(e.description()));
        }
    }

    // A creation that fails answers with an Italian message and leaves no file behind, so
    // that the next start tries again from the beginning.
    void failedCreation_data()
    {
        QTest::addColumn<QString>("brokenFile"); // appended to 09_contacts.sql
        QTest::addColumn<QString>("stepAnswer");
        QTest::addColumn<QString>("message");
        // In the first two rows the step's answer is empty, meaning success, so the failure can
        // come only from the schema. In the third nothing is appended to the file, and the step's
        // own text must appear at the end of the message.
        QTest::newRow("schema fails") << "SEED INTO Manca (RID) VALUES (1);\n"
                                      << ""
                                      << "Aggiornamento dello schema del database non riuscito";
        QTest::newRow("schema does not parse") << "DROP TABLE Contatti;\n"
                                               << ""
                                               << "Aggiornamento dello schema del database non riuscito";
        QTest::newRow("after-create step fails") << ""
                                                 << "utente non creato"
                                                 << "Preparazione del nuovo database non riuscita: utente non creato";
    }
    void failedCreation()
    {
        QFETCH(QString, brokenFile);
        QFETCH(QString, stepAnswer);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString folder = copySchemaFolder(schemaFolder(), dir.filePath(QStringLiteral("db")));
        {
            // The block closes the file, so the appended text is written out before the set-up
            // reads it.
            QFile file(QDir(folder).filePath(QStringLiteral("09_contacts.sql")));
            QVERIFY(file.open(QIODevice::Append));
            file.write(brokenFile.toUtf8());
        }
        DatabaseSetup setup(folder);
        setup.setAfterCreate([stepAnswer](ado::Connection &) {
            return stepAnswer;
        });
        const QString path = dir.filePath(QStringLiteral("Norv.db"));
        const SetupResult result = setup.ensureFileDatabase(path);
        QVERIFY(!result.ok);
        QCOMPARE(result.message, message);
        // The file must be gone in each case, including the third, where the schema had been
        // applied before the step refused.
        QVERIFY(!QFile::exists(path));
    }

    void unusablePath_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("message");
        // Each row stops at a different point: the path is a folder, its parent is a regular file
        // in which no folder can be made, or its name holds both kinds of quote and fits no
        // connection string value.
        QTest::newRow("a folder") << "cartella"
                                  << "Il percorso del database non è un file";
        QTest::newRow("under a file") << "file/Norv.db"
                                      << "Impossibile creare la cartella del database";
        QTest::newRow("both quotes") << "a\"b'c.db"
                                     << "Il percorso del database non è utilizzabile";
    }
    void unusablePath()
    {
        QFETCH(QString, relative);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("cartella")));
        // Opening for writing is enough to create the empty file that the second row uses as if it
        // were a folder.
        QFile file(dir.filePath(QStringLiteral("file")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const SetupResult result = DatabaseSetup(schemaFolder()).ensureFileDatabase(dir.filePath(relative));
        QVERIFY(!result.ok);
        // Only the start is compared, which leaves room for details after the fixed text; on
        // failure the whole message is shown.
        QVERIFY2(result.message.startsWith(message), qPrintable(result.message));
    }
};

// Starts the tests with a QCoreApplication, which needs no display. The .moc file is included
// below because a class with Q_OBJECT defined in a .cpp needs its generated code in the same unit.
QTEST_GUILESS_MAIN(DbSetupTest)
#include "tst_dbsetup.moc"
