// Opens the trip window (frmMovimentazioneVeicoli, offscreen) on a new trip of one
// vehicle over 100,000 stored trips, and saves a new trip with 500 lines in each of
// its four grids, beside the bare statements: the rights and the vehicle read; and
// the trip's number drawn, its INSERT, the 2,000 line INSERTs and the vehicle's km in
// one transaction, then the row and the four line tables read again. Best of nine
// rounds, the sides taking their rounds in turn. Runs on SQLite, and on PostgreSQL
// when ZELMOR_PG_SOCKET names a server.

#include "BenchSupport.h"
#include "RecordingHost.h"

#include <AdoTransaction.h>
#include <ChildGrid.h>
#include <DatePicker.h>
#include <Globals.h>
#include <LookupField.h>
#include <Numbering.h>
#include <VehicleKm.h>
#include <frmMovimentazioneVeicoli.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <cstdio>
#include <vector>

using namespace zelmor::test;

namespace {

// Measures what the trip window costs over the SQL it needs and prints one table row per engine.
// run() opens a fresh session, lets fill() store the trips and the rows they refer to, then times
// each bare Side against its window Side through bench::inTurn. The bare save binds an INSERT that
// the form itself builds from its fields, so prepare() has to fill the form before that statement
// is taken. A failed check only prints a message: the run goes on and still gives its figures.
constexpr int kTrips = 100000;
constexpr int kLines = 500;
// Arguments limit a run, for profiling one figure: "open" or "save", "sqlite" or
// "postgresql", and a number of rounds in place of the nine.
int kRounds = 9;
bool kOpen = true;
bool kSave = true;

// The tables, the grids below, the cases of line() and the inserts in run() share one index.
// Reordering one of these lists alone would put the lines of one kind in the grid or table of
// another.
const char *const kTables[4] = {"MovimentazioneVeicoliCarburante", "MovimentazioneVeicoliPedaggi",
                                "MovimentazioneVeicoliInterventiOrd", "MovimentazioneVeicoliInterventiStr"};
const char *const kGrids[4] = {"flxCarburante", "flxAutostrada", "flxIntOrdinari", "flxIntStraordinari"};

// The using declarations make the form's statement builders callable from run(), so the bare side
// runs the form's own SQL instead of a copy that could drift from it.
class Trips : public frmMovimentazioneVeicoli {
public:
    using frmMovimentazioneVeicoli::fields;
    using frmMovimentazioneVeicoli::rowStatement;
};

using bench::Side;

// The IDs given here are used as plain numbers further down: vehicle 5 owns the new trip, contact
// 20 is its driver, and tank 2 and intervention 1 are the foreign keys of the lines.
void fill(TestSession &session)
{
    session.exec(QStringLiteral("INSERT INTO Veicoli (RID, TARGA, DESCRIZIONE, KMATTUALI) VALUES (5, 'AB123CD', "
                                "'FURGONE', 0), (7, 'EF456GH', 'AUTO', 0)"));
    session.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, Denominazione) VALUES (20, 20, 'ROSSI MARIO')"));
    session.exec(QStringLiteral("INSERT INTO Cisterne (RID, CODICE, DESCRIZIONE) VALUES (2, 'CIS1', 'CISTERNA')"));
    session.exec(
        QStringLiteral("INSERT INTO InterventiOrdinari (RID, CODICE, DESCRIZIONE) VALUES (1, 'OLIO', 'OLIO')"));
    // The recursive query counts i from 1 to kTrips. Even numbers go to vehicle 5 and odd ones to
    // 7, so each has 50,000 trips; the last, i = 100000, is vehicle 5's and returns at km 100010.
    session.exec(QStringLiteral("INSERT INTO MovimentazioneVeicoli (PROGRESSIVO, FK_AUTOMEZZO, FK_AUTISTA, "
                                "DATAORAUSCITA, DATAORARIENTRO, KMUSCITA, KMRIENTRO) WITH RECURSIVE n(i) AS (SELECT 1 "
                                "UNION ALL SELECT i + 1 FROM n WHERE i < %1) SELECT i, 5 + 2 * (i % 2), 20, "
                                "'2020-01-01 08:00:00', '2020-01-01 18:00:00', i, i + 10 FROM n")
                     .arg(kTrips));
    // The trips' counter at the last number drawn.
    session.exec(QStringLiteral("UPDATE NumeratoriRisorse SET Numero = %1 WHERE RID = 12").arg(kTrips));
}

