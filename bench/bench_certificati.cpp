// Opens the electrical certificate window (frmCertificatoConformita, offscreen) on
// 20,000 certificates and saves a new certificate with 500 component rows, beside the
// bare statements the window runs: the key query read into a list plus one read of the
// row statement; the number drawn, its in-use check, the INSERT and the 500 row inserts
// in one transaction plus the row and its component rows read again. Best of nine
// rounds for the opening, of five for the save, the sides taking their rounds in turn.
// Runs on SQLite, and on PostgreSQL when ZELMOR_PG_SOCKET names a server.

#include "BenchSupport.h"
#include "RecordingHost.h"

#include <AdoTransaction.h>
#include <Globals.h>
#include <Numbering.h>
#include <frmCertificatoConformita.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

#include <cstdio>
#include <vector>

using namespace zelmor::test;

namespace {

constexpr int kCertificates = 20000;
constexpr int kComponents = 500;
constexpr int kRounds = 9;
constexpr int kSaveRounds = 5;

// The window with the statements it builds in reach of the bare side.
class Certificati : public frmCertificatoConformita {
public:
    using frmCertificatoConformita::fields;
    using frmCertificatoConformita::keyStatement;
    using frmCertificatoConformita::rowStatement;
};

// Every certificate for one of two clients, with a few texts and flags; the numbers in
// no order of their IDs.
void fill(TestSession &session)
{
    session.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, PersonaFisica, Denominazione, Privato, FK_Utente) "
                                "VALUES (1, 1, 0, 'Rossi', 0, 0), (2, 2, 0, 'Bianchi', 0, 0)"));
    session.exec(QStringLiteral("INSERT INTO Marche (RID, CODICE, DESCRIZIONE) VALUES (1, 'AB', 'Abb')"));
    session.exec(QStringLiteral("INSERT INTO CertificatoConformita (Numero, Data, FK_Anagrafe, TipoImpianto, Sito, "
                                "Proprietario, Responsabile, NuovoImpianto, EdificioCivile, AllegatoSchema, "
                                "Annotazioni) "
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                "SELECT (i * 7919) % %1 + 1, '2024-01-15 00:00:00', 1 + i % 2, 'Impianto ' || i, "
                                "'Via Roma ' || i, 'Proprietario ' || i, 'Tecnico ' || i, 1, 1, i % 2, "
                                "'Note del certificato ' || i FROM n")
                     .arg(kCertificates));
    session.exec(QStringLiteral("UPDATE NumeratoriRisorse SET Numero = %1 WHERE RID = 9").arg(kCertificates));
}

