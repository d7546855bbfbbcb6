// Fills the element list with 50,000 tender rows (the six tender columns, a date
// among them), beside the bare query of the same rows through the database object
// with every value read. Best of five rounds. Runs on SQLite, and on PostgreSQL when
// ZELMOR_PG_SOCKET names a server.

#include "BenchSupport.h"

#include <ElementListFillers.h>
#include <frmElementList.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>

#include <cstdio>

using namespace zelmor::test;

namespace {

constexpr int kRows = 50000;
constexpr int kRounds = 5;

const QString kSql = QStringLiteral(
    "SELECT g.RID, g.Numero, c.Denominazione, t.Descrizione AS DescTipoGara, g.DataScadenza, g.Oggetto "
    "FROM (Gare g LEFT JOIN Contatti c ON g.FK_Ente = c.RID) LEFT JOIN TipoGare t ON g.FK_TipoGara = t.RID "
    "ORDER BY g.Numero");

ElementListFill tenders(const ElementListRequest &)
{
    using C = ElementListColumn;
    ElementListFill f;
    f.name = QStringLiteral("fillGare");
    f.columns = {C::position(QStringLiteral("P"), QStringLiteral("Pos."), 1200, QStringLiteral("000")),
                 C::number(QStringLiteral("C"), QStringLiteral("Numero"), 1200, QStringLiteral("Numero"), QStringLiteral("000")),
                 C::text(QStringLiteral("D"), QStringLiteral("Ente"), 2500, QStringLiteral("Denominazione")),
                 C::text(QStringLiteral("TG"), QStringLiteral("Tipo Gara"), 2000, QStringLiteral("DescTipoGara")),
                 C::date(QStringLiteral("DS"), QStringLiteral("Data Scadenza"), 1200, QStringLiteral("DataScadenza"), 2),
                 C::text(QStringLiteral("DA"), QStringLiteral("Oggetto"), 7000, QStringLiteral("Oggetto"))};
    f.sql = kSql;
    f.rowPrefix = QStringLiteral("GAR_");
    f.icon = QStringLiteral("GAR_");
    return f;
}

double best(const std::function<void()> &step)
{
    return bench::bestOf(kRounds, step);
}

void run(Engine engine, const char *name)
{
    bench::Session fresh(engine);
    if (!fresh.open(name))
        return;
    TestSession &session = *fresh.session;
    session.grant(QStringLiteral("frmGare"), QStringLiteral("1000"));
    session.exec(QStringLiteral("INSERT INTO Gare (Numero, DataScadenza, Oggetto) "
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                "SELECT i, %2, 'Lavori di manutenzione della strada numero ' || i FROM n")
                     .arg(kRows)
                     .arg(engine == Engine::SQLite
                              ? QStringLiteral("strftime('%Y-%m-%d 00:00:00', '2000-01-01', '+' || (i % 9000) || ' days')")
                              : QStringLiteral("TIMESTAMP '2000-01-01' + (i % 9000) * INTERVAL '1 day'")));
    const double bare = best([] {
        const AdoRecordset rs = mAdo->getNewRecordset(kSql, QStringLiteral("bench"));
        qint64 touched = 0;
        for (rs->MoveFirst(); !rs->eof(); rs->MoveNext())
            for (int f = 0; f < rs->fieldCount(); ++f)
                touched += rs->value(f).isNull() ? 0 : 1;
        if (touched == 0)
            std::printf("no values\n");
    });
    ElementListFillers::instance().registerFiller(ElementListFillers::Single, QStringLiteral("GAR_"), tenders);
    frmElementList list;
    list.show();
    int shown = 0;
    const double filled = best([&] {
        list.startMe(QStringLiteral("GAR_"), QStringLiteral("Gare"), QString(), false);
        QApplication::processEvents();
        shown = list.list()->topLevelItemCount();
    });
    std::printf("| %s | %d | %.1f ms | %.1f ms | %.2f |\n", name, shown, bare, filled, filled / bare);
}

} // namespace

int main(int argc, char **argv)
{
    bench::useWindowBenchEnvironment();
    QApplication app(argc, argv);
    std::printf("| engine | rows | bare query | fill | ratio |\n|---|---|---|---|---|\n");
    run(Engine::SQLite, "SQLite");
    if (!qEnvironmentVariableIsEmpty("ZELMOR_PG_SOCKET"))
        run(Engine::PostgreSQL, "PostgreSQL");
    return 0;
}
