// The previews in the running Norv: "Chiudi" of the report preview and of the list
// preview closes their MDI frame, a wide report design gets a wide page, and "Stampa"
// of the list preview asks through the print dialog (which offers a PDF file) and
// shows a print that cannot start in the error window, in Italian with the printer;
// the article print, run modal from the menu, hands the report preview its selection
// and its headings; a document printed without its preview goes through the print
// dialog and is marked printed only when it was printed.

#include "LoggedInShell.h"

#include <Globals.h>
#include <TestSupport.h>
#include <WindowRegistry.h>
#include <frmActivePreview.h>
#include <frmDocumento.h>
#include <frmPreview.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <TestWait.h>

using namespace shelltest;

namespace {

// Walks the MDI frames and returns the first content widget that casts to Window, or null when
// none does. The tests use it both ways: to get hold of a window just opened and, through the
// null, to show that it is gone.
template <class Window>
Window *childWindow()
{
    for (QMdiSubWindow *sub : mainForm()->mdiArea()->subWindowList())
        if (auto *w = qobject_cast<Window *>(sub->widget()))
            return w;
    return nullptr;
}

// Answers the modal windows that come up: a print dialog is cancelled after noting
// whether it offers a PDF file (or, with pdfFile, prints to that file), the error
// window is left with "Continua".
class ModalWatcher : public QObject {
public:
    // The watcher has to exist before the call that opens a dialog, because that call does not
    // return until the dialog closes. The timer keeps firing inside the dialog's own event loop,
    // so poll can answer it from there.
    ModalWatcher()
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalWatcher::poll);
        m_timer.start(10);
    }
    int printDialogs = 0;
    bool pdfOffered = false;
    QString pdfFile;
    QStringList errors;

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        // The timer ticks every 10 ms and an answered dialog may still be the active modal widget
        // on a later tick. The property marks the widget itself, so one dialog is counted and
        // answered once, while a new dialog starts without the mark.
        if (!modal || modal->property("answered").toBool())
            return;
        if (auto *dialog = qobject_cast<QPrintDialog *>(modal)) {
            modal->setProperty("answered", true);
            ++printDialogs;
            // The entries are searched before the dialog is answered, so a cancelled dialog
            // reports its PDF entry too. The flag only gathers hits and does not fall back to
            // false at a later dialog.
            for (const QComboBox *combo : dialog->findChildren<QComboBox *>())
                for (int i = 0; i < combo->count(); ++i)
                    pdfOffered |= combo->itemText(i).contains(QStringLiteral("PDF"));
            if (pdfFile.isEmpty()) {
                dialog->reject();
                return;
            }
            // The two names belong to widgets inside Qt's own print dialog, and either may be
            // absent, hence the null checks. The PDF entry is chosen first and the path typed
            // afterwards, so the path is the last thing set before the dialog is accepted.
            auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
            for (int i = 0; printers && i < printers->count(); ++i)
                if (printers->itemText(i).contains(QStringLiteral("PDF")))
                    printers->setCurrentIndex(i);
            if (auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
                file->setText(pdfFile);
            dialog->accept();
        } else if (modal->objectName() == u"frmWarning") {
            modal->setProperty("answered", true);
            // The text is read before the button is clicked, since the click ends the window that
            // holds it.
            errors << modal->findChild<QPlainTextEdit *>(QStringLiteral("txtErrDescription"))->toPlainText();
            modal->findChild<QPushButton *>(QStringLiteral("cmdAction_2"))->click();
        }
    }
    QTimer m_timer;
};

} // namespace

// Each slot runs once for every row that addEngineRows supplies and builds its own LoggedInShell
// from the engine number in that row, so the records a test inserts are its own. PathReports is a
// global, which the tests that lay out a report point at the source folder themselves.
class tst_shell_print : public QObject {
    Q_OBJECT
private slots:
    void reportPreviewClosesItsFrame_data() { zelmor::test::addEngineRows(); }
    void reportPreviewClosesItsFrame();
    void listPreviewPrintsAndCloses_data() { zelmor::test::addEngineRows(); }
    void listPreviewPrintsAndCloses();
    void articlePrintReachesThePreview_data() { zelmor::test::addEngineRows(); }
    void articlePrintReachesThePreview();
    void documentPrintsWithoutPreview_data() { zelmor::test::addEngineRows(); }
    void documentPrintsWithoutPreview();
};

