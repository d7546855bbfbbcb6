// Lists the due-date summary (frmRiepilogoScadenze, offscreen) of 20,000 instalments in a
// year (2,000 journal entries with payment terms, ten instalments each, and as many
// instalments outside the period), beside the bare statement the window runs, read
// through a record set with every value touched. Best of nine rounds, the sides taking
// their rounds in turn. Runs on SQLite, and on PostgreSQL when ZELMOR_PG_SOCKET names a
// server.

#include "BenchSupport.h"
#include "RecordingHost.h"

#include <Globals.h>
#include <frmRiepilogoScadenze.h>

#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

#include <algorithm>
#include <cstdio>

using namespace zelmor::test;

namespace {

constexpr int kEntries = 2000;
// Each instalment of an entry falls in a month of its own, counted from January, so this must stay
// at 12 or below; a thirteenth would give an invalid date.
constexpr int kPerEntry = 10;
constexpr int kRounds = 9;

// Makes the statement builder public, so the bare side runs the window's own SQL and bound values
// instead of a copy that could drift from it.
class Riepilogo : public frmRiepilogoScadenze {
public:
    using frmRiepilogoScadenze::searchStatement;
};

void fill(TestSession &session)
{
    session.exec(QStringLiteral("INSERT INTO Pagamenti (RID, CODICE, DESCRIZIONE) VALUES (1, 'RB', 'Rimessa')"));
    session.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, Denominazione, Privato, FK_Utente) VALUES "
                                "(7, 7, 'Cliente Sette', 0, 0), (8, 8, 'Banca Otto', 0, 0)"));
    QStringList rows;
    // Sends the gathered rows as one INSERT and empties the list for the next batch. An empty list
    // is skipped, since a head without any values would not be valid SQL.
    const auto flush = [&](const QString &head) {
        if (rows.isEmpty())
            return;
        session.exec(head + rows.join(QStringLiteral(", ")));
        rows.clear();
    };
    const QString entries = QStringLiteral("INSERT INTO PrimaNota (RID, Progressivo, Data, DataValuta, FK_Contatto, "
                                           "FK_Pagamento, FK_Banca, CodicePartita, Descrizione, Importo) VALUES ");
    for (int i = 1; i <= kEntries; ++i) {
        // The single arg call replaces every %1, so entry 7 becomes RID 7, number 7, 'P7' and
        // 'Movimento 7'. Setting the RID explicitly lets the instalments below refer to their
        // entry by i.
        rows << QStringLiteral("(%1, %1, '2024-01-01 00:00:00', '2024-01-02 00:00:00', 7, 1, 8, 'P%1', "
                               "'Movimento %1', 1000)")
                    .arg(i);
        if (rows.size() == 500)
            flush(entries);
    }
    flush(entries);
    const QString dues = QStringLiteral("INSERT INTO Scadenze (FK_PrimaNota, DATA, IMPORTO) VALUES ");
    for (int i = 1; i <= kEntries; ++i) {
        for (int k = 0; k < kPerEntry; ++k) {
            // The day stays within 1 to 28 and so exists in every month, February included: entry
            // 30 with k = 1 falls on 2024-02-03, and its twin outside the period on 2025-02-03.
            const QString inside = QDate(2024, 1 + k, 1 + i % 28).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
            const QString outside = QDate(2025, 1 + k, 1 + i % 28).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
            rows << QStringLiteral("(%1, '%2', 100)").arg(i).arg(inside)
                 << QStringLiteral("(%1, '%2', 100)").arg(i).arg(outside);
        }
        // An entry adds twenty rows, so the limit is reached after 25 entries, and 2,000 entries
        // make 80 statements.
        if (rows.size() >= 500)
            flush(dues);
    }
    flush(dues);
}

void run(Engine engine, const char *name)
{
    bench::Session fresh(engine);
    if (!fresh.open(name))
        return;
    TestSession &session = *fresh.session;
    session.grant(QStringLiteral("frmPrimaNota"), QStringLiteral("1000"));
    fill(session);
    RecordingHost host;
    auto *form = new Riepilogo;
    form->startMe({});
    // The period is set before the statement is taken, because its SQL and values are captured
    // once here and reused in every bare round. Changing the dates later would leave the two sides
    // listing different periods.
    form->findChild<QDateEdit *>(QStringLiteral("dtpDataDa"))->setDate({2024, 1, 1});
    form->findChild<QDateEdit *>(QStringLiteral("dtpDataA"))->setDate({2024, 12, 31});
    const BoundSql statement = form->searchStatement();
    const QString label = QStringLiteral("bench");
    const QAbstractItemModel *list = form->findChild<QTreeView *>(QStringLiteral("lswElement"))->model();

    const auto bare = [&] {
        const AdoRecordset rs = mAdo->getNewRecordset(statement.sql, statement.values, label);
        // Counting the non-null values reads every column of every row, and a count of zero
        // reports a query that returned nothing.
        qint64 touched = 0;
        for (; !rs->eof(); rs->MoveNext())
            for (int i = 0; i < rs->fieldCount(); ++i)
                touched += rs->value(i).isNull() ? 0 : 1;
        if (touched == 0)
            std::printf("no rows\n");
    };
    auto *search = form->findChild<QPushButton *>(QStringLiteral("cmdAction_0"));
    const auto window = [&] {
        // A click runs directly connected slots before it returns, so the row count checked next
        // belongs to this search. Rows from 2025 slipping in, or any lost, would show as a count
        // other than 20,000.
        search->click();
        if (list->rowCount() != kEntries * kPerEntry)
            std::printf("%d rows\n", list->rowCount());
    };
    // Starts above any real timing, so the first round replaces it. Each pass times one bare read
    // and then one search, which spreads a slow spell of the machine over both; rounds of 12, 10
    // and 11 ms leave 10.
    double least[2] = {1e300, 1e300};
    for (int round = 0; round < kRounds; ++round) {
        least[0] = std::min(least[0], bench::bestOf(1, bare));
        least[1] = std::min(least[1], bench::bestOf(1, window));
    }
    // Copied before the form is deleted, as the label goes with it. The instalments inside the
    // period add up to 20,000 x 100 = 2,000,000, a figure to hold the printed total against.
    const QString total = form->findChild<QLabel *>(QStringLiteral("lblTotScadenze"))->text();
    delete form;
    std::printf("| %s | %d | %.1f ms | %.1f ms | %.2f | %s |\n", name, kEntries * kPerEntry, least[0], least[1],
                least[1] / least[0], qPrintable(total));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    bench::useWindowBenchEnvironment();
    QApplication app(argc, argv);
    // Set before any window is made, and to the year that the seeded instalments inside the period
    // carry.
    AnnoCorrente = 2024;
    std::printf("| engine | instalments | bare query | summary | ratio | total |\n"
                "|---|---|---|---|---|---|\n");
    std::fflush(stdout);
    run(Engine::SQLite, "SQLite");
    // An empty variable counts as unset, so the PostgreSQL row is left out in both cases.
    if (!qEnvironmentVariableIsEmpty("ZELMOR_PG_SOCKET"))
        run(Engine::PostgreSQL, "PostgreSQL");
    return 0;
}
