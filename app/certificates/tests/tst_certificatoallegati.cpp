// The attachments page of the certificate window on both engines: files and folders of
// the shown certificate under PathCertificati through the page's toolbar, the owner
// prefix of stored and shown names, existing names refused, the office buttons shown
// and hidden together, the buttons of a new certificate and of the view right, a pane
// emptied when another certificate shows, and the certificate's rows deleted with it.

#include "AttachmentFixture.h"
#include "RecordWindowDriver.h"

#include <AttachmentsClipboard.h>
#include <CertificateWindows.h>
#include <frmCertificatoConformita.h>

#include <QTabBar>
#include <QToolBar>
#include <QtTest>

using namespace zelmor::test;

namespace {

const QString kName = QStringLiteral("frmCertificatoConformita");
using Certificato = RecordWindowDriver<frmCertificatoConformita>;
constexpr int kAllegati = 3;
const QStringList kKeys{"addfile", "delfile", "openfile", "word", "excel", "newfolder"};

// Certificates 57 (number 1) and 5 (number 2) of client 15, under a temporary root.
struct Certificates {
    explicit Certificates(TestSession &s)
    {
        s.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, Denominazione, Privato, FK_Utente) VALUES "
                              "(15, 115, 'Rossi', 0, 0)"));
        s.exec(QStringLiteral("INSERT INTO CertificatoConformita (RID, Numero, Data, FK_Anagrafe) VALUES "
                              "(57, 1, '2024-03-01 00:00:00', 15), (5, 2, '2024-03-02 00:00:00', 15)"));
        PathCertificati = root.path() + QStringLiteral("/Certificati");
        AppName = QStringLiteral("Prova");
    }
    ~Certificates() { PathCertificati.clear(); }
    QString stored(const QString &name) const { return PathCertificati + u'/' + name; }
    QTemporaryDir root;
    SourceFiles sources;
};

struct Page {
    explicit Page(Certificato &w)
        : tabs(w.child<QTabBar>("tbsCertificato")), pane(w.window()->findChild<AttachmentPane *>())
    {
    }
    void show() const { tabs->setCurrentIndex(kAllegati); }
    QStringList shown() const { return shownNames(pane); }
    void select(const QString &text) const { selectNames(pane, {text}); }
    QString states() const
    {
        QString s;
        for (const QString &key : kKeys)
            s += pane->button(key) && pane->button(key)->isEnabled() ? u'1' : u'0';
        return s;
    }
    void press(const char *key) const { pane->button(QLatin1String(key))->trigger(); }
    QTabBar *tabs;
    AttachmentPane *pane;
};

OpenRequest byId(qint32 rid)
{
    OpenRequest request;
    request.rid = rid;
    return request;
}

} // namespace