// Opens the contacts report from its menu action, checks title and orientation, then closes it
// with its own button. The frame count and the search for the preview are both checked, because a
// lower count alone would not say which frame went away.
void tst_shell_print::reportPreviewClosesItsFrame()
{
    QFETCH(int, engine);
    LoggedInShell shell(zelmor::test::Engine(engine), true);
    QVERIFY2(shell.problem().isEmpty(), qPrintable(shell.problem()));
    PathReports = zelmor::test::sourceDir() + QStringLiteral("/reports");
    mainForm()->findChild<QAction *>(QStringLiteral("mnuStampaContatti"))->trigger();
    ZTRY_VERIFY(childWindow<frmPreview>());
    frmPreview *preview = childWindow<frmPreview>();
    QCOMPARE(preview->lastError(), QString());
    QCOMPARE(preview->windowTitle(), QStringLiteral("Stampa Report Contatti dettagliato"));
    QCOMPARE(preview->printer().pageLayout().orientation(), QPageLayout::Landscape);
    // Counted while the preview is open, so its own frame is included: with the preview as the
    // only frame the count goes from 1 to 0. The comparison waits, as closing may need a turn of
    // the event loop.
    const int frames = int(mainForm()->mdiArea()->subWindowList().size());
    QTest::mouseClick(preview->cmdAction(7), Qt::LeftButton);
    ZTRY_COMPARE(int(mainForm()->mdiArea()->subWindowList().size()), frames - 1);
    QVERIFY(!childWindow<frmPreview>());
}

// Takes one list preview through three steps in order: a print cancelled in the dialog, a print
// that cannot start, and the close. The watcher lives through all of them, so its counters and
// errors add up from step to step.
void tst_shell_print::listPreviewPrintsAndCloses()
{
    QFETCH(int, engine);
    LoggedInShell shell(zelmor::test::Engine(engine), true);
    QVERIFY2(shell.problem().isEmpty(), qPrintable(shell.problem()));
    QTreeWidget list;
    list.setHeaderLabels({QStringLiteral("Denominazione")});
    new QTreeWidgetItem(&list, {QStringLiteral("Rossi Srl")});
    // As the element list opens its print preview.
    OpenRequest request;
    // The request carries a plain pointer to the local tree, so the tree must be alive and filled
    // before the window is opened with it.
    request.list = &list;
    request.caption = QStringLiteral("Elenco");
    request.kind = 1;
    QVERIFY(WindowRegistry::instance().open(QStringLiteral("frmActivePreview"), WindowRegistry::New, request));
    frmActivePreview *preview = childWindow<frmActivePreview>();
    QVERIFY(preview);
    preview->printer()->setPageSize(QPageSize(QPageSize::A4));
    auto *print = preview->findChild<QPushButton *>(QStringLiteral("cmdAction_6"));

    ModalWatcher watcher;
    QTest::mouseClick(print, Qt::LeftButton);
    // No wait is needed: the click returns only after the dialog has been answered. With pdfFile
    // left empty the watcher cancels, and cancelling must not count as an error.
    QCOMPARE(watcher.printDialogs, 1);
    QVERIFY(watcher.pdfOffered);
    QVERIFY(watcher.errors.isEmpty());

    QTemporaryDir dir;
    // The folder "manca" is not created inside the fresh temporary folder, so the PDF file cannot
    // be opened and the print fails to start.
    const QString file = dir.filePath(QStringLiteral("manca/elenco.pdf"));
    // The chooser stands in for the print dialog and returns true as an accepted dialog would. It
    // holds the path by reference, so the string must outlive the prints made through it.
    preview->setPrinterChooser([&file](QPrinter &p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(file);
        return true;
    });
    QTest::mouseClick(print, Qt::LeftButton);
    QCOMPARE(watcher.errors, QStringList{QStringLiteral("Impossibile avviare la stampa sulla stampante \"PDF (%1)\".").arg(file)});

    QTest::mouseClick(preview->findChild<QPushButton *>(QStringLiteral("cmdAction_7")), Qt::LeftButton);
    ZTRY_VERIFY(!childWindow<frmActivePreview>());
    // A frame whose content was deleted would still be in the list with a null widget. childWindow
    // skips such a frame, so the search above cannot notice it and the remaining frames are
    // checked one by one.
    for (QMdiSubWindow *sub : mainForm()->mdiArea()->subWindowList())
        QVERIFY2(sub->widget(), "an empty frame stayed behind");
}

