// The report preview on a real database: paging, zoom, PDF and CSV export, error reports.

#include <frmPreview.h>

#include <CAdoSqlServer.h>
#include <Connection.h>
#include <ConnectionString.h>
#include <Globals.h>
#include <SchemaApplier.h>
#include <SqliteSetup.h>
#include <TestDatabase.h>
#include <TestResponder.h>
#include <TestSchema.h>
#include <TestSupport.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGraphicsView>
#include <QGraphicsItem>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QToolButton>
#include <QtTest>

using namespace zelmor;

namespace {

// 12 rows of 20 mm a page.
const char *design = R"(<report name="Gare" margins="10,10,10,10">
  <source from="Gare" select="RID, Oggetto" orderBy="RID"/>
  <formula name="CONTATTO">''</formula>
  <pageHeader height="12"><formula name="CONTATTO" x="0" y="0" w="90" h="5"/></pageHeader>
  <details height="20"><field name="Oggetto" x="0" y="0" w="90" h="5"/></details>
  <pageFooter height="8"><special kind="pageOfTotal" x="150" y="0" w="40" h="5"/></pageFooter>
</report>)";

// Gives the error text of the schema step, empty when it succeeded; openDatabase() tests for
// exactly that.
QString applyWholeSchema(const test::TestDatabase &db)
{
    return test::applySchema(db);
}

// Holds the arguments of one startReport() call. That method takes them all by non-const
// reference, so each needs a variable that outlives the call, and a rewritten value can be read
// back afterwards, as the remote mode tests do with file. title stays empty and sub false.
struct Run {
    explicit Run(QString f, QString sel = {}, QString cap = QStringLiteral("Stampa Elenco"), QString form = {},
                 QString conn = {})
        : file(std::move(f)), selection(std::move(sel)), caption(std::move(cap)), formulas(std::move(form)),
          connect(std::move(conn)) {}
    QString file, selection, caption, formulas, title, connect;
    bool sub = false;
    void start(frmPreview &w) { w.startReport(file, selection, caption, formulas, sub, title, connect); }
};

// The size of the first page the preview shows, in its own units.
QSizeF shownPage(const frmPreview &w)
{
    // A default QSizeF is -1 by -1, whose product is 1, so an item must cover more than one square
    // unit to replace it. The page is taken to be the item with the largest area. The result
    // serves to compare width with height, not as a measure in millimetres.
    QSizeF largest;
    const auto *view = w.pctPreview->findChild<QGraphicsView *>();
    for (const QGraphicsItem *item : view->scene()->items()) {
        const QSizeF size = item->boundingRect().size();
        if (size.width() * size.height() > largest.width() * largest.height())
            largest = size;
    }
    return largest;
}

// Page size in points of a PDF's first page.
QSizeF pdfPageSize(const QString &file)
{
    // Needs the pdfinfo program on the search path. When it does not start or prints no size, the
    // pattern finds nothing and the invalid size of -1 by -1 comes back, which fails the callers'
    // comparison with A4.
    QProcess p;
    p.start("pdfinfo", {file});
    p.waitForFinished(30000);
    const QRegularExpression size(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    const QRegularExpressionMatch m = size.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

} // namespace

// Qt Test calls init() and cleanup() around every data row, so each row gets its own database and
// connection. The _data methods built on addEngineRows() supply the engine that openDatabase()
// fetches; a test that calls openDatabase() needs that column in its data.
class TstPreview : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pagingAndZoom_data() { test::addEngineRows(); }
    void pagingAndZoom();
    void pdfAndCsvExport_data() { test::addEngineRows(); }
    void pdfAndCsvExport();
    void failureShowsNoReport_data();
    void failureShowsNoReport();
    void zoomByMouse_data() { test::addEngineRows(); }
    void zoomByMouse();
    void remoteModeUsesLocalReports_data() { test::addEngineRows(); }
    void remoteModeUsesLocalReports();
    void landscapeDesignOnLandscapePages_data() { test::addEngineRows(); }
    void landscapeDesignOnLandscapePages();
    void printFailureNamesThePrinter_data() { test::addEngineRows(); }
    void printFailureNamesThePrinter();
    void closeTakesTheFrame_data() { test::addEngineRows(); }
    void closeTakesTheFrame();
    void relativeFoldersLieUnderTheProgramFolder_data() { test::addEngineRows(); }
    void relativeFoldersLieUnderTheProgramFolder();

private:
    bool openDatabase();
    std::unique_ptr<test::TestDatabase> m_db;
    // The global mAdo points at this object while a test runs, so mAdo has to be cleared before
    // the object goes.
    std::unique_ptr<CAdoSqlServer> m_ado;
    // Lives as long as the test object, so files written by one row are still there in the next.
    QTemporaryDir m_dir;
    QString m_file;
};

