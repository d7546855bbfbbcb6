// Opens the vehicle card (frmVeicoli, offscreen) on 20,000 vehicles and saves a new
// vehicle with 500 km plan lines and 500 periodic plan rows, beside the bare
// statements: the key query read into a list plus one read of the row statement; and
// the vehicle's INSERT, the 1,000 plan INSERTs in one transaction plus the row and the
// two plans read again. Best of nine rounds, the sides taking their rounds in turn.
// Runs on SQLite, and on PostgreSQL when ZELMOR_PG_SOCKET names a server.

#include "BenchSupport.h"
#include "RecordingHost.h"

#include <AdoTransaction.h>
#include <ChildGrid.h>
#include <Globals.h>
#include <frmVeicoli.h>

#include <QApplication>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zelmor::test;

namespace {

constexpr int kVehicles = 20000;
constexpr int kLines = 500;
constexpr int kRounds = 9;

// Makes the inherited members callable from run(), so the bare side executes the window's own SQL
// and cannot drift from it.
class Veicoli : public frmVeicoli {
public:
    using frmVeicoli::fields;
    using frmVeicoli::keyStatement;
    using frmVeicoli::rowStatement;
};

using bench::Side;

// The values follow from i: vehicle 10 gets TG10, BOLLINO 0, STATODUSO 1 and site 1. One vehicle
// in five has a site, the rest have NULL. The site is inserted first because the vehicles refer to
// it. In the SQL, "i % 2" survives arg(), which only replaces a % directly followed by a digit.
void fill(TestSession &session)
{
    session.exec(QStringLiteral("INSERT INTO Cantieri (RID, CODICE, DESCRIZIONE) VALUES (1, 'C1', 'CANTIERE')"));
    session.exec(QStringLiteral("INSERT INTO Veicoli (TARGA, DESCRIZIONE, TELAIO, BOLLINO, IMPORTOPOLIZZA, STATODUSO, "
                                "FK_RIFCANTIERE) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                                "i < %1) SELECT 'TG' || i, 'VEICOLO ' || i, 'T' || i, i % 2, 100, i % 3, "
                                "CASE WHEN i % 5 = 0 THEN 1 ELSE NULL END FROM n")
                     .arg(kVehicles));
    // IDs 1 to 3 are the ones the plan rows use later through 1 + i % 3, so the joins of the plan
    // reads find a match for every row.
    for (const char *table : {"InterventiOrdinari", "InterventiTemporali"})
        session.exec(QStringLiteral("INSERT INTO %1 (RID, CODICE, DESCRIZIONE) VALUES (1, 'A', 'UNO'), (2, 'B', "
                                    "'DUE'), (3, 'C', 'TRE')")
                         .arg(QLatin1String(table)));
}

OpenRequest byId(qint32 rid)
{
    OpenRequest request;
    request.rid = rid;
    return request;
}

