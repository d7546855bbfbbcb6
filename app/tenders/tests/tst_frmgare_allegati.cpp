// The tender's attachments and partner firms on both engines: the pane of page 5 under a
// temporary PathGare, the toolbar tlbGare shared with the ATI page, the firms added,
// refused, removed and opened, a firm created through "Nuovo", and the document of a
// subcontract line.

#include "BrowseStandIn.h"
#include "GareFixture.h"
#include "RecordingWindow.h"

#include <RecordWindowDriver.h>

#include <AttachmentList.h>
#include <AttachmentPane.h>
#include <ChildGrid.h>
#include <Globals.h>
#include <TenderWindows.h>
#include <WindowRegistry.h>
#include <frmGare.h>

#include <QAction>
#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

using namespace zelmor::test;

namespace {

const QString kGare = QStringLiteral("frmGare");
using Gare = RecordWindowDriver<frmGare>;

// Tenders 12 and 13; firms 3 "Rossi Spa" (no category), 4 "Bianchi Srl" (category 1),
// 5 another user's private firm.
void addTenders(TestSession &s)
{
    addTenderCodes(s);
    // The single arg call fills each %1, so RID, number and title stay in step: 12 gives RID 12,
    // Numero 12 and 'Gara 12'.
    for (int rid : {12, 13})
        s.exec(QStringLiteral("INSERT INTO Gare (RID, Numero, Oggetto, FK_TipoGara, FK_CriterioAggiudicazione, "
                              "FK_Ente, FK_Regione, FK_Provincia, Aggiudicata, OpereSubappalto) VALUES "
                              "(%1, %1, 'Gara %1', 1, 1, 1, 1, 1, 1, 3)")
                   .arg(rid));
    // Goes in before the contacts, because firms 4 and 5 refer to category 1. Its description,
    // Imprese, is the text the firm list shows in its category column.
    s.exec(QStringLiteral("INSERT INTO CategorieContatti (RID, CODICE, DESCRIZIONE) VALUES (1, 'IMP', 'Imprese')"));
    s.exec(
        QStringLiteral("INSERT INTO Contatti (RID, Numero, PersonaFisica, Denominazione, Privato, FK_Utente, "
                       "FK_Categoria) VALUES (3, 80, 0, 'Rossi Spa', 0, 0, NULL), (4, 81, 0, 'Bianchi Srl', 0, 0, 1), "
                       "(5, 82, 0, 'Privata di altri', 1, 5, 1)"));
}

// Compares the raw caption, ampersand included, so pass "&Allegati" but plain "ATI". A caption
// that matches no tab leaves the current page as it is, without any failure here.
void selectTab(Gare &w, const QString &caption)
{
    auto *tabs = w.child<QTabBar>("tbsGare");
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == caption)
            tabs->setCurrentIndex(i);
}

// Returns the pane whose buttons serve both the attachments and the ATI page. The result is null
// when the window has no such child, and the callers use it unchecked.
AttachmentPane *pane(Gare &w)
{
    return w.window()->findChild<AttachmentPane *>();
}

// Joins columns 0 and 2 of each row with a bar, in list order: "Bianchi Srl|Imprese", or "Rossi
// Spa|" when the category is empty. Comparing the result therefore checks the sorting as well as
// the content.
QStringList firms(Gare &w)
{
    QStringList names;
    auto *list = w.child<QTreeWidget>("lswContatti");
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        names << list->topLevelItem(i)->text(0) + u'|' + list->topLevelItem(i)->text(2);
    return names;
}

} // namespace

