// The report engine on both engines: selection, formulas, pages, subreports, totals,
// PDF and CSV output.

#include "ReportFixture.h"

#include <BarCodeImage.h>
#include <CsvExport.h>
#include <PageRenderer.h>
#include <PlatformError.h>
#include <ReportErrors.h>
#include <ReportJob.h>

#include <Connection.h>
#include <Recordset.h>
#include <TestSupport.h>

#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using namespace zelmor;
using namespace zelmor::report;
using namespace zelmor::report::test;

namespace {

// The same string joins the assignments and is passed to setFormulas() as their separator.
const QString sep = QStringLiteral("\u00A4");

// Tenders by number, with three formula fields in the page header, the page numbers
// in the footer and the sum of the amounts at the end.
const char *tendersDesign = R"(<report name="Gare" paper="210x297" margins="10,10,10,10">
  <source from="Gare g" select="g.RID, g.Oggetto, g.DataScadenza, g.ImportoLavori, g.Aggiudicata" orderBy="g.RID">
    <alias table="Gare" name="g"/>
  </source>
  <formula name="CONTATTO">''</formula>
  <formula name="INFO">'nessuna'</formula>
  <formula name="DATAIN">'-'</formula>
  <pageHeader height="12">
    <formula name="CONTATTO" x="0" y="0" w="60" h="5"/>
    <formula name="INFO" x="60" y="0" w="60" h="5" grow="true"/>
    <formula name="DATAIN" x="120" y="0" w="60" h="5"/>
  </pageHeader>
  <details height="%DETAIL%">
    <field name="RID" x="0" y="0" w="15" h="5" align="right"/>
    <field name="Oggetto" x="20" y="0" w="80" h="5"/>
    <field name="DataScadenza" x="100" y="0" w="30" h="5" format="dd/mm/yyyy"/>
    <field name="ImportoLavori" x="130" y="0" w="40" h="5" format="###,##0.00" align="right"/>
  </details>
  <reportFooter height="8"><text x="0" y="0" w="40" h="5">Totale</text>
    <sum name="ImportoLavori" x="130" y="0" w="40" h="5" align="right"/></reportFooter>
  <pageFooter height="8"><special kind="pageOfTotal" x="150" y="0" w="40" h="5"/></pageFooter>
</report>)";

// The detail height in millimetres decides how many rows fit on a page; the paging test passes 20
// instead of 6.
QString tenders(int detailHeight = 6)
{
    return QString::fromUtf8(tendersDesign).replace(QStringLiteral("%DETAIL%"), QString::number(detailHeight));
}

// Reads one column of the CSV rows, which hold the detail fields in design order, so index 0 is
// RID. value() yields an empty string for a row that is too short.
QStringList column(const LaidOutReport &r, int index)
{
    QStringList out;
    for (const QStringList &row : r.csvRows)
        out << row.value(index);
    return out;
}

// What pdftotext -bbox reads from the first page of a PDF: its size in points and
// each word with its box.
struct PdfPage {
    QSizeF size;
    QList<std::pair<QString, QRectF>> words;
};

// If pdftotext cannot run or prints nothing, the page stays without a size and without words, and
// the caller's size check then fails.
PdfPage firstPdfPage(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                          QStringLiteral("-l"), QStringLiteral("1"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    PdfPage page;
    const QRegularExpression size(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)")re"));
    if (const QRegularExpressionMatch m = size.match(html); m.hasMatch())
        page.size = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    // The numbers may carry a minus sign, so that a word beyond the left or top edge is still read
    // and can fail inside(). Character entities in a word are not decoded.
    const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.-]+)" yMin="([\d.-]+)" xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)</word>)re"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        page.words.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                                 QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return page;
}

bool inside(const QRectF &box, const QSizeF &page)
{
    // A rectangle with negative width or height is turned round first, since left() and right()
    // would otherwise be swapped. Half a point of slack absorbs rounding.
    const QRectF r = box.normalized();
    const qreal slack = 0.5;
    return r.left() >= -slack && r.top() >= -slack && r.right() <= page.width() + slack &&
           r.bottom() <= page.height() + slack;
}

