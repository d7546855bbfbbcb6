// The attachment pane over the six windows' settings, and the hand-off to the
// scanner window, on both engines.

#include "AttachmentFixture.h"
#include "ScanEditStandIn.h"

#include <RecordingDesktop.h>
#include <SecurityShared.h>
#include <TestResponder.h>
#include <WindowRegistry.h>

#include <QAction>
#include <QHeaderView>
#include <QToolBar>
#include <QtTest>

using namespace zelmor::test;
using zelmor::office::RecordingDesktop;
using zelmor::ui::TestResponder;

namespace {

// One row of the settings under test. The factory is held as a pointer and called afresh for each
// data row, so changes a test makes to the returned value stay in that row. What the value points
// to, such as the root string, is still shared.
struct Kind {
    const char *name;
    AttachmentSettings (*settings)();
    const char *ownerTable;
};

// The position in this array is the "kind" value of the data rows. sixSettings_data() counts to 6
// and sixSettings() singles out index 3 as the protocol, so a new or moved entry means changing
// both.
const Kind kKinds[] = {{"contacts", &AttachmentSettings::contacts, "Contatti"},
                       {"tenders", &AttachmentSettings::tenders, "Gare"},
                       {"works", &AttachmentSettings::works, "LavoriPrivati"},
                       {"protocol", &AttachmentSettings::protocol, "Protocollo"},
                       {"certificates", &AttachmentSettings::certificates, "CertificatoConformita"},
                       {"vehicles", &AttachmentSettings::vehicles, "Veicoli"}};

} // namespace

