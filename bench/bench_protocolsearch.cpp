// Lists 20,000 entries of the accounting protocol through its search
// (frmTrovaProtocolloContabile, offscreen), beside the bare statement the window runs,
// read through a record set with every value touched. The search side is the click on
// "Cerca": the list emptied, its columns rebuilt, the keys read and the cells of the
// first screen of rows; beside it the same search scrolled through to its last row.
// 20,000 entries of 2024 (a third of them on a tender, a third on
// a private work) and as many of 2023 outside the period. Best of nine rounds, the
// sides taking their rounds in turn. Runs on SQLite, and on PostgreSQL when
// ZELMOR_PG_SOCKET names a server.

#include "BenchSupport.h"
#include "RecordingHost.h"

#include <Globals.h>
#include <frmTrovaProtocolloContabile.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QPushButton>
#include <QTreeView>

#include <algorithm>
#include <cstdio>

using namespace zelmor::test;

namespace {

constexpr int kEntries = 20000;
constexpr int kRounds = 9;
constexpr int kScreen = 40;

void fill(TestSession &session)
{
    session.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, Denominazione, Privato, FK_Utente) VALUES "
                                "(7, 7, 'Fornitore Sette', 0, 0)"));
    session.exec(QStringLiteral("INSERT INTO Gare (RID, Numero, Oggetto) VALUES (5, 5, 'Strada provinciale')"));
    session.exec(QStringLiteral("INSERT INTO LavoriPrivati (RID, Numero, Oggetto) VALUES (5, 5, 'Villa')"));
    QStringList rows;
    const QString head = QStringLiteral("INSERT INTO ProtocolloContabile (RID, Numero, Anno, DATAPROTOCOLLO, "
                                        "FK_CONTROPARTITA, FK_GARA, FK_LAVORO, Tipo, DATADOCUMENTO, NUMERODOCUMENTO, "
                                        "IMPORTO, ALLEGATO) VALUES ");
    for (int i = 1; i <= 2 * kEntries; ++i) {
        const int year = i <= kEntries ? 2024 : 2023;
        const QString date = QDate(year, 1 + i % 12, 1 + i % 28).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        const QString tender = i % 3 == 0 ? QStringLiteral("5") : QStringLiteral("NULL");
        const QString work = i % 3 == 1 ? QStringLiteral("5") : QStringLiteral("NULL");
        rows << QStringLiteral("(%1, %1, %2, '%3', 7, %4, %5, %6, '%3', 'D%1', 100, '')")
                    .arg(i)
                    .arg(year)
                    .arg(date, tender, work)
                    .arg(i % 3);
        if (rows.size() == 500) {
            session.exec(head + rows.join(QStringLiteral(", ")));
            rows.clear();
        }
    }
    if (!rows.isEmpty())
        session.exec(head + rows.join(QStringLiteral(", ")));
}

void run(Engine engine, const char *name)
{
    bench::Session fresh(engine);
    if (!fresh.open(name))
        return;
    TestSession &session = *fresh.session;
    session.grant(QStringLiteral("frmProtocolloContabile"), QStringLiteral("1000"));
    fill(session);
    RecordingHost host;
    auto *form = new frmTrovaProtocolloContabile;
    form->findChild<QDateEdit *>(QStringLiteral("dtpDataDa"))->setDate({2024, 1, 1});
    form->findChild<QDateEdit *>(QStringLiteral("dtpDataA"))->setDate({2024, 12, 31});
    const BoundSql statement = form->searchStatement();
    const QString label = QStringLiteral("bench");
    auto *list = form->findChild<QTreeView *>(QStringLiteral("lswRicerca"));

    const auto bare = [&] {
        const AdoRecordset rs = mAdo->getNewRecordset(statement.sql, statement.values, label);
        qint64 touched = 0;
        for (; !rs->eof(); rs->MoveNext())
            for (int i = 0; i < rs->fieldCount(); ++i)
                touched += rs->value(i).isNull() ? 0 : 1;
        if (touched == 0)
            std::printf("no rows\n");
    };
    auto *search = form->findChild<QPushButton *>(QStringLiteral("cmdStart"));
    QString first;
    const auto window = [&] {
        search->click();
        QAbstractItemModel *model = list->model();
        if (model->rowCount() != kEntries)
            std::printf("%d rows\n", model->rowCount());
        for (int row = 0; row < kScreen; ++row)
            for (int column = 0; column < model->columnCount(); ++column)
                first = model->index(row, column).data().toString();
    };
    // Scrolled through to the end: every row's cells read through the model.
    const auto whole = [&] {
        search->click();
        QAbstractItemModel *model = list->model();
        for (int row = 0; row < model->rowCount(); ++row)
            for (int column = 0; column < model->columnCount(); ++column)
                first = model->index(row, column).data().toString();
    };
    double least[3] = {1e300, 1e300, 1e300};
    for (int round = 0; round < kRounds; ++round) {
        least[0] = std::min(least[0], bench::bestOf(1, bare));
        least[1] = std::min(least[1], bench::bestOf(1, window));
        least[2] = std::min(least[2], bench::bestOf(1, whole));
    }
    const QString firstRow = list->model()->index(0, 0).data().toString();
    delete form;
    std::printf("| %s | %d | %.1f ms | %.1f ms | %.2f | %.1f ms | %.2f | %s |\n", name, kEntries, least[0], least[1],
                least[1] / least[0], least[2], least[2] / least[0], qPrintable(firstRow));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    bench::useWindowBenchEnvironment();
    QApplication app(argc, argv);
    std::printf("| engine | entries | bare query | search | ratio | every row read | ratio | first |\n"
                "|---|---|---|---|---|---|---|---|\n");
    std::fflush(stdout);
    run(Engine::SQLite, "SQLite");
    if (!qEnvironmentVariableIsEmpty("ZELMOR_PG_SOCKET"))
        run(Engine::PostgreSQL, "PostgreSQL");
    return 0;
}
