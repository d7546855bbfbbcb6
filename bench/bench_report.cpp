// Renders a 2,000-row list report to PDF through the report engine, beside the bare
// query and beside writing the same texts with QPdfWriter alone. Runs on SQLite, and on
// PostgreSQL when ZELMOR_PG_SOCKET names a server. Best of five rounds.

#include <Connection.h>
#include <DesignReader.h>
#include <PageRenderer.h>
#include <Recordset.h>
#include <ReportJob.h>
#include <TestDatabase.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

using namespace zelmor;

namespace {

constexpr int rows = 2000;
constexpr int rounds = 5;

// The five detail columns tile the width without overlap: 0-18, 20-50, 50-130, 130-155 and
// 155-190. The sum in the report footer repeats the x and width of Importo so that the total
// stands under its column. Field names must match the columns of the select.
const char *design = R"(<report name="Bench" margins="10,10,10,10">
  <source from="Bench" select="RID, Codice, Descrizione, Importo, Giorno" orderBy="RID"/>
  <reportHeader height="12"><text x="0" y="0" w="190" h="10" size="16" bold="true">Elenco di prova</text></reportHeader>
  <pageHeader height="7"><text x="0" y="0" w="20" h="5" bold="true">RID</text>
    <text x="20" y="0" w="30" h="5" bold="true">Codice</text><text x="50" y="0" w="80" h="5" bold="true">Descrizione</text>
    <line x="0" y="6" w="190" h="0"/></pageHeader>
  <details height="5"><field name="RID" x="0" y="0" w="18" h="5" align="right"/>
    <field name="Codice" x="20" y="0" w="30" h="5"/><field name="Descrizione" x="50" y="0" w="80" h="5"/>
    <field name="Giorno" x="130" y="0" w="25" h="5" format="dd/mm/yyyy"/>
    <field name="Importo" x="155" y="0" w="35" h="5" format="###,##0.00" align="right"/></details>
  <reportFooter height="6"><sum name="Importo" x="155" y="0" w="35" h="5" align="right"/></reportFooter>
  <pageFooter height="8"><special kind="printDate" x="0" y="2" w="30" h="5"/>
    <special kind="pageOfTotal" x="150" y="2" w="40" h="5" align="right"/></pageFooter>
</report>)";

// Expects a database without a Bench table, since the CREATE has no IF NOT EXISTS; run() calls it
// once per database, outside the timed rounds.
void fill(ado::Connection &c)
{
    const bool pg = c.engine() == ado::Engine::PostgreSQL;
    // PostgreSQL gets exact numerics and real timestamps, while SQLite keeps the amount as a float
    // and the day as ISO text. The engine's number and date formats are therefore fed from
    // different column types on the two servers.
    c.execute(QStringLiteral("CREATE TABLE Bench (RID INTEGER PRIMARY KEY, Codice TEXT, Descrizione TEXT, Importo %1, Giorno %2)")
                  .arg(pg ? "NUMERIC(19,4)" : "REAL", pg ? "timestamp" : "TEXT"));
    // One transaction around all the inserts; otherwise SQLite would commit each of the 2,000 rows
    // by itself and setup would be slow.
    c.beginTrans();
    // Row 1 is C00001, 12.34, 2024-01-02. The day is 1 + i % 28, so it stays within 01 and 28 and
    // each date is valid; row 28 falls back to 2024-01-01.
    for (int i = 1; i <= rows; ++i)
        c.execute(QStringLiteral("INSERT INTO Bench VALUES (?, ?, ?, ?, ?)"),
                  {i, QStringLiteral("C%1").arg(i, 5, 10, QChar(u'0')), QStringLiteral("Descrizione della riga %1").arg(i),
                   i * 12.34, QStringLiteral("2024-01-%1 00:00:00").arg(1 + i % 28, 2, 10, QChar(u'0'))});
    c.commitTrans();
}

// Returns the fastest round in milliseconds, because other load on the machine can only add time.
// The callable runs once per round, so it must be repeatable; whatever it assigns outside itself
// is left from the last round, not the fastest.
template <typename F>
double best(F &&f)
{
    // Larger than any real timing, so the first round always replaces it.
    double min = 1e18;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        f();
        min = std::min(min, t.nsecsElapsed() / 1e6);
    }
    return min;
}

// The same texts, at the same places, with no engine in between.
void plainPdf(const report::LaidOutReport &laid, const QString &file)
{
    QPdfWriter pdf(file);
    // Resolution, page size and margins are settled before the painter opens, as they define its
    // coordinates. Zero margins put the origin at the corner of the sheet.
    pdf.setResolution(1200);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF());
    QPainter p(&pdf);
    // One unit becomes 1200 / 72 = 16.67 device dots, so the item rectangles are taken as points.
    p.scale(1200 / 72.0, 1200 / 72.0);
    QFont font(QStringLiteral("Liberation Sans"));
    // The point size is first converted at 1200 dpi and then enlarged by the painter's scale. 9 *
    // 72 / 1200 = 0.54 points gives 9 dots, and 9 * 16.67 = 150 dots is 9 points on paper. Without
    // the factor the text would be 16.67 times too large.
    font.setPointSizeF(9 * 72.0 / 1200);
    p.setFont(font);
    for (int i = 0; i < laid.pageCount(); ++i) {
        // The writer starts with a page already open, so a new one is needed only between pages;
        // calling this for page 0 would leave a blank sheet in front.
        if (i > 0)
            pdf.newPage();
        for (const report::LaidItem &item : laid.pages[i].items)
            if (item.kind == report::LaidItem::Kind::Text)
                p.drawText(item.rect, item.align, item.text);
    }
}

void run(test::Engine engine, const char *label)
{
    test::TestDatabase db(engine);
    if (!db.failure().isEmpty()) {
        std::printf("%s: %s\n", label, qPrintable(db.failure()));
        return;
    }
    fill(db.connection());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.pdf"));
    const double query = best([&] {
        auto rs = ado::Recordset::open(QStringLiteral("SELECT RID, Codice, Descrizione, Importo, Giorno FROM Bench ORDER BY RID"),
                                       db.connection());
    });
    // Declared outside the lambda because the last layout is used again: plainPdf draws from it
    // and the result line takes its row and page counts. The layout timing must therefore come
    // before the plain one.
    report::LaidOutReport laid;
    const double layout = best([&] {
        // A new job and a fresh parse of the design in each round, so the time includes reading
        // the design as well as query and layout.
        report::ReportJob job;
        job.setDesign(report::readDesign(design, dir.path()));
        laid = job.run(db.connection());
    });
    // Repeats the whole path and adds the PDF, so the gap to the layout figure is roughly the cost
    // of writing the file.
    const double engineTotal = best([&] {
        report::ReportJob job;
        job.setDesign(report::readDesign(design, dir.path()));
        report::writePdf(job.run(db.connection()), file);
    });
    const double plain = best([&] { plainPdf(laid, dir.filePath(QStringLiteral("plain.pdf"))); });
    std::printf("%-10s rows %d pages %d | bare query %.1f ms | engine query+layout %.1f ms | engine to PDF %.1f ms | "
                "QPdfWriter alone %.1f ms\n",
                label, laid.rowCount, laid.pageCount(), query, layout, engineTotal, plain);
}

} // namespace

int main(int argc, char **argv)
{
    // Must precede the application object, whose constructor picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    run(test::Engine::SQLite, "SQLite");
    if (qEnvironmentVariableIsSet("ZELMOR_PG_SOCKET"))
        run(test::Engine::PostgreSQL, "PostgreSQL");
    return 0;
}
