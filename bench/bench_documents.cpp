// Opens the document window (frmDocumento, offscreen) on a type and year of 20,000
// documents and shows a document of 2,000 lines with its totals, beside the bare
// statements: the key query read into a list plus one read of the row statement; and
// the bare line query walked. Best of nine rounds, the sides taking their rounds in
// turn. Runs on SQLite, and on PostgreSQL when ZELMOR_PG_SOCKET names a server, the
// engines side by side in one table.

#include "BenchSupport.h"
#include "RecordingHost.h"

#include <Globals.h>
#include <frmDocumento.h>

#include <QApplication>
#include <QLabel>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zelmor::test;

namespace {

constexpr int kDocuments = 20000;
constexpr int kLines = 2000;
constexpr int kRounds = 9;
// "shown N": only the document shown, N rounds (for a profile of that figure).
int g_shownRounds = 0;

// The window with the statements it builds in reach of the bare side.
class Documento : public frmDocumento {
public:
    using frmDocumento::keyStatement;
    using frmDocumento::rowStatement;
};

using bench::Side;

// Two types; the documents of type 1 in 2026 and as many in 2025; the middle document
// of 2026 with the lines, every line with a unit and one of two VAT codes.
qint32 fill(TestSession &session)
{
    AnnoCorrente = 2026;
    session.exec(QStringLiteral("INSERT INTO TipoDocumenti (RID, CODICE, DESCRIZIONE, FK_CAUSALE, TIPOFORM) VALUES "
                                "(1, 'ORD', 'Ordine', -1, 0), (2, 'OFF', 'Offerta', -1, 0)"));
    session.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, Denominazione, Privato, FK_Utente) VALUES "
                                "(1, 1, 'Cliente', 0, 0)"));
    session.exec(QStringLiteral("INSERT INTO IVA (RID, CODICE, DESCRIZIONE, VALORE) VALUES (1, '22', 'Iva 22', 22), "
                                "(2, '10', 'Iva 10', 10)"));
    session.exec(QStringLiteral("INSERT INTO UnitaMisura (RID, CODICE, DESCRIZIONE) VALUES (1, 'PZ', 'Pezzi')"));
    session.exec(QStringLiteral("INSERT INTO TestataDocumenti (FK_TipoDocumento, Numero, Anno, Data, FK_Contatto, "
                                "Oggetto, RifAppalto) "
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                "SELECT 1 + i % 2, i, CASE WHEN i % 4 < 2 THEN '2026' ELSE '2025' END, "
                                "'2026-01-01 00:00:00', 1, 'Documento ' || i, 0 FROM n")
                     .arg(kDocuments * 4));
    const qint32 middle = session
                              .scalar(QStringLiteral("SELECT RID FROM TestataDocumenti WHERE FK_TipoDocumento = 1 "
                                                     "AND Anno = '2026' AND Numero = %1")
                                          .arg(kDocuments * 2))
                              .toInt();
    session.exec(QStringLiteral("INSERT INTO CorpoDocumenti (FK_TestataDocumento, FK_Articolo, Codice, Descrizione, "
                                "FK_UnitaMisura, FK_IVA, Quantita, Prezzo, Importo, Pos) "
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                "SELECT %2, -1, 'C' || i, 'Riga ' || i, 1, 1 + i % 2, 1.125, 12.3456, 13.89, i FROM n")
                     .arg(kLines)
                     .arg(middle));
    return middle;
}

OpenRequest byId(qint32 rid)
{
    OpenRequest request;
    request.documentType = QStringLiteral("Ordine");
    request.rid = rid;
    request.year = 2026;
    return request;
}

struct Figures {
    double bareOpen = 0, open = 0, bareLines = 0, shown = 0;
};

