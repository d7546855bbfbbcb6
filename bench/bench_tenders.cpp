// Opens the tender window (frmGare, offscreen) on the last of 20,000 tenders, beside the
// bare statements the window runs for it through the database object, built by the
// window itself: the key query read into a list, the row statement with its six joins
// and the reads of its eight child lists. Best of thirty rounds, the sides taking their
// rounds in turn. Then saves a new tender with 1,000 child rows (250 phases, 250
// subcontracted works, 250 required categories, 250 documents) beside the same inserts
// run bare in one transaction, best of five. Runs on SQLite, and on PostgreSQL when
// ZELMOR_PG_SOCKET names a server.

#include "BenchSupport.h"
#include "GareFixture.h"
#include "RecordingHost.h"

#include <AdoTransaction.h>
#include <CheckList.h>
#include <ChildGrid.h>
#include <Globals.h>
#include <frmGare.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>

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
constexpr int kChildRows = 250;
constexpr int kSaveRounds = 5;

// The reads of the eight child lists of a tender, as the window's child tables run them.
const char *const kChildReads[] = {
    "SELECT c.Pos, c.FK_CategoriaGara, j1.CODICE, j1.DESCRIZIONE, c.TipoClassifica, c.TipoCategoria, "
    "c.ImportoCategoria, c.FK_Contatto, j2.Numero, j2.Denominazione FROM CategorieRichiesteGare c LEFT JOIN "
    "CategorieGare j1 ON j1.RID = c.FK_CategoriaGara LEFT JOIN Contatti j2 ON j2.RID = c.FK_Contatto WHERE "
    "c.FK_Gara = ? ORDER BY c.Pos",
    "SELECT RID, Descrizione, Presente FROM DocumentazioneGare WHERE FK_Gara = ? ORDER BY Descrizione",
    "SELECT RID, Descrizione, Presente FROM DocumentazioneGareAfter WHERE FK_Gara = ? ORDER BY Descrizione",
    "SELECT RID, Descrizione FROM DocumentazioneRitiratiGare WHERE FK_Gara = ? ORDER BY Descrizione",
    "SELECT RID, Descrizione, NumAddettiP, NumAddettiE, DataRealizzazione, DataFine, DiffGiorni FROM "
    "GareFasiOperative WHERE FK_Gara = ? ORDER BY DataRealizzazione, DataFine",
    "SELECT p.RID, p.Descrizione, p.PrgIntEst, p.FK_Progettista, j1.Numero, j1.Denominazione, p.ImportoProgetto "
    "FROM TipiProgettiPreGare p LEFT JOIN Contatti j1 ON j1.RID = p.FK_Progettista WHERE p.FK_Gara = ? ORDER BY p.RID",
    "SELECT p.RID, p.Descrizione, p.PrgIntEst, p.FK_Progettista, j1.Numero, j1.Denominazione, p.ImportoProgetto "
    "FROM TipiProgettiEsecGare p LEFT JOIN Contatti j1 ON j1.RID = p.FK_Progettista WHERE p.FK_Gara = ? ORDER BY "
    "p.RID",
    "SELECT s.RID, s.Opera, s.FK_Ditta, j1.Numero, j1.Denominazione, s.Importo, s.Tipo, s.ImportoUnitario, "
    "s.Quantita, s.FK_UM, j2.CODICE, j2.DESCRIZIONE FROM GareSubAppalto s LEFT JOIN Contatti j1 ON j1.RID = "
    "s.FK_Ditta LEFT JOIN UnitaMisura j2 ON j2.RID = s.FK_UM WHERE s.FK_Gara = ? ORDER BY s.RID"};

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
        for (const char *read : kChildReads)
            mAdo->getNewRecordset(QLatin1String(read), {keys.back()}, label);
    };
    const std::vector<double> open = bench::inTurn({{bare}, {[&] { form->startMe(byId(last)); }}}, kRounds);
    if (form->shownRID() != last || !form->isEditing())
        std::printf("not in edit on %d\n", last);
    delete form;

    std::printf("| %s | %.1f ms | %.1f ms | %.2f |\n", name, open[0], open[1], open[1] / open[0]);
    std::fflush(stdout);
}