void TstPreview::init()
{
    m_file = m_dir.filePath("Gare.rpt");
    // f closes when init() returns, which puts the whole design on disk before a test opens it.
    QFile f(m_file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(design);
    // cleanup() does not restore these globals, so they are set afresh for each row:
    // pdfAndCsvExport() ends with bPDFMachine false, and the remote mode tests end with
    // ModalitaRemota at 1.
    SEP_SQL = QStringLiteral("\u00A4");
    bPDFMachine = true;
    ModalitaRemota = 0;
}

void TstPreview::cleanup()
{
    // The order matters: first the borrowed pointer, then the connection it points to, then the
    // database that connection is open on. Qt Test also runs this after a failed test, when some
    // of them may still be null.
    mAdo = nullptr;
    m_ado.reset();
    m_db.reset();
}

// Reports failure by its result because QVERIFY returns without a value and would leave only this
// helper; callers wrap the call in QVERIFY to stop the test itself.
bool TstPreview::openDatabase()
{
    QFETCH(int, engine);
    m_db = std::make_unique<test::TestDatabase>(static_cast<test::Engine>(engine));
    if (!m_db->failure().isEmpty()) {
        qWarning() << m_db->failure();
        return false;
    }
    if (const QString error = applyWholeSchema(*m_db); !error.isEmpty()) {
        qWarning() << error;
        return false;
    }
    ado::Connection &c = m_db->connection();
    // The 80 rows have to be committed before the reports run, since those read through m_ado,
    // which connects separately by the connection string. Row i has RID i and the text "Gara i",
    // so a page or an export shows which rows it holds.
    c.beginTrans();
    for (int i = 1; i <= 80; ++i)
        c.execute("INSERT INTO Gare (RID, Numero, Oggetto) VALUES (?, ?, ?)", {i, i, QStringLiteral("Gara %1").arg(i)});
    c.commitTrans();
    m_ado = std::make_unique<CAdoSqlServer>();
    if (!m_ado->Connect(m_db->connectionString()))
        return false;
    // Runs that leave connect empty read through this program-wide connection.
    mAdo = m_ado.get();
    return true;
}

void TstPreview::pagingAndZoom()
{
    QVERIFY(openDatabase());
    frmPreview w;
    Run run{m_file};
    run.start(w);
    QCOMPARE(w.lastError(), QString());
    QCOMPARE(w.windowTitle(), QStringLiteral("Stampa Elenco"));
    // 80 rows at 12 a page fill six pages with 72 and leave 8 for the seventh.
    QCOMPARE(w.lblPages->text(), QStringLiteral("Pag.1 di 7"));
    QCOMPARE(w.pctPreview->pageCount(), 7);
    // Buttons 0 to 3 go to the first, previous, next and last page. From page 7, next stays on 7,
    // previous gives 6 and first gives 1.
    w.cmdAction(3)->click();
    QCOMPARE(w.lblPages->text(), QStringLiteral("Pag.7 di 7"));
    w.cmdAction(2)->click(); // no page after the last
    QCOMPARE(w.currentPage(), 7);
    w.cmdAction(1)->click();
    QCOMPARE(w.lblPages->text(), QStringLiteral("Pag.6 di 7"));
    w.cmdAction(0)->click();
    QCOMPARE(w.currentPage(), 1);

    QStringList zoom;
    for (int i = 0; i < w.cmbZoom->count(); ++i)
        zoom << w.cmbZoom->itemText(i);
    // 16 entries from 25 to 400 fit steps of 25, so 100 is the entry at index 3.
    QCOMPARE(zoom.size(), 16);
    QCOMPARE(zoom.first(), QStringLiteral("25"));
    QCOMPARE(zoom.last(), QStringLiteral("400"));
    QCOMPARE(w.cmbZoom->currentText(), QStringLiteral("100"));
    QCOMPARE(w.pctPreview->zoomFactor(), 1.0);

    QStringList tips;
    // The indexes are listed in the order of the expected texts below: 8, the PDF export, comes
    // before 6 and 7.
    for (int i : {4, 5, 8, 6, 7})
        tips << w.cmdAction(i)->toolTip();
    QCOMPARE(tips, (QStringList{"Imposta Stampante", "Esporta in CSV", "Esporta in PDF", "Stampa", "Chiudi Anteprima"}));
    QCOMPARE(w.cmbZoom->toolTip(), QStringLiteral("Zoom"));
    QCOMPARE(w.chkZoom->text(), QStringLiteral("Zoom"));
    QCOMPARE(w.lblInfo->text(), QStringLiteral("Zoom %"));
    QVERIFY(w.lblPrinter->text().startsWith(QStringLiteral("STAMPANTE: ")));

    // A second preview at once keeps its own report.
    frmPreview other;
    // Three rows fit on one page, so the second window shows 1 of 1 while the first must still
    // count 7.
    Run second{m_file, "{Gare.RID} <= 3"};
    second.start(other);
    QCOMPARE(other.lblPages->text(), QStringLiteral("Pag.1 di 1"));
    QCOMPARE(w.pageCount(), 7);
}

void TstPreview::pdfAndCsvExport()
{
    QVERIFY(openDatabase());
    frmPreview w;
    // The apostrophe inside D'Angelo is not doubled, so the formula's value has to run to the last
    // quote, not to the next one. The selection takes in both ends, rows 1 and 2.
    Run run{m_file, "{Gare.RID} IN 1 TO 2", "Stampa", "CONTATTO= 'D'Angelo'"};
    run.start(w);
    QVERIFY(w.cmdAction(8)->isEnabled());
    // The name has no extension: if the export added one, no file would be found under this name
    // below.
    const QString pdf = m_dir.filePath("Offerta");
    {
        ui::TestResponder responder;
        responder.answerFile(pdf);
        w.cmdAction(8)->click();
        // One click may ask for a file name once and ask nothing else.
        QCOMPARE(responder.requests().size(), 1);
    }
    const QString text = zelmor::test::pdfText(pdf, zelmor::test::PdfLayout::ReadingOrder); // written to exactly that name
    // "Gara 3" lies just past the selection, so its absence shows that the export holds the
    // filtered report and not the whole table.
    QVERIFY2(text.contains("D'Angelo") && text.contains("Gara 2") && !text.contains("Gara 3"), qPrintable(text));

    const QString cancelled = m_dir.filePath("none.pdf");
    {
        ui::TestResponder responder;
        responder.cancel();
        w.cmdAction(8)->click();
    }
    QVERIFY(!QFile::exists(cancelled));

    const QString csv = m_dir.filePath("gare.csv");
    {
        ui::TestResponder responder;
        responder.answerFile(csv);
        w.cmdAction(5)->click();
    }
    QFile f(csv);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The heading is the field's name and lines end in CR LF. RID is selected by the source but
    // not placed in the details, so it has no column, and the page header and footer add no lines.
    QCOMPARE(f.readAll(), QByteArray("Oggetto\r\nGara 1\r\nGara 2\r\n"));

    // A window started after this change must have its PDF button disabled. The same Run serves
    // again because it still holds its arguments.
    bPDFMachine = false;
    frmPreview noPdf;
    run.start(noPdf);
    QVERIFY(!noPdf.cmdAction(8)->isEnabled());
}

void TstPreview::failureShowsNoReport_data()
{
    // The engine column is declared by hand because these rows do not come from addEngineRows(),
    // yet openDatabase() fetches it. All three rows use SQLite.
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("connect");
    QTest::addColumn<QString>("file");
    const int sqlite = int(test::Engine::SQLite);
    QTest::newRow("malformed formula") << sqlite << "{Gare.RID}= = 15" << QString() << "Gare.rpt";
    // The test database itself opens normally here; only the connect text handed to the report
    // leads nowhere.
    QTest::newRow("connection that does not open")
        << sqlite << "{Gare.RID}=1" << "Provider=PostgreSQL;Server=/nowhere;Database=x;User ID=u;Password=segreto"
        << "Gare.rpt";
    QTest::newRow("missing report file") << sqlite << QString() << QString() << "Nessuno.rpt";
}

void TstPreview::failureShowsNoReport()
{
    QFETCH(QString, selection);
    QFETCH(QString, connect);
    QFETCH(QString, file);
    QVERIFY(openDatabase());
    frmPreview w;
    Run run{m_dir.filePath(file), selection, "Stampa", "CONTATTO= 'x'", connect};
    run.start(w);
    QCOMPARE(w.pageCount(), 0);
    // The caption replaces this title only when a report succeeds, as pagingAndZoom() checks, so a
    // failed run keeps the progress text.
    QCOMPARE(w.windowTitle(), QStringLiteral("Creazione anteprima in corso..."));
    const QString error = w.lastError();
    // The error must repeat the call's arguments in this order, each on its own line, with the
    // file and selection unchanged.
    QVERIFY2(error.contains("\r\nReportFileName=" + m_dir.filePath(file) + "\r\nSelFormula=" + selection +
                            "\r\nFormule=CONTATTO= 'x'\r\nConnect="),
             qPrintable(error));
    // The connect text is part of the message, so its password has to be masked there. Rows with
    // an empty connect carry no password of their own, so the mask is looked for only when connect
    // is given.
    QVERIFY(!error.contains("segreto"));
    if (!connect.isEmpty())
        QVERIFY(error.contains("Password=****"));
}

void TstPreview::zoomByMouse()
{
    QVERIFY(openDatabase());
    frmPreview w;
    Run run{m_file};
    run.start(w);
    w.resize(800, 600);
    w.show();
    // A graphics view receives its mouse events through its viewport, so the clicks have to be
    // sent there and not to the preview widget.
    QWidget *viewport = w.pctPreview->findChild<QGraphicsView *>()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton); // zoom by mouse is off
    QCOMPARE(w.cmbZoom->currentText(), QStringLiteral("100"));
    w.chkZoom->click();
    QTest::mouseClick(viewport, Qt::LeftButton);
    QCOMPARE(w.cmbZoom->currentText(), QStringLiteral("125"));
    QCOMPARE(w.pctPreview->zoomFactor(), 1.25);
    // Left goes one step up the zoom list and right one step down: from 125, two right clicks give
    // 100 and then 75.
    QTest::mouseClick(viewport, Qt::RightButton);
    QTest::mouseClick(viewport, Qt::RightButton);
    QCOMPARE(w.cmbZoom->currentText(), QStringLiteral("75"));
    // Index 15 is the last of the 16 entries and index 0 the first; a click beyond either end must
    // leave the zoom where it is.
    w.cmbZoom->setCurrentIndex(15);
    QTest::mouseClick(viewport, Qt::LeftButton); // 400 is the last step
    QCOMPARE(w.cmbZoom->currentText(), QStringLiteral("400"));
    w.cmbZoom->setCurrentIndex(0);
    QTest::mouseClick(viewport, Qt::RightButton);
    QCOMPARE(w.cmbZoom->currentText(), QStringLiteral("25"));
}

