// Saves a new private work (frmLavoriPrivati, offscreen) whose five grids and three
// checklists hold 1,000 rows each, beside the bare statements: the work's INSERT and the
// 8,000 list INSERTs in one transaction. Best of five rounds, the sides taking their
// rounds in turn. Runs on SQLite, and on PostgreSQL when ZELMOR_PG_SOCKET names a server.

#include "BenchSupport.h"
#include "RecordingHost.h"

#include <AdoTransaction.h>
#include <CheckList.h>
#include <ChildGrid.h>
#include <Globals.h>
#include <frmLavoriPrivati.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>

#include <cstdio>
#include <vector>

using namespace zelmor::test;

namespace {

// Rows put in each of the eight lists, so one save writes 8,000 list rows, and the row count that
// run checks for after the last round.
constexpr int kRows = 1000;
constexpr int kRounds = 5;

using bench::Side;

// One list table for the bare side: columns is pasted into the INSERT as it stands, and values is
// the number of placeholders, so it must equal the number of names in columns.
struct Table {
    const char *name;
    const char *columns;
    int values;
};

// The list tables with the columns the window writes, the owner first.
const Table kTables[] = {
    {"LavoriPrivatiDocForniti", "FK_LavoriPrivati, Descrizione, Presente, Completo", 4},
    {"LavoriPrivatiDocDaProdurre", "FK_LavoriPrivati, Descrizione, Presente", 3},
    {"LavoriPrivatiDocDaProdurreOfferta", "FK_LavoriPrivati, Descrizione, Presente", 3},
    {"LavoriPrivatiSubAppalto", "FK_LavoriPrivati, Opera, FK_Ditta, Importo, Tipo, ImportoUnitario, Quantita, FK_UM",
     8},
    {"LavoriPrivatiFasioperative",
     "FK_LavoriPrivati, Descrizione, NumAddettiP, NumAddettiE, DataRealizzazione, DataFine, DiffGiorni", 7},
    {"SospRipLavori", "FK_LavoriPrivati, DataSospensione, DataRipresa, Note", 4},
    {"TipiProgetti", "FK_LavoriPrivati, Descrizione, PrgIntEst, FK_Progettista, ImportoProgetto", 5},
    {"TipiProgettiPre", "FK_LavoriPrivati, Descrizione, PrgIntEst, FK_Progettista, ImportoProgetto", 5},
};

// Gives the bound values of row i for the table at that index of kTables. The cases follow the
// order of kTables and each list follows its columns, so a table added, moved or given another
// column has to change here too. Indexes 6 and 7, the two project tables, share the default
// branch.
SqlValues rowValues(int table, qint32 owner, int i)
{
    const QString text = QStringLiteral("Voce %1").arg(i);
    const QDate day = QDate(2024, 1, 1).addDays(i);
    switch (table) {
    case 0:
        return {owner, text, 1, 0};
    case 1:
    case 2:
        return {owner, text, 0};
    case 3:
        // The amounts agree with each other: 10.5 a unit times 3.0 units gives 31.5.
        return {owner, text, 1, 31.5, 1, 10.5, 3.0, 1};
    case 4:
        // The end lies four days after the start, which matches the 4 bound last as DiffGiorni.
        return {owner, text, 2, 3, day, day.addDays(4), 4};
    case 5:
        return {owner, day, day.addDays(1), text};
    default:
        return {owner, text, 1, 1, 100.0};
    }
}

void run(Engine engine, const char *name)
{
    bench::Session fresh(engine);
    // An engine that does not open gets no line in the results table.
    if (!fresh.open(name))
        return;
    TestSession &session = *fresh.session;
    session.grant(QStringLiteral("frmLavoriPrivati"), QStringLiteral("1110"));
    // These rows come before the window is built, and each has RID 1, the key that both sides use
    // below for client, referent, region, firm and unit of measure.
    session.exec(QStringLiteral("INSERT INTO Regioni (RID, CODICE, DESCRIZIONE) VALUES (1, 'LAZ', 'Lazio')"));
    session.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, PersonaFisica, Denominazione, Privato, FK_Utente) "
                                "VALUES (1, 77, 1, 'Rossi Mario', 0, 0)"));
    session.exec(QStringLiteral("INSERT INTO UnitaMisura (RID, CODICE, DESCRIZIONE) VALUES (1, 'MQ', 'Metri quadri')"));
    session.exec(QStringLiteral("INSERT INTO LavoriPrivati (Numero, Oggetto, FK_Cliente, FK_Referente, FK_Regione, "
                                "Affidabilita, Aggiudicata, OpereSubappalto) VALUES (1, 'Primo', 1, 1, 1, 1, 1, 3)"));
    RecordingHost host;
    auto *form = new frmLavoriPrivati;
    OpenRequest request;
    request.rid = -1;
    form->startMe(request);
    const QString label = QStringLiteral("bench");

    // Looks a child up by type and object name. The result is used at once, so the names passed
    // have to be those the window gives its grids; the same goes for list.
    const auto grid = [form](const char *gridName) { return form->findChild<ChildGrid *>(QLatin1String(gridName)); };
    const auto list = [form](const char *listName) { return form->findChild<QListWidget *>(QLatin1String(listName)); };
    // A new work with every list filled, as the inputs leave them.
    const auto prepare = [&] {
        // Starts each filling from a new record, so that the save that follows inserts a work and
        // does not update the one saved before.
        form->newRecord();
        // The tag is set to 1, the RID of the contact and of the region inserted above.
        for (const char *box : {"txtCliente", "txtReferente", "txtRegione"})
            form->findChild<QLineEdit *>(QLatin1String(box))->setProperty("tag", QStringLiteral("1"));
        form->findChild<QLineEdit *>(QStringLiteral("txtOggettoLavoro"))->setText(QStringLiteral("Nuovo"));
        std::vector<QStringList> forniti, sub, fasi, date, progetti;
        // The grids take text, so dates are written dd/MM/yyyy and amounts with a decimal comma:
        // "10,50" times "3" is "31,50", where the bare side binds 10.5, 3.0 and 31.5. The 77 in a
        // row is the Numero of contact 1, not its RID.
        for (int i = 0; i < kRows; ++i) {
            const QString text = QStringLiteral("Voce %1").arg(i);
            const QString day = QDate(2024, 1, 1).addDays(i).toString(QStringLiteral("dd/MM/yyyy"));
            forniti.push_back({QString(), QString(), text, QString::number(i)});
            sub.push_back({QString(), text, QStringLiteral("77"), QStringLiteral("Rossi Mario"), QStringLiteral("1"),
                           QStringLiteral("1"), QStringLiteral("A misura"), QStringLiteral("1"), QStringLiteral("MQ"),
                           QStringLiteral("Metri quadri"), QStringLiteral("3"), QStringLiteral("10,50"),
                           QStringLiteral("31,50")});
            fasi.push_back({QString(), text, QStringLiteral("2"), QStringLiteral("3"), day, day, QStringLiteral("4")});
            date.push_back({QString(), QString(), day, day, text});
            progetti.push_back({QString(), QString(), text, QStringLiteral("1"), QStringLiteral("Esterno"),
                                QStringLiteral("1"), QStringLiteral("77"), QStringLiteral("Rossi Mario"),
                                QStringLiteral("100,00")});
        }
        grid("flxDocForniti")->fillRows(forniti);
        grid("flxOpereSubappalto")->fillRows(sub);
        grid("flxFaseOperativa")->fillRows(fasi);
        grid("flxDateLavori")->fillRows(date);
        // One vector fills both project grids, just as rowValues has one branch for their two
        // tables.
        grid("flxTipoProgetti")->fillRows(progetti);
        grid("flxTipoProgettiPre")->fillRows(progetti);
        for (const char *name : {"lstDocDaProdurre", "lstDocDaProdurreOfferta"}) {
            QListWidget *l = list(name);
            for (int i = 0; i < kRows; ++i) {
                // Building the item with the list as parent appends it and hands over its
                // ownership. Nothing is removed here, so the list has exactly kRows items only if
                // it was empty before.
                auto *item = new QListWidgetItem(QStringLiteral("Voce %1").arg(i), l);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
        }
    };

    // The owner is inserted first because its new RID is the first value of every list row. All
    // 8,001 inserts share one transaction, which ends with the commit after the last table.
    const Side bareSave{[&] {
        AdoTransaction tx(*mAdo, label);
        const qint32 rid = mAdo->getIDByInsert(
            QStringLiteral("INSERT INTO LavoriPrivati (Numero, Oggetto, FK_Cliente, FK_Referente, FK_Regione) VALUES "
                           "(?, ?, ?, ?, ?)"),
            {9999, QStringLiteral("Nuovo"), 1, 1, 1}, label, QStringLiteral("RID"), QStringLiteral("LavoriPrivati"));
        for (int t = 0; t < int(std::size(kTables)); ++t) {
            const Table &table = kTables[t];
            // Built once per table, outside the row loop. With values = 3 the placeholders come
            // out as "?, ?, ?". The three arguments go to one arg call, which replaces the markers
            // in a single pass.
            const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(QLatin1String(table.name), QLatin1String(table.columns),
                                         QStringList(table.values, QStringLiteral("?")).join(QStringLiteral(", ")));
            for (int i = 0; i < kRows; ++i)
                mAdo->getIDByInsert(sql, rowValues(t, rid, i), label, QStringLiteral("RID"), QLatin1String(table.name));
        }
        tx.commit();
    }};
    // The filling is handed over apart from the save, so the first callable holds nothing but
    // saveRecord. A save that fails is only printed and the rounds go on.
    const Side windowSave{[&] {
                              if (!form->saveRecord())
                                  std::printf("save failed\n");
                          },
                          prepare};
    // The results keep the order of the sides: saved[0] is the bare inserts, saved[1] the window.
    const std::vector<double> saved = bench::inTurn({bareSave, windowSave}, kRounds);
    // Counts the rows of the work the window shows after its last save, in the last of the eight
    // tables. This has to run before the window is deleted, as the key comes from it.
    const int rows = session
                         .scalar(QStringLiteral("SELECT COUNT(*) FROM TipiProgettiPre WHERE FK_LavoriPrivati = %1")
                                     .arg(form->shownRID()))
                         .toInt();
    if (rows != kRows)
        std::printf("%d rows saved\n", rows);
    // The window goes while the host and the session, declared before it, still exist.
    delete form;

    // The ratio is window time over bare time: 300 ms against 200 ms prints 1.50.
    std::printf("| %s | %d | %.1f ms | %.1f ms | %.2f |\n", name, 8 * kRows, saved[0], saved[1], saved[1] / saved[0]);
    // Output sent to a file or pipe is buffered, so the flush makes the line of each engine appear
    // as soon as it is done.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    // Has to come before the QApplication, which picks its platform from the environment while it
    // is being built.
    bench::useWindowBenchEnvironment();
    QApplication app(argc, argv);
    std::printf("| engine | list rows | bare inserts | window save | ratio |\n|---|---|---|---|---|\n");
    std::fflush(stdout);
    run(Engine::SQLite, "SQLite");
    // An unset variable and one set to nothing both count as empty, and then PostgreSQL is left
    // out.
    if (!qEnvironmentVariableIsEmpty("ZELMOR_PG_SOCKET"))
        run(Engine::PostgreSQL, "PostgreSQL");
    return 0;
}