void run(Engine engine, const char *name)
{
    bench::Session fresh(engine);
    if (!fresh.open(name))
        return;
    TestSession &session = *fresh.session;
    session.grant(QStringLiteral("frmCertificatoConformita"), QStringLiteral("1111"));
    fill(session);
    RecordingHost host;
    auto *form = new Certificati;
    const BoundSql keyList = form->keyStatement();
    const auto readRow = [&form](qint32 rid, const QString &label) {
        const BoundSql row = form->rowStatement(rid);
        return mAdo->getNewRecordset(row.sql, row.values, label);
    };
    const QString label = QStringLiteral("bench");

    const bench::Side bareOpen{[&] {
        bench::readKeysAndRow(
            keyList, [&](qint32 rid) { return readRow(rid, label); }, 0, label);
    }};
    const std::vector<double> open = bench::inTurn({bareOpen, {[&] { form->startMe(bench::byId(-1)); }}}, kRounds);
    if (form->recordKeys().size() != size_t(kCertificates))
        std::printf("keys missing\n");

    // A new certificate with its component rows, typed through the row editor.
    auto *tipo = form->findChild<QLineEdit *>(QStringLiteral("txtTipoComponente"));
    auto *marca = form->findChild<QLineEdit *>(QStringLiteral("txtMarca"));
    auto *regolaC = form->findChild<QCheckBox *>(QStringLiteral("chkRegolaC"));
    const auto typeNew = [&] {
        form->newRecord();
        form->findChild<QLineEdit *>(QStringLiteral("txtAnagrafe"))->setProperty("tag", QStringLiteral("1"));
        form->findChild<QLineEdit *>(QStringLiteral("txtSito"))->setText(QStringLiteral("Via Nuova"));
        for (int i = 1; i <= kComponents; ++i) {
            tipo->setText(QStringLiteral("Componente %1").arg(i));
            marca->setText(QStringLiteral("AB"));
            marca->setProperty("tag", QStringLiteral("1"));
            regolaC->setChecked(i % 2 == 0);
            form->cmdDett_Click(1);
        }
    };
    typeNew();
    const BoundSql insert = form->fields().insert(QStringLiteral("CertificatoConformita"));
    if (!insert.sql.startsWith(QStringLiteral("INSERT INTO CertificatoConformita (Numero, ")))
        std::printf("the number is not the first value\n");
    const QString rowInsert =
        QStringLiteral("INSERT INTO CertificatoConformitaDettagli (FK_CertificatoConformita, Pos, TipoComponente, "
                       "FK_Marca, RegolaC, RegolaM, RegolaAR) VALUES (?, ?, ?, ?, ?, ?, ?)");
    const QString rowsRead =
        QStringLiteral("SELECT d.RID, d.Pos, d.TipoComponente, d.FK_Marca, m.CODICE, m.DESCRIZIONE, d.RegolaC, "
                       "d.RegolaM, d.RegolaAR FROM CertificatoConformitaDettagli d LEFT JOIN Marche m ON m.RID = "
                       "d.FK_Marca WHERE d.FK_CertificatoConformita = ? ORDER BY d.Pos, d.RID");
    const bench::Side bareSave{[&] {
        AdoTransaction tx(*mAdo, label);
        const qint32 drawn = getNewProgressivoRisorsa(9, label);
        mAdo->getValueBySQL(QStringLiteral("SELECT COUNT(*) FROM CertificatoConformita WHERE Numero = ?"), {drawn},
                            label);
        QVariantList values = insert.values.values();
        values[0] = drawn;
        const qint32 rid = mAdo->getIDByInsert(insert.sql, values, label, QStringLiteral("RID"),
                                               QStringLiteral("CertificatoConformita"));
        for (int i = 1; i <= kComponents; ++i)
            mAdo->getIDByInsert(rowInsert,
                                {rid, i, QStringLiteral("Componente %1").arg(i), 1, i % 2 == 0 ? 1 : 0, 0, 0}, label,
                                QStringLiteral("RID"), QStringLiteral("CertificatoConformitaDettagli"));
        tx.commit();
        readRow(rid, label);
        const AdoRecordset rows = mAdo->getNewRecordset(rowsRead, {rid}, label);
        if (rows->RecordCount() != kComponents)
            std::printf("bare rows missing\n");
    }};
    const bench::Side windowSave{[&] {
                                     if (!form->saveRecord())
                                         std::printf("save failed\n");
                                 },
                                 typeNew};
    const std::vector<double> saved = bench::inTurn({bareSave, windowSave}, kSaveRounds);
    if (session.scalar(QStringLiteral("SELECT COUNT(*) FROM CertificatoConformitaDettagli")).toInt() !=
        2 * kSaveRounds * kComponents)
        std::printf("rows missing\n");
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
    std::printf("| engine | bare keys + row | open (menu) | ratio | bare save, %d rows | window save | ratio |\n"
                "|---|---|---|---|---|---|---|\n",
                kComponents);
    std::fflush(stdout);
    run(Engine::SQLite, "SQLite");
    if (!qEnvironmentVariableIsEmpty("ZELMOR_PG_SOCKET"))
        run(Engine::PostgreSQL, "PostgreSQL");
    return 0;
}