Figures run(Engine engine, const char *name)
{
    bench::Session fresh(engine);
    if (!fresh.open(name))
        return {};
    TestSession &session = *fresh.session;
    session.grant(QStringLiteral("frmDocumento"), QStringLiteral("1111"));
    const qint32 middle = fill(session);
    RecordingHost host;
    auto *form = new Documento;
    form->startMe(byId(middle));
    const BoundSql keyList = form->keyStatement();
    const QString label = QStringLiteral("bench");
    const Side bareOpen{[&] {
        std::vector<qint32> keys;
        const AdoRecordset rs = mAdo->getNewRecordset(keyList.sql, keyList.values, label);
        keys.reserve(size_t(rs->RecordCount()));
        for (; !rs->eof(); rs->MoveNext())
            keys.push_back(rs->value(0).toInt());
        if (keys.size() != size_t(kDocuments))
            std::printf("%zu keys\n", keys.size());
        const BoundSql row = form->rowStatement(keys.at(keys.size() / 2));
        if (mAdo->getNewRecordset(row.sql, row.values, label)->eof())
            std::printf("no row\n");
    }};
    // The bare lines: the statement of the document's lines, every value read.
    const QString lines = QStringLiteral("SELECT d.RID, d.FK_Articolo, d.Codice, d.Descrizione, d.FK_UnitaMisura, "
                                         "um.Codice, d.FK_IVA, i.Codice, i.Descrizione, i.Valore, d.Quantita, "
                                         "d.Prezzo, d.Importo, d.Pos FROM CorpoDocumenti d LEFT JOIN UnitaMisura um "
                                         "ON d.FK_UnitaMisura = um.RID LEFT JOIN IVA i ON d.FK_IVA = i.RID WHERE "
                                         "d.FK_TestataDocumento = ? ORDER BY d.Pos, d.RID");
    const Side bareLines{[&] {
        const AdoRecordset rs = mAdo->getNewRecordset(lines, {middle}, label);
        int read = 0;
        for (; !rs->eof(); rs->MoveNext(), ++read)
            for (int c = 0; c < rs->fieldCount(); ++c)
                rs->value(c);
        if (read != kLines)
            std::printf("%d lines\n", read);
    }};
    const Side open{[&] { form->startMe(byId(-1)); }};
    // The document shown in view, as a choice in the picker shows it (the list kept).
    const Side shown{[&] { form->showRecord(middle); }, [&] { form->startMe(byId(-1)); }};
    if (g_shownRounds > 0) {
        const std::vector<double> least = bench::inTurn({bareLines, shown}, g_shownRounds);
        delete form;
        return {0, 0, least[0], least[1]};
    }
    const std::vector<double> least = bench::inTurn({bareOpen, open, bareLines, shown}, kRounds);
    if (form->shownRID() != middle ||
        form->findChild<QLabel *>(QStringLiteral("lblTotImponibile"))->text() != QStringLiteral("27.780,00"))
        std::printf("%s: document %d, taxable %s\n", name, form->shownRID(),
                    qPrintable(form->findChild<QLabel *>(QStringLiteral("lblTotImponibile"))->text()));
    delete form;
    return {least[0], least[1], least[2], least[3]};
}

} // namespace

int main(int argc, char **argv)
{
    bench::useWindowBenchEnvironment();
    QApplication app(argc, argv);
    if (app.arguments().value(1) == QLatin1String("shown"))
        g_shownRounds = std::max(1, app.arguments().value(2).toInt());
    const Figures sqlite = run(Engine::SQLite, "SQLite");
    Figures postgres;
    const bool pg = !qEnvironmentVariableIsEmpty("ZELMOR_PG_SOCKET");
    if (pg)
        postgres = run(Engine::PostgreSQL, "PostgreSQL");
    std::printf("| measure | SQLite | ratio | PostgreSQL | ratio |\n|---|---|---|---|---|\n");
    const auto line = [&](const char *what, double a, double b, double base, double pgBase) {
        std::printf("| %s | %.1f ms | %s | %.1f ms | %s |\n", what, a,
                    base > 0 ? qPrintable(QString::number(a / base, 'f', 2)) : "", pg ? b : 0.0,
                    pg && pgBase > 0 ? qPrintable(QString::number(b / pgBase, 'f', 2)) : "");
    };
    line("bare keys + one row", sqlite.bareOpen, postgres.bareOpen, 0, 0);
    line("open on the type-year (new document)", sqlite.open, postgres.open, sqlite.bareOpen, postgres.bareOpen);
    line("bare line query", sqlite.bareLines, postgres.bareLines, 0, 0);
    line("document of 2,000 lines shown with totals", sqlite.shown, postgres.shown, sqlite.bareLines,
         postgres.bareLines);
    std::fflush(stdout);
    return 0;
}
