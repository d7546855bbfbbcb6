// The attachments page of the protocol window on both engines: the flat list of an
// entry's files in the protocol folder, the owner prefix of the stored names, the name
// clash, delete, the rights and an unsaved entry, copy, mail and folder sending, and
// the scanner hand-off with a real scanner window on SANE's test backend.

#include <AttachmentFixture.h>
#include <AttachmentList.h>
#include <AttachmentPane.h>
#include <Globals.h>
#include <ProtocolWindows.h>
#include <RecordWindowDriver.h>
#include <RecordingDesktop.h>
#include "ScanTestSupport.h"
#include <SaneTestConfig.h>
#include <ScanHandOff.h>
#include <TiffFile.h>
#include <TiffFixture.h>
#include <frmProtocollo.h>
#include <frmScanEdit.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using namespace zelmor::test;
using zelmor::office::RecordingDesktop;
using zelmor::ui::TestResponder;

namespace {

using Protocollo = RecordWindowDriver<frmProtocollo>;

const QString kName = QStringLiteral("frmProtocollo");
// The order fixes the digit positions in states(): "100111" reads addfile on, delfile and openfile
// off, scan, word and excel on. Reordering the keys changes the meaning of each expected string
// below.
const QStringList kKeys{"addfile", "delfile", "openfile", "scan", "word", "excel"};

// The year is taken from today's date, as in addEntry(), so the request matches the row that was
// inserted.
OpenRequest entry(qint32 rid)
{
    OpenRequest r;
    r.rid = rid;
    r.year = qint16(QDate::currentDate().year());
    return r;
}

// Writes the row straight through the session, without a window. QString::arg replaces the lowest
// numbered marker first, so %1 takes the rid and both %2 marks then take the year. The recipient's
// mail column is what rights() later expects in txtEmail and as the addressee of the mail.
void addEntry(TestSession &s, int rid)
{
    s.exec(QStringLiteral("INSERT INTO Protocollo (RID, Numero, Anno, Tipo, DataOra, Oggetto, Destinatario1, EmailDestinatario1, FK_Utente) "
                          "VALUES (%1, 1, %2, 2, '%2-03-01 00:00:00', 'Lettera', 'Rossi', 'rossi@x.it', 0)")
               .arg(rid)
               .arg(QDate::currentDate().year()));
}

// Looks the pane up afresh on each call and gives null when the window holds none; the helpers
// below use the result unchecked.
AttachmentPane *pane(const Protocollo &w)
{
    return w.window()->findChild<AttachmentPane *>();
}

// Opens the "&Documento Elettronico" page.
void showAttachments(const Protocollo &w)
{
    w.child<QTabBar>("tbsProtocollo")->setCurrentIndex(1);
    // Changing the tab may not show the pane at once, so this keeps the event loop running until
    // it is visible or the wait times out.
    QTRY_VERIFY(pane(w)->isVisible());
}

// Reads column 0 in list order. This is the name without the owner prefix, so the stored
// 123_lettera.pdf appears here as lettera.pdf; compare with rows(), which gives the stored names.
QStringList shown(const Protocollo &w)
{
    QStringList names;
    QTreeWidget *list = pane(w)->list();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        names << list->topLevelItem(i)->text(0);
    return names;
}

// Takes the displayed name, not the stored one, and matches it exactly. The old selection is
// cleared first so that the action under test works on this single item.
void select(const Protocollo &w, const QString &text)
{
    QTreeWidget *list = pane(w)->list();
    list->clearSelection();
    const auto found = list->findItems(text, Qt::MatchExactly, 0);
    // On failure the macro returns from this helper, so first() is not called on an empty result.
    QVERIFY(!found.isEmpty());
    list->setCurrentItem(found.first());
    found.first()->setSelected(true);
}

// Gives one digit per key of kKeys, 1 for enabled, so a single comparison checks all the buttons
// and a failure shows the whole pattern.
QString states(const Protocollo &w)
{
    QString s;
    for (const QString &key : kKeys)
        s += pane(w)->button(key)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// Asks the database directly, so a test can tell what was stored from what the list shows. Sorting
// by RID gives a fixed order for comparing whole lists.
QStringList rows(TestDatabase &db, qint32 owner)
{
    return column(db, QStringLiteral("SELECT NomeFile FROM ProtocolloDocumenti WHERE FK_Protocollo = ? ORDER BY RID"),
                  {owner});
}

// Creates the file, or overwrites an existing one, and returns the same path so that the call can
// stand inside an argument list. The path comes back even if the file could not be opened.
QString make(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("dati");
    return path;
}

} // namespace

class tst_frmProtocolloAllegati : public QObject {
    Q_OBJECT
private:
    // Serves as the protocol folder for all the tests; init() empties it between runs.
    QTemporaryDir m_folder;
    // Holds files to be added from outside the protocol folder.
    QTemporaryDir m_sources;
    // A member, so it exists before initTestCase() runs and lasts until the test object is
    // destroyed.
    sanetest::SaneTestConfig m_sane;

private slots:
    void initTestCase()
    {
        registerProtocolWindows();
        QVERIFY(m_folder.isValid() && m_sources.isValid());
    }

