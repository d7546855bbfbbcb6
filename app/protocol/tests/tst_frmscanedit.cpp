// The scanner window on SANE's test backend and generated TIFF files: its states and
// caption, scanning from the scanner menu (flatbed, feeder, a jam), the pages (remove,
// move, drop, add), zoom, saving and its failures, the hand-back at close, the
// working copies, the thumbnail setting and printing.

#include "RecordingHost.h"
#include "ScanTestSupport.h"

#include <Attachments.h>
#include <Globals.h>
#include <ModalClicker.h>
#include <ProtocolWindows.h>
#include <SaneTestConfig.h>
#include <ScanPageView.h>
#include <ScanThumbStrip.h>
#include <Settings.h>
#include <TestResponder.h>
#include <TiffEdit.h>
#include <TiffFile.h>
#include <TiffFixture.h>
#include <VbNumbers.h>
#include <WindowRegistry.h>
#include <frmScanEdit.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolBar>
#include <QtTest>

#include <tiffio.h>

using namespace zelmor::ui;

using tifftest::seen;

// Drives frmScanEdit windows through their toolbar actions and the scanner popup, then checks the
// caption, the page counts and the TIFF files on disk. Tests get windows from open(), build input
// with numbered() or file(), queue dialog answers in a local TestResponder, and compare the
// working copy (fileLavoro) with the document (nomeFile) to tell an edit from a save. Pages carry
// a number, so their order can be checked by content. The temporary folder and the scan menu are
// shared by the tests, while init() resets scanner options and settings and cleanup() closes what
// a test left open.
class TstFrmScanEdit : public QObject {
    Q_OBJECT
private:
    // Holds the SANE configuration that the tests change through set() and noBackend(); init()
    // calls set() again, so options are chosen per test.
    sanetest::SaneTestConfig m_sane;
    QTemporaryDir m_dir;
    RecordingHost m_host;
    QMenu m_scanMenu;
    // Guarded pointers, because windows delete themselves on close and many tests close their own.
    // An entry turns null at that moment, which is what cleanup() checks before closing and then
    // waits for.
    QList<QPointer<frmScanEdit>> m_windows;

    // Makes a window that cleanup() will close, and loads a document only when a name is given. An
    // empty name leaves the window without a document, the state several tests start from.
    frmScanEdit *open(const QString &file = {})
    {
        auto *w = new frmScanEdit;
        // Needed by cleanup(), which waits until each pointer in m_windows is null; a window that
        // only hid itself on close would make that wait fail.
        w->setAttribute(Qt::WA_DeleteOnClose);
        m_windows << w;
        w->show();
        if (!file.isEmpty())
            w->startExternal(file);
        return w;
    }
    // Looks the action up by object name inside the toolbar tlbEdit. An unknown key gives null,
    // which toolTips() checks, but press() uses the result directly, so its keys must exist.
    static QAction *button(frmScanEdit *w, const char *key)
    {
        return w->findChild<QToolBar *>(QStringLiteral("tlbEdit"))->findChild<QAction *>(QLatin1String(key));
    }
    // Triggers the action as a click would, so a checkable one such as "thumb" or "zoom" flips its
    // state with each call.
    static void press(frmScanEdit *w, const char *key) { button(w, key)->trigger(); }
    static QString caption(frmScanEdit *w) { return w->windowTitle(); }

    // Chooses the entry of the scanner menu that the window's button pops up.
    void scan(frmScanEdit *w, const char *entry)
    {
        // The press happens inside the callback, so that the helper can pick the entry while the
        // menu is up. A failed check returns from this method only: the test is marked as failed
        // but its next lines still run.
        QVERIFY2(scantest::chooseFromPopup([&] { press(w, "scanner"); }, QLatin1String(entry)), entry);
    }

    // Writes the pages under the test folder and returns the full path, or an empty string when
    // writing fails. Names may be reused, as data rows do with "tre.tif", because the old file is
    // removed first.
    QString file(const QString &name, const QList<QImage> &pages)
    {
        const QString path = m_dir.filePath(name);
        QFile::remove(path);
        return tifftest::writeTiff(path, pages) ? path : QString();
    }
    // Builds count pages numbered upwards from the given start: count 2 and from 7 give pages 7
    // and 8. Different starts let a test tell which document a page came from.
    QString numbered(const QString &name, int count, QImage::Format format = QImage::Format_Grayscale8, int from = 1)
    {
        QList<QImage> pages;
        for (int n = from; n < from + count; ++n)
            pages << tifftest::numberedPage(n, format);
        return file(name, pages);
    }
    static int pagesOf(const QString &path) { return zelmor::tiff::pageCount(path); }
    // Takes page numbers from 1, as the caption shows them, and turns them into the index from 0
    // that TiffFile uses. The file is opened anew on each call, so a check after an edit or a save
    // reads what is on disk then.
    static QImage pageOf(const QString &path, int page) { return zelmor::tiff::TiffFile(path).page(page - 1); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Points the global program folder into the temporary directory and puts the empty image
        // there before a window exists, so that the tests use no installed program files.
        ProgramFolder = m_dir.filePath(QStringLiteral("programma"));
        QDir().mkpath(ProgramFolder);
        QVERIFY(scantest::writeEmptyImage(ProgramFolder));
        scantest::fillScanMenu(m_scanMenu);
        // The host keeps a pointer to this one menu, and each window pops up the same object;
        // onlyThePoppingWindowScans() depends on that sharing.
        m_host.scanPopup = &m_scanMenu;
    }

    void init()
    {
        // Runs before each test and each data row. Without it the feeder source or the jam of
        // feederAndJam(), the hidden thumbnails, or the device "test:7" saved by
        // choosingTheScanner() would reach the next test.
        m_sane.set();
        zelmor::settings::DeleteSetting(APP_TITLE, frmScanEdit::SettingsSection);
    }

