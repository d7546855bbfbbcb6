// The document master-list editor (frmListaDocumentazione, offscreen) on a list of 5,000
// items: its opening beside the bare read of the list, and the save of 1,000 added items
// beside the bare inserts of those items in one transaction. Best of nine rounds, the
// sides taking their rounds in turn. Runs on SQLite, and on PostgreSQL when
// ZELMOR_PG_SOCKET names a server.

#include "BenchSupport.h"

#include <AdoTransaction.h>
#include <Globals.h>
#include <TestResponder.h>
#include <frmListaDocumentazione.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>
#include <memory>

using namespace zelmor::test;

namespace {

// The item count serves as seed size, as the expected length of each bare read and as the row
// count that must remain at the end.
constexpr int kItems = 5000;
constexpr int kAdded = 1000;
constexpr int kRounds = 9;
const QString kTable = QStringLiteral("DocumentiDaProdurreOfferta");

// The kind has to open the editor on the list held in kTable, because the bare statements and the
// clean-up address that table directly.
OpenRequest offerList()
{
    OpenRequest request;
    request.kind = 4;
    return request;
}

// Pads the number to four digits, so 7 gives "Documento aggiunto 0007". The fixed prefix is what
// dropAdded matches; seeded texts such as "Documento 838" lack it and survive the clean-up.
QString added(int i)
{
    return QStringLiteral("Documento aggiunto %1").arg(i, 4, 10, QLatin1Char('0'));
}

void run(Engine engine, const char *name)
{
    bench::Session fresh(engine);
    if (!fresh.open(name))
        return;
    TestSession &session = *fresh.session;
    zelmor::ui::TestResponder responder;
    session.grant(QStringLiteral("frmListaDocumentazione"), QStringLiteral("1110"));
    // 7919 shares no factor with 5000, so the remainders run through 0 to 4999 once each in
    // scattered order: item 1 gets 2919, item 2 gets 838. Descriptions are therefore distinct and
    // the ordered read has real sorting to do.
    session.exec(QStringLiteral("INSERT INTO %1 (CODICE, DESCRIZIONE) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                "SELECT i + 1 FROM n WHERE i < %2) SELECT 'C' || i, 'Documento ' || ((i * 7919) % %2) "
                                "FROM n")
                     .arg(kTable)
                     .arg(kItems));
    const QString label = QStringLiteral("bench");
    const QString read = QStringLiteral("SELECT RID, DESCRIZIONE FROM %1 ORDER BY DESCRIZIONE").arg(kTable);

    const auto bareRead = [&] {
        QStringList texts;
        const AdoRecordset rs = mAdo->getNewRecordset(read, {}, label);
        for (; !rs->eof(); rs->MoveNext())
            texts << rs->value(1).toString();
        if (texts.size() != kItems)
            std::printf("read %lld\n", qlonglong(texts.size()));
    };
    // Held outside the lambdas because one function makes the dialog and another starts it. In the
    // third side the assignment builds the new dialog first and then destroys the former one, so
    // that figure covers both.
    std::unique_ptr<frmListaDocumentazione> opened;
    const std::vector<double> open = bench::inTurn(
        {{bareRead},
         {[&] { opened->startMe(offerList()); }, [&] { opened = std::make_unique<frmListaDocumentazione>(); }},
         {[&] { opened = std::make_unique<frmListaDocumentazione>(); }}},
        kRounds);

    const auto dropAdded = [&] {
        session.exec(QStringLiteral("DELETE FROM %1 WHERE DESCRIZIONE LIKE 'Documento aggiunto%'").arg(kTable));
    };
    const auto bareInserts = [&] {
        AdoTransaction transaction(*mAdo, label);
        for (int i = 0; i < kAdded; ++i)
            mAdo->executeSQL(QStringLiteral("INSERT INTO %1 (Descrizione) VALUES (?)").arg(kTable), {added(i)}, label);
        transaction.commit();
    };
    // Same rows as bareInserts, but each insert also hands back its RID, which shows what asking
    // for the IDs costs.
    const auto bareIdInserts = [&] {
        AdoTransaction transaction(*mAdo, label);
        for (int i = 0; i < kAdded; ++i)
            mAdo->getIDByInsert(QStringLiteral("INSERT INTO %1 (Descrizione) VALUES (?)").arg(kTable), {added(i)},
                                label, QStringLiteral("RID"), kTable);
        transaction.commit();
    };
    std::unique_ptr<frmListaDocumentazione> editor;
    // The old additions go before the editor opens, so it loads just the seeded items. The text
    // box is looked up anew because each round replaces the editor that owns it. The additions
    // then wait for saveData, the timed step.
    const auto addItems = [&] {
        dropAdded();
        editor = std::make_unique<frmListaDocumentazione>();
        editor->startMe(offerList());
        auto *box = editor->findChild<QLineEdit *>(QStringLiteral("txtDescrizione"));
        for (int i = 0; i < kAdded; ++i) {
            box->setText(added(i));
            editor->addElement();
        }
    };
    const std::vector<double> save = bench::inTurn(
        {{bareInserts, dropAdded}, {[&] { editor->saveData(); }, addItems}, {bareIdInserts, dropAdded}}, kRounds);
    // The last side leaves its final round's rows behind, so they are removed before counting. Any
    // count other than 5,000 then means that seeded items were lost or that rows without the
    // prefix were written.
    dropAdded();
    const int rows = session.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(kTable)).toInt();
    if (rows != kItems)
        std::printf("rows %d\n", rows);
    responder.clear();

    std::printf("| %s | %.1f ms | %.1f ms | %.2f | %.1f ms | %.1f ms | %.1f ms | %.2f | %.1f ms |\n", name, open[0],
                open[1], open[1] / open[0], open[2], save[0], save[1], save[1] / save[0], save[2]);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    // Has to precede the QApplication, since Qt chooses its platform plugin while that object is
    // constructed.
    bench::useWindowBenchEnvironment();
    QApplication app(argc, argv);
    std::printf("| engine | bare read | start | ratio | making the dialog | bare inserts | save | ratio | inserts "
                "answering their IDs |\n|---|---|---|---|---|---|---|---|---|\n");
    std::fflush(stdout);
    run(Engine::SQLite, "SQLite");
    if (!qEnvironmentVariableIsEmpty("ZELMOR_PG_SOCKET"))
        run(Engine::PostgreSQL, "PostgreSQL");
    return 0;
}
