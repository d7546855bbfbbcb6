// The vehicle's photo on both engines: an unsaved card refused, the picture copied as
// "<RID>_<name>" into FotoVeicoli and its name stored at once outside the edit, replaced
// by a second add, removed after its question (No and Cancel keep it), a missing file
// reported, remote mode loading only on refresh, the write right, and the zoom (nothing
// on a new card).

#include "RecordWindowDriver.h"
#include "RecordingWindow.h"
#include "ReportedErrors.h"

#include <Folders.h>
#include <WindowRegistry.h>
#include <frmVeicoli.h>

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace zelmor::test;

namespace {

using Veicoli = RecordWindowDriver<frmVeicoli>;
const QString kRights = QStringLiteral("frmVeicoli");

struct Photos {
    explicit Photos(TestSession &s)
    {
        s.exec(QStringLiteral("INSERT INTO Veicoli (RID, TARGA, DESCRIZIONE, KMATTUALI, FOTOVEICOLO) VALUES "
                              "(12, 'AB123CD', 'FURGONE', 0, ''), (13, 'EF456GH', 'AUTO', 0, '13_manca.jpg')"));
        PathReports = root.path() + QStringLiteral("/reports");
        QDir().mkpath(folder());
    }
    ~Photos() { PathReports.clear(); }
    QString folder() const { return PathReports + QStringLiteral("/FotoVeicoli"); }
    // A picture of that size to pick.
    QString picture(const QString &name, int width = 40, int height = 20) const
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = sources.filePath(name);
        image.save(path, "JPG");
        return path;
    }
    QTemporaryDir root;
    QTemporaryDir sources;
};

OpenRequest byId(qint32 rid)
{
    OpenRequest request;
    request.rid = rid;
    return request;
}

void click(const Veicoli &w, const char *name)
{
    w.child<QPushButton>(name)->click();
}

bool hasPicture(const Veicoli &w)
{
    return !w.child<QLabel>("imgVeicolo")->pixmap().isNull();
}

} // namespace

class tst_FotoVeicolo : public QObject {
    Q_OBJECT
private slots:
    void init() { ModalitaRemota = 0; }

    void addAndRemove_data() { addEngineRows(); }
    void addAndRemove()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        Photos p(session);
        Veicoli w(session, kRights);
        QVERIFY(w.open(byId(-1)));
        QVERIFY(w.press(ButtonState::Nuovo));
        click(w, "cmdAddFoto");
        QCOMPARE(w.messages(),
                 QStringList{QStringLiteral("Per aggiungere una foto è necessario salvare prima la scheda del veicolo.")});
        QCOMPARE(w.answers().requests().size(), 1);
        QVERIFY(w.press(ButtonState::Annulla));