    // Qt Test calls this before each test function and again for each data row. Without the
    // clean-up, 123_3D_pianta.dwg left by the first engine's run would still be there for the next
    // one and count as a name clash.
    void init()
    {
        PathProtocollo = m_folder.path();
        for (const QString &name : QDir(m_folder.path()).entryList(QDir::Files))
            QFile::remove(m_folder.filePath(name));
    }

    // Entry 123: the owner prefix replaced, the name clash, a prefix that is no owner's,
    // a short name, and delete.
    void addAndDelete_data() { addEngineRows(); }
    void addAndDelete()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addEntry(session, 123);
        Protocollo w(session, kName);
        QVERIFY(w.open(entry(123)));
        showAttachments(w);
        QCOMPARE(pane(w)->list()->headerItem()->text(0), QStringLiteral("Nome File"));
        QCOMPARE(pane(w)->list()->headerItem()->text(1), QStringLiteral("Percorso"));
        QCOMPARE(states(w), QStringLiteral("100111"));
        QCOMPARE(pane(w)->button(QStringLiteral("scan"))->toolTip(), QStringLiteral("Acquisisci da scanner"));

        TestResponder responder;
        // The source already lies in the protocol folder under another owner's number. Adding it
        // must replace the prefix, 57_lettera.pdf becoming 123_lettera.pdf, and not stack it into
        // 123_57_lettera.pdf.
        const QString other = make(m_folder.filePath(QStringLiteral("57_lettera.pdf")));
        responder.answerFiles({other});
        pane(w)->button(QStringLiteral("addfile"))->trigger();
        QVERIFY(QFileInfo::exists(m_folder.filePath(QStringLiteral("123_lettera.pdf"))));
        QCOMPARE(rows(db, 123), QStringList{"123_lettera.pdf"});
        QCOMPARE(shown(w), QStringList{"lettera.pdf"});
        QCOMPARE(pane(w)->list()->topLevelItem(0)->text(1), m_folder.filePath(QStringLiteral("123_lettera.pdf")));
        // No select() call was made, yet delfile and openfile are now on: adding the file is
        // enough to enable them.
        QCOMPARE(states(w), QStringLiteral("111111"));

        // The same source leads to the same target name, 123_lettera.pdf, which now exists. The
        // add must end in the message and leave the table with its single row.
        responder.clear();
        responder.answerFiles({other});
        pane(w)->button(QStringLiteral("addfile"))->trigger();
        QCOMPARE(responder.texts().last(),
                 QStringLiteral("File esistente! Impossibile sovrascrivere. Modificare il nome del file!"));
        QCOMPARE(rows(db, 123), QStringList{"123_lettera.pdf"});

