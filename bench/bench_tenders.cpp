// Opens the tender window (frmGare, offscreen) on the last of 20,000 tenders, beside the
// bare statements the window runs for it through the database object, built by the
// window itself: the key query read into a list and the row statement with its six
// joins (the child lists add their reads when they become child tables). Best of thirty
// rounds, the sides taking their rounds in turn. Runs on SQLite, and on PostgreSQL when
// ZELMOR_PG_SOCKET names a server.

#include "BenchSupport.h"
#include "GareFixture.h"
#include "RecordingHost.h"

#include <Globals.h>
#include <frmGare.h>

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace zelmor::test;

namespace {

constexpr int kTenders = 20000;
// The bare side takes a few milliseconds on SQLite: many rounds, so that the least of
// each side is not one the machine's load fell on.
constexpr int kRounds = 30;

// The window with the statements it builds in reach of the bare side.
class Gare : public frmGare {
public:
    using frmGare::keyStatement;
    using frmGare::rowStatement;
};

// Every tender with its type, criterion, body, region, province, a winning firm for
// one in three, amounts and notes; the numbers in no order of their IDs.
void fill(TestSession &session)
{
    addTenderCodes(session);
    session.exec(QStringLiteral("INSERT INTO Gare (Numero, Oggetto, FK_TipoGara, FK_CriterioAggiudicazione, FK_Ente, "
                                "FK_Regione, FK_Provincia, Aggiudicata, OpereSubappalto, FK_Impresa, ImportoLavori, "
                                "Ribasso, TempoPrevisto, Annotazioni) "
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                "SELECT (i * 7919) % %1 + 1, 'Gara numero ' || i, 1, 1, 1, 1, 1, i % 7, 1, "
                                "CASE WHEN i % 3 = 0 THEN 2 ELSE NULL END, 1000 + i, 12.5, 180, "
                                "'Note della gara ' || i FROM n")
                     .arg(kTenders));
}

void run(Engine engine, const char *name)
{
    bench::Session fresh(engine);
    if (!fresh.open(name))
        return;
    TestSession &session = *fresh.session;
    session.grant(QStringLiteral("frmGare"), QStringLiteral("1111"));
    fill(session);
    RecordingHost host;
    auto *form = new Gare;
    const BoundSql keyList = form->keyStatement();
    const QString label = QStringLiteral("bench");
    const qint32 last = session.scalar(QStringLiteral("SELECT RID FROM Gare WHERE Numero = %1").arg(kTenders)).toInt();

    const auto bare = [&] {
        std::vector<qint32> keys;
        const AdoRecordset rs = mAdo->getNewRecordset(keyList.sql, keyList.values, label);
        keys.reserve(size_t(rs->RecordCount()));
        for (; !rs->eof(); rs->MoveNext())
            keys.push_back(rs->value(0).toInt());
        if (keys.back() != last)
            std::printf("not last\n");
        const BoundSql row = form->rowStatement(keys.back());
        if (mAdo->getNewRecordset(row.sql, row.values, label)->eof())
            std::printf("no row\n");
    };
    const std::vector<double> open = bench::inTurn({{bare}, {[&] { form->startMe(byId(last)); }}}, kRounds);
    if (form->shownRID() != last || !form->isEditing())
        std::printf("not in edit on %d\n", last);
    delete form;

    std::printf("| %s | %.1f ms | %.1f ms | %.2f |\n", name, open[0], open[1], open[1] / open[0]);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    bench::useWindowBenchEnvironment();
    QApplication app(argc, argv);
    std::printf("| engine | bare keys + row | open on the last | ratio |\n|---|---|---|---|\n");
    std::fflush(stdout);
    run(Engine::SQLite, "SQLite");
    if (!qEnvironmentVariableIsEmpty("ZELMOR_PG_SOCKET"))
        run(Engine::PostgreSQL, "PostgreSQL");
    return 0;
}
