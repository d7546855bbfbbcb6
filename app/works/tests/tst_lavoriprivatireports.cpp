// The prints of the private-work window on both engines (the report boxes, the
// formulas, captions and messages handed to the preview) and the two designs run
// through the report engine on work 12 and written to PDF.

#include "LavoriFixture.h"

#include <RecordingWindow.h>

#include <ChildGrid.h>
#include <PageRenderer.h>
#include <ReportJob.h>
#include <TestSupport.h>
#include <WindowRegistry.h>
#include <WorkWindows.h>

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace zelmor::test;
using namespace zelmor::test::lavori;

namespace {

// Drives the private-work window and checks what its two prints hand to the preview, then renders
// the two designs for real and searches the text of the PDFs. In the window test the preview is a
// recorder, so a print leaves its request in a shared list, emptied before each run. The design
// test skips the window and gives the engine the same selection formulas that the window test pins
// down, so the two must change together.
const QString kLavori = QStringLiteral("frmLavoriPrivati");
constexpr int kWork = kFirst + 11; // number 12

// One arg() call fills both places marked %1, so both phases go to the same work. DiffGiorni is
// stored, not worked out here, and must agree with the dates: 1 to 5 March gives 4, 6 to 16 March
// gives 10.
void addPhases(TestSession &s, int work)
{
    s.exec(QStringLiteral("INSERT INTO LavoriPrivatiFasioperative (FK_LavoriPrivati, Descrizione, NumAddettiP, "
                          "NumAddettiE, DataRealizzazione, DataFine, DiffGiorni) VALUES (%1, 'Scavo fondazioni', 3, 4, "
                          "'2024-03-01 00:00:00', '2024-03-05 00:00:00', 4), (%1, 'Getto platea', 2, 2, "
                          "'2024-03-06 00:00:00', '2024-03-16 00:00:00', 10)")
               .arg(work));
}

// Runs one design from the source tree and returns the text of the PDF it wrote. The file is named
// after the design, so a second call for the same design and dir writes to the same path.
QString pdfOf(const QString &design, const QString &formula, zelmor::ado::Connection &c, const QTemporaryDir &dir)
{
    zelmor::report::ReportJob job;
    job.load(sourceDir() + QStringLiteral("/reports/") + design);
    job.setSelectionFormula(formula);
    const QString pdf = dir.filePath(design + QStringLiteral(".pdf"));
    zelmor::report::writePdf(job.run(c), pdf);
    return pdfText(pdf);
}

} // namespace