// The text of the band that reaches furthest right on the page: its rightmost item.
const LaidItem *rightmostText(const LaidPage &page)
{
    // The result points into the page, which must outlive it, and is null when the page has no
    // text but blanks. Of two items that end at the same place the first is kept.
    const LaidItem *found = nullptr;
    for (const LaidItem &item : page.items)
        if (item.kind == LaidItem::Kind::Text && !item.text.trimmed().isEmpty() &&
            (!found || item.rect.right() > found->rect.right()))
            found = &item;
    return found;
}

// Users 901 and 902, a public contact and a private one of each, two private works.
void addSuiteRows(ado::Connection &c)
{
    // The new users join a group that is already there, so the schema must have been applied
    // before this runs.
    const QVariant group = ado::Recordset::open(QStringLiteral("SELECT MIN(RID) FROM GruppoUtenti"), c)->value(0);
    for (int user : {901, 902})
        c.execute(QStringLiteral("INSERT INTO Utente (RID, UserName, FK_GruppoUtenti) VALUES (?, ?, ?)"),
                  {user, QStringLiteral("u%1").arg(user), group});
    const QString contact = QStringLiteral("INSERT INTO Contatti (RID, Numero, Denominazione, Privato, FK_Utente) VALUES (?, ?, ?, ?, ?)");
    // The public contact belongs to 902, so user 901 can see it only because it is public. For 901
    // a list must therefore show contacts 1 and 2 and leave out 3.
    c.execute(contact, {1, 1, QStringLiteral("Pubblico Srl"), 0, 902});
    c.execute(contact, {2, 2, QStringLiteral("Mio privato"), -1, 901});
    c.execute(contact, {3, 3, QStringLiteral("Altrui privato"), -1, 902});
    const QString work = QStringLiteral("INSERT INTO LavoriPrivati (RID, Numero, Oggetto, FK_Cliente, Aggiudicata, ImportoLavori, DataInizio) VALUES (?, ?, ?, ?, ?, ?, ?)");
    // Both works name contact 1 as FK_Cliente, so the contacts go in first. Only the first has
    // Aggiudicata 1, and the amounts add up to 1700.50, which the tests look for in print.
    c.execute(work, {1, 10, QStringLiteral("Villa"), 1, 1, 1500.5, QStringLiteral("2024-02-01 00:00:00")});
    c.execute(work, {2, 11, QStringLiteral("Garage"), 1, 0, 200, QVariant()});
    c.execute(QStringLiteral("INSERT INTO CertificatoConformita (RID, Numero, FK_Anagrafe, TipoImpianto) VALUES (?, ?, ?, ?)"),
              {1, 42, 1, QStringLiteral("Civile")});
    c.execute(QStringLiteral("INSERT INTO PorteTagliaFuoco (RID, Progressivo, Anno, Descrizione) VALUES (?, ?, ?, ?)"),
              {1, 6, 2024, QStringLiteral("Porta REI 120")});
}

} // namespace

// Qt Test runs each slot once per row of the slot with the same name and "_data". The class has no
// fields: every test sets up its own database and jobs, so each can run alone and in any order.
class TstReportEngine : public QObject {
    Q_OBJECT
private slots:
    void selection_data();
    void selection();
    void malformedFormulaRunsNoQuery_data() { zelmor::test::addEngineRows(); }
    void malformedFormulaRunsNoQuery();
    void formulasByName_data() { zelmor::test::addEngineRows(); }
    void formulasByName();
    void pagesKnowTheirCount_data() { zelmor::test::addEngineRows(); }
    void pagesKnowTheirCount();
    void subreports_data() { zelmor::test::addEngineRows(); }
    void subreports();
    void groupsAndTotals_data() { zelmor::test::addEngineRows(); }
    void groupsAndTotals();
    void userParameterAndPicture_data() { zelmor::test::addEngineRows(); }
    void userParameterAndPicture();
    void pdfAndCsv_data() { zelmor::test::addEngineRows(); }
    void pdfAndCsv();
    void suiteDesigns_data() { zelmor::test::addEngineRows(); }
    void suiteDesigns();
    void suiteDesignsFitTheirPage_data() { zelmor::test::addEngineRows(); }
    void suiteDesignsFitTheirPage();
};

