// The dashboard's poll that lists 2,000 due items out of 100,000 appointments (the
// write-back check, the procedure, the list rebuilt and sorted) beside the bare call of
// p_Cruscotto_Select that reads the same rows. Best of three rounds each, in one run.
//
//   bench_cruscotto [postgres]

#include "BenchCommon.h"

#include <BCruscotto.h>
#include <CruscottoSelect.h>
#include <frmMain.h>

#include <CAdoSqlServer.h>
#include <Connection.h>
#include <TestDatabase.h>
#include <TestSchema.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>

namespace {

// Due must stay Rows / 50, the share that fillDiario puts in the past: the exit code compares the
// listed rows with it.
constexpr int Rows = 100000;
constexpr int Due = 2000;

// Every 50th appointment is the user's and on now; the rest begin in a month.
QString fillDiario(zelmor::test::Engine engine)
{
    // NOW() is not built into SQLite, so the connection has to supply it. Only multiples of 50 get
    // a past start, so the offsets run from 0 to 550 minutes: i = 650 began 50 minutes ago and i =
    // 600 begins now.
    if (engine == zelmor::test::Engine::SQLite)
        return QStringLiteral(
                   "INSERT INTO Diario (RID, Oggetto, DataInizio, DataFine, FK_Utente, FK_Creator, HideString)"
                   " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                   " SELECT i, 'Appuntamento ' || i,"
                   " CASE WHEN i % 50 = 0 THEN datetime(NOW(), '-' || (i % 600) || ' minutes') ELSE datetime(NOW(), '+30 days') END,"
                   " datetime(NOW(), '+31 days'), 7, 7, '' FROM n")
            .arg(Rows);
    // The same rows in PostgreSQL's terms; the times are cut to whole seconds and carry no time
    // zone.
    return QStringLiteral("INSERT INTO Diario (RID, Oggetto, DataInizio, DataFine, FK_Utente, FK_Creator, HideString)"
                          " SELECT i, 'Appuntamento ' || i,"
                          " CASE WHEN i % 50 = 0 THEN LOCALTIMESTAMP(0) - make_interval(mins => i % 600)"
                          " ELSE LOCALTIMESTAMP(0) + interval '30 days' END,"
                          " LOCALTIMESTAMP(0) + interval '31 days', 7, 7, '' FROM generate_series(1, %1) AS i")
        .arg(Rows);
}

} // namespace

// Returns 0 only when the list ends up with exactly Due items; a failed setup returns 1, so a
// script can tell a bad run from a slow one.
int main(int argc, char *argv[])
{
    bench::useOffscreenWindows();
    QApplication app(argc, argv);
    const bool postgres = argc > 1 && qstrcmp(argv[1], "postgres") == 0;
    const zelmor::test::Engine engine = postgres ? zelmor::test::Engine::PostgreSQL : zelmor::test::Engine::SQLite;
    // A folder already set by the caller wins; the default only fills the gap. The variable is
    // read again below for the link to the db folder.
    if (qEnvironmentVariableIsEmpty("ZELMOR_SOURCE_DIR"))
        qputenv("ZELMOR_SOURCE_DIR", bench::sourceDir);
    zelmor::test::TestDatabase db(engine);
    QString failure = db.failure();
    if (failure.isEmpty())
        failure = zelmor::test::applySchema(db);
    if (!failure.isEmpty()) {
        std::printf("bench_cruscotto: %s\n", qPrintable(failure));
        return 1;
    }
    // The user comes before the appointments, which name 7 as both FK_Utente and FK_Creator.
    db.connection().execute(QStringLiteral("INSERT INTO Utente (RID, UserName, FK_GruppoUtenti) VALUES (7, 'u7', 1)"));
    db.connection().execute(fillDiario(engine));

    // Declared before the window, so both folders are removed only after it has been destroyed.
    QTemporaryDir program;
    QTemporaryDir settings;
    qputenv("ZELMOR_CONFIG_DIR", settings.path().toLocal8Bit());
    QFile::link(QString::fromLocal8Bit(qgetenv("ZELMOR_SOURCE_DIR")) + QStringLiteral("/db"),
                program.filePath(QStringLiteral("db")));
    QFile ini(program.filePath(QStringLiteral("Zelmor.ini")));
    if (!ini.open(QIODevice::WriteOnly))
        return 1;
    ini.write("[Zelmor]\r\nAppName=Norv\r\nPortaCruscotto=1\r\n"); // nobody listens
    // Closing writes out the buffered text, so the file is complete before Main starts the
    // dashboard.
    ini.close();
    cruscotto::BCruscotto::setProgramFolder(program.path());
    cruscotto::BCruscotto::setLockFolder(program.path());

    const int serverType = db.defaultServerType();
    // Four fields parted by U+00A4: connection string, user, application name, server type. The
    // escape takes exactly four hex digits, so the 7 after it is the user's number. User and name
    // match the row inserted above and the AppName in the ini file.
    const QString connection = db.connectionString(serverType) + QStringLiteral("\u00A47\u00A4Norv\u00A4") +
                               QString::number(serverType);
    cruscotto::Surroundings none;
    // Hands back a null pointer, so the dashboard gets no tray icon from here.
    none.tray = [] { return std::unique_ptr<cruscotto::TrayIcon>(); };
    std::unique_ptr<cruscotto::frmMain> window = cruscotto::BCruscotto::Main({connection}, none);
    if (!window) {
        std::printf("bench_cruscotto: the dashboard did not start\n");
        return 1;
    }
    auto *list = window->findChild<QTreeWidget *>(QStringLiteral("lswCruscotto"));

    // The bare side has its own connection, opened before the timing so that connecting is not
    // counted.
    CAdoSqlServer ado;
    ado.setTipoServer(qint16(serverType));
    ado.Connect(db.connectionString(serverType));
    cruscotto::SelectValues values;
    // The same user as in the dashboard's start string; another one would select other rows.
    values.idUtente = 7;
    int bareRows = 0;
    const double bare = bench::bestOf(3, [&] {
        const AdoCommand cmd = cruscotto::newSelectCommand(ado, qint16(serverType), values);
        const AdoRecordset rs = ado.getNewRecordsetByCmd(cmd, QStringLiteral("bench"));
        // Reset in each round, otherwise three rounds over 2,000 rows would report 6,000.
        bareRows = 0;
        for (; rs && !rs->eof(); rs->MoveNext()) {
            for (const char *field : {"Tipo", "RID", "Notifica", "Data", "Oggetto"})
                rs->value(QString::fromLatin1(field));
            ++bareRows;
        }
    });
    const double poll = bench::bestOf(3, [&] { window->execIdle(); });
    std::printf("%s: %d rows listed (%d due of %d); poll %.1f ms, bare call %.1f ms (%d rows), ratio %.2f\n",
                postgres ? "postgres" : "sqlite", list->topLevelItemCount(), Due, Rows, poll, bare, bareRows,
                poll / bare);
    // The list is still counted after this call, which works because the window belongs to the
    // pointer in main and lives until it returns.
    cruscotto::BCruscotto::terminateApplication();
    return list->topLevelItemCount() == Due ? 0 : 1;
}
