// The agenda (frmAgenda, offscreen) on 20,000 appointments: the day grid of a day
// holding 50 of them, and the bold days of two month columns, beside the bare
// statements of the same run (the day's query and the bold-day query, every value
// read). Best of nine rounds, the sides taking their rounds in turn. Runs on SQLite,
// and on PostgreSQL when ZELMOR_PG_SOCKET names a server.

#include "BenchSupport.h"
#include "RecordingHost.h"

#include <CAdoSqlServer.h>
#include <Globals.h>
#include <MonthView.h>
#include <frmAgenda.h>

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zelmor::test;

namespace {

// Times the agenda window's two refreshes against bare queries for the same data and prints one
// Markdown table row an engine. For each engine, run() fills a fresh database, opens the window
// for user 0, lets pending events settle and then times four closures in a fixed order, whose
// results are read back by index. The data, the current user and the owner in the bare queries
// must agree, or the ratios compare different work.
constexpr int kAppointments = 20000;
constexpr int kThatDay = 50;
constexpr int kRounds = 9;
// fill() writes this date out in its SQL, so the two change together; run() reports a mismatch
// through the row count.
const QDate kDay(2024, 1, 15);

// The using declarations make the two refreshes public, so that each can be timed alone.
class Agenda : public frmAgenda {
public:
    using frmAgenda::setCalendario;
    using frmAgenda::setDiario;
};

// 50 appointments of the owner on the day, ten minutes apart from 08.00, some private
// or with a reminder; the others one an hour from the day after, of two owners.
void fill(TestSession &session, Engine engine)
{
    // Builds the SQL for a moment some minutes after base, in the engine's own date arithmetic.
    // For i = 3 and a step of i * 10 both forms give 08:30 from 08:00.
    const auto moment = [engine](const QString &base, const QString &minutes) {
        return engine == Engine::SQLite
                   ? QStringLiteral("datetime('%1', '+' || (%2) || ' minutes')").arg(base, minutes)
                   : QStringLiteral("(TIMESTAMP '%1' + (%2) * INTERVAL '1 minute')").arg(base, minutes);
    };
    // The recursion starts at 0 and ends at count - 1, so a count of 50 gives i from 0 to 49. The
    // SQL remainders need the space after the percent sign: i %4 would be read as a place for
    // arg().
    const auto insert = [&](int count, const QString &base, const QString &step, const QString &owner) {
        session.exec(QStringLiteral("INSERT INTO Diario (Oggetto, Testo, DataInizio, DataFine, Notifica, Private, "
                                    "FK_Creator, FK_Periodo, FK_Utente) "
                                    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                    "SELECT 'Appuntamento ' || i, 'Note dell''appuntamento ' || i, %2, %3, "
                                    "CASE WHEN i % 5 = 0 THEN 1 ELSE 0 END, CASE WHEN i % 7 = 0 THEN 1 ELSE 0 END, "
                                    "CASE WHEN i % 2 = 0 THEN 0 ELSE 5 END, 1 + i % 4, %4 FROM n")
                         .arg(count - 1)
                         .arg(moment(base, step), moment(base, step + QStringLiteral(" + 45")), owner));
    };
    insert(kThatDay, QStringLiteral("2024-01-15 08:00:00"), QStringLiteral("i * 10"), QStringLiteral("0"));
    // These 19,950 rows, an hour apart, run on to April 2026, and one in three belongs to user 0.
    // Starting at the next midnight keeps them off the measured day, whose last appointment ends
    // at 16:55.
    insert(kAppointments - kThatDay, QStringLiteral("2024-01-16 00:00:00"), QStringLiteral("i * 60"),
           QStringLiteral("CASE WHEN i % 3 = 0 THEN 0 ELSE 5 END"));
    session.exec(QStringLiteral("UPDATE Utente SET Descrizione = 'Mario Rossi' WHERE RID = 0"));
}

// The result keeps the order of sides; the 1e300 it starts from gives way to the first time
// measured.
std::vector<double> inTurn(const std::vector<std::function<void()>> &sides)
{
    std::vector<double> least(sides.size(), 1e300);
    for (int round = 0; round < kRounds; ++round)
        for (size_t i = 0; i < sides.size(); ++i)
            least[i] = std::min(least[i], bench::bestOf(1, sides[i]));
    return least;
}

// Every value of every row, as the window reads them.
int readAll(const AdoRecordset &rs)
{
    int rows = 0;
    for (; rs && !rs->eof(); rs->MoveNext(), ++rows)
        for (int col = 0; col < rs->fieldCount(); ++col)
            rs->value(col);
    return rows;
}

void run(Engine engine, const char *name)
{
    bench::Session fresh(engine);
    if (!fresh.open(name))
        return;
    TestSession &session = *fresh.session;
    session.grant(QStringLiteral("frmAgenda"), QStringLiteral("1111"));
    IDUtenteCorrente = 0;
    fill(session, engine);
    RecordingHost host;
    auto *form = new Agenda;
    form->resize(1400, 700);
    OpenRequest request;
    request.rid = 0;
    form->startMe(request);
    auto *view = form->findChild<MonthView *>(QStringLiteral("mvwCalendar"));
    view->setValue(kDay);
    view->setMonthColumns(2);
    QCoreApplication::processEvents();

    const QString label = QStringLiteral("bench");
    const QDateTime d0(kDay, QTime(0, 0));
    const QDateTime d1(kDay, QTime(23, 59));
    int dayRows = 0;
    const auto bareDay = [&] {
        // The three conditions take what starts in the day, what ends in it and what is already
        // running at midnight, hence d0 twice at the end of the values.
        dayRows = readAll(mAdo->getNewRecordset(
            QStringLiteral(
                "SELECT RID, DataInizio, DataFine, Oggetto, Testo, Notifica, Private, FK_Creator, FK_Periodo "
                "FROM Diario WHERE FK_Utente = ? AND (DataInizio BETWEEN ? AND ? OR DataFine BETWEEN ? AND ? "
                "OR (? > DataInizio AND ? < DataFine)) ORDER BY DataInizio"),
            {0, d0, d1, d0, d1, d0, d0}, label));
    };
    const QDate first = view->firstVisibleDay();
    const QDate last = first.addDays(qint64(view->monthColumns()) * MonthView::kDaysPerColumn);
    int boldRows = 0;
    const auto bareBold = [&] {
        // DISTINCT makes this a count of days, not of appointments.
        boldRows = readAll(mAdo->getNewRecordset(
            QStringLiteral("SELECT DISTINCT YEAR(DataInizio), MONTH(DataInizio), DAY(DataInizio) FROM Diario "
                           "WHERE (DataInizio BETWEEN ? AND ?) AND FK_UTENTE = ?"),
            {first, last, 0}, label));
    };
    const std::vector<double> times =
        inTurn({bareDay, [&] { form->setDiario(kDay); }, bareBold, [&] { form->setCalendario(); }});
    if (dayRows != kThatDay)
        std::printf("the day holds %d appointments\n", dayRows);
    // The window is deleted by hand so that it goes before the host and the session, which end
    // with this function.
    delete form;

    std::printf("| %s | %.2f ms | %.2f ms | %.2f | %.2f ms (%d days) | %.2f ms | %.2f |\n", name, times[0], times[1],
                times[1] / times[0], times[2], boldRows, times[3], times[3] / times[2]);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is built, so the environment must be set
    // before it.
    bench::useWindowBenchEnvironment();
    QApplication app(argc, argv);
    std::printf("| engine | bare day query | day grid | ratio | bare bold-day query | bold days | ratio |\n"
                "|---|---|---|---|---|---|---|\n");
    std::fflush(stdout);
    run(Engine::SQLite, "SQLite");
    if (!qEnvironmentVariableIsEmpty("ZELMOR_PG_SOCKET"))
        run(Engine::PostgreSQL, "PostgreSQL");
    return 0;
}