        QVERIFY(w.open(byId(12)));
        w.press(ButtonState::Annulla);
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Browse);
        w.answers().clear();
        w.answers().answerFile(p.picture(QStringLiteral("furgone.jpg")));
        click(w, "cmdAddFoto");
        QCOMPARE(w.answers().requests().first().filter, QStringLiteral("File Jpeg (*.jpg *.jpeg *.JPG *.JPEG)|*.jpg;*.jpeg;*.JPG;*.JPEG"));
        QVERIFY(QFileInfo::exists(p.folder() + QStringLiteral("/12_furgone.jpg")));
        QCOMPARE(session.scalar(QStringLiteral("SELECT FotoVeicolo FROM Veicoli WHERE RID = 12")).toString(),
                 QStringLiteral("12_furgone.jpg"));
        QVERIFY(hasPicture(w));
        QCOMPARE(w.window()->mode(), RecordFormBase::Mode::Browse);
        // Again: the file replaced; the picture keeps its proportions.
        w.answers().answerFile(p.picture(QStringLiteral("furgone.jpg"), 80, 20));
        click(w, "cmdAddFoto");
        const QPixmap shown = w.child<QLabel>("imgVeicolo")->pixmap();
        QCOMPARE(shown.width(), 4 * shown.height());
        QCOMPARE(QImage(p.folder() + QStringLiteral("/12_furgone.jpg")).width(), 80);

        // No and Cancel keep it; Yes empties the column and removes file and picture.
        for (const auto answer : {zelmor::ui::vbNo, zelmor::ui::vbCancel}) {
            w.answers().clear();
            w.answers().answer(answer);
            click(w, "cmdDeleteFoto");
            QCOMPARE(w.messages(), QStringList{QStringLiteral("Eliminare la foto del veicolo selezionato?")});
            QCOMPARE(w.answers().requests().first().style,
                     int(zelmor::ui::vbYesNoCancel | zelmor::ui::vbQuestion));
            QVERIFY(hasPicture(w));
        }
        w.answers().answer(zelmor::ui::vbYes);
        click(w, "cmdDeleteFoto");
        const QVariant stored = session.scalar(QStringLiteral("SELECT FotoVeicolo FROM Veicoli WHERE RID = 12"));
        QVERIFY(!stored.isNull());
        QCOMPARE(stored.toString(), QString());
        QVERIFY(!QFileInfo::exists(p.folder() + QStringLiteral("/12_furgone.jpg")));
        QVERIFY(!hasPicture(w));
    }

    // A missing file is reported; remote mode loads on refresh only; the view right
    // adds and removes nothing; the zoom opens the summary of the vehicle, on a new card
    // nothing.
    void showingAndRights_data() { addEngineRows(); }
    void showingAndRights()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        Photos p(session);
        QFile::copy(p.picture(QStringLiteral("x.jpg")), p.folder() + QStringLiteral("/12_auto.jpg"));
        session.exec(QStringLiteral("UPDATE Veicoli SET FotoVeicolo = '12_auto.jpg' WHERE RID = 12"));
        ReportedErrors reported;
        RecordingWindow::started().clear();
        WindowRegistry::instance().registerWindow(QStringLiteral("frmRiepilogoVeicoli"), [] {
            return new RecordingWindow(QStringLiteral("frmRiepilogoVeicoli"));
        });
        {
            Veicoli w(session, kRights, QStringLiteral("1000"));
            QVERIFY(w.open(byId(13)));
            QCOMPARE(reported.procedures(), QStringList{QStringLiteral("aggiornaFoto")});
            QVERIFY(!hasPicture(w));
            QVERIFY(w.open(byId(12)));
            QVERIFY(hasPicture(w));
            w.answers().answer(zelmor::ui::vbYes);
            click(w, "cmdDeleteFoto");
            click(w, "cmdAddFoto");
            QVERIFY(w.answers().requests().isEmpty());
            QVERIFY(QFileInfo::exists(p.folder() + QStringLiteral("/12_auto.jpg")));
            click(w, "cmdZoom");
            QCOMPARE(RecordingWindow::started().size(), 1);
            QCOMPARE(RecordingWindow::started().first().request.rid, 12);
        }
        ModalitaRemota = 1;
        Veicoli w(session, kRights);
        QVERIFY(w.open(byId(12)));
        QVERIFY(!hasPicture(w));
        click(w, "cmdRefreshFoto");
        QVERIFY(hasPicture(w));
        // On a new card the zoom is off and, clicked anyway, opens nothing.
        QVERIFY(w.press(ButtonState::Nuovo));
        auto *zoom = w.child<QPushButton>("cmdZoom");
        QVERIFY(!zoom->isEnabled());
        emit zoom->clicked();
        QCOMPARE(RecordingWindow::started().size(), 1);
        QVERIFY(w.press(ButtonState::Annulla));
        for (const auto &start : RecordingWindow::started())
            delete start.window.data();
        WindowRegistry::instance().unregisterWindow(QStringLiteral("frmRiepilogoVeicoli"));
    }
};

QTEST_MAIN(tst_FotoVeicolo)
#include "tst_fotoveicolo.moc"
