// The paged record window on the tender stand-in: tabs switch in both modes and tell
// the window each frame shown, the focus moves only in edit, every frame follows the
// mode (the one on no page too), a page's overlays show with it, and removing the
// selected page brings up the first.

#include "GarePagedStandIn.h"
#include "RecordWindowDriver.h"

#include <QBoxLayout>
#include <QStackedWidget>
#include <QTabBar>
#include <QtTest>

using namespace zelmor::test;

namespace {

void clickTab(QTabBar *tabs, int position)
{
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(position).center());
}

} // namespace

class tst_PagedRecordForm : public QObject {
    Q_OBJECT
private slots:
    void pagesSwitchInBothModes_data() { addEngineRows(); }
    void pagesSwitchInBothModes()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        session.exec(QStringLiteral("INSERT INTO Gare (Numero, Oggetto) VALUES (1, 'Ponte')"));
        RecordWindowDriver<GareStandIn> w(session, kGareRights);
        QVERIFY(w.open());
        GareStandIn *form = w.window();
        auto *tabs = w.child<QTabBar>("tbsGare");
        QVERIFY(tabs);
        QCOMPARE(form->pageCount(), 3);
        QCOMPARE(tabs->tabText(0), QStringLiteral("&Generale"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("&Dettagli"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("&Importi"));
        QCOMPARE(tabs->tabToolTip(0), QStringLiteral("Informazioni generali"));
        QCOMPARE(form->pagePosition(QStringLiteral("importi")), 2);
        QCOMPARE(w.text("txtOggetto"), QStringLiteral("Ponte"));

        // View: frames disabled, tabs switch, the focus stays.
        for (const char *frame : {"FraMain_0", "FraMain_1", "FraMain_16", "FraMain_11"})
            QVERIFY2(!w.child(frame)->isEnabled(), frame);
        QWidget *focused = form->focusWidget();
        clickTab(tabs, 1);
        QVERIFY(w.child("FraMain_1")->isVisible());
        QVERIFY(!w.child("FraMain_0")->isVisible());
        QVERIFY(w.child("flxOpereSubappalto")->isVisible());
        clickTab(tabs, 2);
        QVERIFY(w.child("FraMain_16")->isVisible());
        QVERIFY(!w.child("flxOpereSubappalto")->isVisible());
        QVERIFY(w.child("flxFaseOperativa")->isVisible());
        clickTab(tabs, 0);
        // A row of buttons keeps its height; the frame keeps the page's room.
        auto *buttons = new QWidget;
        form->addOverlay(0, buttons, PagedRecordForm::OverlaySize::Fixed);
        auto *column = qobject_cast<QBoxLayout *>(buttons->parentWidget()->layout());
        QVERIFY(column);
        QCOMPARE(column->stretch(column->indexOf(buttons)), 0);
        QCOMPARE(column->stretch(column->indexOf(w.child("FraMain_0"))), 1);
        QCOMPARE(form->shown, (QList<int>{1, 16, 0}));
        QCOMPARE(form->focusWidget(), focused);
        QVERIFY(!w.child("FraMain_11")->isVisible());

        // Edit: every frame enabled, the page's first field takes the focus.
        QVERIFY(w.press(ButtonState::Modifica));
        for (const char *frame : {"FraMain_0", "FraMain_1", "FraMain_16", "FraMain_11"})
            QVERIFY2(w.child(frame)->isEnabled(), frame);
        form->shown.clear();
        clickTab(tabs, 1);
        QCOMPARE(form->focusWidget(), w.child("txtOpereDaSubappaltare"));
        clickTab(tabs, 2);
        QCOMPARE(form->focusWidget(), w.child("txtImportoComplessivo"));
        clickTab(tabs, 0);
        QCOMPARE(form->focusWidget(), w.child("txtNumero"));
        QCOMPARE(form->shown, (QList<int>{1, 16, 0}));
        QVERIFY(w.press(ButtonState::Annulla));
        QVERIFY(!w.child("FraMain_11")->isEnabled());
        QVERIFY(!w.child("FraMain_16")->isEnabled());
    }

    void removingPages_data() { addEngineRows(); }
    void removingPages()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        RecordWindowDriver<GareStandIn> w(session, kGareRights);
        QVERIFY(w.open());
        GareStandIn *form = w.window();
        QVERIFY(form->selectFrame(16));
        QCOMPARE(form->currentFrame(), 16);
        QVERIFY(!form->selectFrame(11)); // a frame on no page
        QCOMPARE(form->currentFrame(), 16);

        // The selected page goes: the first comes up and is told.
        form->shown.clear();
        QVERIFY(form->removePage(QStringLiteral("importi")));
        QCOMPARE(form->pageCount(), 2);
        QCOMPARE(form->currentPage(), 0);
        QCOMPARE(form->shown, QList<int>{0});
        QVERIFY(w.child("FraMain_0")->isVisible());

        // Another page goes: the page shown stays, nothing is told.
        QVERIFY(form->selectFrame(1));
        form->shown.clear();
        QVERIFY(form->removePage(0));
        QCOMPARE(form->currentFrame(), 1);
        QVERIFY(form->shown.isEmpty());
        QVERIFY(!form->removePage(QStringLiteral("generale")));

        // Pages come back at their positions; the removed frame keeps the mode.
        QCOMPARE(form->addPage(QStringLiteral("&Generale"), QStringLiteral("generale"), {}, 0, 0), 0);
        QCOMPARE(form->addPage(QStringLiteral("&Importi"), QStringLiteral("importi"), {}, 16), 2);
        QCOMPARE(form->currentFrame(), 1);
        QVERIFY(w.press(ButtonState::Nuovo));
        QVERIFY(w.child("FraMain_16")->isEnabled());
        QVERIFY(form->selectFrame(16));
        QCOMPARE(form->shown.last(), 16);
    }
};

QTEST_MAIN(tst_PagedRecordForm)
#include "tst_pagedrecordform.moc"