// The grid lines as the panels leave them.
QString line(int kind, int i)
{
    // Cells are split by tabs and hold display text: day/month/year dates and decimal commas. They
    // must say the same as the typed values bound in bareSave, or the two sides would store
    // different lines.
    switch (kind) {
    case 0:
        // The litres run from 1 to 90 and start again: i = 89 gives 90,00 and i = 90 gives 1,00.
        // The bare INSERT uses the same formula.
        return QStringLiteral("\t\t20/03/2024\t%1,00\t15,00\tCIS1\tContanti\t1\t2\tCISTERNA").arg(i % 90 + 1);
    case 1:
        return QStringLiteral("\t\t20/03/2024\tMILANO %1\tBOLOGNA\t7,50\tTelepass\t2").arg(i);
    case 2:
        return QStringLiteral("\t20/03/2024\tOLIO\t10,00\tROSSI MARIO\tContanti\t1\tOLIO\t1\t20");
    default:
        // The last cell, the contact's ID, is empty here; the bare side binds a null QVariant in
        // its place.
        return QStringLiteral("\t20/03/2024\tGOMMA %1\t5,50\t\tC/Credito\t0\t").arg(i);
    }
}

void run(Engine engine, const char *name)
{
    bench::Session fresh(engine);
    if (!fresh.open(name))
        return;
    TestSession &session = *fresh.session;
    const QString rights = QStringLiteral("frmMovimentazioneVeicoli");
    session.grant(rights, QStringLiteral("1110"));
    fill(session);
    RecordingHost host;
    auto *form = new Trips;
    const QString label = QStringLiteral("bench");
    OpenRequest newTrip;
    // A rid of -1 asks for a new record, which the check on Mode::New below relies on.
    newTrip.rid = -1;
    newTrip.ownerRID = 5;

    // Asks for the write right first and then reads the one vehicle the trip belongs to.
    const Side bareOpen{[&] {
        if (!mSec->getScrivi(mSec->getPermissions(rights)))
            std::printf("no right\n");
        const AdoRecordset rs = mAdo->getNewRecordset(
            QStringLiteral("SELECT RID, TARGA, DESCRIZIONE FROM Veicoli WHERE RID = ?"), {5}, label);
        if (rs->eof())
            std::printf("no vehicle\n");
    }};
    // Index 0 is the bare side and 1 the window. When the opening is not measured, two zeros keep
    // both indexes valid for the printf at the end.
    const std::vector<double> open =
        kOpen ? bench::inTurn({bareOpen, {[&] { form->startMe(newTrip); }}}, kRounds) : std::vector<double>(2, 0.0);
    if (form->mode() != RecordFormBase::Mode::New)
        std::printf("not a new trip\n");

    ChildGrid *grids[4];
    // The pointers are looked up once and used for all rounds, which holds only as long as
    // startMe() keeps the same grid widgets.
    for (int k = 0; k < 4; ++k)
        grids[k] = form->findChild<ChildGrid *>(QLatin1String(kGrids[k]));
    // Brings the form back to an unsaved trip with full grids. A save leaves it on a stored
    // record, so this has to run again before the next save.
    const auto prepare = [&] {
        form->startMe(newTrip);
        auto *driver = form->findChild<QLineEdit *>(QStringLiteral("txtAutista"));
        driver->setText(QStringLiteral("20"));
        // The driver's contact was stored with both RID and Numero 20, so the text and the tag
        // agree on the same person.
        driver->setProperty("tag", QStringLiteral("20"));
        form->findChild<DatePicker *>(QStringLiteral("dtpDataOraUscita"))
            ->setValue(QDateTime(QDate(2024, 3, 20), QTime(8, 0)));
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i < kLines; ++i)
                grids[k]->addItem(line(k, i));
    };
    // The order of the placeholders is the order of the value lists in bareSave; a column moved
    // here has to move there too.
    const QString inserts[4] = {
        QStringLiteral("INSERT INTO MovimentazioneVeicoliCarburante (FK_Movimentazione, DataMov, Litri, Importo, "
                       "TipoPagamento, FK_Cisterna) VALUES (?, ?, ?, ?, ?, ?)"),
        QStringLiteral("INSERT INTO MovimentazioneVeicoliPedaggi (FK_Movimentazione, DataMov, Ingresso, Uscita, "
                       "Importo, TipoPagamento) VALUES (?, ?, ?, ?, ?, ?)"),
        QStringLiteral("INSERT INTO MovimentazioneVeicoliInterventiOrd (FK_Movimentazione, DataMov, FK_Intervento, "
                       "Importo, TipoPagamento, FK_Contatto) VALUES (?, ?, ?, ?, ?, ?)"),
        QStringLiteral("INSERT INTO MovimentazioneVeicoliInterventiStr (FK_Movimentazione, DataMov, Intervento, "
                       "Importo, TipoPagamento, FK_Contatto) VALUES (?, ?, ?, ?, ?, ?)")};
    const QDate day(2024, 3, 20);
    const QVariant none;
    prepare();
    // Statement and values are taken once, from the form as prepare() left it, so building them is
    // not part of the bare time.
    const BoundSql insert = form->fields().insert(QStringLiteral("MovimentazioneVeicoli"));
    const Side bareSave{[&] {
        AdoTransaction tx(*mAdo, label);
        // Counter 12 is the row of NumeratoriRisorse that fill() set to kTrips.
        getNewProgressivoRisorsa(12, label);
        // The new trip's RID is the foreign key of all the lines, so this INSERT has to come
        // before the loop.
        const qint32 rid = mAdo->getIDByInsert(insert.sql, insert.values, label, QStringLiteral("RID"),
                                               QStringLiteral("MovimentazioneVeicoli"));
        // Four statements a turn over 500 turns make the 2,000 line INSERTs.
        for (int i = 0; i < kLines; ++i) {
            mAdo->executeSQL(inserts[0], {rid, day, double(i % 90 + 1), 15.0, 1, 2}, label);
            mAdo->executeSQL(inserts[1],
                             {rid, day, QStringLiteral("MILANO %1").arg(i), QStringLiteral("BOLOGNA"), 7.5, 2}, label);
            mAdo->executeSQL(inserts[2], {rid, day, 1, 10.0, 1, 20}, label);
            mAdo->executeSQL(inserts[3], {rid, day, QStringLiteral("GOMMA %1").arg(i), 5.5, 0, none}, label);
        }
        // getKmAttuali() is called after the trip's INSERT and inside the same transaction.
        mAdo->executeSQL(QStringLiteral("UPDATE Veicoli SET KMATTUALI = ? WHERE RID = ?"), {getKmAttuali(5), 5}, label);
        tx.commit();
        // The reads start after the commit, so they are outside the transaction but still inside
        // the measured step.
        const BoundSql row = form->rowStatement(rid);
        mAdo->getNewRecordset(row.sql, row.values, label);
        for (const char *table : kTables) {
            const AdoRecordset rs = mAdo->getNewRecordset(
                QStringLiteral("SELECT * FROM %1 WHERE FK_Movimentazione = ?").arg(QLatin1String(table)), {rid}, label);
            if (rs->RecordCount() != kLines)
                std::printf("lines missing\n");
        }
    }};
    // prepare is handed over as a member of its own, apart from the step that saves.
    const Side windowSave{[&] {
                              if (!form->saveRecord())
                                  std::printf("save failed\n");
                          },
                          prepare};
    const std::vector<double> saved =
        kSave ? bench::inTurn({bareSave, windowSave}, kRounds) : std::vector<double>(2, 0.0);
    // The grid counts its heading as a row, so 500 lines make 501 rows.
    for (ChildGrid *grid : grids)
        if (kSave && grid->rows() != kLines + 1)
            std::printf("the lines were not shown again\n");
    // The form goes while the host and the session, which end with this function, still exist.
    delete form;

    std::printf("| %s | %.1f ms | %.1f ms | %.2f | %.1f ms | %.1f ms | %.2f |\n", name, open[0], open[1],
                open[1] / open[0], saved[0], saved[1], saved[1] / saved[0]);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    // Comes before QApplication, because Qt picks its platform plugin while that object is being
    // built.
    bench::useWindowBenchEnvironment();
    QApplication app(argc, argv);
    std::printf("| engine | bare rights + vehicle | new trip | ratio | bare save | window save | ratio |\n"
                "|---|---|---|---|---|---|---|\n");
    std::fflush(stdout);
    const bench::RunArgs args(app);
    kOpen = args.runs("save");
    kSave = args.runs("open");
    kRounds = args.rounds(kRounds);
    if (args.sqlite())
        run(Engine::SQLite, "SQLite");
    if (args.postgres())
        run(Engine::PostgreSQL, "PostgreSQL");
    return 0;
}