// Crosses 15 formulas with two engines into 30 rows, so both engines must select the same tenders
// for the same formula.
void TstReportEngine::selection_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QStringList>("rids");
    // The expected numbers follow from addTenders(). The week takes tender 2, at 00:00:00 on the
    // 15th, and tender 3, on the 21st, but not tender 1, one second before the 15th, nor tender 4,
    // at 00:00:00 on the 22nd. In "and or not", Aggiudicata = 2 gives 3, 4 and 15, NOT drops 15,
    // and the last part adds 1. Text is expected to match in any case: '%an%' has to find the
    // capital "An" in tender 1.
    const QList<std::tuple<const char *, QString, QStringList>> cases{
        {"number", "{Gare.RID}=15", {"15"}},
        {"blank after =", "{Gare.RID}= 15", {"15"}},
        {"none for -1", "{Gare.RID}=-1", {}},
        {"week inclusive", "{Gare.DataScadenza} IN Date(2024, 1, 15) TO Date(2024,1,21)", {"2", "3"}},
        {"week lower case", "{gare.datascadenza} in Date(2024,1,15) to Date(2024, 1, 21) ", {"2", "3"}},
        {"week by CDate", "{Gare.DataScadenza} IN CDate('15/01/2024') TO CDate('21/01/2024')", {"2", "3"}},
        {"day by =", "{Gare.DataScadenza} = Date(2024,1,21)", {"3"}},
        {"has a date", "{Gare.DataScadenza} <> DateTime (0, 0, 0, 00, 00, 00)", {"1", "2", "3", "4"}},
        {"has no date", "{Gare.DataScadenza} = DateTime (0, 0, 0, 00, 00, 00)", {"15"}},
        {"text any case", "{Gare.Oggetto} = 'SCUOLA'", {"2"}},
        {"text with apostrophe", "{Gare.Oggetto} = 'strada d''angelo'", {"1"}},
        {"startswith", "{Gare.Oggetto} startswith \"P\"", {"3", "4"}},
        {"like", "{Gare.Oggetto} LIKE '%an%'", {"1"}},
        {"and or not", "({Gare.Aggiudicata} = 2 AND NOT {Gare.RID} = 15) OR {Gare.RID} <= 1", {"1", "3", "4"}},
        {"design's own when empty", "", {"1", "2", "3", "4", "15"}},
    };
    // The engine's name leads the row name, so a failure shows where it happened. The name is
    // wrapped in QByteArray because comparing two char pointers would compare addresses, not text.
    for (const char *engine : {"sqlite", "postgres"})
        for (const auto &[name, formula, rids] : cases)
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(engine), QLatin1String(name))))
                << int(QByteArray(engine) == "sqlite" ? zelmor::test::Engine::SQLite : zelmor::test::Engine::PostgreSQL)
                << formula << rids;
}

// Runs one formula from the design file to the laid-out rows, then looks at the statement itself.
void TstReportEngine::selection()
{
    ZELMOR_TEST_DATABASE(db);
    QFETCH(QString, formula);
    QFETCH(QStringList, rids);
    QCOMPARE(applySchema(db), QString());
    addTenders(db.connection());
    QTemporaryDir dir;
    ReportJob job;
    job.load(writeDesign(dir, QStringLiteral("Gare.rpt"), tenders()));
    job.setSelectionFormula(formula);
    const LaidOutReport r = job.run(db.connection());
    // The design orders by RID, so the list is compared in order and not only by content.
    QCOMPARE(column(r, 0), rids);
    // Values must travel as parameters, so their text may not appear in the SQL. Values of one
    // character, such as the 2 of Aggiudicata = 2, are let through because the statement could
    // hold that character by chance.
    for (const QVariant &p : job.queries().first().params)
        QVERIFY2(!job.queries().first().sql.contains(p.toString()) || p.toString().size() < 2, "a value was pasted");
}

