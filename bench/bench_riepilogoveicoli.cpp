// Opens the fleet summary's detail window (frmDettagliRiepilogoVeicoli, offscreen) on the
// km list of 20,000 returned trips and on the ordinary list of 5,000 intervention lines
// with their forecasts, beside the bare statements: the list statement read to its end
// with the total's aggregate, and for the ordinary list the three look-ups of each line
// of the first block shown (current km, plan interval, last km). Best of nine rounds,
// the sides taking their rounds in turn. Runs on SQLite, and on PostgreSQL when
// ZELMOR_PG_SOCKET names a server.

#include "BenchSupport.h"

#include <Dialect.h>
#include <Globals.h>
#include <ListModel.h>
#include <frmDettagliRiepilogoVeicoli.h>

#include <QApplication>
#include <QTreeView>

#include <cstdio>
#include <vector>

using namespace zelmor::test;

namespace {

constexpr int kTrips = 20000;
// Line i hangs on trip i * 4 - 3, so the last one needs trip 19,997. Raising this count means
// keeping kTrips at least that high, or lines would point at trips that do not exist.
constexpr int kLines = 5000;
constexpr int kRounds = 9;

// Republishes listStatement so that the bare side can run the very SQL the window builds, instead
// of a copy that could drift from it.
class Dettagli : public frmDettagliRiepilogoVeicoli {
public:
    using frmDettagliRiepilogoVeicoli::listStatement;
};

using bench::Side;

void fill(TestSession &session)
{
    // The recursive n(i) counts rows inside the server, in a form that both SQLite and PostgreSQL
    // accept, so thousands of rows need one statement.
    session.exec(QStringLiteral("INSERT INTO Veicoli (RID, TARGA, DESCRIZIONE, DISMESSO) WITH RECURSIVE n(i) AS (SELECT "
                                "1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) SELECT i, 'TG' || i, 'VEICOLO ' || i, 0 "
                                "FROM n"));
    session.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, Denominazione, FK_Utente, Privato) VALUES "
                                "(1, 1, 'AUTISTA', 0, 0)"));
    session.exec(QStringLiteral("INSERT INTO InterventiOrdinari (RID, CODICE, DESCRIZIONE) VALUES (1, 'A', 'UNO'), "
                                "(2, 'B', 'DUE'), (3, 'C', 'TRE')"));
    // Trips go round the 20 vehicles, 1,000 each: trip 19 belongs to vehicle 20, trip 20 to
    // vehicle 1. Every fourth trip has no driver, which gives the list null keys to cope with.
    // Each trip covers 50 km, so the km total is 1,000,000.
    session.exec(QStringLiteral("INSERT INTO MovimentazioneVeicoli (RID, PROGRESSIVO, FK_AUTOMEZZO, FK_AUTISTA, "
                                "DATAORAUSCITA, DATAORARIENTRO, KMUSCITA, KMRIENTRO) WITH RECURSIVE n(i) AS (SELECT 1 "
                                "UNION ALL SELECT i + 1 FROM n WHERE i < %1) SELECT i, i, 1 + i % 20, CASE WHEN i % 4 "
                                "= 0 THEN NULL ELSE 1 END, '2024-03-01 08:00:00', '2024-03-01 18:00:00', i * 10, "
                                "i * 10 + 50 FROM n")
                     .arg(kTrips));
    session.exec(QStringLiteral("INSERT INTO MovimentazioneVeicoliInterventiOrd (FK_MOVIMENTAZIONE, FK_INTERVENTO, "
                                "DATAMOV, IMPORTO) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                                "i < %1) SELECT i * 4 - 3, 1 + i % 3, '2024-03-01 00:00:00', 10 FROM n")
                     .arg(kLines));
    // Only type 1 has a plan, so the plan look-up finds a row for about a third of the lines and
    // nothing for types 2 and 3.
    session.exec(QStringLiteral("INSERT INTO VeicoliInterventiOrdinari (FK_VEICOLO, FK_TIPOINTERVENTO, KM) WITH "
                                "RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) SELECT i, 1, "
                                "15000 FROM n"));
}

// The period covers March 2024, where fill() puts all its trips and lines, so no row is filtered
// out by date. Kind 0 is the km list and kind 2 the ordinary one.
OpenRequest detail(int kind)
{
    OpenRequest request;
    request.kind = kind;
    request.dateFrom = QDate(2024, 3, 1);
    request.dateTo = QDate(2024, 3, 31);
    return request;
}

