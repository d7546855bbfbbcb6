// The attachments page of the private-work window on both engines: the pane and its
// toolbar only on "Allegati", read again at every visit and for another work shown,
// files and folders added and deleted through its toolbar, the buttons by the write
// right and a saved work, the work's delete (the pane's own cases are the framework's).

#include "AttachmentFixture.h"
#include "LavoriFixture.h"

#include <RecordingWindow.h>

#include <AttachmentList.h>
#include <AttachmentPane.h>
#include <AttachmentsIcons.h>
#include <LinkedRecordLists.h>
#include <TestResponder.h>
#include <WindowRegistry.h>
#include <WorkWindows.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

using namespace zelmor::test;
using namespace zelmor::test::lavori;

namespace {

// Drives the private-work window through its attachments page, and reads the results back from
// three places: the entries the pane shows, the rows of AllegatiLavori and the files on disk. Most
// tests fill the database first, then open the window on a work and move between pages by tab key
// or between works by the navigation buttons. Answers to dialogs have to be queued before the
// button that raises them is triggered. Two pieces of state outlive a single test: the global
// PathLavori, which Folders sets and clears, and the static list of started windows, which init()
// empties.
const QString kLavori = QStringLiteral("frmLavoriPrivati");

// A temporary PathLavori.
struct Folders {
    // The body runs after the member root has been constructed, although root is declared below,
    // so its path is already valid here. A Folders has to exist before attach() or the window uses
    // PathLavori.
    Folders() { PathLavori = root.path() + QStringLiteral("/Lavori"); }
    // The global outlives the object, so it is emptied here; otherwise a later test would start
    // with the path of a directory that is already gone.
    ~Folders() { PathLavori.clear(); }
    // Removes the directory with everything in it when the Folders goes out of scope, so each data
    // row starts from an empty tree.
    QTemporaryDir root;
};

// A file of the work written as the pane writes it.
void attach(TestSession &session, qint32 work, const QString &name)
{
    // Opening a file for writing does not create its directory, and root holds no "Lavori" yet.
    // mkpath also succeeds on an existing path, so repeated calls are fine.
    QDir().mkpath(PathLavori);
    const QString path = PathLavori + u'/' + name;
    QFile f(path);
    // A failure here returns from this helper alone: the test is marked as failed, but the caller
    // goes on with its next line.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("dati");
    // Goes straight to the table and past the pane, so a pane already on screen does not know of
    // the row until it reads again. For "301_offerta.pdf" the description is "301_offerta",
    // NomeFile the full path, Percorso its directory, and Cartella 0 marks a file where folders
    // carry 1.
    session.database().connection().execute(
        QStringLiteral("INSERT INTO AllegatiLavori (FK_LavoriPrivati, Descrizione, NomeFile, Percorso, Cartella) "
                       "VALUES (?, ?, ?, ?, 0)"),
        {work, QFileInfo(name).completeBaseName(), path, PathLavori});
}

// Work 123, reliable: the attachments page is among its pages.
void addWork123(TestSession &session)
{
    // The RID is fixed at 123 because the tests spell it out in stored names such as
    // "123_offerta.pdf". It also comes before kFirst in the navigation, which folders() uses to
    // step from one to the other and back.
    session.exec(
        QStringLiteral("INSERT INTO LavoriPrivati (RID, Numero, Oggetto, FK_Cliente, FK_Referente, FK_Regione, "
                       "Affidabilita, Aggiudicata, OpereSubappalto) VALUES (123, 123, 'Lavoro 123', 1, 1, 1, "
                       "1, 0, 1)"));
}

// "addfile delfile openfile word excel newfolder" as 1 and 0.
QString states(const AttachmentPane *pane)
{
    QString s;
    // The order of the keys fixes the position of each digit: "001000" means that openfile alone
    // is enabled. A changed order would shift the meaning of every expected string below.
    for (const char *key : {"addfile", "delfile", "openfile", "word", "excel", "newfolder"})
        s += pane->button(QLatin1String(key))->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// Selects the page by the key kept in the tab's data, not by position. A key that no tab carries
// leaves the current page as it is. Asking for the page already up emits no change signal, so it
// does not count as a new visit.
void showPage(Lavori &w, const QString &key)
{
    auto *tabs = w.child<QTabBar>("tbsLavori");
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabData(i).toString() == key)
            tabs->setCurrentIndex(i);
}

// Gives the key of the page that is up, which stays comparable between works that offer different
// pages. With no current tab the data is invalid and the result is an empty string.
QString pageKey(Lavori &w)
{
    auto *tabs = w.child<QTabBar>("tbsLavori");
    return tabs->tabData(tabs->currentIndex()).toString();
}

} // namespace