void TstPreview::remoteModeUsesLocalReports()
{
    QVERIFY(openDatabase());
    // A new folder for each row, because QFile::copy() does not overwrite an existing file.
    QTemporaryDir local;
    QVERIFY(QFile::copy(m_file, local.filePath("Gare.rpt")));
    ModalitaRemota = 1;
    LocalPathReports = local.path();
    frmPreview w;
    // In remote mode only the file name of this path counts: the folder is replaced by
    // LocalPathReports, and the new path is written back into run.file.
    Run run{"//server/reports/Gare.rpt"};
    run.start(w);
    QCOMPARE(run.file, local.filePath("Gare.rpt"));
    QCOMPARE(w.pageCount(), 7);
}

// A wide design is shown, printed and exported on a wide page; a tall one on a tall page.
void TstPreview::landscapeDesignOnLandscapePages()
{
    QVERIFY(openDatabase());
    const QString wide = m_dir.filePath("GareOrizzontale.rpt");
    {
        // The inner block closes the file before the report is read from it.
        QFile f(wide);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Only the paper attribute is added, 297 wide by 210 high; bands and fields stay as they
        // are, so the page shape is the one difference between the two runs.
        f.write(QByteArray(design).replace("<report name=\"Gare\"", "<report name=\"Gare\" paper=\"297x210\""));
    }
    frmPreview tall;
    Run portrait{m_file};
    portrait.start(tall);
    QVERIFY(shownPage(tall).height() > shownPage(tall).width());

    frmPreview w;
    Run run{wide};
    run.start(w);
    QCOMPARE(w.lastError(), QString());
    const QSizeF shown = shownPage(w);
    // 297 / 210 is about 1.41, so 1.3 leaves some room for what the preview item adds around the
    // page.
    QVERIFY2(shown.width() > shown.height() * 1.3, qPrintable(QStringLiteral("%1 x %2").arg(shown.width()).arg(shown.height())));

    const QString printed = m_dir.filePath("stampa.pdf");
    // Stands in for the print dialog: it sends the output to a PDF file and returns true, as if
    // the user had accepted.
    w.setPrinterChooser([&printed](QPrinter &p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(printed);
        return true;
    });
    QTest::mouseClick(w.cmdAction(6), Qt::LeftButton);
    const QString exported = m_dir.filePath("esporta.pdf");
    {
        ui::TestResponder responder;
        responder.answerFile(exported);
        QTest::mouseClick(w.cmdAction(8), Qt::LeftButton);
    }
    for (const QString &pdf : {printed, exported}) {
        const QSizeF size = pdfPageSize(pdf);
        // A4 on its side in points: 297 / 25.4 * 72 = 841.89 and 210 / 25.4 * 72 = 595.28.
        QVERIFY2(qAbs(size.width() - 841.89) < 0.5 && qAbs(size.height() - 595.28) < 0.5,
                 qPrintable(pdf + QStringLiteral(": %1 x %2").arg(size.width()).arg(size.height())));
    }
    // The export ran after the print, yet the label still names the printed file: exporting must
    // not change the chosen printer.
    QCOMPARE(w.lblPrinter->text(), QStringLiteral("STAMPANTE: PDF (%1)").arg(printed));
}