// The database is left without its tables on purpose: only an error raised before the first query
// can carry the number of a bad formula.
void TstReportEngine::malformedFormulaRunsNoQuery()
{
    ZELMOR_TEST_DATABASE(db);
    QTemporaryDir dir;
    ReportJob job;
    job.load(writeDesign(dir, QStringLiteral("Gare.rpt"), tenders()));
    job.setSelectionFormula(QStringLiteral("{Gare.RID}= = 15"));
    try {
        job.run(db.connection()); // no schema: a query would fail with another error
        QFAIL("no error");
    } catch (const PlatformError &e) {
        QCOMPARE(e.number(), err::BadFormula);
        // The message has to quote the whole formula, so that the caller can see which text was
        // refused.
        QVERIFY(e.description().contains(QStringLiteral("{Gare.RID}= = 15")));
    }
}

// Follows formula values from the assignment text to the page header, through several runs of one
// job whose design is loaded once.
void TstReportEngine::formulasByName()
{
    ZELMOR_TEST_DATABASE(db);
    QCOMPARE(applySchema(db), QString());
    addTenders(db.connection());
    QTemporaryDir dir;
    ReportJob job;
    job.load(writeDesign(dir, QStringLiteral("Gare.rpt"), tenders()));

    job.setFormulas(QStringLiteral("CONTATTO= 'Rossi'") + sep + QStringLiteral("INFO = 'x'") + sep, sep);
    QStringList texts = job.run(db.connection()).pages.first().texts();
    QVERIFY(texts.contains(QStringLiteral("Rossi")));
    QVERIFY(texts.contains(QStringLiteral("x")));
    QVERIFY(texts.contains(QStringLiteral("-"))); // DATAIN keeps its own

    // A new call replaces the earlier assignments as a whole: CONTATTO falls back to the design's
    // empty text and INFO to "nessuna".
    job.setFormulas(QStringLiteral("DATAIN= '01/01/2024'"), sep);
    texts = job.run(db.connection()).pages.first().texts();
    // The first three texts are the page header's formula fields in design order; an empty one
    // still counts as an item.
    QCOMPARE(texts.mid(0, 3), (QStringList{QString(), QStringLiteral("nessuna"), QStringLiteral("01/01/2024")}));

    // Both spellings, the lone and the doubled apostrophe, have to print the same name.
    for (const QString &typed : {QStringLiteral("'D'Angelo'"), QStringLiteral("'D''Angelo'")}) {
        job.setFormulas(QStringLiteral("CONTATTO= ") + typed, sep);
        QCOMPARE(job.run(db.connection()).pages.first().texts().first(), QStringLiteral("D'Angelo"));
    }

    // Lines of a growing formula field push the band down.
    job.setFormulas(QStringLiteral("INFO = 'a' + CHR(13) + 'b' + CHR(13) + 'c' + CHR(13) + 'd'"), sep);
    // Items 0 to 2 are the header's formula fields and item 3 is the first field of the first row,
    // so the top of item 3 shows how far the header pushed the details.
    const LaidOutReport grown = job.run(db.connection());
    // The item keeps the carriage returns as given; displayText() makes line breaks of them when
    // the text is measured.
    QCOMPARE(grown.pages.first().items[1].text, QStringLiteral("a\rb\rc\rd"));
    // Without assignments INFO is the single line of the design, which gives the height to compare
    // with.
    job.setFormulas({}, sep);
    const LaidOutReport plain = job.run(db.connection());
    QVERIFY(grown.pages.first().items[3].rect.top() > plain.pages.first().items[3].rect.top());
}