        responder.clear();
        // "3D" stands before an underscore but is not a number, so it stays part of the name and
        // gives 123_3D_pianta.dwg. The four characters of a.pd check that a very short name is
        // also kept whole.
        responder.answerFiles({make(m_sources.filePath(QStringLiteral("3D_pianta.dwg")))});
        pane(w)->button(QStringLiteral("addfile"))->trigger();
        responder.answerFiles({make(m_sources.filePath(QStringLiteral("a.pd")))});
        pane(w)->button(QStringLiteral("addfile"))->trigger();
        // The extra parentheses are needed because the preprocessor would split the braced list at
        // its commas into several macro arguments.
        QCOMPARE(rows(db, 123), (QStringList{"123_lettera.pdf", "123_3D_pianta.dwg", "123_a.pd"}));
        QCOMPARE(shown(w), (QStringList{"lettera.pdf", "3D_pianta.dwg", "a.pd"}));

        select(w, QStringLiteral("lettera.pdf"));
        responder.clear();
        // The answer has to be queued before the trigger, since the question is asked while the
        // action runs. Its text uses the displayed name, while the file and the row removed carry
        // the prefix.
        responder.answer(zelmor::ui::vbYes);
        pane(w)->button(QStringLiteral("delfile"))->trigger();
        QCOMPARE(responder.texts(), QStringList{"Eliminare l'allegato: lettera.pdf?"});
        QVERIFY(!QFileInfo::exists(m_folder.filePath(QStringLiteral("123_lettera.pdf"))));
        QCOMPARE(rows(db, 123), (QStringList{"123_3D_pianta.dwg", "123_a.pd"}));
        QCOMPARE(shown(w), (QStringList{"3D_pianta.dwg", "a.pd"}));
    }

    // A new entry: nothing but "openfile"; without the write right on a saved entry the
    // files still open, copy, mail to txtEmail and go to a folder.
    void rights_data() { addEngineRows(); }
    void rights()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addEntry(session, 123);
        session.exec(QStringLiteral("INSERT INTO ProtocolloDocumenti (FK_Protocollo, NomeFile) VALUES (123, '123_nota.pdf')"));
        // Row and file are put in place by hand, so the read-only part does not depend on adding
        // through the window.
        make(m_folder.filePath(QStringLiteral("123_nota.pdf")));
        {
            // The inner scope destroys this window before the next one opens on the saved entry.
            Protocollo w(session, kName);
            OpenRequest fresh = entry(-1);
            fresh.kind = 2;
            fresh.startNew = true;
            QVERIFY(w.open(fresh));
            showAttachments(w);
            // All six buttons are expected off, openfile included.
            QCOMPARE(states(w), QStringLiteral("000000"));
            QVERIFY(shown(w).isEmpty());
        }
        Protocollo w(session, kName, QStringLiteral("1001"));
        QVERIFY(w.open(entry(123)));
        showAttachments(w);
        QCOMPARE(shown(w), QStringList{"nota.pdf"});
        QCOMPARE(states(w), QStringLiteral("001000"));
        QCOMPARE(w.text("txtEmail"), QStringLiteral("rossi@x.it"));
        select(w, QStringLiteral("nota.pdf"));

        // The clipboard refers to the stored file, prefix and all, whereas the mail attachment and
        // the copy in the target folder below are named nota.pdf without it.
        w.window()->allegatiCopia();
        QCOMPARE(QApplication::clipboard()->mimeData()->urls().value(0).toLocalFile(),
                 m_folder.filePath(QStringLiteral("123_nota.pdf")));

        RecordingDesktop desktop;
        w.window()->allegatiInviaPosta();
        QCOMPARE(desktop.mails().size(), 1);
        QCOMPARE(desktop.mails().first().to, QStringList{"rossi@x.it"});
        QCOMPARE(QFileInfo(desktop.mails().first().attachments.value(0)).fileName(), QStringLiteral("nota.pdf"));

        QTemporaryDir target;
        TestResponder responder;
        // The folder dialog is answered in advance with the target path.
        responder.answerFile(target.path());
        w.window()->allegatiInviaFloppy();
        QVERIFY(QFileInfo::exists(QDir(target.path()).filePath(QStringLiteral("nota.pdf"))));