// sixSettings() takes one pane through add, rename, mail, delete, remote mode and toolbar in a
// single pass, so later steps depend on the files that earlier ones left. scan() works on the
// contacts alone and follows a file from the button press to the release. Both change process-wide
// values and put them back at their end, since the rows run one after another in the same process.
class tst_AttachmentReuse : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this slot once before the others, so the name is set before any pane exists.
    void initTestCase() { AppName = QStringLiteral("Prova"); }

    void sixSettings_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("kind");
        // Two engines by six kinds give twelve rows, tagged for example "sqlite contacts". The
        // first element spells out std::pair so that the list's type can be deduced; the second
        // can then be bare braces.
        for (const auto &[engine, engineName] : {std::pair{Engine::SQLite, "sqlite"}, {Engine::PostgreSQL, "postgres"}})
            for (int k = 0; k < 6; ++k)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(engineName, kKinds[k].name))) << int(engine) << k;
    }
    void sixSettings()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        QFETCH(int, kind);
        const Kind &k = kKinds[kind];
        AttachmentSettings settings = k.settings();
        if (settings.layout == AttachmentSettings::Layout::Flat)
            settings.mailRecipient = [] { return QStringLiteral("ufficio@x.it"); };
        // The owner's row exists before anything is attached to it. Its RID, 5, returns below as
        // the prefix of the file names, as in "5_a.pdf".
        session.exec(QStringLiteral("INSERT INTO %1 (RID) VALUES (5)").arg(k.ownerTable));
        QTemporaryDir folder;
        // The settings hold a pointer to the root path, not a copy. Writing through it redirects
        // them to the temporary folder, and a later assignment to root reaches settings that were
        // already handed over.
        QString &root = *const_cast<QString *>(settings.root);
        root = folder.path();
        SourceFiles sources;
        TestResponder responder;
        // Built after the recipient and the root are set; the owner's key then has to be in place
        // before refresh() reads the entries.
        AttachmentOwner o(settings);
        o.rid = 5;
        o.pane->refresh();
        const bool flat = settings.layout == AttachmentSettings::Layout::Flat;
        QCOMPARE(o.pane->list()->columnCount(), flat ? 2 : 3);
        // Index 3 is the protocol's entry in kKinds.
        if (kind == 3)
            QCOMPARE(o.pane->button(QStringLiteral("scan"))->toolTip(), QStringLiteral("Acquisisci da scanner"));
        // With false as the second argument the non-flat layouts ask once for a title, while the
        // flat one asks nothing. The calls below that pass true queue no answer for a title.
        QVERIFY(o.pane->addFile(sources.make("a.pdf"), false));
        QCOMPARE(responder.requests().size(), flat ? 0 : 1);
        if (!flat)
            QCOMPARE(responder.requests().first().title, settings.fileTitle);
        // The flat layout stores the bare name "5_a.pdf"; the others store the full path below the
        // root.
        QCOMPARE(column(db, QStringLiteral("SELECT NomeFile FROM %1 WHERE %2 = 5").arg(settings.table, settings.ownerColumn)),
                 QStringList{flat ? QStringLiteral("5_a.pdf") : root + "/5_a.pdf"});
        o.pane->refresh();
        QCOMPARE(o.shown(), QStringList{"a.pdf"});
        QCOMPARE(o.pane->list()->headerItem()->text(1), flat ? QStringLiteral("Percorso") : QStringLiteral("Descrizione"));
        // The path column is 1 in the flat list and 2 in the other. Both show the full path, so
        // for the flat layout the root is put before the stored name.
        QCOMPARE(o.pane->list()->topLevelItem(0)->text(flat ? 1 : 2), root + "/5_a.pdf");

        // Rename: the flat list writes the stored name alone.
        o.select({"a.pdf"});
        responder.clear();
        responder.answerText("b.pdf");
        o.pane->allegatiRinomina();
        QCOMPARE(column(db, QStringLiteral("SELECT NomeFile FROM %1").arg(settings.table)),
                 QStringList{flat ? QStringLiteral("5_b.pdf") : root + "/5_b.pdf"});
        // The new name was typed as "b.pdf"; the file on disk keeps the owner's prefix.
        QVERIFY(QFileInfo::exists(root + "/5_b.pdf"));

        if (flat) {
            // The protocol mails to the entry's recipient.
            RecordingDesktop desktop;
            o.select({"b.pdf"});
            o.pane->allegatiInviaPosta();
            // value(0) yields an empty mail when none was recorded, so the comparison fails
            // instead of reading past the end of the list.
            QCOMPARE(desktop.mails().value(0).to, QStringList{"ufficio@x.it"});
            // The attachment goes out under the shown name, without the "5_" prefix of the stored
            // file.
            QCOMPARE(QFileInfo(desktop.mails().value(0).attachments.value(0)).fileName(), QStringLiteral("b.pdf"));
        }

        if (settings.deleteMode == AttachmentSettings::DeleteMode::Current) {
            QVERIFY(o.pane->addFile(sources.make("c.pdf"), true));
            QVERIFY(o.pane->addFile(sources.make("d.pdf"), true));
            o.pane->refresh();
            // Three entries are selected, but the one question names b.pdf, the last name passed
            // to select(). After the Yes, c.pdf and d.pdf are still in the list and on disk.
            o.select({"c.pdf", "d.pdf", "b.pdf"});
            responder.clear();
            responder.answer(zelmor::ui::vbYes);
            o.pane->eliminaAllegato();
            QCOMPARE(responder.texts(), QStringList{"Eliminare l'allegato: b.pdf?"});
            QCOMPARE(responder.requests().first().style, int(zelmor::ui::vbYesNo | zelmor::ui::vbQuestion));
            QCOMPARE(o.shown(), QStringList({"c.pdf", "d.pdf"}));
            QCOMPARE(files(root), QStringList({"5_c.pdf", "5_d.pdf"}));
            if (!flat) {
                responder.answerText("Foto");
                QVERIFY(o.pane->creaCartella());
                // The list is emptied and read again, so "Foto" is selected from a fresh load and
                // not from what creaCartella() left in the list.
                o.pane->empty();
                o.pane->refresh();
                o.select({"Foto"});
                responder.clear();
                responder.answer(zelmor::ui::vbNo);
                o.pane->eliminaAllegato();
                QCOMPARE(responder.texts(), QStringList{"Eliminare la cartella: Foto e tutto il suo contenuto?"});
                // After a No both the directory, stored with the owner's prefix, and its entry in
                // the list must still be there.
                QVERIFY(QFileInfo(root + "/5_Foto").isDir());
                QVERIFY(o.item("Foto"));
            }
        }

        if (!settings.remoteDiskForm) {
            // A root on "//<top>/..." stays the disk path whatever the server's name.
            const QString canonical = QDir(folder.path()).canonicalPath();
            // A canonical path such as /tmp/x loses its first slash and gets two, giving //tmp/x.
            // It has the look of a server path but still leads to the same folder.
            root = "//" + canonical.mid(1);
            ModalitaRemota = 1;
            SecurityShared::instance().serverName = QStringLiteral("altrove");
            AttachmentOwner remote(settings);
            remote.rid = 5;
            remote.pane->refresh();
            QVERIFY(remote.pane->addFile(sources.make("r.pdf"), true));
            // Remote mode and the server name are put back before the file is looked for at its
            // plain local path.
            ModalitaRemota = 0;
            SecurityShared::instance().serverName.clear();
            QVERIFY(QFileInfo::exists(canonical + "/5_r.pdf"));
        }

        if (settings.toolbarName == QLatin1String("tlbGare") && settings.table == QLatin1String("AllegatiGare")) {
            QStringList clicks;
            o.write = false;
            // The client claims "addfile" and reports it enabled. The button is therefore on
            // although the owner may not write, while the unclaimed "word" stays off: "10".
            o.pane->setToolbarClient(AttachmentToolbarClient{{"addfile"}, [&](const QString &key) { clicks << key; },
                                                             [](const QString &) { return true; }});
            QCOMPARE(o.states({"addfile", "word"}), QStringLiteral("10"));
            o.pane->button("addfile")->trigger();
            QCOMPARE(clicks, QStringList{"addfile"});
            // Without a client the pane decides again, and with write false the button goes off.
            // After write changes, updateToolbar() is called before the state is checked.
            o.pane->setToolbarClient(std::nullopt);
            QVERIFY(!o.enabled("addfile"));
            o.write = true;
            o.pane->updateToolbar();
            QVERIFY(o.enabled("addfile"));
            responder.clear();
            responder.cancel();
            o.pane->button("addfile")->trigger(); // the file box, cancelled
            // Still one click: this press went to the pane's own file box and not to the former
            // client.
            QCOMPARE(clicks.size(), 1);
            QCOMPARE(responder.requests().first().filter, QStringLiteral("Tutti i file (*.*)|*.*"));
            o.pane->setButtonVisible("word", false);
            QVERIFY(!o.pane->button("word")->isVisible());
        }
        // The string outlives this function, so the path of the temporary folder must not stay in
        // it for the next row.
        root.clear();
    }

    void scan_data() { addEngineRows(); }
    void scan()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        session.exec(QStringLiteral("INSERT INTO Contatti (RID) VALUES (12)"));
        session.exec(QStringLiteral("INSERT INTO Contatti (RID) VALUES (13)"));
        QTemporaryDir folder;
        PathAllegati = folder.path();
        SourceFiles sources;
        TestResponder responder;
        QStringList advice;
        // The callback keeps a reference to the local list, so it is taken out again before the
        // function ends. Key and text go into the same list, which makes one piece of advice two
        // entries.
        ScanHandOff::setAdviser([&](const QString &key, const QString &text) { advice << key << text; });
        ScanEditStandIn::opened.clear();
        WindowRegistry::instance().registerWindow(ScanHandOff::WindowType, [] { return new ScanEditStandIn; });
        AttachmentOwner o(AttachmentSettings::contacts());
        o.pane->refresh();
        QVERIFY(o.enabled("scan"));
        o.pane->button("scan")->trigger();
        QCOMPARE(ScanEditStandIn::opened.size(), 1);
        QCOMPARE(advice, QStringList({"ScanProtocol",
                                      "Per aggiungere un documento al Protocollo è necessario eseguire una scansione "
                                      "oppure selezionare un documento esistente. Infine chiudere la finestra di "
                                      "\"Gestione Scanner\" per tornare alla finestra \"Protocollo\"."}));
        // The contact shown when the scanner window closes gets the file.
        o.rid = 13;
        // The owner's key moved to 13 after the button was pressed. The stored row must carry 13,
        // so the owner is read at release and not at the press.
        ScanEditStandIn::opened.first()->release(sources.make("scansione.pdf"));
        QCOMPARE(responder.texts(), QStringList{"Digitare una descrizione per il file: scansione.pdf"});
        QCOMPARE(column(db, "SELECT FK_Contatto FROM AllegatiContatti"), QStringList{"13"});
        QCOMPARE(o.shown(), QStringList{"scansione.pdf"});

        // An empty release.
        responder.clear();
        o.pane->getFileFromScanner();
        ScanEditStandIn::opened.last()->release(QString());
        QCOMPARE(responder.texts(), QStringList{"Nessun documento selezionato!"});
        QCOMPARE(responder.requests().first().style, int(zelmor::ui::vbInformation));

        // Of two scans only the second's release attaches.
        responder.clear();
        o.pane->getFileFromScanner();
        o.pane->getFileFromScanner();
        const int n = int(ScanEditStandIn::opened.size());
        // The earlier window releases first, while the later request is pending. Its file is
        // dropped without using up that request, so "seconda" is attached and "prima" is not.
        ScanEditStandIn::opened.at(n - 2)->release(sources.make("prima.pdf"));
        ScanEditStandIn::opened.at(n - 1)->release(sources.make("seconda.pdf"));
        // Descriptions are stored without the extension, although the list showed "scansione.pdf".
        QCOMPARE(column(db, "SELECT Descrizione FROM AllegatiContatti ORDER BY Descrizione"),
                 QStringList({"scansione", "seconda"}));
        // A new contact meanwhile attaches nothing.
        o.pane->getFileFromScanner();
        o.rid = -1;
        responder.clear();
        ScanEditStandIn::opened.last()->release(sources.make("terza.pdf"));
        QVERIFY(responder.requests().isEmpty());
        // The two rows are "scansione" and "seconda"; the release for key -1 neither asked nor
        // stored anything.
        QCOMPARE(column(db, "SELECT COUNT(*) FROM AllegatiContatti"), QStringList{"2"});

        // The windows go first, then the factory and the adviser, so nothing opened here outlives
        // the locals that the callbacks refer to.
        ScanEditStandIn::deleteAll();
        WindowRegistry::instance().unregisterWindow(ScanHandOff::WindowType);
        ScanHandOff::setAdviser({});
        PathAllegati.clear();
    }
};

QTEST_MAIN(tst_AttachmentReuse)
#include "tst_attachmentreuse.moc"