void run(Engine engine, const char *name)
{
    bench::Session fresh(engine);
    if (!fresh.open(name))
        return;
    TestSession &session = *fresh.session;
    session.grant(QStringLiteral("frmVeicoli"), QStringLiteral("1110"));
    fill(session);
    RecordingHost host;
    auto *form = new Veicoli;
    const BoundSql keyList = form->keyStatement();
    const QString label = QStringLiteral("bench");
    // The row statement is built again on each call, so the bare side pays for building it as well
    // as for running it.
    const auto readRow = [&form, &label](qint32 rid) {
        const BoundSql row = form->rowStatement(rid);
        return mAdo->getNewRecordset(row.sql, row.values, label);
    };
    // The vehicle TG10000, looked up by plate so that no assumption is made about how IDs were
    // assigned. The bare side instead reads whichever key stands in the middle of the list.
    const qint32 middle =
        session.scalar(QStringLiteral("SELECT RID FROM Veicoli WHERE TARGA = 'TG%1'").arg(kVehicles / 2)).toInt();

    const Side bareOpen{[&] {
        std::vector<qint32> keys;
        const AdoRecordset rs = mAdo->getNewRecordset(keyList.sql, keyList.values, label);
        keys.reserve(size_t(rs->RecordCount()));
        for (; !rs->eof(); rs->MoveNext())
            keys.push_back(rs->value(0).toInt());
        // at() throws on an empty list, so a key query without rows cannot pass as a fast round.
        if (readRow(keys.at(keys.size() / 2))->eof())
            std::printf("no row\n");
    }};
    // One window serves all nine rounds, so its construction is not part of the opening time. The
    // check below sees only the state after the last round.
    const std::vector<double> open = bench::inTurn({bareOpen, {[&] { form->startMe(byId(middle)); }}}, kRounds);
    if (form->shownRID() != middle || !form->isEditing())
        std::printf("not in edit on %d\n", middle);

    // A new vehicle with both plans filled, as the editors leave them.
    auto *lines = form->findChild<ChildGrid *>(QStringLiteral("lswRicerca"));
    // Both grids are looked up once and the pointers reused in every round; they are valid until
    // the form is deleted.
    auto *rows = form->findChild<ChildGrid *>(QStringLiteral("flxInterventiTemp"));
    // Each item is one row with tabs between its columns. For i = 4 the first grid gets 1004 km
    // and type ID 2, and the second gets type ID 2 with a period of 6. The bare inserts derive
    // their values from i in the same way, so both sides store matching plans.
    const auto prepare = [&] {
        form->newRecord();
        form->findChild<QLineEdit *>(QStringLiteral("txtTarga"))->setText(QStringLiteral("NUOVA"));
        form->findChild<QLineEdit *>(QStringLiteral("txtDescrizione"))->setText(QStringLiteral("NUOVO VEICOLO"));
        for (int i = 0; i < kLines; ++i) {
            lines->addItem(QStringLiteral("UNO\t%1\t\t%2\tA").arg(i + 1000).arg(1 + i % 3));
            rows->addItem(QStringLiteral("\tUNO\t05 - marzo\tSemestrale\t%1\tA\t6").arg(1 + i % 3));
        }
    };
    const QString vioInsert =
        QStringLiteral("INSERT INTO VeicoliInterventiOrdinari (FK_Veicolo, FK_TipoIntervento, Km) VALUES (?, ?, ?)");
    const QString vitInsert = QStringLiteral("INSERT INTO VeicoliInterventiTemporali (FK_Veicolo, FK_TipoIntervento, "
                                             "Data, Periodo, ULTIMOINTERVENTO) VALUES (?, ?, ?, ?, ?)");
    const QString vioRead = QStringLiteral("SELECT V.RID, V.FK_TipoIntervento, j1.CODICE, j1.DESCRIZIONE, V.Km FROM "
                                           "VeicoliInterventiOrdinari V LEFT JOIN InterventiOrdinari j1 ON j1.RID = "
                                           "V.FK_TipoIntervento WHERE V.FK_Veicolo = ? ORDER BY V.RID");
    const QString vitRead = QStringLiteral("SELECT V.RID, V.FK_TipoIntervento, j1.CODICE, j1.DESCRIZIONE, V.Data, "
                                           "V.Periodo FROM VeicoliInterventiTemporali V LEFT JOIN InterventiTemporali "
                                           "j1 ON j1.RID = V.FK_TipoIntervento WHERE V.FK_Veicolo = ? ORDER BY V.RID");
    // Filled once here so that fields() holds the new vehicle when its INSERT is built. That
    // statement and its values are then reused by every bare round.
    prepare();
    const BoundSql insert = form->fields().insert(QStringLiteral("Veicoli"));
    const Side bareSave{[&] {
        AdoTransaction tx(*mAdo, label);
        // The vehicle goes in first, because every plan row carries its new ID as FK_Veicolo.
        const qint32 rid =
            mAdo->getIDByInsert(insert.sql, insert.values, label, QStringLiteral("RID"), QStringLiteral("Veicoli"));
        for (int i = 0; i < kLines; ++i) {
            mAdo->getIDByInsert(vioInsert, {rid, 1 + i % 3, i + 1000}, label, QStringLiteral("RID"),
                                QStringLiteral("VeicoliInterventiOrdinari"));
            // The last value is a null that still has the type QDate, so the column is bound as a
            // date without a value.
            mAdo->getIDByInsert(vitInsert,
                                {rid, 1 + i % 3, QDate(2025, 3, 5), 6, QVariant(QMetaType::fromType<QDate>())}, label,
                                QStringLiteral("RID"), QStringLiteral("VeicoliInterventiTemporali"));
        }
        // The reads that follow run after the commit, once the transaction has been completed.
        tx.commit();
        // The recordset is dropped; only the cost of the read matters here.
        readRow(rid);
        for (const QString &sql : {vioRead, vitRead}) {
            const AdoRecordset rs = mAdo->getNewRecordset(sql, {rid}, label);
            // Filtering by the new ID keeps out plans saved in earlier rounds, so each of the two
            // reads must return exactly 500 rows.
            if (rs->RecordCount() != kLines)
                std::printf("plan rows missing\n");
        }
    }};
    // The filling is handed over as a separate member beside the save, since every save needs a
    // new record with both plans entered again.
    const Side windowSave{[&] {
                              if (!form->saveRecord())
                                  std::printf("save failed\n");
                          },
                          prepare};
    const std::vector<double> saved = bench::inTurn({bareSave, windowSave}, kRounds);
    // The expected count is 501, the 500 lines plus one further row that rows() includes. A grid
    // that kept its old lines while reading the saved ones would show more.
    if (lines->rows() != kLines + 1 || rows->rows() != kLines + 1)
        std::printf("the plans were not shown again\n");
    // Deleted by hand so that the window goes before the host and the session, which are destroyed
    // at the end of the function.
    delete form;

    std::printf("| %s | %.1f ms | %.1f ms | %.2f | %.1f ms | %.1f ms | %.2f |\n", name, open[0], open[1],
                open[1] / open[0], saved[0], saved[1], saved[1] / saved[0]);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    bench::useWindowBenchEnvironment();
    QApplication app(argc, argv);
    std::printf("| engine | bare keys + row | open by ID | ratio | bare save | window save | ratio |\n"
                "|---|---|---|---|---|---|---|\n");
    // Pushes the heading out before the long runs start, which matters when the output goes to a
    // pipe or a file.
    std::fflush(stdout);
    run(Engine::SQLite, "SQLite");
    // A variable that is set but empty counts as no server, so only SQLite is measured then.
    if (!qEnvironmentVariableIsEmpty("ZELMOR_PG_SOCKET"))
        run(Engine::PostgreSQL, "PostgreSQL");
    return 0;
}