        // Without the right nothing is added, renamed or deleted, whatever the path.
        responder.clear();
        // Called on the pane directly because the addfile button is disabled here; the refusal
        // must come from the method itself, not just from the button.
        QVERIFY(!pane(w)->addFile(make(m_sources.filePath(QStringLiteral("nuovo.pdf"))), false));
        w.window()->allegatiRinomina();
        QCOMPARE(rows(db, 123), QStringList{"123_nota.pdf"});
    }

    // "scan" opens a new, empty scanner window and the advice; its document, made with
    // "&Crea un nuovo documento" and saved at close, goes to entry 123. A window closed
    // untouched tells "Nessun documento selezionato!".
    void scanner_data() { addEngineRows(); }
    void scanner()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addEntry(session, 123);
        QTemporaryDir program;
        // This is a global, so the old value is kept and put back at the end; the temporary folder
        // disappears when the function returns.
        const QString previousFolder = ProgramFolder;
        ProgramFolder = program.path();
        QVERIFY(scantest::writeEmptyImage(program.path()));
        QStringList advice;
        // The lambda holds a reference to the local list, so the adviser must be reset before this
        // function ends.
        ScanHandOff::setAdviser([&](const QString &key, const QString &) { advice << key; });

        Protocollo w(session, kName);
        QMenu scanMenu;
        scantest::fillScanMenu(scanMenu);
        w.host().scanPopup = &scanMenu;
        QVERIFY(w.open(entry(123)));
        showAttachments(w);
        TestResponder responder;

        // Compares the top-level widgets before and after the trigger, so an earlier scanner
        // window that still awaits deletion is not mistaken for the new one. Returns null if no
        // scanner window appeared.
        const auto openScanner = [&] {
            const auto before = QApplication::topLevelWidgets();
            pane(w)->button(QStringLiteral("scan"))->trigger();
            frmScanEdit *opened = nullptr;
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *s = qobject_cast<frmScanEdit *>(widget); s && !before.contains(s))
                    opened = s;
            return opened;
        };

        // QPointer turns null when the window is destroyed, which lets the test wait for the
        // deletion below without touching a dead object.
        QPointer<frmScanEdit> untouched = openScanner();
        QVERIFY(untouched);
        QCOMPARE(untouched->windowTitle(), QStringLiteral("Gestione Scanner: Nuovo documento [pagina 0 di 0]"));
        QCOMPARE(advice, QStringList{"ScanProtocol"});
        QVERIFY(untouched->close());
        QCOMPARE(responder.texts(), QStringList{"Nessun documento selezionato!"});
        QCOMPARE(responder.requests().first().style, int(zelmor::ui::vbInformation));
        QTRY_VERIFY(!untouched);

        responder.clear();
        QPointer<frmScanEdit> scanner = openScanner();
        QVERIFY(scanner);
        // The trigger is passed as a function because it opens the popup from which the helper
        // then picks mnuScanNew.
        QVERIFY(scantest::chooseFromPopup(
            [&] { scanner->findChild<QAction *>(QStringLiteral("scanner"))->trigger(); }, QStringLiteral("mnuScanNew")));
        QCOMPARE(scanner->numPagine(), 1);
        // Path and name are read while the window is still open; after close() it will be deleted.
        const QString made = scanner->nomeFile();
        const QString name = QFileInfo(made).fileName();
        QVERIFY2(name.startsWith(QStringLiteral("em")) && name.endsWith(QStringLiteral(".tif")), qPrintable(name));
        // Closing a document that has a page asks whether to save it, so the reply must be waiting
        // before close() is called.
        responder.answer(zelmor::ui::vbYes);
        QVERIFY(scanner->close());
        QCOMPARE(responder.texts().first(), QStringLiteral("Salvare il file %1?").arg(made));
        QCOMPARE(rows(db, 123), QStringList{"123_" + name});
        const QString stored = m_folder.filePath("123_" + name);
        // Opens the stored copy as a TIFF, which proves that the page itself arrived and not only
        // a file of the right name.
        QCOMPARE(zelmor::tiff::pageCount(stored), 1);
        QCOMPARE(shown(w), QStringList{name});
        QFile::remove(made);
        QTRY_VERIFY(!scanner);

        ScanHandOff::setAdviser({});
        ProgramFolder = previousFolder;
    }
};

// Supplies main() with a QApplication, which the windows need. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_frmProtocolloAllegati)
#include "tst_frmprotocollo_allegati.moc"