// A new tender with its 1,000 child rows through the window's save, beside the same
// inserts bare in one transaction.
void runSave(Engine engine, const char *name)
{
    bench::Session fresh(engine);
    if (!fresh.open(name))
        return;
    TestSession &session = *fresh.session;
    session.grant(QStringLiteral("frmGare"), QStringLiteral("1111"));
    addTenderCodes(session);
    session.exec(QStringLiteral("INSERT INTO CategoriePrincipaliGare (RID, CODICE, DESCRIZIONE) VALUES (1, 'OG', 'G')"));
    session.exec(QStringLiteral("INSERT INTO CategorieGare (RID, Codice, Descrizione, FK_CategoriaPrincipale) VALUES "
                                "(1, 'OG1', 'Edifici civili', 1)"));
    RecordingHost host;
    auto *form = new Gare;
    if (!form->startMe(byId(-1)))
        std::printf("not opened\n");
    std::vector<QStringList> phases, works, categories;
    for (int i = 1; i <= kChildRows; ++i) {
        phases.push_back({QString(), QStringLiteral("Fase %1").arg(i), QStringLiteral("3"), QStringLiteral("2"),
                          QStringLiteral("15/03/2024"), QStringLiteral("16/03/2024"), QStringLiteral("1")});
        works.push_back({QString(), QStringLiteral("Opera %1").arg(i), QStringLiteral("78"),
                         QStringLiteral("Impresa Edile"), QStringLiteral("2"), QStringLiteral("1"),
                         QStringLiteral("A misura"), QString(), QString(), QString(), QStringLiteral("2"),
                         QStringLiteral("10,00"), QStringLiteral("20,00")});
        categories.push_back({QString::number(i), QStringLiteral("1"), QStringLiteral("OG1"), QStringLiteral("I"),
                              QStringLiteral("Edifici civili"), QStringLiteral("0"), QStringLiteral("PREV"),
                              QStringLiteral("5,00"), QString(), QString(), QString(), QStringLiteral("0")});
    }
    const auto prepare = [&] {
        form->newRecord();
        form->findChild<QLineEdit *>(QStringLiteral("txtOggetto"))->setText(QStringLiteral("Gara con righe"));
        for (const char *box : {"txtTipoGara", "txtCriterioAggiudicazione", "txtEnte", "txtRegione", "txtProvincia"})
            form->findChild<QLineEdit *>(QLatin1String(box))->setProperty("tag", QStringLiteral("1"));
        form->findChild<ChildGrid *>(QStringLiteral("flxFaseOperativa"))->fillRows(phases);
        form->findChild<ChildGrid *>(QStringLiteral("flxOpereSubappalto"))->fillRows(works);
        form->findChild<ChildGrid *>(QStringLiteral("flxCategorie"))->fillRows(categories);
        auto *documents = form->findChild<QListWidget *>(QStringLiteral("lstDocumentazione"))->findChild<CheckList *>();
        documents->clear();
        for (int i = 1; i <= kChildRows; ++i)
            documents->addStored(QStringLiteral("Documento %1").arg(i), 0, {i % 2 == 0});
    };
    const QString label = QStringLiteral("bench");
    const auto bare = [&] {
        AdoTransaction transaction(*mAdo, label);
        const qint32 rid = mAdo->getIDByInsert(
            QStringLiteral("INSERT INTO Gare (Numero, Oggetto, FK_TipoGara, FK_CriterioAggiudicazione, FK_Ente, "
                           "FK_Regione, FK_Provincia, Aggiudicata, OpereSubappalto) VALUES (?, ?, 1, 1, 1, 1, 1, 0, 1)"),
            {0, QStringLiteral("Gara con righe")}, label);
        // The rows of tables with an ID of their own come back with it, as the window keeps it.
        for (int i = 1; i <= kChildRows; ++i) {
            mAdo->getIDByInsert(QStringLiteral("INSERT INTO GareFasiOperative (FK_Gara, Descrizione, NumAddettiP, "
                                               "NumAddettiE, DataRealizzazione, DataFine, DiffGiorni) VALUES (?, ?, ?, "
                                               "?, ?, ?, ?)"),
                                {rid, QStringLiteral("Fase %1").arg(i), 3, 2, QDate(2024, 3, 15), QDate(2024, 3, 16), 1},
                                label);
            mAdo->getIDByInsert(QStringLiteral("INSERT INTO GareSubAppalto (FK_Gara, Opera, FK_Ditta, Importo, Tipo, "
                                               "ImportoUnitario, Quantita, FK_UM) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                {rid, QStringLiteral("Opera %1").arg(i), 2, 20.0, 1, 10.0, 2.0, QVariant()}, label);
            mAdo->executeSQL(QStringLiteral("INSERT INTO CategorieRichiesteGare (FK_Gara, Pos, FK_CategoriaGara, "
                                            "TipoClassifica, TipoCategoria, ImportoCategoria, FK_Contatto) VALUES (?, ?, "
                                            "?, ?, ?, ?, ?)"),
                             {rid, i, 1, 0, 0, 5.0, QVariant()}, label);
            mAdo->getIDByInsert(
                QStringLiteral("INSERT INTO DocumentazioneGare (FK_Gara, Descrizione, Presente) VALUES (?, ?, ?)"),
                {rid, QStringLiteral("Documento %1").arg(i), i % 2 == 0 ? 1 : 0}, label);
        }
        transaction.commit();
    };
    const std::vector<double> save =
        bench::inTurn({{bare}, {[&] { form->saveRecord(); }, prepare}}, kSaveRounds);
    const int saved = session.scalar(QStringLiteral("SELECT COUNT(*) FROM GareFasiOperative")).toInt();
    if (saved != 2 * kSaveRounds * kChildRows)
        std::printf("%d phases saved\n", saved);
    delete form;
    std::printf("| %s | %.1f ms | %.1f ms | %.2f |\n", name, save[0], save[1], save[1] / save[0]);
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
    std::printf("\n| engine | bare 1,000 inserts | save with 1,000 child rows | ratio |\n|---|---|---|---|\n");
    std::fflush(stdout);
    runSave(Engine::SQLite, "SQLite");
    if (!qEnvironmentVariableIsEmpty("ZELMOR_PG_SOCKET"))
        runSave(Engine::PostgreSQL, "PostgreSQL");
    return 0;
}