// Checks page breaks and the "page of total" text, which needs the final count already on the
// first page.
void TstReportEngine::pagesKnowTheirCount()
{
    ZELMOR_TEST_DATABASE(db);
    QCOMPARE(applySchema(db), QString());
    // 297 - 20 margins - 12 header - 8 footer leaves 257 mm: 12 rows of 20 mm a page.
    addManyTenders(db.connection(), 80);
    QTemporaryDir dir;
    ReportJob job;
    job.load(writeDesign(dir, QStringLiteral("Gare.rpt"), tenders(20)));
    const LaidOutReport r = job.run(db.connection());
    // Six full pages take 72 rows. The seventh takes the other 8, which fill 160 of its 257 mm and
    // leave room for the report footer of 8 mm.
    QCOMPARE(r.pageCount(), 7);
    // The page footer is laid last, so its text is the last one of a page.
    QCOMPARE(r.pages.first().texts().last(), QStringLiteral("Pagina 1 di 7"));
    QCOMPARE(r.pages.last().texts().last(), QStringLiteral("Pagina 7 di 7"));
    // Rows 12 and 13 lie on either side of the first break. Counting them, instead of only looking
    // for them, also catches a row printed twice on its page.
    QCOMPARE(r.pages[0].texts().count(QStringLiteral("Gara numero 12")), 1);
    QCOMPARE(r.pages[1].texts().count(QStringLiteral("Gara numero 13")), 1);
    QVERIFY(r.pages.last().texts().contains(QStringLiteral("Totale")));
    QCOMPARE(r.rowCount, 80);
    // No item of any page may reach into the bottom margin of 10 mm; the 0.01 point allows for
    // rounding.
    for (const LaidPage &p : r.pages)
        for (const LaidItem &i : p.items)
            QVERIFY(i.rect.bottom() <= r.pageSize.height() - 10 * pointsPerMm + 0.01);
}

// Runs the same design twice to show what the outer report's settings change in a subreport.
void TstReportEngine::subreports()
{
    ZELMOR_TEST_DATABASE(db);
    QCOMPARE(applySchema(db), QString());
    addTenders(db.connection());
    QTemporaryDir dir;
    // Outer report and subreport read the same table and both have a formula CONTATTO, so the
    // printed texts tell whose selection and whose formula value was used.
    const QString design = QStringLiteral(R"(<report name="Main">
      <source from="Gare" select="RID, Oggetto" orderBy="RID"/>
      <formula name="CONTATTO">'main'</formula>
      <details height="6"><field name="Oggetto" x="0" y="0" w="50" h="5"/>
        <subreport name="Altre" x="10" y="0" w="100" h="5"/></details>
      <subreport name="Altre">
        <source from="Gare" select="RID, Oggetto" orderBy="RID"/>
        <selection>{Gare.RID} = 3</selection>
        <formula name="CONTATTO">'sub'</formula>
        <details height="6"><text x="0" y="0" w="10" h="5">SUB</text>
          <field name="Oggetto" x="10" y="0" w="50" h="5"/>
          <formula name="CONTATTO" x="60" y="0" w="40" h="5"/></details>
      </subreport>
    </report>)");
    ReportJob job;
    job.load(writeDesign(dir, QStringLiteral("Main.rpt"), design));
    QCOMPARE(job.subreportNames(), QStringList{QStringLiteral("Altre")});
    // The outer report is cut down to tender 2, so the subreport is printed once.
    job.setSelectionFormula(QStringLiteral("{Gare.RID}=2"));
    job.setFormulas(QStringLiteral("CONTATTO='Rossi'"), sep);

    // The subreport keeps its own selection and prints tender 3.
    job.setApplyToSubreports(false);
    QCOMPARE(job.run(db.connection()).pages.first().texts(),
             (QStringList{"Scuola", "SUB", "Ponte", "sub"}));
    // The outer selection now takes the place of the subreport's own. Were the two joined, RID = 2
    // AND RID = 3 would find nothing. The formula stays "sub" in both runs: applying to subreports
    // concerns the selection, not the values given by setFormulas().
    job.setApplyToSubreports(true);
    QCOMPARE(job.run(db.connection()).pages.first().texts(),
             (QStringList{"Scuola", "SUB", "Scuola", "sub"}));
}

