// The attachments page of the contact window on both engines: the list and its
// toolbar only on "Allegati", read again at every visit, drops, clipboard, drag and
// sending, and the hand-off to the scanner window.

#include "AttachmentFixture.h"
#include "ContattiFixture.h"
#include "ScanEditStandIn.h"

#include <AttachmentsClipboard.h>
#include <ContactWindows.h>
#include <Globals.h>
#include <ModalClicker.h>
#include <Settings.h>
#include <WindowRegistry.h>

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QToolBar>

using namespace zelmor::test;

namespace {

// Zero-based tab index, so 3 is the fourth page.
constexpr int kAllegati = 3;

const QString kScanAdvice =
    QStringLiteral("Per aggiungere un documento al Protocollo è necessario eseguire una scansione oppure selezionare "
                   "un documento esistente. Infine chiudere la finestra di \"Gestione Scanner\" per tornare alla "
                   "finestra \"Protocollo\".");

// A temporary PathAllegati and files to attach.
struct Folders {
    // Points the global PathAllegati below the temporary directory without creating the folder;
    // attach() makes it on demand. Each test declares Folders before its window, so the window is
    // destroyed first and the path is cleared only afterwards.
    Folders() { PathAllegati = root.path() + QStringLiteral("/Allegati"); }
    ~Folders() { PathAllegati.clear(); }
    // Takes the name as stored, contact prefix included: "101_uno.pdf", not the "uno.pdf" that the
    // list shows.
    QString stored(const QString &name) const { return PathAllegati + u'/' + name; }
    QTemporaryDir root;
    SourceFiles sources;
};

// A file (or a folder) of the contact written as the pane writes it.
void attach(TestSession &session, qint32 contact, const QString &folder, const QString &name, bool isFolder = false)
{
    // The name must already carry the contact's prefix, as in "101_report.pdf". The row goes
    // straight to the database, so an open window learns of it only when it reads the folder
    // again.
    const QString path = folder + u'/' + name;
    QDir().mkpath(isFolder ? path : folder);
    if (!isFolder) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("dati");
    }
    // NomeFile holds the full path and Percorso the folder around it. For "101_report.pdf" the
    // description becomes "101_report", so a list showing "report.pdf" did not take its text from
    // there.
    session.database().connection().execute(
        QStringLiteral("INSERT INTO AllegatiContatti (FK_Contatto, Descrizione, NomeFile, Percorso, Cartella) "
                       "VALUES (?, ?, ?, ?, ?)"),
        {contact, QFileInfo(name).completeBaseName(), path, folder, isFolder ? 1 : 0});
}

// Texts of the first column in display order, so comparisons check the sorting too. Inside a
// folder the "..." entry counts as a row.
QStringList shown(const AttachmentList *list)
{
    QStringList names;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        names << list->topLevelItem(i)->text(0);
    return names;
}

void select(AttachmentList *list, const QStringList &texts)
{
    list->clearSelection();
    for (const QString &text : texts) {
        const auto found = list->findItems(text, Qt::MatchExactly, 0);
        QVERIFY2(!found.isEmpty(), qPrintable(text));
        // Select adds to the selection instead of replacing it, so several texts stay selected
        // together. The last one ends up as the current item, which the double click in pageFour()
        // relies on.
        list->setCurrentItem(found.first(), 0, QItemSelectionModel::Select);
        found.first()->setSelected(true);
    }
}

// Counts the contact's rows in every folder, whereas shown() sees only the folder on display; the
// two numbers differ once something lies in a subfolder.
int rowsOf(Contatti &w, qint32 contact)
{
    return w.scalar(QStringLiteral("SELECT COUNT(*) FROM AllegatiContatti WHERE FK_Contatto = %1").arg(contact))
        .toInt();
}

// The contact window on its first contact (101) in view, on the attachments page.
struct Page {
    // Looks the widgets up once and owns none of them, so a Page must not outlive its window. The
    // pane is found by type, the others by object name.
    explicit Page(Contatti &w)
        : tabs(w.child<QTabBar>("tbsContatti")), list(w.child<AttachmentList>("lswAllegati")),
          bar(w.child<QToolBar>("tlbAllegati")), pane(w.window()->findChild<AttachmentPane *>())
    {
    }
    // QTabBar signals a change only when the index really changes. Calling this while the page is
    // already in front is no new visit, so a test must go to another page first.
    void show(int frame = kAllegati) const { tabs->setCurrentIndex(frame); }
    QTabBar *tabs;
    AttachmentList *list;
    QToolBar *bar;
    AttachmentPane *pane;
};

} // namespace

