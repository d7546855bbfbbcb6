// The attachments page of the private-work window on both engines: the pane and its
// toolbar only on "Allegati", read again at every visit and for another work shown,
// the buttons by the write right and a saved work, the work's delete (the pane's own
// cases are the framework's).

#include "LavoriFixture.h"

#include <RecordingWindow.h>

#include <AttachmentList.h>
#include <AttachmentPane.h>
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

QString pageKey(Lavori &w)
{
    auto *tabs = w.child<QTabBar>("tbsLavori");
    return tabs->tabData(tabs->currentIndex()).toString();
}

} // namespace

class tst_frmLavoriPrivatiAllegati : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        registerWorkWindows();
        for (const char *type : {"frmProtocollo", "frmDocumento"}) {
            const QString name = QLatin1String(type);
            WindowRegistry::instance().registerWindow(name, [name] { return new RecordingWindow(name); });
        }
    }
    void init() { RecordingWindow::started().clear(); }

    // The protocol entries and documents of the work: numbers, kinds and icons, the
    // orders, another work's rows, the double clicks, a row without date.
    void linked_data() { addEngineRows(); }
    void linked()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addWorks(session);
        const int other = kFirst + 2;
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
        session.exec(QStringLiteral("INSERT INTO TestataDocumenti (RID, FK_TipoDocumento, Numero, Data, FK_Contatto, "
                                    "FK_RifLavoriPrivati) VALUES (70, 3, 7, '2023-04-02 00:00:00', 1, %1), "
                                    "(71, 3, 8, '2023-05-02 00:00:00', NULL, %1), (72, 3, 9, NULL, 2, %1)")
                         .arg(kFirst));
        Lavori w(session, kLavori);
        QVERIFY(w.open(byId(kFirst)));
        w.window()->show();
        auto *protocols = w.child<QTreeWidget>("lswProtocollo");
        auto *documents = w.child<QTreeWidget>("lswDocumenti");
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
        QVERIFY2(entries.at(0).startsWith(QStringLiteral("0000005|USCITA|01/06/2005")), qPrintable(entries.at(0)));
        QVERIFY(entries.at(1).startsWith(QStringLiteral("0000005|USCITA|01/06/2004")));
        QVERIFY(entries.at(2).startsWith(QStringLiteral("0000042|ARRIVO|01/02/2005")));
        QVERIFY(entries.at(2).endsWith(QStringLiteral("|Offerta|Rossi|Noi")));
        QCOMPARE(protocols->topLevelItem(2)->data(0, LinkedRecordLists::IconRole).toString(), QStringLiteral("PTA_"));
        QCOMPARE(protocols->topLevelItem(0)->data(0, LinkedRecordLists::IconRole).toString(), QStringLiteral("PTU_"));
        protocols->setCurrentItem(protocols->topLevelItem(0));
        emit protocols->itemDoubleClicked(protocols->topLevelItem(0), 0);
        QCOMPARE(RecordingWindow::started().size(), 1);
        QCOMPARE(RecordingWindow::started().first().type, QStringLiteral("frmProtocollo"));
        QCOMPARE(RecordingWindow::started().first().request.rid, 44);
        QCOMPARE(RecordingWindow::started().first().request.year, qint16(2005));

        showPage(w, QStringLiteral("documenti"));
        QCOMPARE(rows(documents), (QStringList{QStringLiteral("Fattura|0009||Impresa Edile"),
                                               QStringLiteral("Fattura|0007|02/04/2023|Rossi Mario"),
                                               QStringLiteral("Fattura|0008|02/05/2023|")}));
        QCOMPARE(documents->topLevelItem(1)->textAlignment(1) & Qt::AlignRight, int(Qt::AlignRight));
        QCOMPARE(documents->columnWidth(0), 180);
        documents->setCurrentItem(documents->topLevelItem(1));
        emit documents->itemDoubleClicked(documents->topLevelItem(1), 0);
        QCOMPARE(RecordingWindow::started().size(), 2);
        const OpenRequest document = RecordingWindow::started().at(1).request;
        QCOMPARE(RecordingWindow::started().at(1).type, QStringLiteral("frmDocumento"));
        QCOMPARE(document.documentType, QStringLiteral("Fattura"));
        QCOMPARE(document.rid, 70);
        QCOMPARE(document.year, qint16(2023));
        {
            zelmor::ui::TestResponder responder;
            responder.answer(zelmor::ui::vbOK);
            documents->setCurrentItem(documents->topLevelItem(0));
            emit documents->itemDoubleClicked(documents->topLevelItem(0), 0);
            QCOMPARE(responder.requests().size(), 1);
        }
        QCOMPARE(RecordingWindow::started().size(), 2);

        // Another work lists its own entries; a work without the page brings up the first
        // one, a work with it keeps it up and lists its entries.
        QVERIFY(w.press(ButtonState::Annulla));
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
