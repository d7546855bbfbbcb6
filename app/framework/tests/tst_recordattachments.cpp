// A record window with an attachment pane, on both engines: the pane goes back to its
// root with every record, is refreshed with a row only while it shows, recomputes its
// toolbar when the window enters or leaves edit, and takes the record-form protocol's
// attachment operations.

#include "AttachmentFixture.h"
#include "GareStandIn.h"
#include "RecordWindowDriver.h"

#include <AttachmentsClipboard.h>
#include <RecordingDesktop.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QStandardPaths>
#include <QtTest>

using namespace zelmor::test;
using zelmor::office::RecordingDesktop;

namespace {

// The tender stand-in with its attachments below the fields.
class GareWithAttachments : public GareStandIn {
public:
    GareWithAttachments()
    {
        AttachmentSettings settings = AttachmentSettings::tenders();
        settings.ownerId = [this] { return shownRID(); };
        settings.canWrite = [this] { return canWrite(); };
        pane = new AttachmentPane(std::move(settings), fraMain());
        fraMain()->layout()->addWidget(pane);
        setAttachmentPane(pane);
    }
    AttachmentPane *pane;
};

// The first tender, in view.
OpenRequest firstInView()
{
    OpenRequest request;
    request.rid = 0;
    return request;
}

QStringList shown(const AttachmentPane *pane)
{
    QStringList names;
    for (int i = 0; i < pane->list()->topLevelItemCount(); ++i)
        names << pane->list()->topLevelItem(i)->text(0);
    return names;
}

void select(const AttachmentPane *pane, const QString &text)
{
    const auto found = pane->list()->findItems(text, Qt::MatchExactly, 0);
    QVERIFY(!found.isEmpty());
    pane->list()->clearSelection();
    pane->list()->setCurrentItem(found.first());
    found.first()->setSelected(true);
}

// Two tenders: 21 (number 1) with a folder Doc holding b.pdf and a file a.pdf at the
// root, 22 (number 2) with c.pdf.
struct Tenders {
    explicit Tenders(TestSession &session) : db(session.database())
    {
        session.exec(QStringLiteral("INSERT INTO Gare (RID, Numero, Oggetto) VALUES (21, 1, 'Ponte')"));
        session.exec(QStringLiteral("INSERT INTO Gare (RID, Numero, Oggetto) VALUES (22, 2, 'Strada')"));
        PathGare = root.path();
        AppName = QStringLiteral("Prova");
        const QString r = PathGare;
        add(21, "Doc", r + "/21_Doc", r, true);
        add(21, "a", r + "/21_a.pdf", r, false);
        add(21, "b", r + "/21_Doc/b.pdf", r + "/21_Doc", false);
        add(22, "c", r + "/22_c.pdf", r, false);
    }
    ~Tenders() { PathGare.clear(); }
    void add(qint32 owner, const char *description, const QString &path, const QString &folder, bool isFolder)
    {
        if (isFolder) {
            QDir().mkpath(path);
        } else {
            QDir().mkpath(folder);
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write("dati");
        }
        db.connection().execute(QStringLiteral("INSERT INTO AllegatiGare (FK_Gara, Descrizione, NomeFile, Percorso, "
                                               "Cartella) VALUES (?, ?, ?, ?, ?)"),
                                {owner, QString::fromLatin1(description), path, folder, isFolder ? 1 : 0});
    }
    TestDatabase &db;
    QTemporaryDir root;
};

} // namespace

