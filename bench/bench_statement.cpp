// Extracts the account statement (frmEstrattoConto, offscreen) of 20,000 lines of one
// account in a year, with 2,000 lines before it for the opening balance, beside the
// bare movement statement the window runs, read through a record set with every value
// touched. Best of nine rounds, the sides taking their rounds in turn. Runs on SQLite,
// and on PostgreSQL when ZELMOR_PG_SOCKET names a server.

#include "BenchSupport.h"
#include "RecordingHost.h"

#include <ChildGrid.h>
#include <Globals.h>
#include <frmEstrattoConto.h>

#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zelmor::test;

namespace {

constexpr int kLines = 20000;
constexpr int kBefore = 2000;
constexpr int kRounds = 9;

class Estratto : public frmEstrattoConto {
public:
    using frmEstrattoConto::movementStatement;
};

// Entries of 2023 (the opening balance) and of 2024, each a Cassa line against Ricavi,
// with a reason, a counterpart and a description; value dates spread over the year.
void fill(TestSession &session)
{
    session.exec(QStringLiteral("INSERT INTO PianoConti (RID, CODICE, DESCRIZIONE) VALUES (1, '01.01', 'Cassa'), "
                                "(3, '03.01', 'Ricavi')"));
    session.exec(QStringLiteral("INSERT INTO Causali (RID, CODICE, DESCRIZIONE) VALUES (1, 'VEN', 'Vendita')"));
    session.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, Denominazione, Privato, FK_Utente) VALUES "
                                "(7, 7, 'Cliente Sette', 0, 0)"));
    // Rows of 500 a statement; the value dates as the schema stores them on each engine.
    QStringList rows;
    const auto flush = [&] {
        if (rows.isEmpty())
            return;
        session.exec(QStringLiteral("INSERT INTO PrimaNota (RID, Progressivo, Data, DataValuta, FK_Causale, "
                                    "FK_Contatto, Descrizione, Importo) VALUES ") +
                     rows.join(QStringLiteral(", ")));
        rows.clear();
    };
    for (int i = 1; i <= kBefore + kLines; ++i) {
        const int year = i <= kBefore ? 2023 : 2024;
        const QString date = QDate(year, 1 + i % 12, 1 + i % 28).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        rows << QStringLiteral("(%1, %1, '%2-01-01 00:00:00', '%3', 1, 7, 'Movimento %1', %4)")
                    .arg(i)
                    .arg(year)
                    .arg(date)
                    .arg(10 + i % 90);
        if (rows.size() == 500)
            flush();
    }
    flush();
    session.exec(QStringLiteral("INSERT INTO PrimaNotaDettagli (FK_PrimaNota, FK_Conto, Dare) "
                                "SELECT RID, 1, Importo FROM PrimaNota"));
    session.exec(QStringLiteral("INSERT INTO PrimaNotaDettagli (FK_PrimaNota, FK_Conto, Avere) "
                                "SELECT RID, 3, Importo FROM PrimaNota"));
}

void run(Engine engine, const char *name)
{
    bench::Session fresh(engine);
    if (!fresh.open(name))
        return;
    TestSession &session = *fresh.session;
    session.grant(QStringLiteral("frmEstrattoConto"), QStringLiteral("1000"));
    fill(session);
    RecordingHost host;
    auto *form = new Estratto;
    form->startMe({});
    auto *conto = form->findChild<QLineEdit *>(QStringLiteral("txtConto"));
    conto->setText(QStringLiteral("01.01"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(conto, &out);
    form->findChild<QDateEdit *>(QStringLiteral("dtpDataInizio"))->setDate({2024, 1, 1});
    form->findChild<QDateEdit *>(QStringLiteral("dtpDataFine"))->setDate({2024, 12, 31});
    const BoundSql movements = form->movementStatement();
    const QString label = QStringLiteral("bench");
    auto *grid = form->findChild<ChildGrid *>(QStringLiteral("flxConto"));

    const auto bare = [&] {
        const AdoRecordset rs = mAdo->getNewRecordset(movements.sql, movements.values, label);
        qint64 touched = 0;
        for (; !rs->eof(); rs->MoveNext())
            for (int i = 0; i < rs->fieldCount(); ++i)
                touched += rs->value(i).isNull() ? 0 : 1;
        if (touched == 0)
            std::printf("no rows\n");
    };
    auto *extract = form->findChild<QPushButton *>(QStringLiteral("cmdAction_0"));
    const auto window = [&] {
        extract->click();
        if (grid->rows() != kLines + 2)
            std::printf("%d rows\n", grid->rows());
    };
    double least[2] = {1e300, 1e300};
    for (int round = 0; round < kRounds; ++round) {
        least[0] = std::min(least[0], bench::bestOf(1, bare));
        least[1] = std::min(least[1], bench::bestOf(1, window));
    }
    const QString saldo = form->findChild<QLabel *>(QStringLiteral("lblSaldoFinale"))->text();
    delete form;
    std::printf("| %s | %d | %.1f ms | %.1f ms | %.2f | %s |\n", name, kLines, least[0], least[1], least[1] / least[0],
                qPrintable(saldo));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    bench::useWindowBenchEnvironment();
    QApplication app(argc, argv);
    AnnoCorrente = 2024;
    std::printf("| engine | lines | bare movement query | statement | ratio | final balance |\n"
                "|---|---|---|---|---|---|\n");
    std::fflush(stdout);
    run(Engine::SQLite, "SQLite");
    if (!qEnvironmentVariableIsEmpty("ZELMOR_PG_SOCKET"))
        run(Engine::PostgreSQL, "PostgreSQL");
    return 0;
}