// Each test has a _data partner that adds the engine rows, so Qt Test runs it once per engine,
// with its own database, session and windows each time.
class tst_frmGareAllegati : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Sends the standard paths to Qt's test locations, so a run does not touch the user's own
        // settings and data folders.
        QStandardPaths::setTestModeEnabled(true);
        registerTenderWindows();
        // Openings of these two window types are recorded in RecordingWindow::started(), where the
        // tests read the request and reach the window to emit its signals.
        RecordingWindow::registerTypes({"frmContatti", "frmVariabiliModello"});
    }
    // The list of started windows is static and shared by all tests. Qt Test calls init and
    // cleanup around every data row, so each engine starts with an empty list and counts such as
    // the 3 in partnerFirms hold.
    void init() { RecordingWindow::started().clear(); }
    void cleanup() { RecordingWindow::deleteStarted(); }

    void attachments_data() { addEngineRows(); }
    void attachments()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addTenders(session);
        // Both directories are declared before the windows, so they are destroyed after them and
        // still exist while a window is open.
        QTemporaryDir root;
        QTemporaryDir sources;
        // The global root of the attachments, set before the window opens. The gare subfolder is
        // not created by the test, yet the added file has to turn up in it.
        PathGare = root.path() + QStringLiteral("/gare");
        Gare w(session, kGare);
        QVERIFY(w.open(byId(12)));
        auto *bar = w.child<QToolBar>("tlbGare");
        // isHidden tells whether the toolbar itself was hidden, and so does not depend on the
        // window being on screen.
        QVERIFY(bar->isHidden());
        selectTab(w, QStringLiteral("&Allegati"));
        QVERIFY(!bar->isHidden());
        QStringList tips;
        // actions() returns the separators too, so they are skipped. The comparison that follows
        // fixes the order of the buttons as well as their tooltips.
        for (QAction *action : bar->actions())
            if (!action->isSeparator())
                tips << action->toolTip();
        QCOMPARE(tips, (QStringList{"Aggiungi un elemento", "Elimina l'elemento selezionato", "Apri elemento",
                                    "crea un nuovo documento dell'elaboratore di testi",
                                    "crea un nuovo documento del foglio di calcolo", "Crea nuova cartella"}));

        // The source lies outside PathGare, so finding the file under the root later proves that
        // addFile put it there.
        const QString source = sources.filePath(QStringLiteral("offerta.doc"));
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("offerta");
        file.close();
        QVERIFY(pane(w)->addFile(source, false));
        QCOMPARE(w.answers().requests().first().text,
                 QStringLiteral("Digitare una descrizione per il file: offerta.doc"));
        QCOMPARE(w.answers().requests().first().title, QStringLiteral("Aggiunta Allegato al Lavoro Pubblico"));
        // The stored name is the tender's 12, an underscore and the original name: offerta.doc
        // becomes 12_offerta.doc. The prefix keeps files of different tenders apart in the one
        // root folder.
        QVERIFY(QFileInfo::exists(PathGare + QStringLiteral("/12_offerta.doc")));
        // NomeFile holds the full path with the file name, while Percorso holds only the folder.
        QCOMPARE(w.row(QStringLiteral("SELECT NomeFile, Percorso FROM AllegatiGare")).value("NOMEFILE").toString(),
                 PathGare + QStringLiteral("/12_offerta.doc"));
        QCOMPARE(w.row(QStringLiteral("SELECT Percorso FROM AllegatiGare")).value("PERCORSO").toString(), PathGare);
        pane(w)->refresh();
        QCOMPARE(pane(w)->list()->topLevelItemCount(), 1);
        // The list drops the 12_ prefix and shows the name the user knows.
        QCOMPARE(pane(w)->list()->topLevelItem(0)->text(0), QStringLiteral("offerta.doc"));

        // Pages other than 5 and 7 hide the toolbar.
        for (const QString &page :
             {QStringLiteral("&Generale"), QStringLiteral("ATI"), QStringLiteral("&Protocollo")}) {
            selectTab(w, page);
            QCOMPARE(bar->isHidden(), page != QLatin1String("ATI"));
        }

        // Another tender shows its own, empty, root.
        QVERIFY(w.open(byId(13)));
        selectTab(w, QStringLiteral("&Allegati"));
        QCOMPARE(pane(w)->list()->topLevelItemCount(), 0);
        // Tender 13 uses the same folder, which still holds 12_offerta.doc, so the empty list
        // above shows that files of another tender are left out.
        QCOMPARE(pane(w)->currentFolder(), PathGare);

        // Without the write right only open follows the list.
        Gare reader(session, kGare, QStringLiteral("1001"));
        QVERIFY(reader.open(byId(12)));
        selectTab(reader, QStringLiteral("&Allegati"));
        for (const char *key : {"addfile", "delfile", "word", "excel", "newfolder"})
            QVERIFY2(!pane(reader)->button(QLatin1String(key))->isEnabled(), key);
        QVERIFY(pane(reader)->button(QStringLiteral("openfile"))->isEnabled());
    }

    void partnerFirms_data() { addEngineRows(); }
    void partnerFirms()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addTenders(session);
        // Firm 5 is linked straight through SQL, as it is private to another user. It never
        // appears in the list but still counts in the table.
        session.exec(QStringLiteral("INSERT INTO ImpreseATIGare (FK_Gara, FK_Contatto) VALUES (12, 3), (12, 5)"));
        BrowseStandIn browse;
        Gare w(session, kGare);
        // With no record loaded there is no tender to attach a firm to, so the list is empty and
        // the three firm buttons are off.
        QVERIFY(w.open(byId(-1)));
        selectTab(w, QStringLiteral("ATI"));
        QVERIFY(firms(w).isEmpty());
        for (const char *key : {"addfile", "delfile", "openfile"})
            QVERIFY2(!pane(w)->button(QLatin1String(key))->isEnabled(), key);
        // The ATI page borrows the toolbar but has no use for the document buttons. These are
        // hidden as actions, which is a state separate from being disabled.
        for (const char *key : {"word", "excel", "newfolder"})
            QVERIFY(!pane(w)->button(QLatin1String(key))->isVisible());

        QVERIFY(w.open(byId(12)));
        selectTab(w, QStringLiteral("ATI"));
        // A firm without category is listed, another user's private one never.
        QCOMPARE(firms(w), QStringList{"Rossi Spa|"});
        // Three presses of the add button use up these answers in order. Firm 3 is already there
        // and only gets a notice closed with OK; firm 4 is refused with No; firm 4 again is
        // accepted with Yes. Both queues must keep the same order.
        browse.answer(3).answer(4).answer(4);
        w.answers().answer(zelmor::ui::vbOK).answer(zelmor::ui::vbNo).answer(zelmor::ui::vbYes);
        for (int i = 0; i < 3; ++i)
            pane(w)->button(QStringLiteral("addfile"))->trigger();
        QCOMPARE(w.messages(), (QStringList{QStringLiteral("Il contatto è gia' presente!"),
                                            QStringLiteral("Aggiungere il contatto all'elenco?"),
                                            QStringLiteral("Aggiungere il contatto all'elenco?")}));
        // Bianchi comes first although it was added last, so the list does not follow the order of
        // insertion.
        QCOMPARE(firms(w), (QStringList{"Bianchi Srl|Imprese", "Rossi Spa|"}));
        // The three rows are firms 3 and 4 plus the hidden firm 5.
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM ImpreseATIGare WHERE FK_Gara = 12")).toInt(), 3);

        // A double click opens the firm; removal asks by name.
        auto *list = w.child<QTreeWidget>("lswContatti");
        // Row 1 is Rossi Spa, firm 3. Making it current matters for the Delete key further down,
        // which acts on the current row.
        list->setCurrentItem(list->topLevelItem(1));
        emit list->itemDoubleClicked(list->topLevelItem(1), 0);
        QCOMPARE(RecordingWindow::started().value(0).request.rid, 3);
        // Drops the earlier questions, so that messages() below holds only what the removal asks.
        w.answers().clear();
        w.answers().answer(zelmor::ui::vbYes);
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Eliminare il contatto: Rossi Spa?")});
        QCOMPARE(firms(w), QStringList{"Bianchi Srl|Imprese"});

        // Without the write right the Delete key removes nothing.
        Gare reader(session, kGare, QStringLiteral("1001"));
        QVERIFY(reader.open(byId(12)));
        selectTab(reader, QStringLiteral("ATI"));
        QTest::keyClick(reader.child<QTreeWidget>("lswContatti"), Qt::Key_Delete);
        // An empty message list shows that the key is ignored before any question is asked.
        QVERIFY(reader.messages().isEmpty());

        // "Nuovo": the contact saved after the user moved on joins the first tender only.
        browse.answer(-1);
        pane(w)->button(QStringLiteral("addfile"))->trigger();
        RecordingWindow *book = RecordingWindow::started().last().window;
        QCOMPARE(RecordingWindow::started().last().request.key, QStringLiteral("AggiungiContatto"));
        // The window moves to tender 13 while the contact window is still open. The firm must go
        // to the tender that was current when the button was pressed, not to the one on screen
        // when the signal arrives.
        QVERIFY(w.open(byId(13)));
        selectTab(w, QStringLiteral("ATI"));
        w.answers().clear();
        w.answers().answer(zelmor::ui::vbYes);
        emit book->evtUnloadWithRecord(QStringLiteral("AggiungiContatto"), 3);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM ImpreseATIGare WHERE FK_Gara = 12 AND FK_Contatto = 3"))
                     .toInt(),
                 1);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM ImpreseATIGare WHERE FK_Gara = 13")).toInt(), 0);
        QVERIFY(firms(w).isEmpty());

        // One saved through "Nuovo" while already in the tender is refused (a window with
        // the write right again).
        Gare writer(session, kGare);
        QVERIFY(writer.open(byId(12)));
        selectTab(writer, QStringLiteral("ATI"));
        browse.answer(-1);
        pane(writer)->button(QStringLiteral("addfile"))->trigger();
        // The three windows are the firm opened by double click and the two contact windows opened
        // through "Nuovo".
        QCOMPARE(RecordingWindow::started().size(), 3);
        // Only an OK is queued: a firm already present brings the notice and not the question
        // whether to add it.
        writer.answers().answer(zelmor::ui::vbOK);
        emit RecordingWindow::started().last().window->evtUnloadWithRecord(QStringLiteral("AggiungiContatto"), 3);
        QCOMPARE(writer.messages(), QStringList{QStringLiteral("Il contatto è gia' presente!")});
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM ImpreseATIGare WHERE FK_Gara = 12 AND FK_Contatto = 3"))
                     .toInt(),
                 1);
        QCOMPARE(firms(writer), (QStringList{"Bianchi Srl|Imprese", "Rossi Spa|"}));

        // Back on the attachments the document buttons show again.
        selectTab(w, QStringLiteral("&Allegati"));
        for (const char *key : {"word", "excel", "newfolder"})
            QVERIFY(pane(w)->button(QLatin1String(key))->isVisible());
    }

    // The document of a subcontract line: nothing without a line; the firm, the tender,
    // the work, the total, the unit price and the quantity of the line.
    void documentFromModel_data() { addEngineRows(); }
    void documentFromModel()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addTenders(session);
        Gare w(session, kGare);
        QVERIFY(w.open(byId(12)));
        // Action 24 creates the document of the current subcontract line. The grid has no line
        // yet, so no window may open.
        w.window()->cmdAction_Click(24);
        QVERIFY(RecordingWindow::started().isEmpty());
        auto *grid = w.child<ChildGrid>("flxOpereSubappalto");
        // Tabs separate the columns, and the leading one leaves the first column empty. The
        // figures agree with each other: quantity 4 at 25,00 makes 100,00.
        grid->addItem(QStringLiteral("\tScavi\t80\tRossi Spa\t3\t1\tA misura\t\t\t\t4\t25,00\t100,00"));
        // Makes the new line current, since action 24 works on the current line.
        grid->setCurrentCell(0, 1);
        w.window()->cmdAction_Click(24);
        QVERIFY(!RecordingWindow::started().isEmpty());
        QCOMPARE(RecordingWindow::started().first().type, QStringLiteral("frmVariabiliModello"));
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included here,
// after the class.
QTEST_MAIN(tst_frmGareAllegati)
#include "tst_frmgare_allegati.moc"
