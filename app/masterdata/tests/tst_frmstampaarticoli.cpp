// The article print on both engines: the selection formula, the headings and the bar
// code of the fields, the searches, the rights to open and to print, a bar code that
// cannot be kept, the modal run through the registry, and the preview's request run
// through the report engine to PDF.

#include "RecordingWindow.h"
#include "TestSession.h"

#include <CharacterCap.h>
#include <ArticleWindows.h>
#include <BrowseStandIn.h>
#include <Folders.h>
#include <PageRenderer.h>
#include <ReportJob.h>
#include <TestResponder.h>
#include <WindowRegistry.h>
#include <frmStampaArticoli.h>
#include <TestSupport.h>

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace zelmor::test;
using zelmor::ui::TestResponder;

namespace {

// One text for both refusals: the missing right to open and the missing right to print.
const QString kNoAccess =
    QStringLiteral("Accesso negato!\nLa funzionalità richiesta non è abilitata al suo profilo "
                   "utente.\n\nPer ulteriori informazioni contattare l'amministratore del sistema.");

// The report preview as the registry opens it: the shared recording stand-in.
struct PreviewRegistration {
    // The recorder's list of windows is static. Leftovers of an earlier case are deleted first, or
    // they would count among the requests of this one.
    PreviewRegistration()
    {
        RecordingWindow::deleteStarted();
        RecordingWindow::registerTypes({"frmPreview"});
    }
    // Takes the name out of the registry and deletes the previews this case started, also when a
    // failed check leaves the case early.
    ~PreviewRegistration()
    {
        WindowRegistry::instance().unregisterWindow(QStringLiteral("frmPreview"));
        RecordingWindow::deleteStarted();
    }
    // The requests the preview was started with, in order.
    static QList<OpenRequest> requests()
    {
        QList<OpenRequest> started;
        for (const RecordingWindow::Start &start : std::as_const(RecordingWindow::started()))
            started << start.request;
        return started;
    }
};

// The rows are chosen for their edges. Brand 4 stores an apostrophe, doubled here only for SQL,
// and the ¤ that separates headings. Articles 5 and 6 share a brand and the beginning "VITE", so
// "VITE D" picks only 6. Article 7 has no brand.
void addArticles(TestSession &s)
{
    s.exec(QStringLiteral("INSERT INTO Marche (RID, CODICE, DESCRIZIONE) VALUES (3, 'M3', 'MARCA TRE')"));
    s.exec(QStringLiteral("INSERT INTO Marche (RID, CODICE, DESCRIZIONE) VALUES (4, 'M4', 'DELL''ARTE ¤1¤')"));
    s.exec(QStringLiteral("INSERT INTO Articoli (RID, CODICE, DESCRIZIONE, FK_Marca) VALUES (5, 'A5', 'VITE', 3)"));
    s.exec(QStringLiteral(
        "INSERT INTO Articoli (RID, CODICE, DESCRIZIONE, FK_Marca) VALUES (6, 'A6', 'VITE DA LEGNO', 3)"));
    s.exec(
        QStringLiteral("INSERT INTO Articoli (RID, CODICE, DESCRIZIONE, FK_Marca) VALUES (7, 'A7', 'BULLONE', NULL)"));
}

struct PrintDialog {
    frmStampaArticoli form;
    template <typename T = QWidget>
    T *child(const char *name) const
    {
        return form.findChild<T *>(QLatin1String(name));
    }
    // The ID behind a typed code, such as "5" for A5; the selection formula and the bar code are
    // built from IDs, not codes.
    QString tag(const char *name) const { return child<QLineEdit>(name)->property("tag").toString(); }
    // The text typed and the box left by Tab, as a user leaves it.
    void type(const char *name, const QString &text)
    {
        // setText() alone does not make the box look its code up; the focus-out does. sendEvent()
        // is synchronous, so the ID and the label are set, or the message has been answered, when
        // type() returns.
        auto *box = child<QLineEdit>(name);
        box->setText(text);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &out);
    }
    void ok() { QTest::mouseClick(child<QPushButton>("cmdOK"), Qt::LeftButton); }
};

