// Opens the private-work window (frmLavoriPrivati, offscreen) on the last of 20,000
// works, beside the bare statements built by the window itself: the key query read into
// a list plus one read of the row statement with its joins. Then saves that work once
// per round beside the bare statements of the save in one transaction (the work's UPDATE
// and the DELETE of its rows in the eight list tables), and beside the same followed by
// the reads a save shows its record with (the row and the eight lists). Best of the
// rounds, the sides taking their rounds in turn. Runs on SQLite, and on PostgreSQL when
// ZELMOR_PG_SOCKET names a server.

#include "BenchSupport.h"
#include "RecordingHost.h"

#include <AdoTransaction.h>
#include <Globals.h>
#include <frmLavoriPrivati.h>

#include <QApplication>
#include <QLineEdit>

#include <cstdio>
#include <vector>

using namespace zelmor::test;

namespace {

constexpr int kWorks = 20000;
// The bare opening takes a few milliseconds on SQLite: many rounds, so that the least of
// each side is not one the machine's load fell on.
int kRounds = 30;
int kSaveRounds = 15;
// Arguments limit a run, for profiling one figure: "open" or "save", "sqlite" or
// "postgresql", and a number of rounds in place of both counts.
bool kOpen = true;
bool kSave = true;

// The list tables a save rewrites.
const char *const kLists[] = {"LavoriPrivatiDocForniti",
                              "LavoriPrivatiDocDaProdurre",
                              "LavoriPrivatiDocDaProdurreOfferta",
                              "LavoriPrivatiSubAppalto",
                              "LavoriPrivatiFasioperative",
                              "SospRipLavori",
                              "TipiProgetti",
                              "TipiProgettiPre"};

// The window with the statements it builds in reach of the bare side.
class Lavori : public frmLavoriPrivati {
public:
    using frmLavoriPrivati::keyStatement;
    using frmLavoriPrivati::rowStatement;
};

// Every work with its client, referent and region, reliable, in any of the seven
// states, a firm and amounts for one in three, notes; the numbers in no order of their IDs.
void fill(TestSession &session)
{
    session.exec(QStringLiteral("INSERT INTO Regioni (RID, CODICE, DESCRIZIONE) VALUES (1, 'LAZ', 'Lazio')"));
    session.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, PersonaFisica, Denominazione, Privato, FK_Utente) "
                                "VALUES (1, 77, 1, 'Rossi Mario', 0, 0), (2, 78, 0, 'Impresa Edile', 0, 0)"));
    session.exec(QStringLiteral("INSERT INTO Pagamenti (RID, CODICE, DESCRIZIONE) VALUES (1, 'RB30', 'Ri.Ba. 30')"));
    session.exec(QStringLiteral("INSERT INTO Tariffe (RID, CODICE, DESCRIZIONE) VALUES (1, 'T1', 'Tariffa uno')"));
    session.exec(QStringLiteral("INSERT INTO LavoriPrivati (Numero, Oggetto, FK_Cliente, FK_Referente, FK_Regione, "
                                "Affidabilita, Aggiudicata, OpereSubappalto, FK_Impresa, Ribasso, ImportoLavori, "
                                "ImportoLavoriDaPerizia, ImportoLavoriOfferto, FK_PagamentoP, FK_PagamentoC, "
                                "FK_Tariffa, TempoPrevEsec, Annotazioni) "
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                "SELECT (i * 7919) % %1 + 1, 'Lavoro numero ' || i, 1, 1, 1, 1, i % 7, 1, "
                                "CASE WHEN i % 3 = 0 THEN 2 ELSE NULL END, 12.5, 1000 + i, 1200 + i, 1100 + i, 1, 1, "
                                "1, 180, 'Note del lavoro ' || i FROM n")
                     .arg(kWorks));
}