    void cleanup()
    {
        // The responder of the test itself is gone by now, so this one answers the save questions
        // of windows left with changes. No means that nothing is written while tidying up.
        TestResponder discard;
        for (int i = 0; i < 8; ++i)
            discard.answer(vbNo);
        // Set only around the closes and put back right after, since the tests themselves check
        // how windows close while the program keeps running.
        ProgramClosing = true;
        for (const auto &w : std::as_const(m_windows))
            if (w)
                w->close();
        ProgramClosing = false;
        // Deletion on close is deferred to the event loop, so the pointers are not null yet when
        // close() returns. Waiting here keeps old windows out of the next test.
        QTRY_VERIFY(std::none_of(m_windows.begin(), m_windows.end(), [](const auto &w) { return bool(w); }));
        m_windows.clear();
    }

    void toolTips_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("tip");
        // True for the two buttons that hold a state, "thumb" and "zoom"; the others are plain
        // commands.
        QTest::addColumn<bool>("checkable");
        QTest::newRow("open") << "open" << "Apri un file esistente..." << false;
        QTest::newRow("new") << "new" << "Crea un nuovo un file" << false;
        QTest::newRow("save") << "save" << "Salva il file corrente" << false;
        QTest::newRow("saveas") << "saveas" << "Salva il file corrente con nome..." << false;
        QTest::newRow("addto") << "addto" << "Aggiungi a..." << false;
        QTest::newRow("proto") << "proto" << "Protocolla..." << false;
        QTest::newRow("scanner") << "scanner" << "Scansiona documento..." << false;
        QTest::newRow("addPage") << "addPage" << "Aggiungi Pagina..." << false;
        QTest::newRow("delPage") << "delPage" << "Elimina pagina" << false;
        QTest::newRow("thumb") << "thumb" << "Visualizza/Nascondi Finestra Laterale" << true;
        QTest::newRow("zoom") << "zoom" << "Zoom..." << true;
        QTest::newRow("first") << "first" << "Prima pagina" << false;
        QTest::newRow("prev") << "prev" << "Pagina precedente" << false;
        QTest::newRow("next") << "next" << "Pagina successiva" << false;
        QTest::newRow("last") << "last" << "Ultima pagina" << false;
        QTest::newRow("print") << "print" << "Stampa..." << false;
    }

    void toolTips()
    {
        QFETCH(QString, key);
        QFETCH(QString, tip);
        QFETCH(bool, checkable);
        frmScanEdit *w = open();
        // The temporary byte array lives until the end of this full expression, so the pointer is
        // valid for the whole lookup; stored in a variable, it would dangle.
        QAction *action = button(w, key.toLatin1().constData());
        QVERIFY(action);
        QCOMPARE(action->toolTip(), tip);
        QCOMPARE(action->isCheckable(), checkable);
    }

    // Empty: the caption, the five buttons off, the zoom list; closed untouched it
    // hands back an empty name and asks nothing.
    void emptyWindow()
    {
        TestResponder responder;
        frmScanEdit *w = open();
        QCOMPARE(caption(w), QStringLiteral("Gestione Scanner: Nuovo documento [pagina 0 di 0]"));
        // These commands need a document, so they stay off until one is loaded; the next loop
        // checks the buttons that work without one, including those for moving and removing pages.
        for (const char *key : {"save", "saveas", "print", "addto", "proto"})
            QVERIFY2(!button(w, key)->isEnabled(), key);
        for (const char *key : {"open", "new", "scanner", "addPage", "delPage", "first"})
            QVERIFY2(button(w, key)->isEnabled(), key);
        auto *zoom = w->findChild<QComboBox *>(QStringLiteral("cmbZoom"));
        QCOMPARE(zoom->count(), 6);
        QCOMPARE(zoom->itemText(0), QStringLiteral("25"));
        QCOMPARE(zoom->itemText(5), QStringLiteral("400"));
        QCOMPARE(zoom->currentText(), QStringLiteral("100"));
        QVERIFY(QFileInfo(w->workFolder()).isDir());
        // The working folder belongs to the cache location of the user, not to the folder of a
        // document.
        QVERIFY(w->workFolder().startsWith(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)));
        QStringList released;
        // The lambda holds a reference to the local list, so the window has to be closed before
        // this method returns. Connecting just before the close records only what closing sends.
        connect(w, &frmScanEdit::evtRelase, this, [&](const QString &f) { released << f; });
        // Kept before the close, because the check at the end needs the path after the window has
        // given the folder up.
        const QString folder = w->workFolder();
        QVERIFY(w->close());
        // A list with one empty string, not an empty list: the signal must fire exactly once, with
        // an empty name. newDocumentUntouched() expects the other case, no signal at all.
        QCOMPARE(released, QStringList{QString()});
        QVERIFY(responder.requests().isEmpty());
        QVERIFY(!QFileInfo::exists(folder));
    }

    // A flatbed scan into an empty window; at close Yes and a name hand that one-page
    // TIFF back, No hands back "".
    void flatbedScanIntoEmptyWindow_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("saved") << true;
        QTest::newRow("not saved") << false;
    }

    void flatbedScanIntoEmptyWindow()
    {
        QFETCH(bool, save);
        TestResponder responder;
        frmScanEdit *w = open();
        scan(w, "mnuScanAdd");
        QCOMPARE(caption(w), QStringLiteral("Gestione Scanner: Nuovo documento [pagina 1 di 1]"));
        QVERIFY(button(w, "save")->isEnabled());
        QVERIFY(w->modificato());
        const QString target = m_dir.filePath(QStringLiteral("scansione.prw"));
        // An existing target would bring up the overwrite question seen in savingFailures(), for
        // which no answer is queued here.
        QFile::remove(target);
        // A document without a name needs two answers to be saved, Yes to the question and then a
        // file name; No ends it at once, so no name is queued.
        if (save)
            responder.answer(vbYes).answerFile(target);
        else
            responder.answer(vbNo);
        QStringList released;
        connect(w, &frmScanEdit::evtRelase, this, [&](const QString &f) { released << f; });
        QVERIFY(w->close());
        QCOMPARE(responder.texts().first(), QStringLiteral("Salvare il nuovo file?"));
        QCOMPARE(responder.requests().first().style, vbYesNo + vbQuestion);
        QCOMPARE(released, QStringList{save ? target : QString()});
        if (save)
            QCOMPARE(pagesOf(target), 1);
    }

    // The feeder adds its ten pages; a jam leaves the pages as they were, tells our
    // text and still marks the document changed.
    void feederAndJam()
    {
        TestResponder responder;
        frmScanEdit *w = open();
        // Selects the feeder on the test backend, which delivers ten sheets and then reports that
        // it is empty. One scan command therefore adds ten pages, while the page on view is the
        // first.
        m_sane.set({{QStringLiteral("scan-source"), QStringLiteral("Automatic Document Feeder")}});
        scan(w, "mnuScanAdd");
        QCOMPARE(w->numPagine(), 10);
        QCOMPARE(caption(w), QStringLiteral("Gestione Scanner: Nuovo documento [pagina 1 di 10]"));
        const QString work = w->fileLavoro();
        QCOMPARE(pagesOf(work), 10);
        // pageCompression() counts pages from 0, unlike pageOf(), so this is the first scanned
        // page. Scans that are not 1-bit are stored with LZW.
        QCOMPARE(zelmor::tiff::pageCompression(work, 0), int(COMPRESSION_LZW));

        m_sane.set({{QStringLiteral("read-status-code"), QStringLiteral("SANE_STATUS_JAMMED")}});
        scan(w, "mnuScanAdd");
        QCOMPARE(responder.texts(), QStringList{QStringLiteral("Errore di scansione: carta inceppata nell'alimentatore")});
        // Counted in the file and then in the window, since a failed scan must leave neither with
        // a partial page.
        QCOMPARE(pagesOf(w->fileLavoro()), 10);
        QCOMPARE(w->numPagine(), 10);
        QCOMPARE(caption(w), QStringLiteral("Gestione Scanner: Nuovo documento [pagina 1 di 10]"));
        QVERIFY(w->modificato());
        responder.answer(vbNo);
    }

    // On page 2 of 3: appending shows page 3 of 4, inserting puts the scan at page 2.
    void appendAndInsertOnPageTwo_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("shown");
        // Position of the scanned page in the result, counted from 1. "shown" is the page on view
        // afterwards, and the two differ when appending: the scan becomes page 4, but the view
        // only moves from page 2 to page 3.
        QTest::addColumn<int>("scanned");
        QTest::newRow("append") << "mnuScanAdd" << 3 << 4;
        QTest::newRow("insert") << "mnuScanInsert" << 2 << 2;
    }

    void appendAndInsertOnPageTwo()
    {
        QFETCH(QString, entry);
        QFETCH(int, shown);
        QFETCH(int, scanned);
        TestResponder responder;
        const QString doc = numbered(QStringLiteral("tre.tif"), 3);
        frmScanEdit *w = open(doc);
        press(w, "next");
        QCOMPARE(caption(w), QStringLiteral("Gestione Scanner: %1 [pagina 2 di 3]").arg(doc));
        // Makes the scan 1-bit, so it is stored as CCITT G4 and read back as a mono image. The
        // document's own pages are 8-bit grey, so the encoding alone shows where the scan landed.
        m_sane.set({{QStringLiteral("mode"), QStringLiteral("Gray")}, {QStringLiteral("depth"), QStringLiteral("1")}});
        scan(w, entry.toLatin1().constData());
        QCOMPARE(caption(w), QStringLiteral("Gestione Scanner: %1 [pagina %2 di 4]").arg(doc).arg(shown));
        const QString work = w->fileLavoro();
        QCOMPARE(pagesOf(work), 4);
        QCOMPARE(zelmor::tiff::pageCompression(work, scanned - 1), int(COMPRESSION_CCITTFAX4));
        QCOMPARE(int(pageOf(work, scanned).format()), int(QImage::Format_Mono));
        // The document's own pages keep their order around the scan.
        QList<QImage> mine;
        // Collects the pages other than the scan. After an insert the file holds 1, scan, 2, 3, so
        // positions 1, 3 and 4 are taken and must give 1, 2, 3; after an append positions 1 to 3
        // are taken.
        for (int page = 1; page <= 4; ++page)
            if (page != scanned)
                mine << seen(pageOf(work, page));
        // The parentheses around the list are needed because the preprocessor splits macro
        // arguments at commas inside braces.
        QCOMPARE(mine, (QList<QImage>{seen(tifftest::numberedPage(1, QImage::Format_Grayscale8)),
                                      seen(tifftest::numberedPage(2, QImage::Format_Grayscale8)),
                                      seen(tifftest::numberedPage(3, QImage::Format_Grayscale8))}));
        QCOMPARE(pagesOf(doc), 3); // saved only when asked
        responder.answer(vbNo);
    }

    // Of two scanner windows only the one whose button popped the menu scans.
    void onlyThePoppingWindowScans()
    {
        TestResponder responder;
        // Both windows stay open and use the same menu, so its entry could reach either of them.
        // Only the second may react, and the first must stay empty and unchanged.
        frmScanEdit *first = open();
        frmScanEdit *second = open();
        scan(second, "mnuScanAdd");
        QCOMPARE(second->numPagine(), 1);
        QCOMPARE(first->numPagine(), 0);
        QCOMPARE(caption(first), QStringLiteral("Gestione Scanner: Nuovo documento [pagina 0 di 0]"));
        QVERIFY(!first->modificato());
        responder.answer(vbNo);
    }

    // "&Crea un nuovo documento": the scan takes the blank page's place; closed with Yes
    // the new file comes back with one page, with No an empty name.
    void newDocumentFromScanner_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("saved") << true;
        QTest::newRow("not saved") << false;
    }

    void newDocumentFromScanner()
    {
        QFETCH(bool, save);
        TestResponder responder;
        frmScanEdit *w = open();
        scan(w, "mnuScanNew");
        const QString name = w->nomeFile();
        // The name is "em", twelve digits, an optional underscore with a number, and ".tif". The
        // window chooses it, so the test reads it back instead of expecting a fixed one.
        QVERIFY2(QRegularExpression(QStringLiteral("^em\\d{12}(_\\d+)?\\.tif$"))
                     .match(QFileInfo(name).fileName())
                     .hasMatch(),
                 qPrintable(name));
        QCOMPARE(QFileInfo(name).absolutePath() + QLatin1Char('/'), QDir::tempPath() + QLatin1Char('/'));
        QCOMPARE(w->numPagine(), 1);
        QCOMPARE(caption(w), QStringLiteral("Gestione Scanner: %1 [pagina 1 di 1]").arg(name));
        // One answer is enough here: the new document already has a name, so Yes saves to it
        // without a file box, unlike the unnamed scan in flatbedScanIntoEmptyWindow().
        responder.answer(save ? vbYes : vbNo);
        QStringList released;
        connect(w, &frmScanEdit::evtRelase, this, [&](const QString &f) { released << f; });
        QVERIFY(w->close());
        QCOMPARE(responder.texts(), QStringList{QStringLiteral("Salvare il file %1?").arg(name)});
        QCOMPARE(released, QStringList{save ? name : QString()});
        if (save) {
            QCOMPARE(pagesOf(name), 1);
            // 40 mm are 40 / 25.4 * 50 = 78.7 pixels, so 79 with one pixel of tolerance for
            // rounding. The page count cannot tell the scan from the blank page, as both give one
            // page, but the width can.
            QVERIFY(qAbs(pageOf(name, 1).width() - 79) <= 1); // the scan, 40 mm at 50 dpi, not the blank page
        }
        // The file lies in the system's temporary folder, not in m_dir, so it is not removed
        // together with the test folder.
        QFile::remove(name);
    }

    // "new" and closing without adding a page: nothing comes back.
    void newDocumentUntouched()
    {
        TestResponder responder;
        frmScanEdit *w = open();
        press(w, "new");
        // "new" counts as a loaded document although nothing has been added, which is why this
        // close differs from that of an empty window: no signal is sent, not even with an empty
        // name.
        QVERIFY(w->caricato());
        QStringList released;
        connect(w, &frmScanEdit::evtRelase, this, [&](const QString &f) { released << f; });
        const QString name = w->nomeFile();
        QVERIFY(w->close());
        QVERIFY(released.isEmpty());
        QVERIFY(responder.requests().isEmpty());
        QFile::remove(name);
    }

    // The page on view follows the moves and removals, the page after the first when the
    // first goes.
    void pageOnView()
    {
        TestResponder responder;
        frmScanEdit *w = open(numbered(QStringLiteral("vista.tif"), 4));
        auto *view = w->findChild<ScanPageView *>(QStringLiteral("imgEdit"));
        // Compares the image on view with the numbered page, so it checks which page is really
        // displayed and not only the number in the caption.
        const auto shows = [&](int n) { return seen(view->shownImage()) == seen(tifftest::numberedPage(n, QImage::Format_Grayscale8)); };
        QVERIFY(shows(1));
        press(w, "next");
        QVERIFY(shows(2));
        // Starting from 1, 2, 3, 4 with page 2 on view, removing it leaves 1, 3, 4 and shows page
        // 1. Removing that one leaves 3, 4 and shows 3, because there is no page before it.
        responder.answer(vbYes);
        press(w, "delPage");
        QVERIFY(shows(1));
        responder.answer(vbYes);
        press(w, "delPage");
        QCOMPARE(caption(w), QStringLiteral("Gestione Scanner: %1 [pagina 1 di 2]").arg(w->nomeFile()));
        QVERIFY(shows(3));
        press(w, "last");
        QVERIFY(shows(4));
        // Removing the last page shows the one before it.
        responder.answer(vbYes);
        press(w, "delPage");
        QVERIFY(shows(3));
    }

    void removePages()
    {
        TestResponder responder;
        const QString doc = numbered(QStringLiteral("rimuovi.tif"), 3);
        frmScanEdit *w = open(doc);
        press(w, "next");
        // The first question is refused and the second accepted, so the same text must appear
        // twice and only the second press may change the count.
        responder.answer(vbNo);
        press(w, "delPage");
        QCOMPARE(w->numPagine(), 3);
        responder.answer(vbYes);
        press(w, "delPage");
        QCOMPARE(responder.texts(), (QStringList{QStringLiteral("Rimuovere la pagina 2?"), QStringLiteral("Rimuovere la pagina 2?")}));
        QCOMPARE(responder.requests().last().style, vbYesNo + vbQuestion);
        QCOMPARE(caption(w), QStringLiteral("Gestione Scanner: %1 [pagina 1 di 2]").arg(doc));
        // Removal touches the working copy only: the document still has three pages here and drops
        // to two after "save" below.
        QCOMPARE(pagesOf(doc), 3);
        // The former page 3 has moved up to position 2, which shows that page 2 was removed and
        // not just some page.
        QCOMPARE(seen(pageOf(w->fileLavoro(), 2)), seen(tifftest::numberedPage(3, QImage::Format_Grayscale8)));
        QVERIFY(w->modificato());
        press(w, "save");
        QCOMPARE(pagesOf(doc), 2);

        // Forgets the questions recorded so far, so that the next check sees only the message for
        // the single page.
        responder.clear();
        const QString one = numbered(QStringLiteral("una.tif"), 1);
        frmScanEdit *single = open(one);
        // The last remaining page cannot be removed: the window gives a notice instead of a
        // question, and the count stays at 1.
        press(single, "delPage");
        QCOMPARE(responder.texts(), QStringList{QStringLiteral("Impossibile rimuovere l'unica pagina!")});
        QCOMPARE(responder.requests().first().style, int(vbInformation));
        QCOMPARE(single->numPagine(), 1);
    }

    // Two thumbnails of another window dropped before page 3 of 3 become pages 3 and
    // 4 in reverse order; the caption counts five.
    void dropFromAnotherWindow()
    {
        TestResponder responder;
        // Numbered 7 and 8 and in colour, so they cannot be confused with the grey pages 1 to 3 of
        // the target.
        const QString other = numbered(QStringLiteral("altro.tif"), 2, QImage::Format_RGB32, 7);
        const QString doc = numbered(QStringLiteral("cinque.tif"), 3);
        frmScanEdit *source = open(other);
        frmScanEdit *target = open(doc);
        press(target, "last");
        auto *sourceStrip = source->findChild<ScanThumbStrip *>(QStringLiteral("ImgThumb"));
        auto *targetStrip = target->findChild<ScanThumbStrip *>(QStringLiteral("ImgThumb"));
        // Builds the data a real drag would carry, without moving the mouse. mimeData() hands
        // ownership to the caller, hence the unique_ptr.
        std::unique_ptr<QMimeData> dragged(sourceStrip->model()->mimeData(
            {sourceStrip->model()->index(0, 0), sourceStrip->model()->index(1, 0)}));
        QVERIFY(targetStrip->model()->canDropMimeData(dragged.get(), Qt::CopyAction, 2, 0, {}));
        // Row 2 counts from 0 and means before the third thumbnail; the invalid parent index
        // stands for the top level of the list. The target 1, 2, 3 becomes 1, 2, 8, 7, 3.
        targetStrip->model()->dropMimeData(dragged.get(), Qt::CopyAction, 2, 0, {});
        // Waits for the count instead of checking it at once, so the test also passes when the
        // window inserts the pages after the drop call has returned.
        QTRY_COMPARE(target->numPagine(), 5);
        QVERIFY(caption(target).endsWith(QStringLiteral(" di 5]")));
        const QString work = target->fileLavoro();
        QCOMPARE(seen(pageOf(work, 3)), seen(tifftest::numberedPage(8, QImage::Format_RGB32)));
        QCOMPARE(seen(pageOf(work, 4)), seen(tifftest::numberedPage(7, QImage::Format_RGB32)));
        QCOMPARE(seen(pageOf(work, 5)), seen(tifftest::numberedPage(3, QImage::Format_Grayscale8)));
        QCOMPARE(targetStrip->thumbCount(), 5);
        QVERIFY(target->modificato());
        responder.answer(vbNo);
    }

    // One page dropped into a new document replaces its blank page and is handed back.
    void dropIntoNewDocument()
    {
        TestResponder responder;
        frmScanEdit *source = open(numbered(QStringLiteral("sorgente.tif"), 1, QImage::Format_Mono, 4));
        frmScanEdit *w = open();
        press(w, "new");
        auto *strip = source->findChild<ScanThumbStrip *>(QStringLiteral("ImgThumb"));
        std::unique_ptr<QMimeData> dragged(strip->model()->mimeData({strip->model()->index(0, 0)}));
        w->findChild<ScanThumbStrip *>(QStringLiteral("ImgThumb"))->model()->dropMimeData(dragged.get(), Qt::CopyAction, 0, 0, {});
        // Waits for the changed flag because the page count is 1 before and after the drop, the
        // blank page being replaced, and so cannot show that the drop is done.
        QTRY_VERIFY(w->modificato());
        QCOMPARE(w->numPagine(), 1);
        QCOMPARE(seen(pageOf(w->fileLavoro(), 1)), seen(tifftest::numberedPage(4, QImage::Format_Mono)));
        const QString name = w->nomeFile();
        responder.answer(vbYes);
        QStringList released;
        connect(w, &frmScanEdit::evtRelase, this, [&](const QString &f) { released << f; });
        QVERIFY(w->close());
        QCOMPARE(released, QStringList{name});
        // The dropped page was 1-bit, and the saved file must hold it as G4, so it was not
        // converted on its way through the two windows.
        QCOMPARE(zelmor::tiff::pageCompression(name, 0), int(COMPRESSION_CCITTFAX4));
        QFile::remove(name);
    }

    // "next" on the last page and "prev" on the first change nothing; a thumbnail's
    // double click shows its page.
    void movingAndThumbnails()
    {
        TestResponder responder;
        const QString doc = numbered(QStringLiteral("muovi.tif"), 3);
        frmScanEdit *w = open(doc);
        press(w, "prev");
        QCOMPARE(w->currentPage(), 1);
        press(w, "last");
        QCOMPARE(w->currentPage(), 3);
        press(w, "next");
        QCOMPARE(w->currentPage(), 3);
        press(w, "first");
        QCOMPARE(w->currentPage(), 1);
        auto *strip = w->findChild<ScanThumbStrip *>(QStringLiteral("ImgThumb"));
        QCOMPARE(strip->selectedThumb(), 1);
        // Sends the signal of a double click directly. Model rows count from 0 while
        // selectedThumb() and currentPage() count from 1, so row 1 has to show page 2.
        emit strip->doubleClicked(strip->model()->index(1, 0));
        QCOMPARE(w->currentPage(), 2);
        QCOMPARE(strip->selectedThumb(), 2);
        QCOMPARE(caption(w), QStringLiteral("Gestione Scanner: %1 [pagina 2 di 3]").arg(doc));
        QVERIFY(responder.requests().isEmpty());
    }

    void zoom_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("shown");
        // A left click doubles and a right click halves the zoom, and a step past a limit is
        // refused, not cut to the limit: 400 stays because 800 is too much, and 25 stays because
        // 12.5 is too little.
        QTest::newRow("left from 100") << "100" << QStringList{"L", "L", "L"} << QStringList{"200", "400", "400"};
        QTest::newRow("right from 100") << "100" << QStringList{"R", "R", "R"} << QStringList{"50", "25", "25"};
        // Starting from 75 gives steps that are not in the list. 600 is still accepted and 1200 is
        // not, so the upper limit is above the largest entry of the list, 400.
        QTest::newRow("left from 75") << "75" << QStringList{"L", "L", "L", "L"} << QStringList{"150", "300", "600", "600"};
        // Fractions are shown with a decimal comma. 75 halves to 37,5 and 18,75, and the next
        // step, 9.375, is refused.
        QTest::newRow("right from 75") << "75" << QStringList{"R", "R", "R"} << QStringList{"37,5", "18,75", "18,75"};
        QTest::newRow("middle button") << "100" << QStringList{"M"} << QStringList{"100"};
    }

    void zoom()
    {
        QFETCH(QString, start);
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, shown);
        frmScanEdit *w = open(numbered(QStringLiteral("zoom.tif"), 1));
        auto *combo = w->findChild<QComboBox *>(QStringLiteral("cmbZoom"));
        auto *view = w->findChild<ScanPageView *>(QStringLiteral("imgEdit"));
        combo->setCurrentIndex(combo->findText(start));
        // setCurrentIndex() does not send activated(), which Qt reserves for a choice made by the
        // user, so the test sends it for the window to apply the zoom.
        emit combo->activated(combo->currentIndex());
        QCOMPARE(view->zoom(), zelmor::vb::Val(start));
        // Clicks outside zoom mode change nothing.
        QTest::mouseClick(view->viewport(), Qt::LeftButton);
        QCOMPARE(view->zoom(), zelmor::vb::Val(start));
        // Switches zoom mode on; the same button below switches it off and brings the arrow back.
        // In between, the cursor is a bitmap with its hot spot in the top left corner.
        press(w, "zoom");
        QVERIFY(view->viewport()->cursor().shape() == Qt::BitmapCursor);
        QCOMPARE(view->viewport()->cursor().hotSpot(), QPoint(0, 0));
        for (int i = 0; i < clicks.size(); ++i) {
            const Qt::MouseButton b = clicks.at(i) == u"L" ? Qt::LeftButton
                                      : clicks.at(i) == u"R" ? Qt::RightButton
                                                              : Qt::MiddleButton;
            QTest::mouseClick(view->viewport(), b);
            QCOMPARE(combo->currentText(), shown.at(i));
        }
        press(w, "zoom");
        QVERIFY(view->viewport()->cursor().shape() == Qt::ArrowCursor);
    }

    void zoomComboWithoutImage()
    {
        frmScanEdit *w = open();
        auto *combo = w->findChild<QComboBox *>(QStringLiteral("cmbZoom"));
        // Index 0 is "25". With no page to scale, the choice is refused and the box goes back to
        // "100".
        combo->setCurrentIndex(0);
        emit combo->activated(0);
        QCOMPARE(combo->currentText(), QStringLiteral("100"));
    }

    // Save as onto an existing file answered No changes nothing; a read-only target
    // fails with our message and keeps the name, and closing then keeps the window.
    void savingFailures()
    {
        TestResponder responder;
        const QString doc = numbered(QStringLiteral("salva.tif"), 2);
        const QString existing = numbered(QStringLiteral("esiste.tif"), 1);
        frmScanEdit *w = open(doc);
        press(w, "delPage");
        responder.clear();
        const QString before = caption(w);
        // Two answers for one command: the file box returns an existing file, and the overwrite
        // question is then refused. The save must stop there with name, caption and changed flag
        // as they were.
        responder.answerFile(existing).answer(vbNo);
        press(w, "saveas");
        QCOMPARE(responder.texts().last(), QStringLiteral("Sovrascrivere il file %1?").arg(existing));
        QCOMPARE(pagesOf(existing), 1);
        QVERIFY(w->modificato());
        QCOMPARE(caption(w), before);
        QCOMPARE(w->nomeFile(), doc);

        // Has three pages, more than the two that the document started with, so the count at the
        // end shows whether the file was touched.
        const QString locked = numbered(QStringLiteral("solalettura.tif"), 3);
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        responder.clear();
        // Overwriting is accepted this time, so the save goes on to the write itself, which the
        // read-only permission makes fail.
        responder.answerFile(locked).answer(vbYes);
        press(w, "saveas");
        QCOMPARE(responder.texts().last(), QStringLiteral("Errore durante il salvataggio del file %1.").arg(locked));
        QCOMPARE(responder.requests().last().style, int(vbExclamation));
        QCOMPARE(w->nomeFile(), doc);
        QCOMPARE(pagesOf(locked), 3);

        // The document's own file turns read-only: the save at close fails, the window stays.
        QFile::setPermissions(doc, QFileDevice::ReadOwner);
        responder.clear();
        responder.answer(vbYes);
        // close() returns false when the save fails, and the window, its changed flag and its
        // working copy all survive, so the edits are not lost.
        QVERIFY(!w->close());
        QCOMPARE(responder.texts(), (QStringList{QStringLiteral("Salvare il file %1?").arg(doc),
                                                 QStringLiteral("Errore durante il salvataggio del file %1.").arg(doc)}));
        QVERIFY(w->isVisible());
        QVERIFY(w->modificato());
        QVERIFY(QFileInfo::exists(w->fileLavoro()));
        // Gives the file its write permission back before cleanup() closes the window.
        QFile::setPermissions(doc, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        responder.answer(vbYes);
    }

    void startExternalOfAMissingFile()
    {
        TestResponder responder;
        // The missing file is reported by startExternal() inside open(), so the message is already
        // recorded when the window is returned.
        frmScanEdit *w = open(m_dir.filePath(QStringLiteral("manca.prw")));
        QCOMPARE(responder.texts(), QStringList{QStringLiteral("Errore durante la creazione del file temporaneo!")});
        QCOMPARE(responder.requests().first().style, int(vbCritical));
        QVERIFY(!w->caricato());
        QStringList released;
        connect(w, &frmScanEdit::evtRelase, this, [&](const QString &f) { released << f; });
        QVERIFY(w->close());
        // The failed start leaves the window like an empty one: it closes without a question and
        // still sends its single empty name.
        QCOMPARE(released, QStringList{QString()});
    }

    // A failed open keeps the document shown, its name and its working copy.
    void failedOpenKeepsTheDocument()
    {
        TestResponder responder;
        const QString doc = numbered(QStringLiteral("tiene.tif"), 2);
        frmScanEdit *w = open(doc);
        const QString work = w->fileLavoro();
        responder.answerFile(m_dir.filePath(QStringLiteral("manca.tif")));
        press(w, "open");
        QCOMPARE(w->nomeFile(), doc);
        // The same working file must still be in use; a new path would mean that the old copy had
        // been given up before the new file was known to open.
        QCOMPARE(w->fileLavoro(), work);
        QCOMPARE(caption(w), QStringLiteral("Gestione Scanner: %1 [pagina 1 di 2]").arg(doc));
        // A cancelled open box changes nothing either.
        responder.cancel();
        press(w, "open");
        QCOMPARE(w->fileLavoro(), work);

        // Another file opened over changes asks first.
        responder.answer(vbYes);
        press(w, "delPage");
        responder.clear();
        const QString next = numbered(QStringLiteral("prossimo.tif"), 3);
        // Answers for the file box and for the question about the unsaved removal. No discards the
        // change, so the next file is shown, and the old one keeps both of its pages on disk.
        responder.answerFile(next).answer(vbNo);
        press(w, "open");
        QVERIFY(responder.texts().contains(QStringLiteral("Salvare il file %1?").arg(doc)));
        QCOMPARE(caption(w), QStringLiteral("Gestione Scanner: %1 [pagina 1 di 3]").arg(next));
        QCOMPARE(pagesOf(doc), 2);
        QVERIFY(!w->modificato());
    }

    // ".PRW" attachments open in a new scanner window.
    void prwOpensInANewScannerWindow()
    {
        registerProtocolWindows();
        const QString prw = numbered(QStringLiteral("LETTERA.PRW"), 2);
        // A separate variable is passed on, so prw still holds the original name for the caption
        // check, whatever the call does with its argument.
        QString path = prw;
        // Taken before the call, so that the loop below can pick out the scanner window that was
        // not there earlier.
        const auto before = QApplication::topLevelWidgets();
        apriAllegato(path);
        frmScanEdit *opened = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *w = qobject_cast<frmScanEdit *>(widget); w && !before.contains(w))
                opened = w;
        QVERIFY(opened);
        // This window was not made by open(), so it is added by hand for cleanup() to close it.
        m_windows << opened;
        QCOMPARE(opened->windowTitle(), QStringLiteral("Gestione Scanner: %1 [pagina 1 di 2]").arg(prw));

        // The menu's shared window is forgotten once it has closed.
        auto &registry = WindowRegistry::instance();
        QCOMPARE(registry.role(QStringLiteral("frmScanEdit")), WindowRegistry::Role::Window);
        QVERIFY(registry.open(QStringLiteral("frmScanEdit"), WindowRegistry::Shared));
        // Guarded, because the window may be deleted after its close. The shared instance must
        // also differ from the attachment's window, which was opened on its own.
        QPointer<QWidget> shared = registry.sharedInstance(QStringLiteral("frmScanEdit"));
        QVERIFY(shared && shared != opened);
        QVERIFY(shared->close());
        QTRY_VERIFY(!registry.sharedInstance(QStringLiteral("frmScanEdit")));
    }

    // Each window's working copies are its own; hiding the thumbnails is remembered.
    void workingCopiesAndThumbnailSetting()
    {
        TestResponder responder;
        frmScanEdit *first = open(numbered(QStringLiteral("uno.tif"), 1));
        frmScanEdit *second = open(numbered(QStringLiteral("due.tif"), 1));
        // The path is kept to check that closing the first window removes only its own working
        // copies and leaves this one in place.
        const QString kept = second->fileLavoro();
        QVERIFY(first->fileLavoro() != kept);
        QVERIFY(QFileInfo(kept).fileName().startsWith(QStringLiteral("~img")));
        QVERIFY(kept.endsWith(QStringLiteral(".tmp")));
        QVERIFY(first->close());
        QVERIFY(QFileInfo::exists(kept));

        QVERIFY(second->findChild<QWidget *>(QStringLiteral("pctLeft"))->isVisible());
        // "thumb" starts checked, as init() has cleared the setting, so one press hides the side
        // panel and stores "0". The third window, opened afterwards, must start with the panel
        // hidden.
        press(second, "thumb");
        QVERIFY(!second->findChild<QWidget *>(QStringLiteral("pctLeft"))->isVisible());
        QCOMPARE(zelmor::settings::GetSetting(APP_TITLE, QStringLiteral("ScanEdit"), QStringLiteral("thumb")), QStringLiteral("0"));
        frmScanEdit *third = open();
        QVERIFY(!button(third, "thumb")->isChecked());
        QVERIFY(!third->findChild<QWidget *>(QStringLiteral("pctLeft"))->isVisible());
    }

    // Pages of either encoding keep it through add, delete and save.
    void encodingsSurviveEditsAndSave()
    {
        TestResponder responder;
        const QImage g4 = tifftest::numberedPage(1, QImage::Format_Mono);
        const QImage colour = tifftest::numberedPage(2, QImage::Format_RGB32);
        // The three pages are 1-bit, grey and colour, numbered 1, 5 and 2. The grey one in the
        // middle is then removed, so the remaining two are stored with different compressions side
        // by side.
        const QString doc = file(QStringLiteral("misto.tif"), {g4, tifftest::numberedPage(5, QImage::Format_Grayscale8), colour});
        const QString extra = numbered(QStringLiteral("extra.tif"), 2, QImage::Format_Mono, 6);
        frmScanEdit *w = open(doc);
        press(w, "next");
        responder.answer(vbYes);
        press(w, "delPage");
        responder.answerFile(extra);
        press(w, "addPage");
        // Two pages remain after the removal and the count goes only to 3, although the extra file
        // has two pages: only its first page, number 6, is added. It goes to the end, so the order
        // is 1, 2, 6.
        QCOMPARE(w->numPagine(), 3);
        QCOMPARE(w->currentPage(), 2); // the page after page 1, which was shown
        press(w, "save");
        QCOMPARE(pagesOf(doc), 3);
        // Indexes from 0: the 1-bit pages at 0 and 2 are G4 and the colour page at 1 is LZW. The
        // content checks below use page numbers from 1.
        QCOMPARE(zelmor::tiff::pageCompression(doc, 0), int(COMPRESSION_CCITTFAX4));
        QCOMPARE(zelmor::tiff::pageCompression(doc, 1), int(COMPRESSION_LZW));
        QCOMPARE(zelmor::tiff::pageCompression(doc, 2), int(COMPRESSION_CCITTFAX4));
        QCOMPARE(seen(pageOf(doc, 1)), seen(g4));
        QCOMPARE(seen(pageOf(doc, 2)), seen(colour));
        QCOMPARE(seen(pageOf(doc, 3)), seen(tifftest::numberedPage(6, QImage::Format_Mono)));
        QVERIFY(!w->modificato());
    }

    void printPagesToPdf()
    {
        frmScanEdit *w = open(numbered(QStringLiteral("stampa.tif"), 3));
        const QString pdf = m_dir.filePath(QStringLiteral("stampa.pdf"));
        // Stands in for the print dialog: it sets up the printer for a PDF file and returns true
        // to go ahead. The range 2 to 3 of a three-page document must give two printed pages.
        w->setPrinterChooser([&](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setFromTo(2, 3);
            return true;
        });
        press(w, "print");
        QFile out(pdf);
        QVERIFY(out.open(QIODevice::ReadOnly));
        const QByteArray bytes = out.readAll();
        // Counts the page objects in the PDF. The character after "/Page" is part of each pattern,
        // since "/Type /Pages", the node of the page tree, would be counted otherwise.
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2);
    }

    void choosingTheScanner()
    {
        TestResponder responder;
        frmScanEdit *w = open();
        // Has to be registered before the menu entry is chosen, because the modal dialog blocks
        // inside scan() until it is closed.
        zelmor::ui::test::onModal([](QWidget *dialog) {
            auto *list = dialog->findChild<QListWidget *>(QStringLiteral("lstScanner"));
            QCOMPARE(list->count(), 2);
            // The second of the two devices of the test backend, so the stored name must be
            // "test:1" and not the first entry of the list.
            list->setCurrentRow(1);
            dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        });
        scan(w, "mnuSelectScanner");
        QCOMPARE(zelmor::settings::GetSetting(APP_TITLE, QStringLiteral("ScanEdit"), QStringLiteral("device")),
                 QStringLiteral("test:1"));
        // The chosen device scans; one that is gone gives our text.
        scan(w, "mnuScanAdd");
        QCOMPARE(w->numPagine(), 1);
        // Saves a device that the backend does not offer. The scan must report that no scanner was
        // found, not fall back silently to another one.
        zelmor::settings::SaveSetting(APP_TITLE, QStringLiteral("ScanEdit"), QStringLiteral("device"), QStringLiteral("test:7"));
        scan(w, "mnuScanAdd");
        QCOMPARE(responder.texts(), QStringList{QStringLiteral("Errore di scansione: nessuna periferica di scansione trovata")});
        // With no backend at all, choosing a scanner gives the same message as scanning with a
        // missing device, instead of opening a dialog with an empty list.
        m_sane.noBackend();
        responder.clear();
        scan(w, "mnuSelectScanner");
        QCOMPARE(responder.texts(), QStringList{QStringLiteral("Errore di scansione: nessuna periferica di scansione trovata")});
        responder.answer(vbNo);
    }
};

// Creates the QApplication that the widgets need and runs the private slots as tests. The moc
// output is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TstFrmScanEdit)
#include "tst_frmscanedit.moc"
