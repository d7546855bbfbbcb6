// Reads a 100,000-row table into a Recordset and walks it, beside the bare forward-only
// QSqlQuery loop over the same rows. Runs on SQLite, and on PostgreSQL when
// ZELMOR_PG_SOCKET names a server.

#include <Connection.h>
#include <Recordset.h>
#include <TestDatabase.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cstdio>
#include <malloc.h>

using namespace zelmor;
using namespace zelmor::ado;

namespace {

// Compares the time of a full read through Recordset with that of a plain QSqlQuery, and the heap
// a loaded Recordset keeps. main() makes a test database for each engine, and bench() fills it and
// runs both loops in alternation over the same SELECT. Both loops return the same kind of
// checksum, so a difference in what they read shows up as MISMATCH on the result line.
constexpr int rows = 100000;
constexpr int rounds = 5;
const QString selectSql = QStringLiteral("SELECT RID, Numero, Quantita, Codice, Descrizione, Importo, Giorno FROM Bench");

// Bytes the program holds on the heap.
double heapBytes()
{
    // uordblks counts the blocks in use inside the allocator's arenas and hblkhd those mapped on
    // their own, where large arrays usually end up; leaving out either would miss part of a big
    // record set.
    return double(mallinfo2().uordblks + mallinfo2().hblkhd);
}

void fill(Connection &c)
{
    // SQLite has no decimal or timestamp storage of its own, so there the amount is REAL and the
    // day is TEXT.
    const bool pg = c.engine() == Engine::PostgreSQL;
    c.execute(QStringLiteral("CREATE TABLE Bench (RID INTEGER PRIMARY KEY, Numero INTEGER, Quantita INTEGER,"
                             " Codice TEXT, Descrizione TEXT, Importo %1, Giorno %2)")
                  .arg(pg ? QStringLiteral("NUMERIC(19,4)") : QStringLiteral("REAL"),
                       pg ? QStringLiteral("timestamp") : QStringLiteral("TEXT")));
    // One transaction around all the inserts; otherwise each of the 100,000 would be committed by
    // itself.
    c.beginTrans();
    const QString insert = QStringLiteral("INSERT INTO Bench VALUES (?, ?, ?, ?, ?, ?, ?)");
    const QDateTime base(QDate(2020, 1, 1), QTime(8, 0));
    for (int i = 1; i <= rows; ++i) {
        c.execute(insert, {i, i % 97, i % 13, QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0')),
                           QStringLiteral("Descrizione della riga numero %1").arg(i), i * 1.25,
                           base.addSecs(qint64(i) * 3600)});
    }
    c.commitTrans();
}

// Touches every value the way a caller would, so that neither side skips work.
qint64 bareLoop(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Has the driver hand NUMERIC values over as doubles instead of strings.
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    q.exec(selectSql);
    // Needs 64 bits: with no nulls, 700,000 values plus the sum of the IDs, 5,000,050,000, give
    // 5,000,750,000.
    qint64 sum = 0;
    while (q.next()) {
        for (int i = 0; i < 7; ++i)
            sum += q.value(i).isNull() ? 0 : 1;
        sum += q.value(0).toInt();
    }
    return sum;
}

qint64 recordsetLoop(Connection &c)
{
    // Opening is part of the measured time, as exec() is in the bare loop.
    auto rs = Recordset::open(selectSql, c);
    qint64 sum = 0;
    for (; !rs->eof(); rs->MoveNext()) {
        for (int i = 0; i < 7; ++i)
            sum += rs->value(i).isNull() ? 0 : 1;
        sum += rs->value(0).toInt();
    }
    return sum;
}

void bench(const char *label, test::TestDatabase &db)
{
    Connection &c = db.connection();
    fill(c);
    // The bare loop uses a Qt connection of its own to the same database.
    const ConnectionInfo info = c.info();
    {
        // The handle lives in an inner block because removeDatabase() below requires that no
        // QSqlDatabase object still uses the connection.
        QSqlDatabase raw = QSqlDatabase::addDatabase(info.qtDriver, QStringLiteral("bench.raw"));
        raw.setDatabaseName(info.database);
        raw.setHostName(info.host);
        raw.setPort(info.port);
        raw.setUserName(info.user);
        raw.open();
        qint64 bestBare = -1, bestRs = -1;
        qint64 check = 0;
        for (int r = 0; r < rounds; ++r) {
            QElapsedTimer t;
            t.start();
            // Added here and subtracted after the other loop, so check ends at 0 when both read
            // the same.
            check += bareLoop(raw);
            const qint64 bare = t.nsecsElapsed();
            t.restart();
            check -= recordsetLoop(c);
            const qint64 rs = t.nsecsElapsed();
            bestBare = bestBare < 0 ? bare : qMin(bestBare, bare);
            bestRs = bestRs < 0 ? rs : qMin(bestRs, rs);
        }
        const double before = heapBytes();
        // held stays alive across the second heap reading, so the difference is what the loaded
        // rows occupy.
        auto held = Recordset::open(selectSql, c);
        const double used = heapBytes() - before;
        std::printf("%-10s rows %d  bare QSqlQuery %.1f ms  Recordset %.1f ms  ratio %.2f  memory %.1f MiB"
                    " (%.0f bytes/row)%s\n",
                    label, held->RecordCount(), bestBare / 1e6, bestRs / 1e6, double(bestRs) / double(bestBare),
                    used / (1024.0 * 1024.0), used / rows, check == 0 ? "" : "  MISMATCH");
        raw.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench.raw"));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    {
        // The block destroys this database before the PostgreSQL run begins.
        test::TestDatabase lite(Engine::SQLite);
        if (!lite.failure().isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(lite.failure()));
            return 1;
        }
        bench("SQLite", lite);
    }
    if (!qEnvironmentVariable("ZELMOR_PG_SOCKET").isEmpty()) {
        test::TestDatabase pg(Engine::PostgreSQL);
        if (!pg.failure().isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(pg.failure()));
            return 1;
        }
        bench("PostgreSQL", pg);
    }
    return 0;
}