class tst_frmContattiAllegati : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Keeps locations resolved through QStandardPaths apart from the user's own files.
        QStandardPaths::setTestModeEnabled(true);
        registerContactWindows();
        WindowRegistry::instance().registerWindow(ScanHandOff::WindowType, [] { return new ScanEditStandIn; });
        AppName = QStringLiteral("Prova");
    }
    void cleanupTestCase() { WindowRegistry::instance().unregisterWindow(ScanHandOff::WindowType); }

    // Qt Test calls this first and then runs pageFour() once for each row it adds.
    void pageFour_data() { addEngineRows(); }
    void pageFour()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addContacts(session);
        Folders f;
        Contatti w(session, kContatti, QStringLiteral("1110"));
        QVERIFY(w.open(byId(0)));
        QVERIFY(activate(w));
        const Page p(w);
        QVERIFY(p.list && p.bar && p.pane);
        QVERIFY(!p.list->isVisible() && !p.bar->isVisible());

        // Each visit reads the folder again and gives the list the focus.
        attach(session, 101, PathAllegati, QStringLiteral("101_report.pdf"));
        p.show();
        QVERIFY(p.list->isVisible() && p.bar->isVisible());
        QCOMPARE(shown(p.list), QStringList{"report.pdf"});
        QVERIFY(p.list->hasFocus());
        p.show(4);
        QVERIFY(!p.list->isVisible() && !p.bar->isVisible());
        attach(session, 101, PathAllegati, QStringLiteral("101_Doc"), true);
        attach(session, 101, PathAllegati, QStringLiteral("101_verbale.doc"));
        p.show();
        QCOMPARE(shown(p.list), QStringList({"Doc", "report.pdf", "verbale.doc"}));
        // ... the folder it is in included.
        select(p.list, {"Doc"});
        // Emitting the signal enters the folder without needing mouse coordinates. The file is
        // attached only after that, so seeing it later proves that the return visit read the
        // subfolder again.
        emit p.list->itemDoubleClicked(p.list->currentItem(), 0);
        attach(session, 101, f.stored("101_Doc"), QStringLiteral("dentro.pdf"));
        p.show(0);
        p.show();
        QCOMPARE(shown(p.list), QStringList({"...", "dentro.pdf"}));
        // Another contact opens at its root.
        QVERIFY(w.press(ButtonState::Successivo));
        QVERIFY(shown(p.list).isEmpty());
        QCOMPARE(p.pane->currentFolder(), PathAllegati);
        QVERIFY(w.press(ButtonState::Precedente));
        QCOMPARE(shown(p.list), QStringList({"Doc", "report.pdf", "verbale.doc"}));

        // Drops: one file asks its description, three do not, a folder adds nothing.
        w.answers().answerText(QStringLiteral("Uno"));
        QVERIFY(dropOn(p.list, {f.sources.make("uno.pdf")}));
        QCOMPARE(w.messages(), QStringList{"Digitare una descrizione per il file: uno.pdf"});
        QCOMPARE(w.answers().requests().first().title, QStringLiteral("Aggiunta Allegato al contatto"));
        QVERIFY(QFileInfo::exists(f.stored("101_uno.pdf")));
        QVERIFY(dropOn(p.list, {f.sources.make("x1.pdf"), f.sources.make("x2.pdf"), f.sources.make("x3.pdf")}));
        QVERIFY(dropOn(p.list, {f.sources.path()}));
        QCOMPARE(w.messages().size(), 1);
        // Four rows from attach(), one for uno.pdf and three for x1 to x3 make 8. The list shows 7
        // because dentro.pdf lies inside "Doc".
        QCOMPARE(rowsOf(w, 101), 8);
        QCOMPARE(shown(p.list).size(), 7);

        // Copy and the drag carry the access paths, as a copy only.
        select(p.list, {"report.pdf", "x1.pdf"});
        const QList<QUrl> expected{QUrl::fromLocalFile(f.stored("101_report.pdf")),
                                   QUrl::fromLocalFile(f.stored("101_x1.pdf"))};
        w.window()->allegatiCopia();
        QCOMPARE(QApplication::clipboard()->mimeData()->urls(), expected);
        // mimeData() hands over a new object that the caller must delete. Asking the model for it
        // checks what a drag would carry without starting one.
        std::unique_ptr<QMimeData> drag(p.list->model()->mimeData(p.list->selectionModel()->selectedIndexes()));
        QCOMPARE(drag->urls(), expected);
        QCOMPARE(p.list->model()->supportedDragActions(), Qt::CopyAction);

        // Paste of one file asks; "Invia a..." sends the file under its own name.
        QVERIFY(setClipboardFiles({f.sources.make("incollato.pdf")}));
        // Also empties the recorded messages, so the comparison below sees the paste's prompt
        // alone.
        w.answers().clear();
        w.answers().answerText(QStringLiteral("Incollato"));
        w.window()->allegatiIncolla();
        QCOMPARE(w.messages(), QStringList{"Digitare una descrizione per il file: incollato.pdf"});
        QVERIFY(QFileInfo::exists(f.stored("101_incollato.pdf")));
        QTemporaryDir floppy;
        select(p.list, {"report.pdf"});
        // Answers the request for a destination. The copy arrives as "report.pdf", without the
        // "101_" of the stored file.
        w.answers().answerFile(floppy.path());
        w.window()->allegatiInviaFloppy();
        QCOMPARE(files(floppy.path()), QStringList{"report.pdf"});

        // An unsaved contact takes no drop.
        QVERIFY(w.press(ButtonState::Nuovo));
        w.answers().clear();
        // dropOn() succeeds here although nothing is attached, so its result says nothing about
        // the outcome; the checks below do.
        QVERIFY(dropOn(p.list, {f.sources.make("nuovo.pdf")}));
        QVERIFY(w.messages().isEmpty());
        QVERIFY(!QFileInfo::exists(f.stored("-1_nuovo.pdf")));
        // Counts over all contacts, so a row written under any key would show: the 8 from before
        // plus the pasted file.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM AllegatiContatti")).toInt(), 9);
        QVERIFY(w.press(ButtonState::Annulla));
    }

    void viewRightOnly_data() { addEngineRows(); }
    void viewRightOnly()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addContacts(session);
        Folders f;
        attach(session, 101, PathAllegati, QStringLiteral("101_report.pdf"));
        Contatti w(session, kContatti, QStringLiteral("1000"));
        QVERIFY(w.open(byId(0)));
        const Page p(w);
        p.show();
        QCOMPARE(shown(p.list), QStringList{"report.pdf"});
        // With rights "1000" the buttons that would change the folder are disabled, while opening
        // a file stays possible.
        for (const char *key : {"addfile", "delfile", "scan", "word", "excel", "newfolder"})
            QVERIFY2(!p.pane->button(QLatin1String(key))->isEnabled(), key);
        QVERIFY(p.pane->button("openfile")->isEnabled());
        // Delete, a drop and a paste do nothing.
        select(p.list, {"report.pdf"});
        QTest::keyClick(p.list, Qt::Key_Delete);
        QVERIFY(dropOn(p.list, {f.sources.make("a.pdf")}));
        QVERIFY(setClipboardFiles({f.sources.make("b.pdf")}));
        // Calls the slot directly, so the refusal cannot depend on a disabled button.
        w.window()->allegatiIncolla();
        QVERIFY(w.messages().isEmpty());
        QCOMPARE(files(PathAllegati), QStringList{"101_report.pdf"});
        QCOMPARE(rowsOf(w, 101), 1);
    }

    void scan_data() { addEngineRows(); }
    void scan()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addContacts(session);
        Folders f;
        // The silenced advice is a stored setting that outlives a run. Without this, the second
        // engine row would get no advice box and the checks on it would fail.
        zelmor::settings::DeleteSetting(APP_TITLE, QStringLiteral("Advise"));
        ScanEditStandIn::deleteAll();
        Contatti w(session, kContatti, QStringLiteral("1110"));
        QVERIFY(w.open(byId(0)));
        const Page p(w);
        p.show();
        QAction *scan = p.pane->button(QStringLiteral("scan"));
        QVERIFY(scan->isEnabled());

        // The advice until it is silenced, under "ScanProtocol".
        QString advice;
        // The handler must be in place before the trigger, because the modal box blocks trigger()
        // until it is closed.
        zelmor::ui::test::onModal([&](QWidget *box) {
            advice = box->findChild<QLabel *>(QStringLiteral("lblInfo"))->text();
            box->findChild<QCheckBox *>(QStringLiteral("chkDontShow"))->setChecked(true);
            box->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        });
        scan->trigger();
        QCOMPARE(advice, kScanAdvice);
        QCOMPARE(zelmor::settings::GetSetting(APP_TITLE, QStringLiteral("Advise"), QStringLiteral("ScanProtocol")),
                 QStringLiteral("0"));
        QCOMPARE(ScanEditStandIn::opened.size(), 1);

        // The file goes to the contact shown when the scanner window closes, at its root.
        QVERIFY(w.press(ButtonState::Successivo));
        w.answers().answerText(QStringLiteral("Scansione"));
        ScanEditStandIn::opened.first()->release(f.sources.make("scansione.pdf"));
        QCOMPARE(w.messages(), QStringList{"Digitare una descrizione per il file: scansione.pdf"});
        // No attach() ran in this test, so the table holds this one row and the query needs no
        // filter.
        const QVariantMap row =
            w.row(QStringLiteral("SELECT FK_Contatto, NomeFile, Percorso, Descrizione FROM AllegatiContatti"));
        QCOMPARE(row.value("FK_CONTATTO").toInt(), 102);
        QCOMPARE(row.value("NOMEFILE").toString(), f.stored("102_scansione.pdf"));
        QCOMPARE(row.value("PERCORSO").toString(), PathAllegati);
        QCOMPARE(row.value("DESCRIZIONE").toString(), QStringLiteral("Scansione"));
        QCOMPARE(shown(p.list), QStringList{"scansione.pdf"});

        // Nothing handed back.
        w.answers().clear();
        scan->trigger();
        w.answers().answer(zelmor::ui::vbOK);
        // An empty path stands for a scanner window closed without a document.
        ScanEditStandIn::opened.last()->release(QString());
        QCOMPARE(w.messages(), QStringList{"Nessun documento selezionato!"});
        QCOMPARE(w.answers().requests().first().style, int(zelmor::ui::vbInformation));

        // Of two scans only the second's release attaches.
        w.answers().clear();
        scan->trigger();
        scan->trigger();
        const qsizetype n = ScanEditStandIn::opened.size();
        // n - 2 is the older of the two windows. Its release must not even ask for a description.
        ScanEditStandIn::opened.at(n - 2)->release(f.sources.make("prima.pdf"));
        QVERIFY(w.messages().isEmpty());
        w.answers().answerText(QStringLiteral("Seconda"));
        ScanEditStandIn::opened.at(n - 1)->release(f.sources.make("seconda.pdf"));
        QCOMPARE(w.messages(), QStringList{"Digitare una descrizione per il file: seconda.pdf"});
        QCOMPARE(shown(p.list), QStringList({"scansione.pdf", "seconda.pdf"}));

        // A new contact started meanwhile gets nothing.
        scan->trigger();
        QVERIFY(w.press(ButtonState::Nuovo));
        w.answers().clear();
        ScanEditStandIn::opened.last()->release(f.sources.make("terza.pdf"));
        QVERIFY(w.messages().isEmpty());
        // Still the two rows of contact 102, scansione.pdf and seconda.pdf; prima.pdf and
        // terza.pdf left neither a row nor a file.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM AllegatiContatti")).toInt(), 2);
        QCOMPARE(files(PathAllegati), QStringList({"102_scansione.pdf", "102_seconda.pdf"}));
        QVERIFY(w.press(ButtonState::Annulla));
        ScanEditStandIn::deleteAll();
    }
};

// Supplies main() with the application object. The .moc include after it is needed because the
// Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(tst_frmContattiAllegati)
#include "tst_frmcontatti_allegati.moc"
