// Opens the code-table editor (frmSimpleForm, offscreen) on 200,000 brands and saves an
// edited row, beside the bare statements the window runs: the key query read into a
// list plus one row read by ID, and the UPDATE with one row read again in a
// transaction. Also the whole-table read the editor did before it kept keys only,
// and the heap the open window holds per record. Then the payment-terms window
// (frmPagamenti) on a term with 1,000 instalments: opening it, and saving after
// changing 10, adding 10 and removing 10 instalments, beside the bare statements of
// the same work (the key list, the row and its children read; the record's UPDATE
// and the 30 child statements in one transaction, then the row and its children read
// again). Best of five rounds. Runs on SQLite, and on PostgreSQL when
// ZELMOR_PG_SOCKET names a server.

#include "BenchSupport.h"
#include "RecordingHost.h"

#include <AdoTransaction.h>
#include <ChildGrid.h>
#include <accounts/frmPagamenti.h>
#include <frmSimpleForm.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>

#include <cstdio>
#include <malloc.h>
#include <vector>

using namespace zelmor::test;

namespace {

// Times two editing windows against hand-written statements doing the same work. run() covers a
// window over a long list of records, runChildren() one record with many child rows; each fills a
// fresh session, measures the bare statements first and then drives the real form through
// startMe(), editRecord() and saveRecord(). Both sides change the same stored rows, so the bare
// step has to leave the data in a state the window can carry on from. main() prints the two
// tables, or just the second when asked for the children.
constexpr int kRows = 200000;
constexpr int kRounds = 5;
// "children N": only the payment term of 1,000 instalments, N rounds (for a profile).
int g_rounds = kRounds;
// Set only by main(); it skips run() for both engines, while runChildren() is called either way.
bool g_childrenOnly = false;

// Keys alone, in the order of the code. Sorted as text, M1 is followed by M10 and not by M2.
const QString kKeys = QStringLiteral("SELECT RID FROM Marche ORDER BY CODICE");
const QString kRow = QStringLiteral("SELECT RID, CODICE, DESCRIZIONE FROM Marche WHERE RID = ?");
const QString kWhole = QStringLiteral("SELECT RID, CODICE, DESCRIZIONE FROM Marche ORDER BY CODICE");

double heapBytes()
{
    // Adds the blocks mapped on their own to those inside the arenas, since the array of a long
    // list may be in either.
    const auto info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

double best(const std::function<void()> &step)
{
    // g_rounds is read at each call, so the count given on the command line applies to all the
    // measurements.
    return bench::bestOf(g_rounds, step);
}

OpenRequest brands()
{
    // The one name serves as key, table and caption, and it is also the name in brackets in the
    // right granted by run().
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
    // The recursive query makes the rows M1 to M200000 in one statement, so filling needs no round
    // trip per row.
    session.exec(QStringLiteral("INSERT INTO Marche (CODICE, DESCRIZIONE) "
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                "SELECT 'M' || i, 'MARCA NUMERO ' || i FROM n")
                     .arg(kRows));
    RecordingHost host;

    const double bareOpen = best([] {
        std::vector<qint32> keys;
        const AdoRecordset rs = mAdo->getNewRecordset(kKeys, SqlValues{}, QStringLiteral("bench"));
        // RecordCount() gives the size before the walk, so the list is allocated once and does not
        // grow while timed.
        keys.reserve(size_t(rs->RecordCount()));
        for (; !rs->eof(); rs->MoveNext())
            keys.push_back(rs->value(0).toInt());
        // front() needs a non-empty list, which the 200,000 rows inserted above guarantee.
        const AdoRecordset row = mAdo->getNewRecordset(kRow, {keys.front()}, QStringLiteral("bench"));
        if (row->eof())
            std::printf("no row\n");
    });
    // The bare cost of loading every column of every brand, given as a comparison only: it enters
    // neither ratio.
    const double whole = best([] {
        const AdoRecordset rs = mAdo->getNewRecordset(kWhole, QStringLiteral("bench"));
        if (rs->RecordCount() != kRows)
            std::printf("rows missing\n");
    });

    auto *form = new frmSimpleForm;
    form->show();
    // Taken after show(), so the window's own widgets are not counted as part of what the records
    // hold.
    const double before = heapBytes();
    const double opened = best([&] { form->startMe(brands()); });
    // The growth left after all the openings, divided by kRows when printed: 800,000 bytes more
    // would show as 4.0 a record.
    const double held = heapBytes() - before;
    // Both saves work on the record the window shows, so they update the same row.
    const qint32 rid = form->shownRID();

    // Runs on through the bare and the window saves, so each save writes a description that
    // differs from the stored one and is a real change.
    int round = 0;
    const double bareSave = best([&] {
        AdoTransaction tx(*mAdo, QStringLiteral("bench"));
        mAdo->executeSQL(QStringLiteral("UPDATE Marche SET CODICE = ?, DESCRIZIONE = ? WHERE RID = ?"),
                         {QStringLiteral("M1"), QStringLiteral("BARE %1").arg(++round), rid}, QStringLiteral("bench"));
        // Committed before the row is read again, which is the order the window's save is compared
        // with.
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
    // Deleted while the host and the session, which end with this function, are still there.
    delete form;

    std::printf("| %s | %.1f ms | %.1f ms | %.2f | %.1f ms | %.2f ms | %.2f ms | %.2f | %.1f |\n", name, bareOpen,
                opened, opened / bareOpen, whole, bareSave, saved, saved / bareSave, held / kRows);
}

constexpr int kChildren = 1000;
constexpr int kTouched = 10;

const QString kTermKeys = QStringLiteral("SELECT RID FROM Pagamenti ORDER BY CODICE");
const QString kTermRow =
    QStringLiteral("SELECT RID, CODICE, DESCRIZIONE, SPESEINCASSO, SCONTOPAG, ACCONTO, RIMESSADIRETTA, "
                   "BANCAAPPOGGIO, FINEMESE, NRATE, NOTE FROM Pagamenti WHERE RID = ?");
const QString kInstalments = QStringLiteral("SELECT DettagliPagamenti.RID, DettagliPagamenti.NGIORNI, "
                                            "DettagliPagamenti.PERCENTUALE FROM DettagliPagamenti WHERE "
                                            "DettagliPagamenti.FK_PAGAMENTO = ? ORDER BY DettagliPagamenti.RID");

// The row and its instalments read with every value touched; answers the instalments' IDs.
std::vector<qint32> readTerm(qint32 rid)
{
    const AdoRecordset row = mAdo->getNewRecordset(kTermRow, {rid}, QStringLiteral("bench"));
    // Fetches each value and drops it, so that the conversion to QVariant is part of the bare
    // time.
    for (int i = 0; i < row->fieldCount(); ++i)
        row->value(i);
    std::vector<qint32> ids;
    const AdoRecordset rs = mAdo->getNewRecordset(kInstalments, {rid}, QStringLiteral("bench"));
    ids.reserve(size_t(rs->RecordCount()));
    for (; !rs->eof(); rs->MoveNext()) {
        // The IDs keep the query's RID order, so a position in the answer means the same
        // instalment as that position among the grid's lines.
        ids.push_back(rs->value(0).toInt());
        rs->value(1);
        rs->value(2);
    }
    return ids;
}

void runChildren(Engine engine, const char *name)
{
    bench::Session fresh(engine);
    if (!fresh.open(name))
        return;
    TestSession &session = *fresh.session;
    session.grant(QStringLiteral("frmPagamenti"), QStringLiteral("1110"));
    session.exec(QStringLiteral("INSERT INTO Pagamenti (CODICE, DESCRIZIONE, NRATE) VALUES ('R1000', 'MILLE RATE', %1)")
                     .arg(kChildren));
    // The table holds just the term inserted above, so the query without a condition finds its ID.
    const qint32 rid = session.scalar(QStringLiteral("SELECT RID FROM Pagamenti")).toInt();
    // Instalment i falls due after i * 30 days: 30 for the first, 30,000 for the last. %1 takes
    // the count and %2 the term's ID.
    session.exec(QStringLiteral("INSERT INTO DettagliPagamenti (FK_PAGAMENTO, NGIORNI, PERCENTUALE) "
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                "SELECT %2, i * 30, 0.1 FROM n")
                     .arg(kChildren)
                     .arg(rid));
    RecordingHost host;

    const double bareOpen = best([&] {
        const AdoRecordset keys = mAdo->getNewRecordset(kTermKeys, SqlValues{}, QStringLiteral("bench"));
        // A newly opened record set stands on its first row, so value(0) is the first key without
        // a MoveNext().
        if (readTerm(keys->value(0).toInt()).size() != size_t(kChildren))
            std::printf("instalments missing\n");
    });
    auto *form = new frmPagamenti;
    form->show();
    const double opened = best([&] { form->startMe({}); });

    int round = 0;
    // Read before the timing starts, because the first round already needs the IDs of the rows it
    // changes and deletes.
    std::vector<qint32> ids = readTerm(rid);
    const double bareSave = best([&] {
        ++round;
        AdoTransaction tx(*mAdo, QStringLiteral("bench"));
        mAdo->executeSQL(QStringLiteral("UPDATE Pagamenti SET CODICE = ?, DESCRIZIONE = ?, SPESEINCASSO = ?, "
                                        "SCONTOPAG = ?, ACCONTO = ?, RIMESSADIRETTA = ?, BANCAAPPOGGIO = ?, "
                                        "FINEMESE = ?, NRATE = ?, NOTE = ? WHERE RID = ?"),
                         {QStringLiteral("R1000"), QStringLiteral("BARE %1").arg(round), 0, 0, 0, 0, 0, 0, kChildren,
                          QString(), rid},
                         QStringLiteral("bench"));
        // Each round updates the instalments at positions 100 to 109, deletes those at 500 to 509
        // and adds ten, so the term stays at 1,000.
        for (int i = 0; i < kTouched; ++i) {
            mAdo->executeSQL(QStringLiteral("UPDATE DettagliPagamenti SET NGIORNI = ?, PERCENTUALE = ? WHERE RID = ?"),
                             {round * 100 + i, 0.2, ids[size_t(100 + i)]}, QStringLiteral("bench"));
            mAdo->executeSQL(QStringLiteral("DELETE FROM DettagliPagamenti WHERE RID = ?"), {ids[size_t(500 + i)]},
                             QStringLiteral("bench"));
            mAdo->getIDByInsert(QStringLiteral("INSERT INTO DettagliPagamenti (FK_PAGAMENTO, NGIORNI, PERCENTUALE) "
                                               "VALUES (?, ?, ?)"),
                                {rid, 90, 0.1}, QStringLiteral("bench"), QStringLiteral("RID"),
                                QStringLiteral("DettagliPagamenti"));
        }
        tx.commit();
        // Besides being part of the work compared, this renews the IDs. With the old list the next
        // round would delete rows already gone, and the term would grow by ten a round.
        ids = readTerm(rid);
    });
    // The window shows the term as the bare statements left it.
    form->startMe({});
    auto *grid = form->findChild<ChildGrid *>(QStringLiteral("flxRate"));
    const double saved = best([&] {
        ++round;
        form->editRecord();
        // Row 0 of the grid is the heading, so rows 101 to 110 are the positions 100 to 109 that
        // the bare save updates. Using round in the number of days makes the text new each time.
        for (int i = 0; i < kTouched; ++i)
            grid->setTextMatrix(101 + i, 1, QString::number(round * 100 + i));
        // The row number stays at 501 because the rows below move up after each removal; ten calls
        // take out what were rows 501 to 510, the bare side's positions 500 to 509.
        for (int i = 0; i < kTouched; ++i)
            grid->removeItem(501);
        // Added after the removals, so the new lines cannot shift the rows meant to go. The cells
        // follow the columns of kInstalments: ID, days and percentage, with 0 where a stored line
        // has its ID.
        for (int i = 0; i < kTouched; ++i)
            grid->addItem(QStringLiteral("0\t90\t0,100"));
        if (!form->saveRecord())
            std::printf("save failed\n");
    });
    // Every round on either side adds as many rows as it removes, so any other count means a save
    // dropped or doubled some.
    if (session.scalar(QStringLiteral("SELECT COUNT(*) FROM DettagliPagamenti")).toInt() != kChildren)
        std::printf("instalments lost\n");
    delete form;

    std::printf("| %s | %d | %.1f ms | %.1f ms | %.2f | %.1f ms | %.1f ms | %.2f |\n", name, kChildren, bareOpen,
                opened, opened / bareOpen, bareSave, saved, saved / bareSave);
}

} // namespace

int main(int argc, char **argv)
{
    bench::useWindowBenchEnvironment();
    QApplication app(argc, argv);
    // value() gives an empty string for an argument that is absent, so a run without arguments
    // measures everything.
    if (app.arguments().value(1) == QLatin1String("children")) {
        g_childrenOnly = true;
        // toInt() gives 0 for a missing or unreadable number and max() lifts that to 1: "children"
        // alone runs one round, "children 20" runs twenty.
        g_rounds = std::max(1, app.arguments().value(2).toInt());
    }
    if (!g_childrenOnly) {
        std::printf("| engine | bare keys + row | window open | ratio | whole table (before) | bare save | window save "
                    "| ratio | bytes held a record |\n|---|---|---|---|---|---|---|---|---|\n");
        run(Engine::SQLite, "SQLite");
        if (!qEnvironmentVariableIsEmpty("ZELMOR_PG_SOCKET"))
            run(Engine::PostgreSQL, "PostgreSQL");
    }
    std::printf("\n| engine | child rows | bare open | window open | ratio | bare save | window save | ratio |\n"
                "|---|---|---|---|---|---|---|---|\n");
    // Opens a session of its own, so the 200,000 brands of the first part are not in the way here.
    runChildren(Engine::SQLite, "SQLite");
    if (!qEnvironmentVariableIsEmpty("ZELMOR_PG_SOCKET"))
        runChildren(Engine::PostgreSQL, "PostgreSQL");
    return 0;
}
