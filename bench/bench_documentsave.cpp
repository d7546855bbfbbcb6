// Saves a new document of 1,000 lines through the document window (frmDocumento,
// offscreen) and posts it: the number drawn, the header, the lines, the price list of
// every line, the journal entry with its lines and the due dates, in the save's one
// transaction, then the saved document shown again (also timed alone). Beside it, the
// same statements run bare in one transaction through the database object. Best of seven rounds, the sides
// taking their rounds in turn. Runs on SQLite, and on PostgreSQL when ZELMOR_PG_SOCKET
// names a server, the engines side by side in one table.
//
// The bare side is measured twice: with one statement a line and one a price (the
// reference the window's figure is set against), and with the price list written as the
// window writes it, sixteen rows a statement, so that the window's own work stands
// beside the same statements too.

#include "BenchSupport.h"
#include "RecordingHost.h"

#include <ChildGrid.h>
#include <DocumentNumbering.h>
#include <Globals.h>
#include <Money.h>
#include <PrimaNota.h>
#include <SqlBatch.h>
#include <TestResponder.h>
#include <frmDocumento.h>

#include <QApplication>
#include <QDate>
#include <QLineEdit>

#include <cstdio>
#include <vector>

using namespace zelmor::test;

namespace {

constexpr int kLines = 1000;
constexpr int kRounds = 7;

// The sale reason posting to three accounts with its due dates, the payment term of
// two instalments, the order type on counter 3, one contact, two VAT rates, a unit and
// one article per line.
void fill(TestSession &session)
{
    AnnoCorrente = qint16(QDate::currentDate().year());
    for (const char *sql :
         {"INSERT INTO NUMERATORI (RID, DESCRIZIONE) VALUES (3, 'Documenti')",
          "INSERT INTO PianoConti (RID, CODICE) VALUES (10, '10'), (20, '20'), (30, '30')",
          "INSERT INTO Causali (RID, CODICE, DESCRIZIONE, GENERASCADENZE, FK_CONTODARE1, FK_CONTOAVERE1, "
          "FK_CONTOAVERE2) VALUES (1, 'VEN', 'Vendite', -1, 10, 20, 30)",
          "INSERT INTO TipoDocumenti (RID, CODICE, DESCRIZIONE, FK_CAUSALE, NCONTATORE, TIPOFORM) VALUES "
          "(1, 'ORD', 'Ordine', 1, 3, 0)",
          "INSERT INTO Contatti (RID, Numero, Denominazione, Privato, FK_Utente) VALUES (1, 1, 'Cliente', 0, 0)",
          "INSERT INTO Pagamenti (RID, CODICE, DESCRIZIONE, NRATE) VALUES (1, 'RB', 'Ri.Ba.', 2)",
          "INSERT INTO DettagliPagamenti (FK_PAGAMENTO, NGIORNI, PERCENTUALE) VALUES (1, 30, 50), (1, 60, 50)",
          "INSERT INTO IVA (RID, CODICE, DESCRIZIONE, VALORE) VALUES (1, '22', 'Iva 22', 22), (2, '10', 'Iva 10', 10)",
          "INSERT INTO UnitaMisura (RID, CODICE, DESCRIZIONE) VALUES (1, 'PZ', 'Pezzi')"})
        session.exec(QLatin1String(sql));
    session.exec(QStringLiteral("INSERT INTO Articoli (RID, CODICE, DESCRIZIONE, FK_UnitaMisura) "
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                "SELECT i, 'A' || i, 'Articolo ' || i, 1 FROM n")
                     .arg(kLines));
}

// Line i: article i, 1,125 x 12,3456 (13,89), VAT 22 or 10 in turn.
QString lineCells(int i)
{
    const bool high = i % 2 == 0;
    return QStringLiteral("A%1\t\t%1\t%2\t1\tN\t%3\tArticolo %1\tPZ\t1,13\t12,35\t13,89\t%4\t%5")
        .arg(i)
        .arg(high ? 1 : 2)
        .arg(high ? QStringLiteral("22") : QStringLiteral("10"))
        .arg(high ? QStringLiteral("22") : QStringLiteral("10"))
        .arg(high ? QStringLiteral("Iva 22") : QStringLiteral("Iva 10"));
}

// A new document of the lines as the entry leaves them, with its contact and term.
void prepare(frmDocumento &form)
{
    form.newRecord();
    auto *contact = form.findChild<QLineEdit *>(QStringLiteral("txtAnagrafe"));
    contact->setText(QStringLiteral("1"));
    contact->setProperty("tag", QStringLiteral("1"));
    auto *term = form.findChild<QLineEdit *>(QStringLiteral("txtPagamento"));
    term->setText(QStringLiteral("RB"));
    term->setProperty("tag", QStringLiteral("1"));
    auto *grid = form.findChild<ChildGrid *>(QStringLiteral("lswElenco"));
    for (int i = 1; i <= kLines; ++i) {
        const QString key = form.getNewKey();
        grid->addItem(lineCells(i));
        grid->setRowKey(i, key);
        grid->setExactText(i, 9, QStringLiteral("1,125"));
        grid->setExactText(i, 10, QStringLiteral("12,3456"));
    }
    grid->applyHighlight();
    form.calcolaTotali();
}

// The price list as the window writes it: sixteen rows a statement.
const SqlBatch kPriceRows{QStringLiteral("INSERT INTO LISTINO (FK_Contatto, FK_Articolo, PREZZO, FK_IVA) VALUES "),
                          QStringLiteral("(?, ?, ?, ?)"),
                          QStringLiteral(" ON CONFLICT (FK_Contatto, FK_Articolo) DO UPDATE SET PREZZO = "
                                         "excluded.PREZZO, FK_IVA = excluded.FK_IVA"),
                          16};

// The statements of the save and the posting, bound, in one transaction; the price
// list one statement a line, or sixteen lines a statement.
void bareSave(bool priceRowsTogether)
{
    const QString label = QStringLiteral("bench");
    const QDate today = QDate::currentDate();
    const QDateTime day(today, QTime());
    const zelmor::vb::Money taxable = zelmor::vb::Money::fromSql(13890);
    const zelmor::vb::Money vat = zelmor::vb::Money::fromSql(2222.4);
    const zelmor::vb::Money total = taxable + vat;
    if (!mAdo->beginTrasaction(label))
        return;
    const qint32 number = getNewNumeroByNumeratore(1, today, label);
    const qint32 rid = mAdo->getIDByInsert(
        QStringLiteral("INSERT INTO TestataDocumenti (FK_TipoDocumento, Numero, Anno, Data, FK_Contatto, Fornitura, "
                       "Posa, Disdetto, FK_Pagamento, RifAppalto, RifAppalto2, Consegna, Penale, Notifica, "
                       "TotaleImponibile, TotaleIva) VALUES (?, ?, ?, ?, ?, 0, 0, 0, ?, 0, 0, -1, 0, 0, ?, ?)"),
        {1, number, QString::number(today.year()), day, 1, 1, taxable.toVariant(), vat.toVariant()}, label,
        QStringLiteral("RID"), QStringLiteral("TestataDocumenti"));
    const QString line = QStringLiteral("INSERT INTO CorpoDocumenti (FK_TestataDocumento, FK_Articolo, Codice, "
                                        "Descrizione, FK_UnitaMisura, FK_IVA, Quantita, Prezzo, Importo, Pos) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QString price = QStringLiteral("INSERT INTO LISTINO (FK_Contatto, FK_Articolo, PREZZO, FK_IVA) VALUES (?, ?, "
                                         "?, ?) ON CONFLICT (FK_Contatto, FK_Articolo) DO UPDATE SET PREZZO = "
                                         "excluded.PREZZO, FK_IVA = excluded.FK_IVA");
    for (int i = 1; i <= kLines; ++i)
        mAdo->executeSQL(line,
                         {rid, i, QStringLiteral("A%1").arg(i), QStringLiteral("Articolo %1").arg(i), 1, 1 + i % 2,
                          1.125, 12.3456, 13.89, i},
                         label);
    if (priceRowsTogether) {
        QList<QVariantList> prices;
        for (int i = 1; i <= kLines; ++i)
            prices << QVariantList{1, i, 12.35, 1 + i % 2};
        mAdo->executeBatch(kPriceRows, prices, label);
    } else {
        for (int i = 1; i <= kLines; ++i)
            mAdo->executeSQL(price, {1, i, 12.35, 1 + i % 2}, label);
    }
    const qint32 entry = mAdo->getIDByInsert(
        QStringLiteral("INSERT INTO PrimaNota (Progressivo, Data, DataValuta, FK_Causale, FK_Contatto, Descrizione, "
                       "Riferimenti, Importo, FK_Pagamento, FK_Banca) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {getNewProgressivoPrimaNota(day), day, day, 1, 1, QStringLiteral("Ordine N.%1").arg(number), QString(),
         total.toVariant(), 1, QVariant()},
        label, QStringLiteral("RID"), QStringLiteral("PrimaNota"));
    mAdo->executeSQL(QStringLiteral("INSERT INTO PrimaNotaDettagli (FK_PrimaNota, FK_Conto, Dare) VALUES (?, ?, ?)"),
                     {entry, 10, total.toVariant()}, label);
    mAdo->executeSQL(QStringLiteral("INSERT INTO PrimaNotaDettagli (FK_PrimaNota, FK_Conto, Avere) VALUES (?, ?, ?)"),
                     {entry, 20, taxable.toVariant()}, label);
    mAdo->executeSQL(QStringLiteral("INSERT INTO PrimaNotaDettagli (FK_PrimaNota, FK_Conto, Avere) VALUES (?, ?, ?)"),
                     {entry, 30, vat.toVariant()}, label);
    mAdo->executeSQL(QStringLiteral("UPDATE TestataDocumenti SET FK_PrimaNota = ? WHERE RID = ?"), {entry, rid}, label);
    for (int days : {30, 60})
        mAdo->executeSQL(
            QStringLiteral("INSERT INTO Scadenze (FK_PrimaNota, DATA, IMPORTO) VALUES (?, ?, ?)"),
            {entry, QDateTime(today.addDays(days), QTime()), zelmor::vb::Money::fromSql(8056.2).toVariant()}, label);
    mAdo->commitTrasaction(label);
}

struct Figures {
    double bare = 0, bareTogether = 0, window = 0, shown = 0;
};

Figures run(Engine engine, const char *name)
{
    bench::Session fresh(engine);
    if (!fresh.open(name))
        return {};
    TestSession &session = *fresh.session;
    session.grant(QStringLiteral("frmDocumento"), QStringLiteral("1111"));
    fill(session);
    RecordingHost host;
    zelmor::ui::TestResponder answers;
    auto *form = new frmDocumento;
    OpenRequest request;
    request.documentType = QStringLiteral("Ordine");
    form->startMe(request);
    const int before = session.scalar(QStringLiteral("SELECT COUNT(*) FROM CorpoDocumenti")).toInt();
    const bench::Side bare{[] { bareSave(false); }};
    const bench::Side bareTogether{[] { bareSave(true); }};
    // "Stampare il Documento?" and the offer to show the entry: No to both.
    const bench::Side window{[&] { form->saveRecord(); },
                             [&] {
                                 prepare(*form);
                                 answers.answer(zelmor::ui::vbNo).answer(zelmor::ui::vbNo);
                             }};
    const std::vector<double> least = bench::inTurn({bare, bareTogether, window}, kRounds);
    // What the save ends with: the saved document shown again, its lines reloaded.
    const qint32 saved = form->shownRID();
    const double shown = bench::bestOf(kRounds, [&] { form->showRecord(saved); });
    const int lines = session.scalar(QStringLiteral("SELECT COUNT(*) FROM CorpoDocumenti")).toInt() - before;
    const int entries = session.scalar(QStringLiteral("SELECT COUNT(*) FROM PrimaNota")).toInt();
    const int due = session.scalar(QStringLiteral("SELECT COUNT(*) FROM Scadenze")).toInt();
    if (lines != 3 * kRounds * kLines || entries != 3 * kRounds || due != 6 * kRounds ||
        session.scalar(QStringLiteral("SELECT COUNT(*) FROM LISTINO")).toInt() != kLines)
        std::printf("%s: %d lines, %d entries, %d due dates written\n", name, lines, entries, due);
    delete form;
    return {least[0], least[1], least[2], shown};
}

} // namespace

int main(int argc, char **argv)
{
    bench::useWindowBenchEnvironment();
    QApplication app(argc, argv);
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
    line("bare statements, one transaction", sqlite.bare, postgres.bare, 0, 0);
    line("bare statements, the price list 16 rows a statement", sqlite.bareTogether, postgres.bareTogether, 0, 0);
    line("new document of 1,000 lines saved and posted", sqlite.window, postgres.window, sqlite.bare, postgres.bare);
    line("the same beside the bare statements with the price list 16 rows a statement", sqlite.window, postgres.window,
         sqlite.bareTogether, postgres.bareTogether);
    line("of which: the saved document shown again", sqlite.shown, postgres.shown, 0, 0);
    std::fflush(stdout);
    return 0;
}