// Qt Test calls each _data twin first for its rows, then runs the test body once a row, with its
// own database and session.
class tst_LavoriPrivatiReports : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerWorkWindows();
        WindowRegistry::instance().registerWindow(QStringLiteral("frmPreview"),
                                                  [] { return new RecordingWindow(QStringLiteral("frmPreview")); });
    }
    // Qt Test calls this before each data row too, so the sizes checked below count from zero on
    // both engines.
    void init() { RecordingWindow::started().clear(); }

    // Two function-6 reports in RID order, the first chosen, still two after a second
    // start; both prints' formulas and captions; the messages; a name that leaves the
    // reports folder; no print right.
    void prints_data() { addEngineRows(); }
    void prints()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addWorks(session);
        session.exec(QStringLiteral("INSERT INTO FunzionalitaReport (RID, Funzionalita, Report) VALUES (100, 6, "
                                    "'LavoroPrivatoBreve.rpt')"));
        Lavori w(session, kLavori);
        QVERIFY(w.open(byId(kWork)));
        // The second start catches a list that is appended to instead of refilled: it would hold
        // four entries rather than two.
        QVERIFY(w.open(byId(kWork)));
        auto *reports = w.child<QComboBox>("cmbReport");
        QCOMPARE(reports->count(), 2);
        QCOMPARE(reports->itemText(0), QStringLiteral("LavoroPrivato.rpt"));
        QCOMPARE(reports->itemText(1), QStringLiteral("LavoroPrivatoBreve.rpt"));
        QCOMPARE(reports->currentIndex(), 0);
        QCOMPARE(w.child<QComboBox>("cmbPrgLavReport")->count(), 1);

        QVERIFY(w.press(ButtonState::Stampa));
        QCOMPARE(RecordingWindow::started().size(), 1);
        // A copy, because the next print adds to the list and a reference into it might not
        // survive.
        const OpenRequest sheet = RecordingWindow::started().first().request;
        QCOMPARE(sheet.selection, QStringLiteral("{LavoriPrivati.RID}=%1").arg(kWork));
        QCOMPARE(sheet.caption, QStringLiteral("Stampa lavoro"));
        QVERIFY(sheet.text.endsWith(QStringLiteral("/LavoroPrivato.rpt")));

        // The programme: empty, then with a phase.
        w.answers().answer(zelmor::ui::vbOK);
        // With no phases yet the handler stops at the message, and the count stays at one: only
        // the sheet has been opened.
        w.window()->cmdAction_Click(24);
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Non ci sono informazioni pronte per la stampa")});
        QCOMPARE(RecordingWindow::started().size(), 1);
        addPhases(session, kWork);
        // The phases went in by SQL behind the window's back, so it is refreshed before the button
        // is clicked.
        QVERIFY(w.press(ButtonState::Aggiorna));
        w.child<QPushButton>("cmdAction_24")->click();
        QCOMPARE(RecordingWindow::started().size(), 2);
        const OpenRequest programme = RecordingWindow::started().at(1).request;
        QCOMPARE(programme.selection, QStringLiteral("{LavoriPrivati.RID}= %1").arg(kWork));
        QCOMPARE(programme.caption, QStringLiteral("Programma Lavori"));
        QVERIFY(programme.text.endsWith(QStringLiteral("/ProgrammaLavoriPrivati.rpt")));

        // No report chosen: the message and the focus; a name leaving the folder opens nothing.
        w.window()->show();
        w.window()->activateWindow();
        // focusWidget() answers null while no window of the application is active, so the focus
        // check below depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(w.window()));
        w.answers().clear();
        // Two answers for two messages: the missing report, then the programme with no design
        // chosen.
        w.answers().answer(zelmor::ui::vbOK).answer(zelmor::ui::vbOK);
        reports->setCurrentIndex(-1);
        QVERIFY(w.press(ButtonState::Stampa));
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Selezionare un report di stampa!")});
        QCOMPARE(w.answers().requests().first().style, int(zelmor::ui::vbInformation));
        QTRY_COMPARE(QApplication::focusWidget(), reports);
        w.child<QComboBox>("cmbPrgLavReport")->setCurrentIndex(-1);
        w.window()->cmdAction_Click(24);
        {
            ErrorWindowCloser errors;
            reports->addItem(QStringLiteral("../x.rpt"));
            // The two real reports hold places 0 and 1, so the added name sits at 2.
            reports->setCurrentIndex(2);
            QVERIFY(w.press(ButtonState::Stampa));
        }
        QCOMPARE(RecordingWindow::started().size(), 2);
        QCOMPARE(w.messages().at(1), QStringLiteral("Non ci sono informazioni pronte per la stampa"));

        // Without the print right nothing opens.
        Lavori view(session, kLavori, QStringLiteral("1000"));
        QVERIFY(view.open(byId(kWork)));
        // Calling the handler directly tests its own refusal, whatever the state of the button.
        view.window()->cmdAction_Click(24);
        QVERIFY(view.press(ButtonState::Stampa));
        QCOMPARE(RecordingWindow::started().size(), 2);
        QCOMPARE(view.messages(), QStringList());
    }

    // Both designs on work 12 with the window's formulas: its number, subject and
    // client; the programme's phases with their days, and no other work.
    void designs_data() { addEngineRows(); }
    void designs()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addWorks(session);
        session.exec(
            QStringLiteral("UPDATE LavoriPrivati SET Oggetto = 'Ristrutturazione villa' WHERE RID = %1").arg(kWork));
        addPhases(session, kWork);
        // A phase of another work, there to show up if the programme's selection let it through.
        session.exec(
            QStringLiteral("INSERT INTO LavoriPrivatiFasioperative (FK_LavoriPrivati, Descrizione) VALUES (%1, "
                           "'Fase estranea')")
                .arg(kFirst));
        QTemporaryDir dir;
        const QString sheet = pdfOf(QStringLiteral("LavoroPrivato.rpt"),
                                    QStringLiteral("{LavoriPrivati.RID}=%1").arg(kWork), db.connection(), dir);
        QVERIFY2(sheet.contains(QStringLiteral("0012")), qPrintable(sheet));
        QVERIFY(sheet.contains(QStringLiteral("Ristrutturazione villa")));
        QVERIFY(sheet.contains(QStringLiteral("Rossi Mario")));
        // The newline limits the search to a line ending in Lavoro 1; Lavoro 10 or Lavoro 12 would
        // not match.
        QVERIFY(!sheet.contains(QStringLiteral("Lavoro 1\n")));
        const QString programme = pdfOf(QStringLiteral("ProgrammaLavoriPrivati.rpt"),
                                        QStringLiteral("{LavoriPrivati.RID}= %1").arg(kWork), db.connection(), dir);
        QVERIFY2(programme.contains(QStringLiteral("Ristrutturazione villa")), qPrintable(programme));
        const qsizetype first = programme.indexOf(QStringLiteral("Scavo fondazioni"));
        const qsizetype second = programme.indexOf(QStringLiteral("Getto platea"));
        // A missing text has index -1, so this fails when either phase is absent as well as when
        // they are out of order.
        QVERIFY(first >= 0 && second > first);
        QVERIFY(programme.contains(QStringLiteral("10")));
        QVERIFY(!programme.contains(QStringLiteral("Fase estranea")));
    }
};

QTEST_MAIN(tst_LavoriPrivatiReports)
#include "tst_lavoriprivatireports.moc"
