// Opens the code-table editor (frmSimpleForm, offscreen) on 200,000 brands and saves an
// edited row, beside the bare statements the window runs: the key query read into a
// list plus one row read by ID, and the UPDATE with one row read again in a
// transaction. Also the whole-table read the editor did before it kept keys only,
// and the heap the open window holds per record. Best of five rounds. Runs on SQLite,
// and on PostgreSQL when ZELMOR_PG_SOCKET names a server.

#include "RecordingHost.h"
#include "BenchSupport.h"

#include <AdoTransaction.h>
#include <frmSimpleForm.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>

#include <cstdio>
#include <malloc.h>
#include <vector>

using namespace zelmor::test;

namespace {

constexpr int kRows = 200000;
constexpr int kRounds = 5;

const QString kKeys = QStringLiteral("SELECT RID FROM Marche ORDER BY CODICE");
const QString kRow = QStringLiteral("SELECT RID, CODICE, DESCRIZIONE FROM Marche WHERE RID = ?");
const QString kWhole = QStringLiteral("SELECT RID, CODICE, DESCRIZIONE FROM Marche ORDER BY CODICE");

double heapBytes()
{
    const auto info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

double best(const std::function<void()> &step)
{
    return bench::bestOf(kRounds, step);
}

OpenRequest brands()
{
    OpenRequest request;
    request.key = request.table = request.caption = QStringLiteral("Marche");
    return request;
}

void run(Engine engine, const char *name)
{
    bench::Session fresh(engine);
    if (!fresh.open(name))
        return;
    TestSession &session = *fresh.session;
    session.grant(QStringLiteral("frmSimpleForm(Marche)"), QStringLiteral("1110"));
    session.exec(QStringLiteral("INSERT INTO Marche (CODICE, DESCRIZIONE) "
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                "SELECT 'M' || i, 'MARCA NUMERO ' || i FROM n")
                     .arg(kRows));
    RecordingHost host;

    const double bareOpen = best([] {
        std::vector<qint32> keys;
        const AdoRecordset rs = mAdo->getNewRecordset(kKeys, SqlValues{}, QStringLiteral("bench"));
        keys.reserve(size_t(rs->RecordCount()));
        for (; !rs->eof(); rs->MoveNext())
            keys.push_back(rs->value(0).toInt());
        const AdoRecordset row = mAdo->getNewRecordset(kRow, {keys.front()}, QStringLiteral("bench"));
        if (row->eof())
            std::printf("no row\n");
    });
    const double whole = best([] {
        const AdoRecordset rs = mAdo->getNewRecordset(kWhole, QStringLiteral("bench"));
        if (rs->RecordCount() != kRows)
            std::printf("rows missing\n");
    });

    auto *form = new frmSimpleForm;
    form->show();
    const double before = heapBytes();
    const double opened = best([&] { form->startMe(brands()); });
    const double held = heapBytes() - before;
    const qint32 rid = form->shownRID();

    int round = 0;
    const double bareSave = best([&] {
        AdoTransaction tx(*mAdo, QStringLiteral("bench"));
        mAdo->executeSQL(QStringLiteral("UPDATE Marche SET CODICE = ?, DESCRIZIONE = ? WHERE RID = ?"),
                         {QStringLiteral("M1"), QStringLiteral("BARE %1").arg(++round), rid}, QStringLiteral("bench"));
        tx.commit();
        mAdo->getNewRecordset(kRow, {rid}, QStringLiteral("bench"));
    });
    auto *description = form->findChild<QLineEdit *>(QStringLiteral("txtDescrizione"));
    const double saved = best([&] {
        form->editRecord();
        description->setText(QStringLiteral("WINDOW %1").arg(++round));
        if (!form->saveRecord())
            std::printf("save failed\n");
    });
    delete form;

    std::printf("| %s | %.1f ms | %.1f ms | %.2f | %.1f ms | %.2f ms | %.2f ms | %.2f | %.1f |\n", name, bareOpen,
                opened, opened / bareOpen, whole, bareSave, saved, saved / bareSave, held / kRows);
}

} // namespace

int main(int argc, char **argv)
{
    bench::useWindowBenchEnvironment();
    QApplication app(argc, argv);
    std::printf("| engine | bare keys + row | window open | ratio | whole table (before) | bare save | window save "
                "| ratio | bytes held a record |\n|---|---|---|---|---|---|---|---|---|\n");
    run(Engine::SQLite, "SQLite");
    if (!qEnvironmentVariableIsEmpty("ZELMOR_PG_SOCKET"))
        run(Engine::PostgreSQL, "PostgreSQL");
    return 0;
}
