// Fills the tank status (frmStatoCisterne, offscreen) over 200 tanks, 100,000 fuel loads
// and 200,000 trip fuel lines, beside the bare sums: the litres loaded and the litres
// drawn, each grouped by tank, read through the database object with every value
// touched. Best of nine rounds, the sides taking their rounds in turn. Runs on SQLite,
// and on PostgreSQL when ZELMOR_PG_SOCKET names a server.

#include "BenchSupport.h"

#include <Globals.h>
#include <frmStatoCisterne.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <cstdio>
#include <vector>

using namespace zelmor::test;

namespace {

// Loads and lines are multiples of the tanks, so each tank gets 500 loads and 1,000 lines and
// appears in both sums; the check in the bare side counts on that.
constexpr int kTanks = 200;
constexpr int kLoads = 100000;
constexpr int kLines = 200000;
constexpr int kTrips = 1000;
constexpr int kRounds = 9;

// The numbers 1 to n as rows of n(i).
QString series(int n)
{
    // Ends in a space because the callers put their SELECT straight after it. The first row is
    // there before the test on i, so even n = 0 would give one row.
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(n);
}

void fill(TestSession &session)
{
    // Tanks and trips go in first, since the loads and lines below refer to them by RID.
    session.exec(QStringLiteral("INSERT INTO Cisterne (RID, CODICE, DESCRIZIONE, VALORE) %1SELECT i, 'C' || i, "
                                "'CISTERNA ' || i, 10000 FROM n")
                     .arg(series(kTanks)));
    session.exec(QStringLiteral("INSERT INTO MovimentazioneVeicoli (RID, PROGRESSIVO, DATAORAUSCITA) %1SELECT i, i, "
                                "'2024-01-01 08:00:00' FROM n")
                     .arg(series(kTrips)));
    // The space after each modulo sign keeps QString::arg from taking it for a place marker. Row i
    // = 200 loads 104 into tank 1, and row i = 199 goes to tank 200.
    session.exec(
        QStringLiteral("INSERT INTO MovimentiCarburante (PROGRESSIVO, DATA, FK_CISTERNA, DESCRIZIONE, VALORE, "
                       "IMPORTO, UNITARIO) %1SELECT i, '2024-01-01 00:00:00', 1 + i % %2, 'CARICO', 100 + i % 7, "
                       "150, 1.5 FROM n")
            .arg(series(kLoads))
            .arg(kTanks));
    // Litres run from 0 to 44.5 in steps of a half. As the trips are a multiple of the tanks, each
    // trip draws from a single tank: trips 1 and 201 both use tank 1.
    session.exec(QStringLiteral("INSERT INTO MovimentazioneVeicoliCarburante (FK_Movimentazione, DataMov, Litri, "
                                "Importo, TipoPagamento, FK_Cisterna) %1SELECT 1 + i % %2, '2024-01-02 00:00:00', "
                                "(i % 90) * 0.5, 10, 0, 1 + i % %3 FROM n")
                     .arg(series(kLines))
                     .arg(kTrips)
                     .arg(kTanks));
}

void run(Engine engine, const char *name)
{
    bench::Session fresh(engine);
    if (!fresh.open(name))
        return;
    TestSession &session = *fresh.session;
    session.grant(QStringLiteral("frmGestioneCisterne"), QStringLiteral("1000"));
    fill(session);
    const QString label = QStringLiteral("bench");
    const QString sums[2] = {
        QStringLiteral("SELECT FK_CISTERNA, SUM(VALORE) FROM MovimentiCarburante GROUP BY FK_CISTERNA"),
        QStringLiteral("SELECT FK_Cisterna, SUM(Litri) FROM MovimentazioneVeicoliCarburante GROUP BY FK_Cisterna")};
    const bench::Side bare{[&] {
        // Counts the groups whose tank and sum are both present, which also makes the loop read
        // both values: two queries of 200 tanks must give 400.
        qint64 touched = 0;
        for (const QString &sql : sums) {
            const AdoRecordset rs = mAdo->getNewRecordset(sql, {}, label);
            for (; !rs->eof(); rs->MoveNext())
                touched += rs->value(0).isNull() || rs->value(1).isNull() ? 0 : 1;
        }
        if (touched != 2 * kTanks)
            std::printf("%lld sums\n", touched);
    }};
    auto *form = new frmStatoCisterne;
    if (!form->startMe({}))
        std::printf("not opened\n");
    auto *list = form->findChild<QTreeWidget *>(QStringLiteral("lswElement"));
    auto *run = form->findChild<QPushButton *>(QStringLiteral("cmdSfoglia_0"));
    const bench::Side window{[&] {
        // The list is counted right after the click, so the window has to fill it before click()
        // returns.
        run->click();
        if (list->topLevelItemCount() != kTanks)
            std::printf("%d tanks\n", list->topLevelItemCount());
    }};
    // The results keep the order of the sides: least[0] is the bare time, least[1] the window's.
    const std::vector<double> least = bench::inTurn({bare, window}, kRounds);
    // Taken before the form is deleted, because the label goes with it.
    const QString total = form->findChild<QLabel *>(QStringLiteral("lblTotaleLitri"))->text();
    delete form;
    std::printf("| %s | %.1f ms | %.1f ms | %.2f | %s |\n", name, least[0], least[1], least[1] / least[0],
                qPrintable(total));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    // Must precede the QApplication, which reads its platform settings from the environment while
    // it is constructed.
    bench::useWindowBenchEnvironment();
    QApplication app(argc, argv);
    std::printf("| engine | bare sums | tank status | ratio | total litres |\n"
                "|---|---|---|---|---|\n");
    // Flushed so that the heading is out before the long filling starts, even when the output goes
    // to a file.
    std::fflush(stdout);
    run(Engine::SQLite, "SQLite");
    if (!qEnvironmentVariableIsEmpty("ZELMOR_PG_SOCKET"))
        run(Engine::PostgreSQL, "PostgreSQL");
    return 0;
}
