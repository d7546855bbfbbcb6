// The attachments page of the private-work window on both engines: the pane and its
// toolbar only on "Allegati", read again at every visit and for another work shown,
// the buttons by the write right and a saved work, the work's delete (the pane's own
// cases are the framework's).

#include "LavoriFixture.h"

#include <AttachmentList.h>
#include <AttachmentPane.h>
#include <WorkWindows.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

using namespace zelmor::test;
using namespace zelmor::test::lavori;

namespace {

const QString kLavori = QStringLiteral("frmLavoriPrivati");

// A temporary PathLavori.
struct Folders {
    Folders() { PathLavori = root.path() + QStringLiteral("/Lavori"); }
    ~Folders() { PathLavori.clear(); }
    QTemporaryDir root;
};

// A file of the work written as the pane writes it.
void attach(TestSession &session, qint32 work, const QString &name)
{
    QDir().mkpath(PathLavori);
    const QString path = PathLavori + u'/' + name;
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("dati");
    session.database().connection().execute(
        QStringLiteral("INSERT INTO AllegatiLavori (FK_LavoriPrivati, Descrizione, NomeFile, Percorso, Cartella) "
                       "VALUES (?, ?, ?, ?, 0)"),
        {work, QFileInfo(name).completeBaseName(), path, PathLavori});
}

QStringList shown(const AttachmentList *list)
{
    QStringList names;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        names << list->topLevelItem(i)->text(0);
    return names;
}

// "addfile delfile openfile word excel newfolder" as 1 and 0.
QString states(const AttachmentPane *pane)
{
    QString s;
    for (const char *key : {"addfile", "delfile", "openfile", "word", "excel", "newfolder"})
        s += pane->button(QLatin1String(key))->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

void showPage(Lavori &w, const QString &key)
{
    auto *tabs = w.child<QTabBar>("tbsLavori");
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabData(i).toString() == key)
            tabs->setCurrentIndex(i);
}

} // namespace

class tst_frmLavoriPrivatiAllegati : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        registerWorkWindows();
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
        attach(session, other, QStringLiteral("303_A303_B.pdf"));
        Lavori w(session, kLavori);
        QVERIFY(w.open(byId(kFirst)));
        w.window()->show();
        auto *pane = w.window()->findChild<AttachmentPane *>();
        QVERIFY(pane);
        QCOMPARE(pane->toolBar()->objectName(), QStringLiteral("tlbLavori"));
        QVERIFY(!pane->isVisible());
        showPage(w, QStringLiteral("allegati"));
        QVERIFY(pane->isVisible() && pane->toolBar()->isVisible());
        QCOMPARE(shown(pane->list()), QStringList{QStringLiteral("offerta.pdf")});
        QCOMPARE(states(pane), QStringLiteral("111111"));
        QCOMPARE(pane->button(QStringLiteral("word"))->toolTip(),
                 QStringLiteral("crea un nuovo documento dell'elaboratore di testi"));

        // A row another connection added shows at the next visit.
        attach(session, kFirst, QStringLiteral("301_verbale.pdf"));
        showPage(w, QStringLiteral("generale"));
        showPage(w, QStringLiteral("allegati"));
        QCOMPARE(shown(pane->list()), (QStringList{QStringLiteral("offerta.pdf"), QStringLiteral("verbale.pdf")}));
        // Another work shown with the page up lists its own rows; the prefix goes once.
        QVERIFY(w.press(ButtonState::Annulla));
        QVERIFY(w.press(ButtonState::Successivo));
        QVERIFY(w.press(ButtonState::Successivo));
        QCOMPARE(w.rid(), QString::number(other));
        showPage(w, QStringLiteral("allegati"));
        QCOMPARE(shown(pane->list()), QStringList{QStringLiteral("A303_B.pdf")});

        // A new work: nothing writes, nothing to open.
        QVERIFY(w.press(ButtonState::Nuovo));
        QCOMPARE(shown(pane->list()), QStringList());
        QCOMPARE(states(pane).left(2) + states(pane).mid(3), QStringLiteral("00000"));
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
            Lavori w(session, kLavori, QStringLiteral("1001"));
            QVERIFY(w.open(byId(kFirst + 11)));
            w.window()->show();
            showPage(w, QStringLiteral("generale"));
            w.type("chkAffidabile", QStringLiteral("1"));
            auto *pane = w.window()->findChild<AttachmentPane *>();
            pane->refresh();
            QCOMPARE(states(pane), QStringLiteral("001000"));
        }
        Lavori w(session, kLavori);
        QVERIFY(w.open(byId(kFirst + 11)));
        QVERIFY(w.press(ButtonState::Annulla));
        w.answers().answer(zelmor::ui::vbYes);
        QVERIFY(w.press(ButtonState::Cancella));
        QCOMPARE(count(w, QStringLiteral("SELECT COUNT(*) FROM AllegatiLavori")), 0);
        QVERIFY(QFile::exists(PathLavori + QStringLiteral("/312_offerta.pdf")));
    }
};

QTEST_MAIN(tst_frmLavoriPrivatiAllegati)
#include "tst_frmlavoriprivati_allegati.moc"