void run(Engine engine, const char *name)
{
    // If the session does not open, this engine gets no row in the table.
    bench::Session fresh(engine);
    if (!fresh.open(name))
        return;
    TestSession &session = *fresh.session;
    session.grant(QStringLiteral("frmDettagliRiepilogoVeicoli"), QStringLiteral("1000"));
    fill(session);
    const QString label = QStringLiteral("bench");
    const auto dialect = zelmor::ado::Dialect::forServerType(mAdo->TipoServer());
    // One window object supplies both statements. It is started again before the second is read,
    // so that each statement is built for its own request.
    Dettagli statements;
    statements.startMe(detail(2));
    const BoundSql ordinary = statements.listStatement(2);
    statements.startMe(detail(0));
    const BoundSql km = statements.listStatement(0);

    // The statement read to its end, then its total.
    const auto bareList = [&](const BoundSql &list, const QString &order, const QString &sum, int lookups) {
        // The order is appended here and the same text is wrapped as a subquery further down, so
        // the window's statement has to come without an ORDER BY of its own.
        const AdoRecordset rs = mAdo->getNewRecordset(list.sql + QStringLiteral(" ORDER BY ") + order, list.values,
                                                      label);
        int rows = 0;
        for (; !rs->eof(); rs->MoveNext()) {
            // The counter advances on every row, but only the first rows pay for look-ups; with
            // lookups at 0 the branch is never entered, and the km list needs no FK_INTERVENTO
            // column.
            if (rows++ < lookups) {
                const QVariant vehicle = rs->value(QStringLiteral("FK_AUTOMEZZO"));
                const QVariant type = rs->value(QStringLiteral("FK_INTERVENTO"));
                // The three look-ups are run for their cost alone and their results are dropped.
                mAdo->getNewRecordset(dialect.top(1, QStringLiteral("SELECT KMRIENTRO FROM MOVIMENTAZIONEVEICOLI WHERE "
                                                                    "FK_AUTOMEZZO = ? ORDER BY ") +
                                                         dialect.orderBy(QStringLiteral("DATAORARIENTRO"), true)),
                                      {vehicle}, label);
                mAdo->getNewRecordset(dialect.top(1, QStringLiteral("SELECT KM FROM VEICOLIINTERVENTIORDINARI WHERE "
                                                                    "FK_VEICOLO = ? AND FK_TIPOINTERVENTO = ? ORDER BY ") +
                                                         dialect.orderBy(QStringLiteral("KM"), true)),
                                      {vehicle, type}, label);
                mAdo->getNewRecordset(
                    dialect.top(1, QStringLiteral("SELECT MV.KMRIENTRO FROM MOVIMENTAZIONEVEICOLI MV INNER JOIN "
                                                  "MOVIMENTAZIONEVEICOLIINTERVENTIORD MVO ON MVO.FK_MOVIMENTAZIONE = "
                                                  "MV.RID WHERE MV.FK_AUTOMEZZO = ? AND MVO.FK_INTERVENTO = ? ORDER BY ") +
                                       dialect.orderBy(QStringLiteral("MV.KMRIENTRO"), true)),
                    {vehicle, type}, label);
            }
        }
        // The sum expression names its columns through the alias q. The list's placeholders are
        // inside the subquery, so its values are bound a second time.
        mAdo->getNewRecordset(QStringLiteral("SELECT ") + sum + QStringLiteral(" FROM (") + list.sql +
                                  QStringLiteral(") q"),
                              list.values, label);
        return rows;
    };
    const auto window = [](int kind, int expected) {
        // A new window each round, so construction, loading and destruction are all in the
        // measured time and no round profits from rows already loaded.
        auto *form = new frmDettagliRiepilogoVeicoli;
        form->startMe(detail(kind));
        // The row count is read straight after startMe, with no event loop in between. A wrong
        // count is printed but does not stop the run, so check the output before relying on a
        // ratio.
        const auto *list = form->findChild<QTreeView *>(QStringLiteral("lswRicerca"));
        if (list->model()->rowCount() != expected)
            std::printf("%d rows listed\n", list->model()->rowCount());
        delete form;
    };
    const std::vector<double> kmTimes = bench::inTurn(
        {{[&] {
             if (bareList(km, QStringLiteral("MV.DATAORAUSCITA"),
                          QStringLiteral("SUM(COALESCE(q.KMRIENTRO, 0) - COALESCE(q.KMUSCITA, 0))"), 0) != kTrips)
                 std::printf("km rows missing\n");
         }},
         {[&] { window(0, kTrips); }}},
        kRounds);
    // The bare side makes look-ups for one block only, as many lines as the list model takes at a
    // time; doing it for all 5,000 would weigh the comparison in the window's favour.
    const std::vector<double> ordTimes = bench::inTurn(
        {{[&] {
             if (bareList(ordinary, QStringLiteral("MVO.DATAMOV"), QStringLiteral("SUM(q.IMPORTO)"),
                          ListModel::kBlockRows) != kLines)
                 std::printf("ordinary rows missing\n");
         }},
         {[&] { window(2, kLines); }}},
        kRounds);
    // Index 0 is the bare side and 1 the window, in the order the sides were passed. A ratio above
    // 1 means the window is slower.
    std::printf("| %s | %.1f ms | %.1f ms | %.2f | %.1f ms | %.1f ms | %.2f |\n", name, kmTimes[0], kmTimes[1],
                kmTimes[1] / kmTimes[0], ordTimes[0], ordTimes[1], ordTimes[1] / ordTimes[0]);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    // Comes before the QApplication, since environment settings that choose the platform are read
    // in its constructor.
    bench::useWindowBenchEnvironment();
    QApplication app(argc, argv);
    std::printf("| engine | bare km list | km window | ratio | bare ordinary list | ordinary window | ratio |\n"
                "|---|---|---|---|---|---|---|\n");
    std::fflush(stdout);
    run(Engine::SQLite, "SQLite");
    // A variable that is set but empty counts as absent here.
    if (!qEnvironmentVariableIsEmpty("ZELMOR_PG_SOCKET"))
        run(Engine::PostgreSQL, "PostgreSQL");
    return 0;
}
