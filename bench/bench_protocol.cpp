// Opens the protocol register (frmProtocollo, offscreen) on a year of 20,000 outgoing
// entries, from startMe to the first entry shown, and saves a new entry, beside the bare
// statements the window runs: the key query read into a list plus one read of the row
// statement; the number drawn, its in-use check and the INSERT in one transaction plus
// the row read again. Best of nine rounds (thirty for a save), the sides taking their
// rounds in turn. Runs on SQLite, and on PostgreSQL when ZELMOR_PG_SOCKET names a server.

#include "BenchSupport.h"
#include "RecordingHost.h"

#include <AdoTransaction.h>
#include <DatePicker.h>
#include <Globals.h>
#include <Numbering.h>
#include <frmProtocollo.h>

#include <QApplication>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zelmor::test;

namespace {

constexpr int kEntries = 20000;
constexpr int kYear = 2024;
constexpr int kRounds = 9;
constexpr int kSaveRounds = 30;

// The window with the statements it builds in reach of the bare side.
class Protocollo : public frmProtocollo {
public:
    using frmProtocollo::fields;
    using frmProtocollo::keyStatement;
    using frmProtocollo::rowStatement;
};

using bench::Side;

// The year's outgoing entries, each with a recipient, a subject and a note; their
// numbers in no order of their IDs.
void fill(TestSession &session)
{
    session.exec(QStringLiteral("INSERT INTO Nazioni (RID, CODICE, DESCRIZIONE) VALUES (1, 'IT', 'Italia')"));
    session.exec(QStringLiteral("INSERT INTO Protocollo (Numero, Anno, Tipo, DataOra, Oggetto, Destinatario1, "
                                "IndirizzoDestinatario1, CittaDestinatario1, FK_NazioneDestinatario1, Annotazioni, "
                                "FK_Utente) "
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                "SELECT 1 + (i * 7919) % %1, %2, 2, '%2-06-01 00:00:00', 'Oggetto ' || i, "
                                "'Destinatario ' || i, 'Via Roma ' || i, 'Roma', 1, 'Note ' || i, 0 FROM n")
                     .arg(kEntries)
                     .arg(kYear));
    session.exec(QStringLiteral("INSERT INTO NumeratoriAnnuali (Numeratore, Anno, Numero) VALUES (2, %1, %2)")
                     .arg(kYear)
                     .arg(kEntries));
}

OpenRequest yearList()
{
    OpenRequest request;
    request.rid = 0;
    request.year = qint16(kYear);
    request.kind = 2;
    return request;
}

void run(Engine engine, const char *name)
{
    bench::Session fresh(engine);
    if (!fresh.open(name))
        return;
    TestSession &session = *fresh.session;
    session.grant(QStringLiteral("frmProtocollo"), QStringLiteral("1110"));
    fill(session);
    RecordingHost host;
    auto *form = new Protocollo;
    form->startMe(yearList());
    const BoundSql keyList = form->keyStatement();
    const auto readRow = [&form](qint32 rid, const QString &label) {
        const BoundSql row = form->rowStatement(rid);
        return mAdo->getNewRecordset(row.sql, row.values, label);
    };
    const QString label = QStringLiteral("bench");

    // The key query read into a list, then its first entry.
    const auto keysAndRow = [&](const BoundSql &keys) {
        return Side{[&, keys] {
            if (readRow(bench::readKeyList(keys, label).front(), label)->eof())
                std::printf("no row\n");
        }};
    };
    const Side bareOpen = keysAndRow(keyList);
    // The key query on the table alone, without the source's joins.
    const Side plainOpen = keysAndRow(
        {QStringLiteral("SELECT RID FROM Protocollo WHERE Anno = ? AND Tipo = ? ORDER BY Numero"), {kYear, 2}});
    const std::vector<double> open =
        bench::inTurn({bareOpen, {[&] { form->startMe(yearList()); }}, plainOpen}, kRounds);
    if (form->findChild<QLineEdit *>(QStringLiteral("txtNumero"))->text() != QLatin1String("0000001"))
        std::printf("the first entry is not shown\n");

    // Entries of the year listed, as the bare side writes them.
    auto *dated = form->findChild<DatePicker *>(QStringLiteral("dtpData"));
    auto *oggetto = form->findChild<QLineEdit *>(QStringLiteral("txtOggetto"));
    auto *destinatario = form->findChild<QLineEdit *>(QStringLiteral("txtDestinatario1"));
    const auto startNew = [&] {
        form->newRecord();
        dated->setValue(QDate(kYear, 6, 2));
        oggetto->setText(QStringLiteral("Nuovo protocollo"));
        destinatario->setText(QStringLiteral("Rossi"));
    };
    startNew();
    const BoundSql insert = form->fields().insert(QStringLiteral("Protocollo"));
    if (!insert.sql.startsWith(QStringLiteral("INSERT INTO Protocollo (Numero, ")))
        std::printf("the number is not the first value\n");
    const Side bareInsert{[&] {
        AdoTransaction tx(*mAdo, label);
        const qint32 drawn = getNewNumeratoreAnnuale(qint16(kYear), 2, label);
        mAdo->getValueBySQL(
            QStringLiteral("SELECT COUNT(*) FROM Protocollo WHERE Numero = ? AND Anno = ? AND Tipo = ?"),
            {drawn, kYear, 2}, label);
        QVariantList values = insert.values.values();
        values[0] = drawn;
        const qint32 rid =
            mAdo->getIDByInsert(insert.sql, values, label, QStringLiteral("RID"), QStringLiteral("Protocollo"));
        tx.commit();
        readRow(rid, label);
    }};
    const Side windowInsert{[&] {
                                if (!form->saveRecord())
                                    std::printf("insert failed\n");
                            },
                            startNew};
    const std::vector<double> inserted = bench::inTurn({bareInsert, windowInsert}, kSaveRounds);
    delete form;

    std::printf("| %s | %.1f ms | %.1f ms | %.1f ms | %.2f | %.2f ms | %.2f ms | %.2f |\n", name, open[2], open[0],
                open[1], open[1] / std::min(open[0], open[2]), inserted[0], inserted[1], inserted[1] / inserted[0]);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    bench::useWindowBenchEnvironment();
    QApplication app(argc, argv);
    std::printf("| engine | plain keys + row | source keys + row | open (year) | ratio | bare insert | window insert "
                "| ratio |\n"
                "|---|---|---|---|---|---|---|---|\n");
    std::fflush(stdout);
    run(Engine::SQLite, "SQLite");
    if (!qEnvironmentVariableIsEmpty("ZELMOR_PG_SOCKET"))
        run(Engine::PostgreSQL, "PostgreSQL");
    return 0;
}