// "Stampa" asks for the printer; a cancelled dialog prints nothing, and a print that
// cannot start is reported in Italian with the printer's name.
void TstPreview::printFailureNamesThePrinter()
{
    QVERIFY(openDatabase());
    frmPreview w;
    Run run{m_file};
    run.start(w);
    int asked = 0;
    // Counts the call and returns false, since 1 < 0 does not hold; false means that the dialog
    // was cancelled.
    w.setPrinterChooser([&asked](QPrinter &) { return ++asked < 0; });
    QTest::mouseClick(w.cmdAction(6), Qt::LeftButton);
    QCOMPARE(asked, 1);
    QCOMPARE(w.lastError(), QString());

    // The folder "manca" is not created, so the PDF file cannot be opened and the print cannot
    // start.
    const QString file = m_dir.filePath("manca/stampa.pdf");
    w.setPrinterChooser([&file](QPrinter &p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(file);
        return true;
    });
    QTest::mouseClick(w.cmdAction(6), Qt::LeftButton);
    QCOMPARE(w.lastError(), QStringLiteral("Impossibile avviare la stampa sulla stampante \"PDF (%1)\".").arg(file));
}

// "Chiudi" closes the frame the preview lies in, not only its content.
void TstPreview::closeTakesTheFrame()
{
    QVERIFY(openDatabase());
    QMdiArea area;
    // On the heap because addSubWindow() wraps the widget in a frame that becomes its parent and
    // deletes it.
    auto *w = new frmPreview;
    area.addSubWindow(w);
    area.show();
    Run run{m_file};
    run.start(*w);
    QTest::mouseClick(w->cmdAction(7), Qt::LeftButton);
    // The frame is deleted later through the event loop, so the check is repeated until the list
    // is empty.
    QTRY_VERIFY(area.subWindowList().isEmpty());
}

