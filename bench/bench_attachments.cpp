// Refreshes an attachment pane over one folder of 2,000 rows (the contacts' settings,
// files on disk), beside the bare query of the same rows through the connection with
// every value read, and beside the refresh's icon lookups. Best of nine rounds.
// Runs on SQLite, and on PostgreSQL when ZELMOR_PG_SOCKET names a server.

#include "BenchSupport.h"

#include <AttachmentList.h>
#include <AttachmentPane.h>
#include <AttachmentsIcons.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

using namespace zelmor::test;

namespace {

// Divisible by 5 and by 50, so each of the five extensions gets 400 files and 40 rows carry
// Cartella 1.
constexpr int kRows = 2000;
constexpr int kRounds = 9;

double best(const std::function<void()> &step)
{
    return bench::bestOf(kRounds, step);
}

void run(Engine engine, const char *name)
{
    bench::Session fresh(engine);
    if (!fresh.open(name))
        return;
    TestDatabase &db = fresh.db;
    TestSession &session = *fresh.session;
    QTemporaryDir folder;
    PathAllegati = folder.path();
    session.exec(QStringLiteral("INSERT INTO Contatti (RID) VALUES (12)"));
    auto &c = db.connection();
    // One transaction around all the rows spares the filling a commit for each INSERT.
    c.beginTrans();
    const QStringList extensions{"pdf", "odt", "ods", "jpg", "txt"};
    for (int i = 0; i < kRows; ++i) {
        const QString file = QStringLiteral("12_documento %1.%2").arg(i, 4, 10, QLatin1Char('0')).arg(extensions[i % 5]);
        // The temporary QFile closes at the end of the statement and leaves an empty file: for i =
        // 7, "12_documento 0007.ods".
        QFile(folder.filePath(file)).open(QIODevice::WriteOnly);
        c.execute(QStringLiteral("INSERT INTO AllegatiContatti (FK_Contatto, Descrizione, NomeFile, Percorso, Cartella) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {12, QStringLiteral("Documento %1").arg(i), folder.filePath(file), folder.path(), i % 50 == 0 ? 1 : 0});
    }
    c.commitTrans();

    const QString sql = QStringLiteral("SELECT RID, DESCRIZIONE, NOMEFILE, CARTELLA FROM AllegatiContatti WHERE "
                                       "FK_Contatto = ? AND PERCORSO = ? ORDER BY CARTELLA DESC, DESCRIZIONE");
    // Both timed loops add to this sum and its last digit is printed, so the compiler cannot drop
    // the reads as unused.
    qint64 touched = 0;
    const double bare = best([&] {
        const auto rs = zelmor::ado::Recordset::open(sql, *mAdo->getActiveConnection(), {12, folder.path()});
        for (; !rs->eof(); rs->MoveNext())
            touched += rs->value(0).toInt() + rs->value(1).toString().size() + rs->value(2).toString().size()
                + rs->value(3).toInt();
    });

    AttachmentSettings settings = AttachmentSettings::contacts();
    // Has to be the owner the rows were inserted with, which the bare query asks for too.
    settings.ownerId = [] { return 12; };
    settings.canWrite = [] { return true; };
    AttachmentPane pane(settings);
    pane.resize(800, 600);
    pane.show();
    const double refresh = best([&] { pane.refresh(); });
    // The icon lookups of the refresh's rows, by their tags.
    QStringList tags;
    // Collected after the last refresh and outside the timing, so the step below measures the
    // lookups alone.
    for (int i = 0; i < pane.list()->topLevelItemCount(); ++i)
        tags << pane.list()->topLevelItem(i)->data(0, AllegatoTagRole).toString();
    const double icons = best([&] {
        for (const QString &tag : tags)
            touched += GetIcon(tag).isNull() ? 1 : 0;
    });
    // The time for the rows is a difference of two separate bests, not a measurement: a refresh of
    // 30 ms with icons of 10 ms leaves 20 ms, and beside a bare query of 5 ms rows/bare is 4.00.
    std::printf("%-10s rows %d: bare query %.1f ms, refresh %.1f ms (icons %.1f ms, rows %.1f ms), "
                "rows/bare %.2f [%lld]\n",
                name, pane.list()->topLevelItemCount(), bare, refresh, icons, refresh - icons, (refresh - icons) / bare,
                static_cast<long long>(touched % 10));
    // The temporary folder is deleted when this function ends, so the global must not keep its
    // path into the next engine's run.
    PathAllegati.clear();
}

} // namespace

int main(int argc, char **argv)
{
    bench::useWindowBenchEnvironment();
    QApplication app(argc, argv);
    run(Engine::SQLite, "SQLite");
    if (!qEnvironmentVariableIsEmpty("ZELMOR_PG_SOCKET"))
        run(Engine::PostgreSQL, "PostgreSQL");
    return 0;
}
