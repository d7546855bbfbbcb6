// Imports 50,000 new price-list lines into Articoli through the import (one transaction,
// one unit look-up per distinct unit text, one INSERT ... WHERE NOT EXISTS per line),
// beside 50,000 bare single-row INSERTs of the same rows through one prepared QSqlQuery
// in one transaction. Best of three rounds, Articoli emptied before each. Runs on
// SQLite, and on PostgreSQL when ZELMOR_PG_SOCKET names a server.

#include "BenchSupport.h"

#include <ArticleImport.h>
#include <ConnectionString.h>
#include <SqliteSetup.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cstdio>

using namespace zelmor::test;
using namespace masterdata;

namespace {

constexpr int kRows = 50000;
constexpr int kRounds = 3;

QList<PriceListRow> priceList()
{
    QList<PriceListRow> rows;
    rows.reserve(kRows);
    const QStringList units{QStringLiteral("PZ"), QStringLiteral("MT"), QStringLiteral("KG")};
    for (int i = 1; i <= kRows; ++i)
        rows << PriceListRow{QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0')),
                             QStringLiteral("Articolo di listino numero %1").arg(i), units[i % 3], i + 1};
    return rows;
}

// Each round starts from an empty article table.
double best(TestSession &session, const std::function<void()> &step)
{
    return bench::bestOf(kRounds, step, [&session] { session.exec(QStringLiteral("DELETE FROM Articoli")); });
}

void run(Engine engine, const char *name)
{
    bench::Session fresh(engine);
    if (!fresh.open(name))
        return;
    TestDatabase &db = fresh.db;
    TestSession &session = *fresh.session;
    session.exec(QStringLiteral("INSERT INTO UnitaMisura (RID, CODICE, DESCRIZIONE, CodiceACCA) VALUES (1, 'PZ', 'P', 'PZ')"));
    session.exec(QStringLiteral("INSERT INTO UnitaMisura (RID, CODICE, DESCRIZIONE, CodiceACCA) VALUES (2, 'MT', 'M', 'MT')"));
    session.exec(QStringLiteral("INSERT INTO UnitaMisura (RID, CODICE, DESCRIZIONE, CodiceACCA) VALUES (3, 'KG', 'K', 'KG')"));
    session.exec(QStringLiteral("INSERT INTO Marche (RID, CODICE, DESCRIZIONE) VALUES (7, 'M1', 'MARCA')"));
    const QList<PriceListRow> rows = priceList();

    qint64 written = 0;
    const double imported = best(session, [&] {
        ArticleImport import(*mAdo, QStringLiteral("bench"));
        written = import.executeImport(rows, 7, PriceListFormat::Acca).counts.written;
    });
    // The bare side uses a Qt connection of its own to the same database.
    const zelmor::ado::ConnectionInfo info = db.connection().info();
    QSqlDatabase conn = QSqlDatabase::addDatabase(info.qtDriver, QStringLiteral("bench.raw"));
    conn.setDatabaseName(info.database);
    conn.setHostName(info.host);
    conn.setPort(info.port);
    conn.setUserName(info.user);
    conn.open();
    if (engine == Engine::SQLite)
        zelmor::ado::SqliteSetup::loadExtension(conn, zelmor::ado::SqliteSetup::extensionPath());
    const double bare = best(session, [&] {
        conn.transaction();
        QSqlQuery insert(conn);
        insert.prepare(QStringLiteral("INSERT INTO ARTICOLI (CODICE, DESCRIZIONE, FK_UNITAMISURA, FK_MARCA) "
                                      "VALUES (?, ?, ?, ?)"));
        for (const PriceListRow &row : rows) {
            insert.addBindValue(row.code);
            insert.addBindValue(row.description);
            insert.addBindValue(row.unit == QLatin1String("PZ") ? 1 : row.unit == QLatin1String("MT") ? 2 : 3);
            insert.addBindValue(7);
            insert.exec();
        }
        conn.commit();
    });
    const qint64 bareRows = session.scalar(QStringLiteral("SELECT COUNT(*) FROM Articoli")).toLongLong();
    conn.close();
    conn = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench.raw"));
    if (bareRows != kRows)
        std::printf("bare side wrote %lld rows\n", bareRows);
    std::printf("| %s | %lld | %.0f ms | %.0f ms | %.2f |\n", name, written, bare, imported, imported / bare);
}

} // namespace

int main(int argc, char **argv)
{
    bench::useWindowBenchEnvironment();
    QApplication app(argc, argv);
    std::printf("| engine | lines written | bare prepared INSERTs | import | ratio |\n|---|---|---|---|---|\n");
    run(Engine::SQLite, "SQLite");
    if (!qEnvironmentVariableIsEmpty("ZELMOR_PG_SOCKET"))
        run(Engine::PostgreSQL, "PostgreSQL");
    return 0;
}