// A report file or local reports folder given relative to the program folder is found
// there from any working folder.
void TstPreview::relativeFoldersLieUnderTheProgramFolder()
{
    QVERIFY(openDatabase());
    QTemporaryDir program;
    QDir(program.path()).mkpath("reports");
    QDir(program.path()).mkpath("locali");
    QVERIFY(QFile::copy(m_file, program.filePath("reports/Gare.rpt")));
    QVERIFY(QFile::copy(m_file, program.filePath("locali/Gare.rpt")));
    ProgramFolder = program.path();
    QTemporaryDir elsewhere;
    const QString started = QDir::currentPath();
    // From this folder neither relative path leads to a report, so a report that is found must
    // have been looked up under ProgramFolder.
    QVERIFY(QDir::setCurrent(elsewhere.path()));

    frmPreview server;
    Run fromServer{"reports/Gare.rpt"};
    fromServer.start(server);
    ModalitaRemota = 1;
    // The trailing backslash must be accepted as a separator: the path expected below has a single
    // forward slash.
    LocalPathReports = "locali\\";
    frmPreview local;
    Run fromLocal{"//server/reports/Gare.rpt"};
    fromLocal.start(local);
    // Restored before the comparisons, because a failing QCOMPARE returns at once and would leave
    // the changed folder and globals in place.
    QDir::setCurrent(started);
    ProgramFolder.clear();
    LocalPathReports.clear();

    QCOMPARE(fromServer.file, program.filePath("reports/Gare.rpt"));
    QCOMPARE(server.pageCount(), 7);
    QCOMPARE(fromLocal.file, program.filePath("locali/Gare.rpt"));
    QCOMPARE(local.pageCount(), 7);
}

QTEST_MAIN(TstPreview)
#include "tst_preview.moc"