// Drives the selection dialog from a timer while the menu action is still running, then reads the
// laid out page. The three articles are chosen so that the brand and the description each have
// something to exclude.
void tst_shell_print::articlePrintReachesThePreview()
{
    QFETCH(int, engine);
    LoggedInShell shell(zelmor::test::Engine(engine), true);
    QVERIFY2(shell.problem().isEmpty(), qPrintable(shell.problem()));
    PathReports = zelmor::test::sourceDir() + QStringLiteral("/reports");
    shell.db().execute(QStringLiteral("INSERT INTO Marche (RID, CODICE, DESCRIZIONE) VALUES (3, 'M3', 'MARCA TRE')"));
    const QString article =
        QStringLiteral("INSERT INTO Articoli (RID, CODICE, DESCRIZIONE, FK_Marca) VALUES (?, ?, ?, ?)");
    shell.db().execute(article, {5, QStringLiteral("A5"), QStringLiteral("VITE"), 3});
    shell.db().execute(article, {6, QStringLiteral("A6"), QStringLiteral("VITE DA LEGNO"), 3});
    shell.db().execute(article, {7, QStringLiteral("A7"), QStringLiteral("BULLONE"), QVariant()});
    const int frames = int(mainForm()->mdiArea()->subWindowList().size());
    bool modal = false;
    // Queued before the action is triggered, because the trigger blocks in the dialog's event loop
    // and the timer fires there. If another window is up the lambda leaves early and modal stays
    // false, which fails the check after the trigger.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != u"frmStampaArticoli")
            return;
        // An unchanged frame count shows that the dialog came up by itself and not as one more MDI
        // window.
        modal = int(mainForm()->mdiArea()->subWindowList().size()) == frames;
        auto *brand = dialog->findChild<QLineEdit *>(QStringLiteral("txtMarca"));
        brand->setText(QStringLiteral("M3"));
        // Setting the text from code moves no focus, so the event for leaving the field is sent by
        // hand. The heading expected later holds the brand's description as well as the typed code
        // M3.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(brand, &out);
        dialog->findChild<QLineEdit *>(QStringLiteral("txtDescrizione"))->setText(QStringLiteral("vite d"));
        dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    });
    mainForm()->findChild<QAction *>(QStringLiteral("mnuStampaArticoli"))->trigger();
    QVERIFY(modal);
    ZTRY_VERIFY(childWindow<frmPreview>());
    frmPreview *preview = childWindow<frmPreview>();
    QCOMPARE(preview->lastError(), QString());
    QCOMPARE(preview->windowTitle(), QStringLiteral("Stampa Articoli"));
    const QStringList texts = preview->laidOut()->pages.first().texts();
    for (const char *expected : {"M3 - MARCA TRE", "vite d", "A6", "VITE DA LEGNO"})
        QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
    // A5 has the right brand, but its description "VITE" does not contain "vite d". A7 has neither
    // the brand nor the text. Only A6 meets both conditions, and its upper case description shows
    // that case is ignored.
    for (const char *absent : {"A5", "A7", "BULLONE"})
        QVERIFY2(!texts.contains(QString::fromUtf8(absent)), absent);
}