class tst_RecordAttachments : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void paneFollowsTheRecord_data() { addEngineRows(); }
    void paneFollowsTheRecord()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        Tenders t(session);
        RecordWindowDriver<GareWithAttachments> w(session, kGareRights);
        QVERIFY(w.open(firstInView()));
        AttachmentPane *pane = w.window()->pane;
        QCOMPARE(w.window()->attachmentPane(), pane);
        // Opened before the window showed: nothing read yet.
        QVERIFY(shown(pane).isEmpty());
        pane->refresh();
        QCOMPARE(shown(pane), QStringList({"Doc", "a.pdf"}));
        select(pane, "Doc");
        pane->visualizzaAllegato();
        QCOMPARE(shown(pane), QStringList({"...", "b.pdf"}));

        // Another record while the pane shows: its root, read at once.
        QVERIFY(w.press(ButtonState::Successivo));
        QCOMPARE(pane->currentFolder(), PathGare);
        QCOMPARE(shown(pane), QStringList{"c.pdf"});

        // While hidden the pane is only emptied; the next row shown while it shows is read.
        pane->hide();
        QVERIFY(w.press(ButtonState::Primo));
        QVERIFY(shown(pane).isEmpty());
        QCOMPARE(pane->currentFolder(), PathGare);
        pane->show();
        QVERIFY(w.press(ButtonState::Aggiorna));
        QCOMPARE(shown(pane), QStringList({"Doc", "a.pdf"}));

        // A new record: nothing listed, nothing to add to; cancel reads the row again.
        QVERIFY(w.press(ButtonState::Nuovo));
        QVERIFY(shown(pane).isEmpty());
        QVERIFY(!pane->button("addfile")->isEnabled());
        QVERIFY(!pane->button("newfolder")->isEnabled());
        QVERIFY(w.press(ButtonState::Annulla));
        QCOMPARE(shown(pane), QStringList({"Doc", "a.pdf"}));
        QVERIFY(pane->button("newfolder")->isEnabled());

        // The toolbar follows the mode: a client's key enabled only while editing.
        GareWithAttachments *form = w.window();
        pane->setToolbarClient(
            AttachmentToolbarClient{{"addfile"}, {}, [form](const QString &) { return form->isEditing(); }});
        QVERIFY(!pane->button("addfile")->isEnabled());
        QVERIFY(w.press(ButtonState::Modifica));
        QVERIFY(pane->button("addfile")->isEnabled());
        QVERIFY(w.press(ButtonState::Annulla));
        QVERIFY(!pane->button("addfile")->isEnabled());
    }

    void operationsGoToThePane_data() { addEngineRows(); }
    void operationsGoToThePane()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        Tenders t(session);
        SourceFiles sources;
        RecordingDesktop desktop;
        RecordWindowDriver<GareWithAttachments> w(session, kGareRights);
        QVERIFY(w.open(firstInView()));
        GareWithAttachments *form = w.window();
        AttachmentPane *pane = form->pane;
        pane->refresh();
        select(pane, "a.pdf");
        RecordForm &protocol = *form;

        protocol.allegatiCopia();
        QCOMPARE(QApplication::clipboard()->mimeData()->urls(),
                 QList<QUrl>{QUrl::fromLocalFile(PathGare + "/21_a.pdf")});

        w.answers().answerText("d.pdf");
        protocol.allegatiRinomina();
        QCOMPARE(column(db, "SELECT NomeFile FROM AllegatiGare WHERE Descrizione = 'd.pdf'"),
                 QStringList{PathGare + "/21_d.pdf"});

        QVERIFY(setClipboardFiles({sources.make("nuovo.pdf")}));
        w.answers().answerText("Nuovo");
        protocol.allegatiIncolla();
        QCOMPARE(column(db, "SELECT NomeFile FROM AllegatiGare WHERE Descrizione = 'Nuovo'"),
                 QStringList{PathGare + "/21_nuovo.pdf"});

        QTemporaryDir floppy;
        select(pane, "d.pdf");
        w.answers().answerFile(floppy.path());
        protocol.allegatiInviaFloppy();
        QCOMPARE(files(floppy.path()), QStringList{"d.pdf"});
        protocol.allegatiInviaPosta();
        QCOMPARE(desktop.mails().size(), 1);
        QCOMPARE(QFileInfo(desktop.mails().first().attachments.value(0)).fileName(), QStringLiteral("d.pdf"));
        QVERIFY(w.answers().unscripted().isEmpty());

        // A window without a pane does nothing with them.
        RecordWindowDriver<GareStandIn> plain(session, kGareRights);
        QVERIFY(plain.open(firstInView()));
        RecordForm &bare = *plain.window();
        const int mails = int(desktop.mails().size());
        bare.allegatiCopia();
        bare.allegatiRinomina();
        bare.allegatiIncolla();
        bare.allegatiInviaFloppy();
        bare.allegatiInviaPosta();
        QVERIFY(plain.answers().requests().isEmpty());
        QCOMPARE(int(desktop.mails().size()), mails);
    }
};

QTEST_MAIN(tst_RecordAttachments)
#include "tst_recordattachments.moc"