// Compares every text of the page in order, so it fixes the order of the bands as well as the
// figures.
void TstReportEngine::groupsAndTotals()
{
    ZELMOR_TEST_DATABASE(db);
    QCOMPARE(applySchema(db), QString());
    addTenders(db.connection());
    QTemporaryDir dir;
    // In RID order Aggiudicata runs 1, 1, 2, 2, 2, so each value forms one unbroken group. The
    // same sum element stands in four kinds of band, and the band decides which total it prints.
    const QString design = QStringLiteral(R"(<report name="G">
      <source from="Gare" select="RID, Aggiudicata, ImportoLavori" orderBy="RID"/>
      <group field="Aggiudicata">
        <header height="5"><text x="0" y="0" w="20" h="5">Stato</text><field name="Aggiudicata" x="20" y="0" w="10" h="5"/>
          <sum name="ImportoLavori" x="40" y="0" w="30" h="5"/></header>
        <footer height="5"><count x="0" y="0" w="10" h="5"/><sum name="ImportoLavori" x="40" y="0" w="30" h="5"/></footer>
      </group>
      <details height="5"><field name="RID" x="0" y="0" w="10" h="5"/>
        <sum name="ImportoLavori" x="40" y="0" w="30" h="5"/></details>
      <reportHeader height="5"><sum name="ImportoLavori" x="0" y="0" w="30" h="5"/></reportHeader>
    </report>)");
    ReportJob job;
    job.load(writeDesign(dir, QStringLiteral("G.rpt"), design));
    // 1000,5 + 2000,25 in state 1; 0,25 + 3 + 10 in state 2; running totals in the details.
    QCOMPARE(job.run(db.connection()).pages.first().texts(),
             (QStringList{"3.014,00",
                          "Stato", "1", "3.000,75", "1", "1.000,50", "2", "3.000,75", "2", "3.000,75",
                          "Stato", "2", "13,25", "3", "3.001,00", "4", "3.004,00", "15", "3.014,00", "3", "13,25"}));
}

// Covers the named parameter, a picture from a column, and picture files that cannot be drawn.
void TstReportEngine::userParameterAndPicture()
{
    ZELMOR_TEST_DATABASE(db);
    QCOMPARE(applySchema(db), QString());
    ado::Connection &c = db.connection();
    // Both rows have RID 1 and differ in UtenteID, so only the bound user can pick the right one.
    for (int user : {7, 8})
        c.execute(QStringLiteral("INSERT INTO ReportAddInformation (RID, UtenteID, Codice, BarCode) VALUES (?, ?, ?, ?)"),
                  {1, user, QStringLiteral("PRG-%1").arg(user), barCodePng(QStringLiteral("PRG-%1").arg(user))});
    QTemporaryDir dir;
    const QString design = QStringLiteral(R"(<report name="B">
      <source from="ReportAddInformation" where="UtenteID = :user"/>
      <details height="20"><field name="Codice" x="0" y="0" w="30" h="5"/>
        <picture column="BarCode" x="40" y="0" w="60" h="15"/><picture file="missing.png" x="0" y="5" w="10" h="10"/>
        <picture file="broken.bmp" x="10" y="5" w="10" h="10"/></details>
    </report>)");
    // The file has the name and the first two letters of a bitmap but no picture data, while
    // missing.png is not written at all.
    writeDesign(dir, QStringLiteral("broken.bmp"), QStringLiteral("BM not a picture"));
    ReportJob job;
    job.load(writeDesign(dir, QStringLiteral("B.rpt"), design));
    job.setParameter(QStringLiteral("user"), 8);
    const LaidOutReport r = job.run(c);
    QCOMPARE(r.pages.first().texts(), QStringList{QStringLiteral("PRG-8")});
    // The two items are the code's text and the bar code from the column.
    QCOMPARE(r.pages.first().items.size(), 2); // a missing or unreadable file draws nothing
    QVERIFY(r.pages.first().items[1].kind == LaidItem::Kind::Picture);
    // A width above 40 pixels shows that the stored bytes were decoded into a real image.
    QVERIFY(r.pages.first().items[1].image.width() > 40);

    ReportJob unbound;
    // The second job gets a copy of the same design and differs only in having no value for :user,
    // so the error can come from nothing else.
    unbound.setDesign(job.design() ? std::make_shared<ReportDesign>(*job.design()) : nullptr);
    QVERIFY_THROWS_EXCEPTION(PlatformError, unbound.run(c));
}

