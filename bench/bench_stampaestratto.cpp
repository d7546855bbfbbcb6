// Prints the account statement (frmEstrattoConto, offscreen) of 20,000 lines up to the
// preview: the grid's rows as the user's scratch rows of TMP_ESTRATTO, the bar code and
// the preview's request; beside the same rows (their values read beforehand) inserted
// by one prepared statement in one transaction on the session's connection. Best of
// seven rounds, the sides taking their rounds in turn. Runs on SQLite, and on
// PostgreSQL when ZELMOR_PG_SOCKET names a server.

#include "BenchSupport.h"
#include "RecordingHost.h"

#include <ChildGrid.h>
#include <Connection.h>
#include <Globals.h>
#include <Money.h>
#include <PrintFilters.h>
#include <WindowRegistry.h>
#include <frmEstrattoConto.h>

#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

using namespace zelmor::test;

namespace {

constexpr int kLines = 20000;
constexpr int kRounds = 7;

// The preview as the registry opens it: counts the requests.
int g_previews = 0;
// Takes the place of the real preview, so the timing stops at the request and includes no
// rendering.
class PreviewStandIn : public QWidget, public OpenableWindow {
public:
    bool startMe(const OpenRequest &) override
    {
        ++g_previews;
        return true;
    }
};

void fill(TestSession &session)
{
    session.exec(QStringLiteral("INSERT INTO PianoConti (RID, CODICE, DESCRIZIONE) VALUES (1, '01.01', 'Cassa'), "
                                "(3, '03.01', 'Ricavi')"));
    session.exec(QStringLiteral("INSERT INTO Causali (RID, CODICE, DESCRIZIONE) VALUES (1, 'VEN', 'Vendita')"));
    session.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, Denominazione, Privato, FK_Utente) VALUES "
                                "(7, 7, 'Cliente Sette', 0, 0)"));
    // Rows are gathered into statements of 500, which makes 40 inserts for 20,000 lines.
    QStringList rows;
    const auto flush = [&] {
        // 20,000 is a multiple of 500, so the last call finds nothing left; without this test it
        // would send a VALUES with no rows, which is a syntax error.
        if (rows.isEmpty())
            return;
        session.exec(QStringLiteral("INSERT INTO PrimaNota (RID, Progressivo, Data, DataValuta, FK_Causale, "
                                    "FK_Contatto, Descrizione, Riferimenti, Importo) VALUES ") +
                     rows.join(QStringLiteral(", ")));
        rows.clear();
    };
    for (int i = 1; i <= kLines; ++i) {
        // Months run 1 to 12 and days 1 to 28, so each date exists. Entry 1 is dated 2024-02-02
        // with an amount of 1001.
        const QString date = QDate(2024, 1 + i % 12, 1 + i % 28).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        rows << QStringLiteral("(%1, %1, '%2', '%2', 1, 7, 'Movimento %1', 'Fattura %1', %3)")
                    .arg(i)
                    .arg(date)
                    .arg(1000 + i % 900);
        if (rows.size() == 500)
            flush();
    }
    flush();
    // Copies each amount from PrimaNota, so it can run only after the last flush. All the lines go
    // to account 1, the one the statement is asked for.
    session.exec(QStringLiteral("INSERT INTO PrimaNotaDettagli (FK_PrimaNota, FK_Conto, Dare) "
                                "SELECT RID, 1, Importo FROM PrimaNota"));
}