// The test user's bar-code row: "RID|Codice|Info", empty when there is none.
QString barCodeRow(TestSession &s)
{
    // The keys are read in upper case although the query writes "Codice", because the engines
    // differ in how they return names. With A5 and M3 chosen the result is "5|SAR-5-3|Stampa
    // Articoli".
    const QVariantMap row =
        s.row(QStringLiteral("SELECT RID, Codice, Info FROM ReportAddInformation WHERE UtenteID = 0"));
    return row.isEmpty()
               ? QString()
               : QStringList{row.value("RID").toString(), row.value("CODICE").toString(), row.value("INFO").toString()}
                     .join(u'|');
}

} // namespace

// OK turns the fields into three things: a selection formula, the headings and a bar code. The bar
// code's row is stored first, then the preview is opened with the formula and the headings, then
// the dialog closes. A refusal at any step keeps the dialog open. The cases read the request from
// the recorder and the row from the table.
class tst_frmStampaArticoli : public QObject {
    Q_OBJECT
private slots:
    // Points at the reports in the source tree. The dialog builds the preview's file path from it,
    // and the PDF case loads the real report from there.
    void initTestCase() { PathReports = sourceDir() + QStringLiteral("/reports"); }

    // Nothing set: every article, the bar code of two untouched fields, the dialog closed.
    void printsEverything_data() { addEngineRows(); }
    void printsEverything()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        // The first digit is the right to open and the last the right to print; refusals() takes
        // away one at a time.
        session.grant(QStringLiteral("frmStampaArticoli"), QStringLiteral("1001"));
        TestResponder responder;
        PreviewRegistration preview;
        PrintDialog w;
        QVERIFY(w.form.startMe({}));
        QCOMPARE(w.form.windowTitle(), QStringLiteral("Stampa Articoli"));
        QCOMPARE(kt::characterCap(w.child<QLineEdit>("txtCodice")), 10);
        QCOMPARE(kt::characterCap(w.child<QLineEdit>("txtMarca")), 10);
        QCOMPARE(kt::characterCap(w.child<QLineEdit>("txtDescrizione")), 10);
        w.form.show();
        w.ok();
        QCOMPARE(PreviewRegistration::requests().size(), 1);
        const OpenRequest request = PreviewRegistration::requests().first();
        QCOMPARE(request.text, folderPath(PathReports) + QStringLiteral("/StampaArticoli.rpt"));
        QCOMPARE(request.caption, QStringLiteral("Stampa Articoli"));
        QCOMPARE(request.selection, QString());
        QCOMPARE(request.formulas, QString());
        // The bar code is "SAR-", the article's ID, a dash and the brand's ID. Untouched fields
        // count as 0, and the row takes the article's ID, here also 0.
        QCOMPARE(barCodeRow(session), QStringLiteral("0|SAR-0-0|Stampa Articoli"));
        QVERIFY(!w.form.isVisible());
        QCOMPARE(w.form.result(), int(QDialog::Accepted));
        QVERIFY(responder.texts().isEmpty());
    }

    void selection_data()
    {
        // The columns are set up by hand because each case has to run on both engines: six cases
        // give twelve rows.
        QTest::addColumn<int>("engine");
        QTest::addColumn<QStringList>("typed"); // article, brand, description; "" untouched, "-" chosen and emptied
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("headings");
        QTest::addColumn<QString>("barCode");
        QTest::addColumn<QStringList>("messages");
        struct Case {
            const char *name;
            QStringList typed;
            QString formula, headings, barCode;
            QStringList messages;
        };
        const QList<Case> cases{
            {"all three",
             {"A5", "M3", "VI"},
             "{Articoli.RID}=5 AND {Articoli.FK_Marca}=3 AND {ArticoliRidotto.DescrizioneCorta} startswith \"VI\"",
             "ARTICOLO= 'A5 - VITE'¤MARCA= 'M3 - MARCA TRE'¤DESCRIZIONE= 'VI'¤",
             "SAR-5-3",
             {}},
            {"quotes",
             {"", "", "L'A\"B"},
             "{ArticoliRidotto.DescrizioneCorta} startswith \"L'A\"\"B\"",
             "DESCRIZIONE= 'L''A\"B'¤",
             "SAR-0-0",
             {}},
            {"typed marker",
             {"", "", "V¤I"},
             "{ArticoliRidotto.DescrizioneCorta} startswith \"V¤I\"",
             "DESCRIZIONE= 'VI'¤",
             "SAR-0-0",
             {}},
            {"stored marker and apostrophe",
             {"", "M4", "  "},
             "{Articoli.FK_Marca}=4",
             "MARCA= 'M4 - DELL''ARTE 1'¤",
             "SAR-0-4",
             {}},
            {"brand emptied", {"A5", "-", ""}, "{Articoli.RID}=5", "ARTICOLO= 'A5 - VITE'¤", "SAR-5--1", {}},
            {"unknown code", {"ZZ", "", ""}, "", "", "SAR-0-0", {"Codice: ZZ inesistente!"}},
        };
        for (const Case &c : cases) {
            // The engine goes into the row name, so a failure tells which of the two differs.
            QTest::addRow("sqlite %s", c.name)
                << int(Engine::SQLite) << c.typed << c.formula << c.headings << c.barCode << c.messages;
            QTest::addRow("postgres %s", c.name)
                << int(Engine::PostgreSQL) << c.typed << c.formula << c.headings << c.barCode << c.messages;
        }
    }
    void selection()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, formula);
        QFETCH(QString, headings);
        QFETCH(QString, barCode);
        QFETCH(QStringList, messages);
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        session.grant(QStringLiteral("frmStampaArticoli"), QStringLiteral("1001"));
        addArticles(session);
        TestResponder responder;
        // One OK for each expected message, queued before the fields are left, since the unknown
        // code is reported at that moment.
        for (qsizetype i = 0; i < messages.size(); ++i)
            responder.answer(zelmor::ui::vbOK);
        PreviewRegistration preview;
        PrintDialog w;
        QVERIFY(w.form.startMe({}));
        w.form.show();
        const char *boxes[] = {"txtCodice", "txtMarca"};
        for (int i = 0; i < 2; ++i) {
            if (typed[i] == u"-") {
                // A brand chosen and then emptied differs from one never touched: its ID becomes
                // -1 instead of 0, which gives "SAR-5--1". Both leave the brand out of the
                // formula.
                w.type(boxes[i], QStringLiteral("M3"));
                w.type(boxes[i], QString());
            } else if (!typed[i].isEmpty()) {
                w.type(boxes[i], typed[i]);
            }
        }
        // The description is plain text without a lookup, so it needs no focus-out.
        w.child<QLineEdit>("txtDescrizione")->setText(typed[2]);
        w.ok();
        QCOMPARE(responder.texts(), messages);
        // The unknown code ZZ does not stop the print: after the message the field counts as unset
        // and the preview is still opened, with an empty formula.
        QCOMPARE(PreviewRegistration::requests().size(), 1);
        QCOMPARE(PreviewRegistration::requests().first().selection, formula);
        QCOMPARE(PreviewRegistration::requests().first().formulas, headings);
        // The row's ID is the article's.
        const QString article = barCode.startsWith(u"SAR-5") ? QStringLiteral("5") : QStringLiteral("0");
        QCOMPARE(barCodeRow(session), article + u'|' + barCode + QStringLiteral("|Stampa Articoli"));
        QVERIFY(!w.form.isVisible());
    }

    // F3 and the browse buttons open the Part's searches; a chosen ID fills the field.
    void searches_data() { addEngineRows(); }
    void searches()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        session.grant(QStringLiteral("frmStampaArticoli"), QStringLiteral("1001"));
        addArticles(session);
        BrowseStandIn browse;
        // Used up in this order: 5 for F3 in the article, 3 for the brand's button and 0 for the
        // cancelled search.
        browse.answer(5).answer(3).answer(0);
        PrintDialog w;
        QVERIFY(w.form.startMe({}));
        w.form.show();
        QTest::keyClick(w.child<QLineEdit>("txtCodice"), Qt::Key_F3);
        QTest::mouseClick(w.child<QPushButton>("cmdSfoglia_2"), Qt::LeftButton);
        w.form.cmdSfoglia_Click(1); // cancelled: nothing changes
        // Adds no search of its own: the count below stays at three after four calls.
        w.form.cmdSfoglia_Click(0);
        QCOMPARE(browse.requests.size(), 3);
        // The LEFT JOIN keeps articles without a brand in the search, such as A7.
        QCOMPARE(browse.requests[0].sql, QStringLiteral("SELECT a.RID, a.Codice, a.Descrizione, m.Descrizione AS Marca "
                                                        "FROM Articoli a LEFT JOIN Marche m ON a.FK_Marca = m.RID "
                                                        "ORDER BY a.Descrizione"));
        QCOMPARE(browse.requests[1].sql,
                 QStringLiteral("SELECT RID, Codice, Descrizione FROM Marche ORDER BY Descrizione"));
        for (const BrowseRequest &request : std::as_const(browse.requests)) {
            // No search is given a current record. Even the third, opened when both fields were
            // already filled, carries 0.
            QCOMPARE(request.currentRID, 0);
            QVERIFY(!request.filterFirst && !request.showNew);
            QCOMPARE(request.filterColumn, qint16(2));
            QCOMPARE(request.caption, QString());
        }
        QCOMPARE(w.child<QLineEdit>("txtCodice")->text(), QStringLiteral("A5"));
        QCOMPARE(w.child<QLabel>("lblCodice")->text(), QStringLiteral("VITE"));
        QCOMPARE(w.tag("txtCodice"), QStringLiteral("5"));
        QCOMPARE(w.child<QLineEdit>("txtMarca")->text(), QStringLiteral("M3"));
        QCOMPARE(w.child<QLabel>("lblMarca")->text(), QStringLiteral("MARCA TRE"));
        QCOMPARE(w.tag("txtMarca"), QStringLiteral("3"));
        // A picked ID works just like a typed code: the formula is the one that A5 and M3 give
        // when typed.
        QCOMPARE(w.form.selectionFormula(), QStringLiteral("{Articoli.RID}=5 AND {Articoli.FK_Marca}=3"));
    }

    // No view right: no dialog. No print right, or a bar code that cannot be kept:
    // nothing printed, the dialog stays open.
    void refusals_data() { addEngineRows(); }
    void refusals()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addArticles(session);
        TestResponder responder;
        // One answer for the refusal to open and one for the refusal to print.
        responder.answer(zelmor::ui::vbOK).answer(zelmor::ui::vbOK);
        PreviewRegistration preview;
        {
            // The right to print does not help without the right to open: startMe() returns false
            // after the message.
            session.grant(QStringLiteral("frmStampaArticoli"), QStringLiteral("0001"));
            PrintDialog w;
            QVERIFY(!w.form.startMe({}));
            QCOMPARE(responder.texts(), QStringList{kNoAccess});
        }
        session.grant(QStringLiteral("frmStampaArticoli"), QStringLiteral("1110"));
        PrintDialog w;
        QVERIFY(w.form.startMe({}));
        w.form.show();
        w.type("txtCodice", QStringLiteral("A5"));
        w.ok();
        // The missing right to print shows only at OK, not when the dialog opens. The texts add up
        // over the case, hence two.
        QCOMPARE(responder.texts(), (QStringList{kNoAccess, kNoAccess}));
        // The right is checked before the bar code is stored, so a refused print leaves no row
        // behind.
        QCOMPARE(barCodeRow(session), QString());
        QVERIFY(PreviewRegistration::requests().isEmpty());
        QVERIFY(w.form.isVisible());

        session.grant(QStringLiteral("frmStampaArticoli"), QStringLiteral("1001"));
        // Without its table the bar code cannot be stored. The preview must not open then, or a
        // report would go out with a bar code that has no row.
        session.exec(QStringLiteral("DROP TABLE ReportAddInformation"));
        ErrorWindowCloser errors;
        w.ok();
        QVERIFY(PreviewRegistration::requests().isEmpty());
        QVERIFY(w.form.isVisible());

        // Annulla closes without printing.
        QTest::mouseClick(w.child<QPushButton>("cmdCancel"), Qt::LeftButton);
        QVERIFY(!w.form.isVisible());
        // Rejected here, against Accepted after a print, lets a caller tell the two ways of
        // closing apart.
        QCOMPARE(w.form.result(), int(QDialog::Rejected));
        QVERIFY(PreviewRegistration::requests().isEmpty());
    }

    // The registry runs the registered dialog modal, outside the main window's area.
    void opensModal_data() { addEngineRows(); }
    void opensModal()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        session.grant(QStringLiteral("frmStampaArticoli"), QStringLiteral("1001"));
        addArticles(session);
        PreviewRegistration preview;
        QMdiArea area;
        WindowRegistry &registry = WindowRegistry::instance();
        registry.setMdiArea(&area);
        registerArticleWindows();
        bool seen = false;
        // Queued before open(), which blocks while the dialog is up; the function runs inside the
        // dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<frmStampaArticoli *>(QApplication::activeModalWidget());
            seen = dialog && dialog->isModal() && area.subWindowList().isEmpty();
            // With no dialog there is nothing to press; "seen" stays false and the check after
            // open() reports it.
            if (!dialog)
                return;
            dialog->findChild<QLineEdit *>(QStringLiteral("txtDescrizione"))->setText(QStringLiteral("VITE D"));
            // Printing closes the dialog, which ends the modal run and lets open() return.
            dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        });
        QVERIFY(registry.open(QStringLiteral("frmStampaArticoli"), WindowRegistry::Modal));
        QVERIFY(seen);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(PreviewRegistration::requests().size(), 1);
        QCOMPARE(PreviewRegistration::requests().first().formulas, QStringLiteral("DESCRIZIONE= 'VITE D'¤"));
        registry.unregisterWindow(QStringLiteral("frmStampaArticoli"));
        // The registry outlives the local area, so it must let go of the pointer before the area
        // is destroyed.
        registry.setMdiArea(nullptr);
    }

    // What the preview is handed, run through the report engine: the headings and only
    // the chosen articles reach the PDF.
    void previewRequestToPdf_data() { addEngineRows(); }
    void previewRequestToPdf()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        session.grant(QStringLiteral("frmStampaArticoli"), QStringLiteral("1001"));
        addArticles(session);
        PreviewRegistration preview;
        PrintDialog w;
        QVERIFY(w.form.startMe({}));
        w.form.show();
        w.type("txtMarca", QStringLiteral("M3"));
        // Lower case on purpose: the report has to find VITE DA LEGNO regardless of case, while
        // the heading prints "vite d" as typed.
        w.child<QLineEdit>("txtDescrizione")->setText(QStringLiteral("vite d"));
        w.ok();
        QCOMPARE(PreviewRegistration::requests().size(), 1);
        const OpenRequest request = PreviewRegistration::requests().first();

        zelmor::report::ReportJob job;
        job.load(request.text);
        // The separator must be the one the dialog puts after each heading. The string here is
        // "MARCA= 'M3 - MARCA TRE'¤DESCRIZIONE= 'vite d'¤", which sets two formulas.
        job.setFormulas(request.formulas, QStringLiteral("¤"));
        job.setSelectionFormula(request.selection);
        job.setParameter(QStringLiteral("user"), IDUtenteCorrente);
        const zelmor::report::LaidOutReport pages = job.run(db.connection());
        // The directory and the PDF in it are removed when this object goes out of scope, so the
        // text is taken out within the function.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("articoli.pdf"));
        zelmor::report::writePdf(pages, pdf);
        const QString text = zelmor::test::pdfText(pdf);
        for (const char *expected :
             {"Stampa Articoli", "M3 - MARCA TRE", "vite d", "A6", "VITE DA LEGNO", "Pagina 1 di 1"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(text));
        // A5 has the right brand but its description "VITE" is too short to begin with "vite d";
        // A7 fails on both conditions. If one of them turns up, the whole text of the PDF is
        // printed with the failure.
        for (const char *absent : {"A5", "A7", "BULLONE"})
            QVERIFY2(!text.contains(QString::fromUtf8(absent)), qPrintable(text));
    }
};

QTEST_MAIN(tst_frmStampaArticoli)
#include "tst_frmstampaarticoli.moc"