// Each test has a _data twin that adds its rows per engine, so each body runs once for each row
// and builds its own database, session and window. The window is declared after the session and
// the folders, and is therefore destroyed before them.
class tst_frmLavoriPrivatiAllegati : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Sends the standard writable locations to test directories, so a run does not touch the
        // settings and data of the user who starts it.
        QStandardPaths::setTestModeEnabled(true);
        // Has to come before the first Lavori, which asks for its window by the name in kLavori.
        registerWorkWindows();
        // Protocol entries and documents open in recording windows, so linked() can check the
        // request itself without needing the real ones.
        for (const char *type : {"frmProtocollo", "frmDocumento"}) {
            const QString name = QLatin1String(type);
            // The name is captured by value because the factory is called long after this loop
            // variable is gone.
            WindowRegistry::instance().registerWindow(name, [name] { return new RecordingWindow(name); });
        }
    }
    // Runs before every data row, not just once per test. The checks compare absolute sizes and
    // positions in this list, so entries left by an earlier row would break them.
    void init() { RecordingWindow::started().clear(); }

    // The protocol entries and documents of the work: numbers, kinds and icons, the
    // orders, another work's rows, the double clicks, a row without date.
    void linked_data() { addEngineRows(); }
    void linked()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addWorks(session);
        // Two steps of "Successivo" from kFirst. The work in between lacks the linked pages, which
        // is what makes the window fall back to its first page on the way.
        const int other = kFirst + 2;
        // Entries 43 and 44 share number 5 in different years. The expected order 44, 43, 42
        // therefore shows numbers ascending and, within one number, the later date first. Entry 45
        // belongs to the other work and must stay out of the first list.
        session.exec(QStringLiteral("INSERT INTO Protocollo (RID, Numero, Anno, Tipo, DataOra, Oggetto, Mittente, "
                                    "Destinatario1, FK_LavoroPrivato) VALUES "
                                    "(42, 42, 2005, 1, '2005-02-01 10:00:00', 'Offerta', 'Rossi', 'Noi', %1), "
                                    "(43, 5, 2004, 2, '2004-06-01 09:00:00', 'Vecchia', NULL, NULL, %1), "
                                    "(44, 5, 2005, 2, '2005-06-01 09:00:00', 'Nuova', NULL, NULL, %1), "
                                    "(45, 9, 2005, 1, '2005-07-01 09:00:00', 'Altro lavoro', NULL, NULL, %2)")
                         .arg(kFirst)
                         .arg(other));
        session.exec(
            QStringLiteral("INSERT INTO TipoDocumenti (RID, CODICE, DESCRIZIONE) VALUES (3, 'FT', 'Fattura')"));
        // Number order would give 7, 8, 9; the expected order is 9, 7, 8, the undated document
        // first and then by date. Document 71 has no contact and must still be listed, with an
        // empty last cell.
        session.exec(QStringLiteral("INSERT INTO TestataDocumenti (RID, FK_TipoDocumento, Numero, Data, FK_Contatto, "
                                    "FK_RifLavoriPrivati) VALUES (70, 3, 7, '2023-04-02 00:00:00', 1, %1), "
                                    "(71, 3, 8, '2023-05-02 00:00:00', NULL, %1), (72, 3, 9, NULL, 2, %1)")
                         .arg(kFirst));
        Lavori w(session, kLavori);
        QVERIFY(w.open(byId(kFirst)));
        w.window()->show();
        auto *protocols = w.child<QTreeWidget>("lswProtocollo");
        auto *documents = w.child<QTreeWidget>("lswDocumenti");
        // Turns a view into one string per row, cells joined by "|", so that order, content and
        // number of cells are compared at once.
        const auto rows = [](const QTreeWidget *view) {
            QStringList out;
            for (int i = 0; i < view->topLevelItemCount(); ++i) {
                QStringList cells;
                for (int c = 0; c < view->columnCount(); ++c)
                    cells << view->topLevelItem(i)->text(c);
                out << cells.join(u'|');
            }
            return out;
        };
        showPage(w, QStringLiteral("protocollo"));
        QCOMPARE(protocols->columnCount(), 6);
        const QStringList entries = rows(protocols);
        QCOMPARE(entries.size(), 3);
        // Compared by its beginning because the check leaves open whatever follows the day in the
        // date cell.
        QVERIFY2(entries.at(0).startsWith(QStringLiteral("0000005|USCITA|01/06/2005")), qPrintable(entries.at(0)));
        QVERIFY(entries.at(1).startsWith(QStringLiteral("0000005|USCITA|01/06/2004")));
        QVERIFY(entries.at(2).startsWith(QStringLiteral("0000042|ARRIVO|01/02/2005")));
        QVERIFY(entries.at(2).endsWith(QStringLiteral("|Offerta|Rossi|Noi")));
        QCOMPARE(protocols->topLevelItem(2)->data(0, LinkedRecordLists::IconRole).toString(), QStringLiteral("PTA_"));
        QCOMPARE(protocols->topLevelItem(0)->data(0, LinkedRecordLists::IconRole).toString(), QStringLiteral("PTU_"));
        // Emitting the signal by hand does not move the current item as a real double click would,
        // so it is set first.
        protocols->setCurrentItem(protocols->topLevelItem(0));
        emit protocols->itemDoubleClicked(protocols->topLevelItem(0), 0);
        QCOMPARE(RecordingWindow::started().size(), 1);
        QCOMPARE(RecordingWindow::started().first().type, QStringLiteral("frmProtocollo"));
        // Entry 44 and not 43: both show number 5, so the number alone would not identify the
        // record to open.
        QCOMPARE(RecordingWindow::started().first().request.rid, 44);
        QCOMPARE(RecordingWindow::started().first().request.year, qint16(2005));

        showPage(w, QStringLiteral("documenti"));
        QCOMPARE(rows(documents), (QStringList{QStringLiteral("Fattura|0009||Impresa Edile"),
                                               QStringLiteral("Fattura|0007|02/04/2023|Rossi Mario"),
                                               QStringLiteral("Fattura|0008|02/05/2023|")}));
        // The stored alignment may also carry a vertical flag, so the horizontal bit is masked out
        // before comparing.
        QCOMPARE(documents->topLevelItem(1)->textAlignment(1) & Qt::AlignRight, int(Qt::AlignRight));
        QCOMPARE(documents->columnWidth(0), 180);
        documents->setCurrentItem(documents->topLevelItem(1));
        emit documents->itemDoubleClicked(documents->topLevelItem(1), 0);
        QCOMPARE(RecordingWindow::started().size(), 2);
        const OpenRequest document = RecordingWindow::started().at(1).request;
        QCOMPARE(RecordingWindow::started().at(1).type, QStringLiteral("frmDocumento"));
        QCOMPARE(document.documentType, QStringLiteral("Fattura"));
        QCOMPARE(document.rid, 70);
        // The year in the request comes from the document's date, 2 April 2023. An undated
        // document has none to give, which is the case tried next.
        QCOMPARE(document.year, qint16(2023));
        {
            zelmor::ui::TestResponder responder;
            responder.answer(zelmor::ui::vbOK);
            documents->setCurrentItem(documents->topLevelItem(0));
            emit documents->itemDoubleClicked(documents->topLevelItem(0), 0);
            QCOMPARE(responder.requests().size(), 1);
        }
        // Still the two windows from before: the undated document raised one message and started
        // nothing.
        QCOMPARE(RecordingWindow::started().size(), 2);

        // Another work lists its own entries; a work without the page brings up the first
        // one, a work with it keeps it up and lists its entries.
        QVERIFY(w.press(ButtonState::Annulla));
        // "Annulla" has just left edit mode. The first step lands on the work without the page,
        // the second on the other one.
        QVERIFY(w.press(ButtonState::Successivo));
        QVERIFY(w.press(ButtonState::Successivo));
        QCOMPARE(w.rid(), QString::number(other));
        QCOMPARE(pageKey(w), QStringLiteral("generale"));
        showPage(w, QStringLiteral("protocollo"));
        QCOMPARE(rows(protocols).size(), 1);
        QVERIFY(rows(protocols).first().contains(QStringLiteral("Altro lavoro")));
        QCOMPARE(documents->topLevelItemCount(), 0);
        QVERIFY(w.press(ButtonState::Primo));
        QCOMPARE(w.rid(), QString::number(kFirst));
        // "Primo" goes directly from one work with the page to another, without passing the one
        // that lacks it, so the page stays up.
        QCOMPARE(pageKey(w), QStringLiteral("protocollo"));
        QCOMPARE(rows(protocols).size(), 3);
    }

    void page_data() { addEngineRows(); }
    void page()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addWorks(session);
        Folders f;
        const int other = kFirst + 2;
        attach(session, kFirst, QStringLiteral("301_offerta.pdf"));
        // The prefix occurs twice in this name. Taking off the leading one gives "A303_B.pdf",
        // while replacing every occurrence would give "AB.pdf".
        attach(session, other, QStringLiteral("303_A303_B.pdf"));
        Lavori w(session, kLavori);
        QVERIFY(w.open(byId(kFirst)));
        // A child of a hidden window reports itself as not visible whatever its page, so without
        // this the check that the pane is hidden would prove nothing.
        w.window()->show();
        auto *pane = w.window()->findChild<AttachmentPane *>();
        QVERIFY(pane);
        QCOMPARE(pane->toolBar()->objectName(), QStringLiteral("tlbLavori"));
        QVERIFY(!pane->isVisible());
        showPage(w, QStringLiteral("allegati"));
        QVERIFY(pane->isVisible() && pane->toolBar()->isVisible());
        QCOMPARE(shownNames(pane), QStringList{QStringLiteral("offerta.pdf")});
        QCOMPARE(states(pane), QStringLiteral("111111"));
        QCOMPARE(pane->button(QStringLiteral("word"))->toolTip(),
                 QStringLiteral("crea un nuovo documento dell'elaboratore di testi"));

        // A row another connection added shows at the next visit.
        attach(session, kFirst, QStringLiteral("301_verbale.pdf"));
        // The detour is needed: selecting the page that is already current would not cause another
        // read.
        showPage(w, QStringLiteral("generale"));
        showPage(w, QStringLiteral("allegati"));
        QCOMPARE(shownNames(pane), (QStringList{QStringLiteral("offerta.pdf"), QStringLiteral("verbale.pdf")}));
        // Another work shown with the page up lists its own rows; the prefix goes once.
        QVERIFY(w.press(ButtonState::Annulla));
        QVERIFY(w.press(ButtonState::Successivo));
        QVERIFY(w.press(ButtonState::Successivo));
        QCOMPARE(w.rid(), QString::number(other));
        showPage(w, QStringLiteral("allegati"));
        QCOMPARE(shownNames(pane), QStringList{QStringLiteral("A303_B.pdf")});

        // A new work: nothing writes, nothing to open.
        QVERIFY(w.press(ButtonState::Nuovo));
        QCOMPARE(shownNames(pane), QStringList());
        // Leaves out the third digit, openfile, and compares the other five. With no saved work
        // there is no record that a file or folder could be attached to.
        QCOMPARE(states(pane).left(2) + states(pane).mid(3), QStringLiteral("00000"));
    }

    // A file added through the toolbar of work 123: the description asked, the copy
    // with the work's prefix in place of a number prefix, its row and its entry.
    void addFile_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("description");
        // Crosses every engine with three source names. The expected values differ in one point:
        // the stored name loses a number prefix, while the proposed description keeps the source
        // name as it was.
        for (Engine engine : engines()) {
            engineRow(engine, "plain") << "offerta.pdf"
                                       << "123_offerta.pdf"
                                       << "offerta.pdf"
                                       << "offerta";
            // "77_" is digits up to the underscore, so it counts as a prefix and "123_" takes its
            // place.
            engineRow(engine, "another prefix") << "77_offerta.pdf"
                                                << "123_offerta.pdf"
                                                << "offerta.pdf"
                                                << "77_offerta";
            // Digits followed by letters are no number prefix, so the whole name stays and "123_"
            // goes in front.
            engineRow(engine, "no number") << "12abc_x.pdf"
                                           << "123_12abc_x.pdf"
                                           << "12abc_x.pdf"
                                           << "12abc_x";
        }
    }
    void addFile()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        QFETCH(QString, source);
        QFETCH(QString, stored);
        QFETCH(QString, listed);
        QFETCH(QString, description);
        addWorks(session);
        addWork123(session);
        Folders f;
        SourceFiles sources;
        Lavori w(session, kLavori);
        QVERIFY(w.open(byId(123)));
        w.window()->show();
        showPage(w, QStringLiteral("allegati"));
        auto *pane = w.window()->findChild<AttachmentPane *>();
        // Queued in the order in which the command asks, first the file and then the description.
        // Both are needed before the trigger, because the questions come up while it is running.
        w.answers().answerFiles({sources.make(source)}).answerText(QStringLiteral("Offerta economica"));
        pane->button(QStringLiteral("addfile"))->trigger();
        const auto asked = w.answers().requests().last();
        QCOMPARE(asked.text, QStringLiteral("Digitare una descrizione per il file: ") + source);
        QCOMPARE(asked.title, QStringLiteral("Aggiunta Allegato al Lavoro"));
        QCOMPARE(asked.defaultText, description);
        const QString root = PathLavori;
        // One row with full path, directory, folder flag 0 and the typed description, not the
        // proposed one. For the plain case it starts with root/123_offerta.pdf.
        QCOMPARE(treeRows(db, QStringLiteral("AllegatiLavori")),
                 QStringList{root + u'/' + stored + u'|' + root + QStringLiteral("|0|Offerta economica")});
        QCOMPARE(files(root), QStringList{stored});
        QCOMPARE(shownNames(pane), QStringList{listed});
        // The engine assigns the RID, so it is read back before the entry's key, "F" plus that
        // number, can be compared.
        const QString rid = column(db, QStringLiteral("SELECT RID FROM AllegatiLavori")).value(0);
        const QTreeWidgetItem *item = pane->list()->topLevelItem(0);
        QCOMPARE(item->data(0, AttachmentPane::KeyRole).toString(), QStringLiteral("F") + rid);
        QCOMPARE(item->data(0, AttachmentPane::RidRole).toString(), rid);
        // The query returns the foreign key itself and not a count, so 123 here is the work the
        // row belongs to.
        QCOMPARE(count(w, QStringLiteral("SELECT FK_LavoriPrivati FROM AllegatiLavori")), 123);
    }

    // Folder "Foto" of work 123: made current with only "..." in it, a file inside, a
    // bad name refused; "..." climbs, another work shown with the page up lists its own
    // rows from the root; the delete question takes "123_Foto" with all below it and
    // leaves "123_FotoX".
    void folders_data() { addEngineRows(); }
    void folders()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addWorks(session);
        addWork123(session);
        Folders f;
        SourceFiles sources;
        // Gives the next work a file of its own, so that moving there shows a list different from
        // that of work 123.
        attach(session, kFirst, QStringLiteral("301_offerta.pdf"));
        const QString root = PathLavori;
        Lavori w(session, kLavori);
        QVERIFY(w.open(byId(123)));
        w.window()->show();
        showPage(w, QStringLiteral("allegati"));
        auto *pane = w.window()->findChild<AttachmentPane *>();
        const auto trigger = [&](const char *key) { pane->button(QLatin1String(key))->trigger(); };
        // Selects by the shown name and then signals a double click on the current item, so
        // selectNames has to make the item current as well.
        const auto open = [&](const QString &name) {
            selectNames(pane, {name});
            emit pane->list()->itemDoubleClicked(pane->list()->currentItem(), 0);
        };
        const auto folderRows = [&] {
            return column(db,
                          QStringLiteral("SELECT NomeFile FROM AllegatiLavori WHERE Cartella = 1 ORDER BY NomeFile"));
        };

        w.answers().answerText(QStringLiteral("Foto"));
        trigger("newfolder");
        // The folder gets the work's prefix on disk and in the table, while the list shows plain
        // "Foto".
        QCOMPARE(pane->currentFolder(), root + QStringLiteral("/123_Foto"));
        QVERIFY(QFileInfo(root + QStringLiteral("/123_Foto")).isDir());
        QCOMPARE(folderRows(), QStringList{root + QStringLiteral("/123_Foto")});
        QCOMPARE(shownNames(pane), QStringList{QStringLiteral("...")});
        const QTreeWidgetItem *up = pane->list()->topLevelItem(0);
        // The entry for going up has no row in the table; its key has -1 where other entries have
        // their RID.
        QCOMPARE(up->data(0, AttachmentPane::KeyRole).toString(), QStringLiteral("F-1"));
        QCOMPARE(up->data(0, AllegatoTagRole).toString(), QStringLiteral("."));
        w.answers().answerFiles({sources.make(QStringLiteral("a.jpg"))}).answerText(QStringLiteral("a"));
        trigger("addfile");
        QCOMPARE(shownNames(pane), (QStringList{QStringLiteral("..."), QStringLiteral("a.jpg")}));
        w.answers().clear();
        // The currency sign is what makes this name invalid. The queued OK closes the message, and
        // the next checks show that neither disk nor table has gained a folder.
        w.answers().answerText(QStringLiteral("a\u00a4b")).answer(zelmor::ui::vbOK);
        trigger("newfolder");
        QCOMPARE(w.messages().last(), QStringLiteral("Nome del file non valido. Modificare il nome del file!"));
        // Inside a folder the file keeps its plain name; the work's prefix is put on at the root.
        QCOMPARE(files(root + QStringLiteral("/123_Foto")), QStringList{QStringLiteral("a.jpg")});
        QCOMPARE(folderRows().size(), 1);
        open(QStringLiteral("..."));
        QCOMPARE(pane->currentFolder(), root);
        QCOMPARE(shownNames(pane), QStringList{QStringLiteral("Foto")});
        open(QStringLiteral("Foto"));
        QCOMPARE(shownNames(pane), (QStringList{QStringLiteral("..."), QStringLiteral("a.jpg")}));

        // The next work, the page still up: its rows, from the root.
        QVERIFY(w.press(ButtonState::Annulla));
        QVERIFY(w.press(ButtonState::Successivo));
        QCOMPARE(w.rid(), QString::number(kFirst));
        QCOMPARE(pageKey(w), QStringLiteral("allegati"));
        // The pane was inside "123_Foto" when the work changed. Keeping that folder would show the
        // new work a directory that belongs to another.
        QCOMPARE(pane->currentFolder(), root);
        QCOMPARE(shownNames(pane), QStringList{QStringLiteral("offerta.pdf")});
        QVERIFY(w.press(ButtonState::Precedente));
        QCOMPARE(shownNames(pane), QStringList{QStringLiteral("Foto")});

        // "123_FotoX" beside it, with a file of its own.
        w.answers().answerText(QStringLiteral("FotoX"));
        trigger("newfolder");
        w.answers().answerFiles({sources.make(QStringLiteral("b.jpg"))}).answerText(QStringLiteral("b"));
        trigger("addfile");
        open(QStringLiteral("..."));
        QCOMPARE(shownNames(pane), (QStringList{QStringLiteral("Foto"), QStringLiteral("FotoX")}));
        // Selects "Foto" alone. "FotoX" begins with the same letters, so a delete that matched
        // paths by their beginning, without the separator, would take it too.
        selectNames(pane, {QStringLiteral("Foto")});
        // Also empties the record of messages, so the comparison below sees the delete question
        // and nothing earlier.
        w.answers().clear();
        w.answers().answer(zelmor::ui::vbYes);
        trigger("delfile");
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Eliminare gli elementi selezionati?")});
        QCOMPARE(w.answers().requests().first().style, int(zelmor::ui::vbYesNo | zelmor::ui::vbQuestion));
        QCOMPARE(sorted(column(db, QStringLiteral("SELECT NomeFile FROM AllegatiLavori WHERE FK_LavoriPrivati = 123"))),
                 (QStringList{root + QStringLiteral("/123_FotoX"), root + QStringLiteral("/123_FotoX/b.jpg")}));
        // "123_Foto" is gone from disk with its a.jpg, while its neighbour and the file of the
        // other work are still there.
        QCOMPARE(files(root), (QStringList{QStringLiteral("123_FotoX"), QStringLiteral("301_offerta.pdf")}));
        QCOMPARE(shownNames(pane), QStringList{QStringLiteral("FotoX")});
    }

    // Without the write right only opening is left; the work's delete removes its rows
    // and keeps the files.
    void rightsAndDelete_data() { addEngineRows(); }
    void rightsAndDelete()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addWorks(session);
        Folders f;
        attach(session, kFirst + 11, QStringLiteral("312_offerta.pdf"));
        {
            // The third argument opens the window without the write right. The block ends before
            // the second window is created, so the two do not exist together.
            Lavori w(session, kLavori, QStringLiteral("1001"));
            QVERIFY(w.open(byId(kFirst + 11)));
            w.window()->show();
            showPage(w, QStringLiteral("generale"));
            w.type("chkAffidabile", QStringLiteral("1"));
            auto *pane = w.window()->findChild<AttachmentPane *>();
            // The attachments page is not visited here, so the pane is told to read by hand before
            // its buttons are checked.
            pane->refresh();
            QCOMPARE(states(pane), QStringLiteral("001000"));
        }
        Lavori w(session, kLavori);
        QVERIFY(w.open(byId(kFirst + 11)));
        QVERIFY(w.press(ButtonState::Annulla));
        // Answers the confirmation that "Cancella" raises, so it has to be queued before the
        // press.
        w.answers().answer(zelmor::ui::vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        // Counts the whole table, which is enough because this test attached a single file.
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM AllegatiLavori")), 0);
        QVERIFY(QFile::exists(PathLavori + QStringLiteral("/312_offerta.pdf")));
    }
};

// Supplies main() with the application object that widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_frmLavoriPrivatiAllegati)
#include "tst_frmlavoriprivati_allegati.moc"