// Lays the report out once and sends that one result to the PDF, the CSV and an image.
void TstReportEngine::pdfAndCsv()
{
    ZELMOR_TEST_DATABASE(db);
    QCOMPARE(applySchema(db), QString());
    addTenders(db.connection());
    QTemporaryDir dir;
    ReportJob job;
    job.load(writeDesign(dir, QStringLiteral("Gare.rpt"), tenders()));
    // The value mixes a lone apostrophe, a semicolon and an accented letter, and all three must
    // arrive in the PDF's text.
    job.setFormulas(QStringLiteral("CONTATTO= 'D'Angelo; Città'"), sep);
    const LaidOutReport r = job.run(db.connection());

    // The blank in the file name is part of the test.
    const QString pdf = dir.filePath(QStringLiteral("out file.pdf"));
    writePdf(r, pdf);
    const QString text = zelmor::test::pdfText(pdf);
    for (const char *expected : {"D'Angelo; Città", "Strada D'Angelo", "15/01/2024", "2.000,25", "Pagina 1 di 1",
                                 "3.014,00"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(QString::fromUtf8(expected) + " not in " + text));
    QFile pdfFile(pdf);
    QVERIFY(pdfFile.open(QIODevice::ReadOnly));
    QVERIFY(pdfFile.readAll().contains("LiberationSans")); // the font is embedded
    // A folder that does not exist must end in an error instead of a report that is silently lost.
    QVERIFY_THROWS_EXCEPTION(PlatformError, writePdf(r, dir.filePath(QStringLiteral("no/such/folder.pdf"))));

    const QList<QByteArray> lines = csvText(r).split('\n');
    QCOMPARE(lines[0], QByteArray("RID;Oggetto;DataScadenza;ImportoLavori\r"));
    QCOMPARE(lines[2], QByteArray("2;Scuola;15/01/2024;2.000,25\r"));
    QCOMPARE(lines[5], QByteArray("15;Municipio;;10,00\r"));

    // At 50 dpi, 210 mm are 413.4 pixels and 297 mm are 584.6, and both are rounded to the nearest
    // whole pixel.
    const QImage page = pageImage(r, 0, 50);
    QCOMPARE(page.size(), QSize(413, 585));
}

// The designs of the main menu run on the real schema; the contact lists leave out
// other users' private contacts.
void TstReportEngine::suiteDesigns()
{
    ZELMOR_TEST_DATABASE(db);
    QCOMPARE(applySchema(db), QString());
    ado::Connection &c = db.connection();
    addSuiteRows(c);
    const QString folder = zelmor::test::sourceDir() + QStringLiteral("/reports/");
    // Each call loads a fresh job, so nothing set for one design carries over to the next. Only
    // the first page is returned, which is enough for the few rows added above.
    auto texts = [&](const QString &file) {
        ReportJob job;
        job.load(folder + file);
        job.setParameter(QStringLiteral("user"), 901);
        return job.run(c).pages.first().texts();
    };
    for (const QString &file : {QStringLiteral("ElencoContatti.rpt"), QStringLiteral("ElencoContattiSemplice.rpt")}) {
        const QStringList t = texts(file);
        QVERIFY(t.contains(QStringLiteral("Pubblico Srl")) && t.contains(QStringLiteral("Mio privato")));
        // This contact is private to user 902, while the lists run for 901.
        QVERIFY2(!t.contains(QStringLiteral("Altrui privato")), qPrintable(file));
        QVERIFY(t.contains(QStringLiteral("Pagina 1 di 1")) && t.contains(QStringLiteral("Elenco Contatti")));
    }
    const QStringList all = texts(QStringLiteral("LavoriPrivati.rpt"));
    QVERIFY(all.contains(QStringLiteral("Villa")) && all.contains(QStringLiteral("Garage")));
    // 1.700,50 is the sum of both works, 1500.50 and 200.
    QVERIFY(all.contains(QStringLiteral("01/02/2024")) && all.contains(QStringLiteral("1.700,50")));
    const QStringList awarded = texts(QStringLiteral("LavoriAggiudicati.rpt"));
    // The second work has Aggiudicata 0 and must be missing here, so the total is that of the
    // first alone.
    QVERIFY(awarded.contains(QStringLiteral("Villa")) && !awarded.contains(QStringLiteral("Garage")));
    QVERIFY(awarded.contains(QStringLiteral("Pubblico Srl")) && awarded.contains(QStringLiteral("1.500,50")));
}

// Every shipped design, portrait or landscape, comes out on its own paper in the PDF
// and through a printer, with its rightmost column on the sheet.
void TstReportEngine::suiteDesignsFitTheirPage()
{
    ZELMOR_TEST_DATABASE(db);
    QCOMPARE(applySchema(db), QString());
    ado::Connection &c = db.connection();
    addSuiteRows(c);
    const QDir folder(zelmor::test::sourceDir() + QStringLiteral("/reports"));
    // The folder is listed at run time, so a design added later is tested without a change here.
    const QStringList files = folder.entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name);
    // An empty or wrong folder would let the loop below pass without testing anything.
    QVERIFY(files.contains(QStringLiteral("ElencoContatti.rpt")) && files.contains(QStringLiteral("LavoriPrivati.rpt")));
    QTemporaryDir out;
    for (const QString &file : files) {
        ReportJob job;
        job.load(folder.filePath(file));
        job.setParameter(QStringLiteral("user"), 901);
        const LaidOutReport r = job.run(c);
        // The design gives its paper in millimetres: 210 x 297 is about 595.3 x 841.9 points.
        const QSizeF paper = job.design()->paper * pointsPerMm;
        QVERIFY2(qAbs(r.pageSize.width() - paper.width()) < 0.01 && qAbs(r.pageSize.height() - paper.height()) < 0.01,
                 qPrintable(file));
        for (const LaidPage &page : r.pages)
            for (const LaidItem &item : page.items)
                QVERIFY2(inside(item.rect, r.pageSize), qPrintable(file + QStringLiteral(": ") + item.text));
        // Taken from the first page because firstPdfPage() reads only that one.
        const LaidItem *right = rightmostText(r.pages.first());
        // The check leaves the test on null, before the pointer is used. A design without rows or
        // fixed text on its first page would fail here.
        QVERIFY2(right, qPrintable(file));
        // pdftotext reports single words, so only the first word of the item is looked for. The
        // item is not blank, so the list has at least one entry.
        const QString rightWord = right->text.split(u' ', Qt::SkipEmptyParts).first();

        const QString written = out.filePath(file + QStringLiteral(".pdf"));
        writePdf(r, written);
        const QString printed = out.filePath(file + QStringLiteral(".printed.pdf"));
        // The printer also writes a PDF, so that its output can be read back with the same tool as
        // that of writePdf().
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        printReport(r, printer);
        for (const QString &pdf : {written, printed}) {
            const PdfPage page = firstPdfPage(pdf);
            const QString what = file + QStringLiteral(" in ") + QFileInfo(pdf).fileName();
            // Half a point leaves room for page sizes that are rounded when the PDF is written.
            QVERIFY2(qAbs(page.size.width() - paper.width()) < 0.5 && qAbs(page.size.height() - paper.height()) < 0.5,
                     qPrintable(what + QStringLiteral(": %1 x %2").arg(page.size.width()).arg(page.size.height())));
            bool rightSeen = false;
            for (const auto &[text, box] : page.words) {
                QVERIFY2(inside(box, page.size), qPrintable(what + QStringLiteral(": ") + text));
                // The word may stand elsewhere on the page too, so one match at the right place is
                // enough. Its box must lie between the item's left and right edges, give or take a
                // point; a page drawn at the wrong scale or turned would put it somewhere else.
                rightSeen |= text == rightWord && box.left() >= right->rect.left() - 1 && box.right() <= right->rect.right() + 1;
            }
            QVERIFY2(rightSeen, qPrintable(what + QStringLiteral(": no ") + rightWord));
        }
    }
}

// Fonts, images and the printer need a GUI application object, which the guiless main would not
// create.
QTEST_MAIN(TstReportEngine)
#include "tst_reportengine.moc"