void run(Engine engine, const char *name)
{
    bench::Session fresh(engine);
    if (!fresh.open(name))
        return;
    TestSession &session = *fresh.session;
    session.grant(QStringLiteral("frmEstrattoConto"), QStringLiteral("1001"));
    fill(session);
    // Declared before the window and on the stack, so it outlives the form, which is deleted
    // before the function ends.
    RecordingHost host;
    auto *form = new frmEstrattoConto;
    form->startMe({});
    auto *conto = form->findChild<QLineEdit *>(QStringLiteral("txtConto"));
    conto->setText(QStringLiteral("01.01"));
    // setText alone does not signal that editing has finished. The focus-out event, sent as if the
    // user had pressed Tab, lets the window take up the account code before the extraction.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(conto, &out);
    form->findChild<QDateEdit *>(QStringLiteral("dtpDataInizio"))->setDate({2024, 1, 1});
    form->findChild<QDateEdit *>(QStringLiteral("dtpDataFine"))->setDate({2024, 12, 31});
    // click() runs the connected slots before it returns, so the grid can be read on the next
    // lines.
    form->findChild<QPushButton *>(QStringLiteral("cmdAction_0"))->click();
    auto *grid = form->findChild<ChildGrid *>(QStringLiteral("flxConto"));
    // The grid should hold the heading, the 20,000 lines and one further row, 20,002 in all.
    if (grid->rows() != kLines + 2)
        std::printf("%d rows\n", grid->rows());

    // The bare side's values: what the window stores for each grid row.
    const QString key = printScratchKey();
    // Built once, ahead of the timing, so the bare side does not pay for reading the grid or
    // parsing its text.
    QList<QVariantList> values;
    for (int r = 1; r < grid->rows(); ++r) {
        // Starts from grid row 1, past the heading. An empty number is stored as null rather than
        // 0, and a date text that does not parse gives an invalid date.
        const QString prog = grid->textMatrix(r, 0);
        const QDate data = QDate::fromString(grid->textMatrix(r, 2), QStringLiteral("dd/MM/yyyy"));
        const QDate valuta = QDate::fromString(grid->textMatrix(r, 3), QStringLiteral("dd/MM/yyyy"));
        // The order must follow the column list of the insert below, eleven values for eleven
        // placeholders. Grid columns 1 and 10 are not stored.
        values.append({key, prog.isEmpty() ? QVariant() : QVariant(prog.toInt()), QVariant(data.startOfDay()),
                       QVariant(valuta.startOfDay()), grid->textMatrix(r, 4), grid->textMatrix(r, 5),
                       grid->textMatrix(r, 6), zelmor::vb::Money::fromText(grid->textMatrix(r, 7)).toDouble(),
                       grid->textMatrix(r, 8), grid->textMatrix(r, 9), grid->textMatrix(r, 11)});
    }
    zelmor::ado::Connection &connection = session.database().connection();
    const QString insert = QStringLiteral("INSERT INTO TMP_ESTRATTO (COMPUTER, Prog, Data, DataValuta, Causale, "
                                          "Contropartita, Conto, Importo, Descrizione, Riferimento, CANTIERE) VALUES "
                                          "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Deleting the key's rows first makes the round repeatable: the table does not grow, and each
    // round writes the same set. The delete is inside the transaction and counts in the time.
    const auto bare = [&] {
        connection.beginTrans();
        connection.execute(QStringLiteral("DELETE FROM TMP_ESTRATTO WHERE COMPUTER = ?"), {key});
        // as_const keeps the loop from detaching the shared list, which could otherwise copy it
        // within the measured time.
        for (const QVariantList &row : std::as_const(values))
            connection.execute(insert, row);
        connection.commitTrans();
    };
    auto *print = form->findChild<QPushButton *>(QStringLiteral("cmdAction_2"));
    const auto window = [&] {
        // The counter keeps rising over rounds and engines, so the check compares it with its
        // value before the click: exactly one preview must have been asked for.
        const int before = g_previews;
        print->click();
        if (g_previews != before + 1)
            std::printf("no preview\n");
    };
    const std::vector<double> least = bench::inTurn({{bare}, {window}}, kRounds);
    // Counts the whole table after the last round, whatever the key. The bare side leaves one row
    // per grid row below the heading, 20,001 for a full grid.
    const qint64 stored =
        session.scalar(QStringLiteral("SELECT COUNT(*) FROM TMP_ESTRATTO")).toLongLong();
    // The form has no parent to delete it, and it must go while the session it works on is still
    // alive.
    delete form;
    std::printf("| %s | %d | %.1f ms | %.1f ms | %.2f | %lld |\n", name, kLines, least[0], least[1],
                least[1] / least[0], stored);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    bench::useWindowBenchEnvironment();
    QApplication app(argc, argv);
    // Matches the year of the entries and of the dates set in the window, and is assigned before
    // any window is created.
    AnnoCorrente = 2024;
    WindowRegistry::instance().registerWindow(QStringLiteral("frmPreview"), [] { return new PreviewStandIn; });
    std::printf("| engine | lines | one prepared insert, one transaction | statement print | ratio | rows kept |\n"
                "|---|---|---|---|---|---|\n");
    // Flushed so that the heading appears at once even when output goes to a file, where it would
    // otherwise wait in the buffer.
    std::fflush(stdout);
    run(Engine::SQLite, "SQLite");
    if (!qEnvironmentVariableIsEmpty("ZELMOR_PG_SOCKET"))
        run(Engine::PostgreSQL, "PostgreSQL");
    return 0;
}