void run(Engine engine, const char *name)
{
    bench::Session fresh(engine);
    if (!fresh.open(name))
        return;
    TestSession &session = *fresh.session;
    session.grant(QStringLiteral("frmLavoriPrivati"), QStringLiteral("1111"));
    fill(session);
    RecordingHost host;
    auto *form = new Lavori;
    const BoundSql keyList = form->keyStatement();
    const QString label = QStringLiteral("bench");
    const qint32 last = session.scalar(QStringLiteral("SELECT MAX(RID) FROM LavoriPrivati")).toInt();

    const auto bareOpen = [&] {
        const std::vector<qint32> keys = bench::readKeyList(keyList, label);
        if (keys.back() != last)
            std::printf("not last\n");
        const BoundSql row = form->rowStatement(keys.back());
        if (mAdo->getNewRecordset(row.sql, row.values, label)->eof())
            std::printf("no row\n");
    };
    const std::vector<double> open =
        bench::inTurn({{bareOpen}, {[&] { form->startMe(bench::byId(last)); }}}, kOpen ? kRounds : 1);
    if (form->shownRID() != last || !form->isEditing())
        std::printf("not in edit on %d\n", last);

    // One save of the work shown: its UPDATE of the declared columns and its lists
    // rewritten (none has rows).
    const auto bareSave = [&] {
        AdoTransaction transaction(*mAdo, label);
        mAdo->executeSQL(
            QStringLiteral(
                "UPDATE LavoriPrivati SET Numero = ?, FK_Cliente = ?, FK_Referente = ?, FK_Regione = ?, "
                "Oggetto = ?, Affidabilita = ?, Penale = ?, PercentualePenale = ?, Aggiudicata = ?, "
                "FK_Impresa = ?, Ribasso = ?, Sopralluogo = ?, DataScadenzaOfferta = ?, DataSopralluogo = ?, "
                "DataUltimazione = ?, DataConsegnaLavori = ?, DataDaEsperire = ?, DataPresentazOfferta = ?, "
                "FK_PagamentoP = ?, OpereSubappalto = ?, ImportoLavori = ?, ImportoLavoriDaPerizia = ?, "
                "ImportoLavoriOfferto = ?, FK_PagamentoC = ?, TempoPrevEsec = ?, StatoLavori = ?, "
                "DataInizio = ?, DataFine = ?, DataInizioLavoriPres = ?, FK_Tariffa = ?, Annotazioni = ? "
                "WHERE RID = ?"),
            {kWorks,
             1,
             1,
             1,
             QStringLiteral("Lavoro salvato"),
             1,
             0,
             0.0,
             0,
             QVariant(),
             12.5,
             0,
             QVariant(),
             QVariant(),
             QVariant(),
             QVariant(),
             QVariant(),
             QVariant(),
             1,
             1,
             1000.0,
             1200.0,
             1100.0,
             1,
             180,
             0,
             QVariant(),
             QVariant(),
             QVariant(),
             1,
             QStringLiteral("Note"),
             last},
            label);
        for (const char *table : kLists)
            mAdo->executeSQL(QStringLiteral("DELETE FROM %1 WHERE FK_LavoriPrivati = ?").arg(QLatin1String(table)),
                             {last}, label);
        transaction.commit();
    };
    auto *subject = form->findChild<QLineEdit *>(QStringLiteral("txtOggettoLavoro"));
    int saves = 0;
    const bench::Side windowSave{[&] {
                                     if (form->saveRecord())
                                         ++saves;
                                 },
                                 [&] {
                                     if (!form->isEditing())
                                         form->editRecord();
                                     subject->setText(QStringLiteral("Lavoro salvato %1").arg(saves));
                                 }};
    // A save shows what it stored: the row and its lists read again.
    const auto bareSaveAndRead = [&] {
        bareSave();
        const BoundSql row = form->rowStatement(last);
        if (mAdo->getNewRecordset(row.sql, row.values, label)->eof())
            std::printf("no row\n");
        for (const char *table : kLists)
            mAdo->getNewRecordset(
                QStringLiteral("SELECT * FROM %1 WHERE FK_LavoriPrivati = ?").arg(QLatin1String(table)), {last}, label);
    };
    const std::vector<double> save =
        kSave ? bench::inTurn({{bareSave}, {bareSaveAndRead}, windowSave}, kSaveRounds) : std::vector<double>(3, 0.0);
    if (kSave && (saves != kSaveRounds || form->shownRID() != last))
        std::printf("%d saves of %d\n", saves, form->shownRID());
    delete form;

    std::printf("| %s | %.1f ms | %.1f ms | %.2f | %.1f ms | %.1f ms | %.1f ms | %.2f | %.2f |\n", name, open[0],
                open[1], open[1] / open[0], save[0], save[1], save[2], save[2] / save[0], save[2] / save[1]);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    bench::useWindowBenchEnvironment();
    QApplication app(argc, argv);
    std::printf("| engine | bare keys + row | open on the last | ratio | bare save | bare save + reads | window "
                "save | ratio to bare | ratio to bare + reads |\n|---|---|---|---|---|---|---|---|---|\n");
    std::fflush(stdout);
    const bench::RunArgs args(app);
    kOpen = args.runs("save");
    kSave = args.runs("open");
    kRounds = args.rounds(kRounds);
    kSaveRounds = args.rounds(kSaveRounds);
    if (args.sqlite())
        run(Engine::SQLite, "SQLite");
    if (args.postgres())
        run(Engine::PostgreSQL, "PostgreSQL");
    return 0;
}