class tst_CertificatoAllegati : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerCertificateWindows(); }

    void filesAndFolders_data() { addEngineRows(); }
    void filesAndFolders()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        Certificates c(session);
        Certificato w(session, kName, QStringLiteral("1110"));
        QVERIFY(w.open(byId(57)));
        const Page p(w);
        QVERIFY(p.pane);
        QCOMPARE(p.pane->toolBar()->objectName(), QStringLiteral("tlbCertificati"));
        QCOMPARE(p.pane->button("newfolder")->toolTip(), QStringLiteral("Crea una nuva cartella"));
        p.show();
        QVERIFY(p.shown().isEmpty());
        QCOMPARE(p.states(), QStringLiteral("100111"));
        // The office buttons and their separator hide and show together.
        const auto visible = [&p] {
            QString s;
            for (const char *key : {"openfile", "sep", "word", "excel", "sep2"})
                s += p.pane->button(QLatin1String(key))->isVisible() ? u'1' : u'0';
            return s;
        };
        w.window()->showOfficeButtons(false);
        QCOMPARE(visible(), QStringLiteral("10001"));
        w.window()->showOfficeButtons(true);
        QCOMPARE(visible(), QStringLiteral("11111"));

        // "Offerta.pdf" at the root: its description asked, the owner's prefix on disk.
        w.answers().answerFile(c.sources.make("Offerta.pdf")).answerText(QStringLiteral("Offerta"));
        p.press("addfile");
        QCOMPARE(w.messages().last(), QStringLiteral("Digitare una descrizione per il file: Offerta.pdf"));
        QCOMPARE(w.answers().requests().last().title,
                 QStringLiteral("Aggiunta Allegato al Certificato di Conformità"));
        QVERIFY(QFileInfo::exists(c.stored("57_Offerta.pdf")));
        QCOMPARE(treeRows(db, QStringLiteral("AllegatiCertificati")),
                 QStringList{c.stored("57_Offerta.pdf") + u'|' + PathCertificati + QStringLiteral("|0|Offerta")});
        QCOMPARE(session.scalar(QStringLiteral("SELECT FK_Certificato FROM AllegatiCertificati")).toInt(), 57);
        QCOMPARE(p.shown(), QStringList{"Offerta.pdf"});
        // Another owner's prefix is replaced; an existing name is refused.
        w.answers().clear();
        w.answers().answerFile(c.sources.make("12_Offerta.pdf"));
        p.press("addfile");
        QCOMPARE(w.messages().last(),
                 QStringLiteral("File esistente! Impossibile sovrascrivere. Modificare il nome del file!"));
        QCOMPARE(files(PathCertificati), QStringList{"57_Offerta.pdf"});

        // A folder: "Foto" stored "57_Foto", a second one refused; inside it no prefix.
        w.answers().clear();
        w.answers().answerText(QStringLiteral("Foto"));
        p.press("newfolder");
        QVERIFY(QFileInfo(c.stored("57_Foto")).isDir());
        QCOMPARE(p.shown(), QStringList{"..."});
        p.select(QStringLiteral("..."));
        emit p.pane->list()->itemDoubleClicked(p.pane->list()->currentItem(), 0);
        QCOMPARE(p.shown(), QStringList({"Foto", "Offerta.pdf"}));
        w.answers().answerText(QStringLiteral("Foto"));
        p.press("newfolder");
        QCOMPARE(w.messages().last(), QStringLiteral("Cartella esistente! Impossibile sovrascrivere. Modificare il nome "
                                                     "della cartella!"));
        p.select(QStringLiteral("Foto"));
        emit p.pane->list()->itemDoubleClicked(p.pane->list()->currentItem(), 0);
        QCOMPARE(p.shown(), QStringList{"..."});
        QCOMPARE(p.states(), QStringLiteral("111111"));
        w.answers().answerFile(c.sources.make("12_Offerta.pdf")).answerText(QStringLiteral("Dentro"));
        p.press("addfile");
        QVERIFY(QFileInfo::exists(c.stored("57_Foto/57_Offerta.pdf")));
        // The up entry is never renamed.
        p.select(QStringLiteral("..."));
        const int asked = w.answers().requests().size();
        w.window()->allegatiRinomina();
        QCOMPARE(w.answers().requests().size(), asked);

        // Another certificate shows an empty pane at the root; back, the root again.
        QVERIFY(w.press(ButtonState::Successivo));
        QVERIFY(p.shown().isEmpty());
        QCOMPARE(p.pane->currentFolder(), PathCertificati);
        QVERIFY(w.press(ButtonState::Precedente));
        QCOMPARE(p.shown(), QStringList({"Foto", "Offerta.pdf"}));

        // A new certificate: every button off; nothing pasted.
        QVERIFY(w.press(ButtonState::Nuovo));
        QCOMPARE(p.states(), QStringLiteral("000000"));
        QVERIFY(setClipboardFiles({c.sources.make("Verbale.doc")}));
        w.answers().clear();
        w.window()->allegatiIncolla();
        QVERIFY(w.messages().isEmpty());
        QVERIFY(w.press(ButtonState::Annulla));

        // The certificate's rows go with it.
        w.answers().answer(zelmor::ui::vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM AllegatiCertificati")).toInt(), 0);
    }

    // Owner 5's "5_Rev15_2.pdf" shows "Rev15_2.pdf"; the view right leaves only openfile.
    void shownNamesAndViewRight_data() { addEngineRows(); }
    void shownNamesAndViewRight()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        Certificates c(session);
        SourceFiles::write(c.stored("5_Rev15_2.pdf"), "dati");
        session.database().connection().execute(
            QStringLiteral("INSERT INTO AllegatiCertificati (FK_Certificato, Descrizione, NomeFile, Percorso, Cartella) "
                           "VALUES (5, 'Rev', ?, ?, 0)"),
            {c.stored("5_Rev15_2.pdf"), PathCertificati});
        {
            Certificato w(session, kName, QStringLiteral("1110"));
            QVERIFY(w.open(byId(5)));
            const Page p(w);
            p.show();
            QCOMPARE(p.shown(), QStringList{"Rev15_2.pdf"});
            p.select(QStringLiteral("Rev15_2.pdf"));
            w.answers().answerText(QStringLiteral("Rev16.pdf"));
            w.window()->allegatiRinomina();
            QCOMPARE(column(db, QStringLiteral("SELECT NomeFile FROM AllegatiCertificati")),
                     QStringList{c.stored("5_Rev16.pdf")});
            QCOMPARE(p.shown(), QStringList{"Rev16.pdf"});
        }
        Certificato w(session, kName, QStringLiteral("1000"));
        QVERIFY(w.open(byId(5)));
        const Page p(w);
        p.show();
        p.select(QStringLiteral("Rev16.pdf"));
        p.pane->updateToolbar();
        QCOMPARE(p.states(), QStringLiteral("001000"));
    }
};

QTEST_MAIN(tst_CertificatoAllegati)
#include "tst_certificatoallegati.moc"
