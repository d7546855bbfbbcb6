// 1,000 numbered saves (read the year's last number, write the next, insert the row that
// carries it, in one transaction) through the database object, which opens a connection
// for every transaction (CAdoSqlServer::beginTrasaction), beside the same statements on
// one open connection; and through the database object with the connection pool
// switched off, as every open cost before there was a pool. Best of three
// rounds. Runs on SQLite, and on PostgreSQL when ZELMOR_PG_SOCKET names a server.

#include <CAdoSqlServer.h>
#include <Connection.h>
#include <ConnectionPool.h>
#include <Recordset.h>
#include <TestDatabase.h>

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>

using namespace zelmor;
using namespace zelmor::ado;

namespace {

constexpr int saves = 1000;
constexpr int rounds = 3;

const QString readSql = QStringLiteral("SELECT Ultimo FROM Numeratore WHERE Anno = 2024");

QString updateSql(int n)
{
    return QStringLiteral("UPDATE Numeratore SET Ultimo = %1 WHERE Anno = 2024").arg(n);
}

// One arg() call replaces both %1 markers, so insertSql(7) stores the number 7 with the text
// 'Registrazione 7'.
QString insertSql(int n)
{
    return QStringLiteral("INSERT INTO Registro (Numero, Testo) VALUES (%1, 'Registrazione %1')").arg(n);
}

// Run once per engine, before any round. RID is left out of the inserts, so each engine needs a
// key that fills itself: SERIAL on PostgreSQL, while SQLite assigns an INTEGER PRIMARY KEY by
// itself.
void prepare(Connection &c)
{
    const bool pg = c.engine() == Engine::PostgreSQL;
    c.execute(QStringLiteral("CREATE TABLE Numeratore (Anno INTEGER PRIMARY KEY, Ultimo INTEGER)"));
    c.execute(QStringLiteral("CREATE TABLE Registro (RID %1, Numero INTEGER, Testo TEXT)")
                  .arg(pg ? QStringLiteral("SERIAL PRIMARY KEY") : QStringLiteral("INTEGER PRIMARY KEY")));
}

// Puts the counter back to 0 and empties the register, so that each round issues the numbers 1 to
// 1000. If the rows were kept and the counter ran on, a second round would end with 2000 distinct
// numbers and fail the count in bestOf.
void reset(Connection &c)
{
    c.execute(QStringLiteral("DELETE FROM Registro"));
    c.execute(QStringLiteral("DELETE FROM Numeratore"));
    c.execute(QStringLiteral("INSERT INTO Numeratore VALUES (2024, 0)"));
}

void oneConnection(Connection &c)
{
    for (int i = 0; i < saves; ++i) {
        c.beginTrans();
        // The read belongs to the same transaction as the two writes that depend on it. From a
        // fresh counter of 0 the first pass gets n = 1, stores 1 as the last number and inserts
        // row 1.
        const int n = Recordset::open(readSql, c)->value(0).toInt() + 1;
        c.execute(updateSql(n));
        c.execute(insertSql(n));
        c.commitTrans();
    }
}

// Must keep issuing the same statements in the same order as oneConnection, or the ratio would no
// longer measure the cost of the database object alone.
void databaseObject(CAdoSqlServer &ado)
{
    for (int i = 0; i < saves; ++i) {
        ado.beginTrasaction(QStringLiteral("bench"));
        const int n = ado.getValueBySQL(readSql, QStringLiteral("bench")) + 1;
        ado.executeSQL(updateSql(n), QStringLiteral("bench"));
        ado.executeSQL(insertSql(n), QStringLiteral("bench"));
        ado.commitTrasaction(QStringLiteral("bench"));
    }
}

// The reset comes before the clock starts and the count after it has been read, so neither is part
// of the result, which is in milliseconds. A number issued twice or a lost row lowers the distinct
// count below 1000; that is reported, but the round still competes for the best time.
double bestOf(test::TestDatabase &db, const std::function<void()> &run)
{
    double best = 1e300;
    for (int r = 0; r < rounds; ++r) {
        reset(db.connection());
        QElapsedTimer t;
        t.start();
        run();
        best = std::min(best, t.nsecsElapsed() / 1e6);
        const int stored = Recordset::open(QStringLiteral("SELECT COUNT(DISTINCT Numero) FROM Registro"), db.connection())
                               ->value(0)
                               .toInt();
        if (stored != saves)
            std::printf("  (round %d stored %d numbers)\n", r + 1, stored);
    }
    return best;
}

void benchEngine(Engine engine, const char *label)
{
    test::TestDatabase db(engine);
    if (!db.failure().isEmpty()) {
        std::printf("%s: %s\n", label, qPrintable(db.failure()));
        return;
    }
    prepare(db.connection());
    auto single = db.openConnection();
    const double open = bestOf(db, [&] { oneConnection(*single); });
    // The single connection is given up before the database object is measured.
    single.reset();

    CAdoSqlServer ado;
    ado.setTipoServer(qint16(db.defaultServerType()));
    ado.Connect(db.connectionString(), QStringLiteral("bench"));
    const double pooled = bestOf(db, [&] { databaseObject(ado); });
    // The pool is one shared instance, so its limit is remembered and put back after the unpooled
    // rounds. Without that, a later benchEngine call for the other engine would run its pooled
    // side with no idle connections.
    const int keep = ConnectionPool::instance().maxIdle();
    ConnectionPool::instance().setMaxIdle(0);
    const double unpooled = bestOf(db, [&] { databaseObject(ado); });
    ConnectionPool::instance().setMaxIdle(keep);
    ado.TerminateConnection();
    // Both ratios are taken against the single open connection; above 1 means the database object
    // is slower.
    std::printf("%s: one open connection %.1f ms, database object %.1f ms (ratio %.2f),"
                " database object without pool %.1f ms (ratio %.2f)\n",
                label, open, pooled, pooled / open, unpooled, unpooled / open);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::printf("%d numbered saves, best of %d rounds\n", saves, rounds);
    benchEngine(Engine::SQLite, "SQLite");
    if (!qEnvironmentVariableIsEmpty("ZELMOR_PG_SOCKET"))
        benchEngine(Engine::PostgreSQL, "PostgreSQL");
    return 0;
}