// Prints the same document twice without a preview, first accepted to a PDF file and then
// cancelled, and reads the printed flag after each run.
void tst_shell_print::documentPrintsWithoutPreview()
{
    QFETCH(int, engine);
    LoggedInShell shell(zelmor::test::Engine(engine), true);
    QVERIFY2(shell.problem().isEmpty(), qPrintable(shell.problem()));
    PathReports = zelmor::test::sourceDir() + QStringLiteral("/reports");
    auto &db = shell.db();
    // The records form a chain: report 900 is named by document type 1, heading 57 uses that type
    // and contact 101, and the body line points back to heading 57. A break in it would leave the
    // document without its report or its data.
    db.execute(QStringLiteral("INSERT INTO FunzionalitaReport (RID, Funzionalita, Report) VALUES (900, 3, "
                              "'Documento.rpt')"));
    db.execute(QStringLiteral("INSERT INTO TipoDocumenti (RID, CODICE, DESCRIZIONE, FK_CAUSALE, FK_REPORT, TIPOFORM) "
                              "VALUES (1, 'ORD', 'Ordine', -1, 900, 0)"));
    db.execute(QStringLiteral("INSERT INTO Contatti (RID, Numero, Denominazione, Privato) VALUES (101, 12, "
                              "'Cliente Uno', 0)"));
    db.execute(QStringLiteral("INSERT INTO TestataDocumenti (RID, FK_TipoDocumento, Numero, Anno, Data, FK_Contatto, "
                              "RifAppalto, RifAppalto2) VALUES (57, 1, 5, '2024', '2024-03-05 00:00:00', 101, 0, 0)"));
    db.execute(QStringLiteral("INSERT INTO CorpoDocumenti (FK_TestataDocumento, Descrizione, Quantita, Prezzo, "
                              "Importo, Pos) VALUES (57, 'Articolo Uno', 1, 5, 5, 1)"));
    OpenRequest request;
    request.documentType = QStringLiteral("Ordine");
    request.rid = 57;
    request.year = 2024;
    QVERIFY(WindowRegistry::instance().open(QStringLiteral("frmDocumento"), WindowRegistry::New, request));
    frmDocumento *document = childWindow<frmDocumento>();
    QVERIFY(document);
    QVERIFY(document->annullaRecord());
    // With this box checked printRecord goes to the print dialog and opens no frmPreview, which is
    // the path under test here.
    document->findChild<QCheckBox *>(QStringLiteral("chkPreview"))->setChecked(true);
    const int frames = int(mainForm()->mdiArea()->subWindowList().size());
    // countRows hands back the number the query yields, so with this query it gives the flag
    // itself and not a count of records: 1 for printed, 0 for not printed.
    const QString printed = QStringLiteral("SELECT STAMPATO FROM TestataDocumenti WHERE RID = 57");

    QTemporaryDir dir;
    ModalWatcher watcher;
    watcher.pdfFile = dir.filePath(QStringLiteral("documento.pdf"));
    document->printRecord();
    QCOMPARE(watcher.printDialogs, 1);
    QVERIFY(QFileInfo(watcher.pdfFile).size() > 0);
    QVERIFY(zelmor::test::pdfText(watcher.pdfFile).contains(QStringLiteral("Cliente Uno")));
    QCOMPARE(countRows(db, printed), 1);
    QCOMPARE(int(mainForm()->mdiArea()->subWindowList().size()), frames);
    QVERIFY(!childWindow<frmPreview>());

    // The dialog cancelled: nothing printed, nothing marked.
    db.execute(QStringLiteral("UPDATE TestataDocumenti SET STAMPATO = 0 WHERE RID = 57"));
    // An empty path switches the watcher from accepting to cancelling. Its dialog counter runs on
    // from the first print, so 2 is expected next.
    watcher.pdfFile.clear();
    document->printRecord();
    QCOMPARE(watcher.printDialogs, 2);
    QCOMPARE(countRows(db, printed), 0);
    QVERIFY(watcher.errors.isEmpty());
    QVERIFY(!childWindow<frmPreview>());
    document->findChild<QCheckBox *>(QStringLiteral("chkPreview"))->setChecked(false);
}

QTEST_MAIN(tst_shell_print)
#include "tst_shell_print.moc"
