// The vehicle card's attachments page on both engines: files of the vehicle under
// AllegatiVeicoli through tlbGare, a name holding the list marker refused, a name
// with SQL in it stored as typed, the delete of the current item only, a folder kept
// on No, and remote mode writing the disk form while the rows keep the configured one.

#include "AttachmentFixture.h"
#include "RecordWindowDriver.h"

#include <SecurityShared.h>
#include <frmVeicoli.h>

#include <QTabBar>
#include <QToolBar>
#include <QtTest>

using namespace zelmor::test;

namespace {

using Veicoli = RecordWindowDriver<frmVeicoli>;
const QString kRights = QStringLiteral("frmVeicoli");
constexpr int kAllegati = 1;

struct Vehicles {
    explicit Vehicles(TestSession &s)
    {
        s.exec(QStringLiteral("INSERT INTO Veicoli (RID, TARGA, DESCRIZIONE, KMATTUALI) VALUES "
                              "(12, 'AB123CD', 'FURGONE', 0), (13, 'EF456GH', 'AUTO', 0)"));
        AllegatiVeicoli = root.path() + QStringLiteral("/Veicoli");
        AppName = QStringLiteral("Prova");
    }
    ~Vehicles() { AllegatiVeicoli.clear(); }
    QString stored(const QString &name) const { return AllegatiVeicoli + u'/' + name; }
    QTemporaryDir root;
    SourceFiles sources;
};

OpenRequest byId(qint32 rid)
{
    OpenRequest request;
    request.rid = rid;
    return request;
}

} // namespace

class tst_VeicoliAllegati : public QObject {
    Q_OBJECT
private slots:
    void init() { ModalitaRemota = 0; }

    void filesOfAVehicle_data() { addEngineRows(); }
    void filesOfAVehicle()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        Vehicles v(session);
        Veicoli w(session, kRights);
        QVERIFY(w.open(byId(12)));
        auto *pane = w.window()->findChild<AttachmentPane *>();
        QVERIFY(pane);
        QCOMPARE(pane->toolBar()->objectName(), QStringLiteral("tlbGare"));
        w.child<QTabBar>("tbsVeicoli")->setCurrentIndex(kAllegati);
        QVERIFY(shownNames(pane).isEmpty());

        // The list marker cannot be part of a name; SQL text is only a name.
        QVERIFY(!pane->addFile(v.sources.make(QStringLiteral("x¤.pdf")), true));
        QCOMPARE(w.messages().last(), QStringLiteral("Nome del file non valido. Modificare il nome del file!"));
        QVERIFY(files(AllegatiVeicoli).isEmpty());
        const QString sql = QStringLiteral("x'); DELETE FROM Veicoli;--.pdf");
        QVERIFY(pane->addFile(v.sources.make(sql), true));
        QCOMPARE(column(db, QStringLiteral("SELECT NomeFile FROM AllegatiVeicoli WHERE FK_Veicolo = 12")),
                 QStringList{v.stored(QStringLiteral("12_") + sql)});
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM Veicoli")).toInt(), 2);

        // Of three selected only the current item goes.
        for (const char *name : {"Offerta.pdf", "Verbale.pdf"})
            QVERIFY(pane->addFile(v.sources.make(QLatin1String(name)), true));
        pane->refresh();
        selectNames(pane, {QStringLiteral("Verbale.pdf"), sql, QStringLiteral("Offerta.pdf")});
        w.answers().clear();
        w.answers().answer(zelmor::ui::vbYes);
        pane->button(QStringLiteral("delfile"))->trigger();
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Eliminare l'allegato: Offerta.pdf?")});
        QCOMPARE(shownNames(pane), QStringList({QStringLiteral("Verbale.pdf"), sql}));
        QCOMPARE(files(AllegatiVeicoli).size(), 2);

        // No to the folder's question changes nothing.
        w.answers().answerText(QStringLiteral("Foto"));
        pane->button(QStringLiteral("newfolder"))->trigger();
        pane->empty();
        pane->refresh();
        selectNames(pane, {QStringLiteral("Foto")});
        w.answers().clear();
        w.answers().answer(zelmor::ui::vbNo);
        pane->button(QStringLiteral("delfile"))->trigger();
        QCOMPARE(w.messages(), QStringList{QStringLiteral("Eliminare la cartella: Foto e tutto il suo contenuto?")});
        QVERIFY(QFileInfo(v.stored(QStringLiteral("12_Foto"))).isDir());

        // The office buttons show and hide together.
        w.window()->showOfficeButtons(false);
        for (const char *key : {"word", "excel"})
            QVERIFY(!pane->button(QLatin1String(key))->isVisible());
        w.window()->showOfficeButtons(true);
        // Another vehicle: its own, empty list.
        QVERIFY(w.press(ButtonState::Successivo));
        QVERIFY(shownNames(pane).isEmpty());
    }

    // Remote mode: the disk form of the root ("//<server>/..." for "//host/..." and
    // "smb://host/...") takes the file, the row keeps the configured form.
    void remoteDiskForm_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("scheme");
        for (Engine engine : engines()) {
            engineRow(engine, "network") << QStringLiteral("//");
            engineRow(engine, "smb") << QStringLiteral("smb://");
        }
    }
    void remoteDiskForm()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        QFETCH(QString, scheme);
        Vehicles v(session);
        const QString canonical = QDir(v.root.path()).canonicalPath();
        AllegatiVeicoli =
            scheme + QStringLiteral("host") + canonical.section(u'/', 2, -1, QString::SectionIncludeLeadingSep);
        ModalitaRemota = 1;
        SecurityShared::instance().serverName = canonical.section(u'/', 1, 1);
        Veicoli w(session, kRights);
        QVERIFY(w.open(byId(12)));
        auto *pane = w.window()->findChild<AttachmentPane *>();
        w.child<QTabBar>("tbsVeicoli")->setCurrentIndex(kAllegati);
        const bool added = pane->addFile(v.sources.make(QStringLiteral("r.pdf")), true);
        ModalitaRemota = 0;
        SecurityShared::instance().serverName.clear();
        QVERIFY(added);
        QVERIFY(QFileInfo::exists(canonical + QStringLiteral("/12_r.pdf")));
        QCOMPARE(column(db, QStringLiteral("SELECT NomeFile FROM AllegatiVeicoli")),
                 QStringList{AllegatiVeicoli + QStringLiteral("/12_r.pdf")});
    }
};

QTEST_MAIN(tst_VeicoliAllegati)
#include "tst_veicoliallegati.moc"
