/*
 * Drives the container inside real windows and reads back the geometry, the bar ranges and the
 * panel's position. RecordWindow places its content by position, so the container follows the
 * window; laidOutContent builds a window with a layout, where the container takes over the
 * content's slot. Most tests show the window first, hand the content over and then resize, because
 * the size at hand-over is the base for the ranges. Expected maxima are the missing pixels plus
 * the extra.
 */
#include "KtPanelContainer.h"

#include <PlatformError.h>

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

namespace {
constexpr int extra = 27; // 400 twips

// A record window designed at 600 x 400 with its fields on one content panel placed
// at top, and the panel container beside it. The note field stretches with the
// content; the code field keeps its width.
struct RecordWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QWidget *content = new QWidget(window.get());
    QLineEdit *code = new QLineEdit(content);
    QLineEdit *note = new QLineEdit(content);
    QLineEdit *last = new QLineEdit(content);
    KtPanelContainer *container = new KtPanelContainer(window.get());

    explicit RecordWindow(int top = 0)
    {
        window->setObjectName(QStringLiteral("frmProva"));
        content->setObjectName(QStringLiteral("picContenitore"));
        code->setObjectName(QStringLiteral("txtCodice"));
        note->setObjectName(QStringLiteral("txtNote"));
        last->setObjectName(QStringLiteral("txtUltimo"));
        container->setObjectName(QStringLiteral("KtPanelContainer1"));
        code->setFixedWidth(100);
        auto *grid = new QGridLayout(content);
        grid->addWidget(code, 0, 0);
        grid->addWidget(note, 1, 0, 1, 2);
        // The empty row takes the spare height, which keeps the last field at the bottom of the
        // content.
        grid->setRowStretch(2, 1);
        grid->addWidget(last, 3, 0);
        // The window is taller by the content's offset, so that the content fills the rest of it
        // exactly.
        window->resize(600, 400 + top);
        content->setGeometry(0, top, 600, 400);
    }
    QScrollBar *vbar() const { return container->verticalScrollBar(); }
    QScrollBar *hbar() const { return container->horizontalScrollBar(); }
    QWidget *corner() const { return container->findChild<QWidget *>(QStringLiteral("TAPPO")); }
    QWidget *panel() const { return container->findChild<QWidget *>(QStringLiteral("picPannello")); }
    void resizeTo(int w, int h)
    {
        window->resize(w, h);
        // Lets the pending layout and resize events run before a test reads any geometry.
        QApplication::processEvents();
    }
};

// A layout item that records its own deletion.
struct CountedItem : QWidgetItem {
    explicit CountedItem(QWidget *widget, int &deleted) : QWidgetItem(widget), m_deleted(deleted) {}
    ~CountedItem() override { ++m_deleted; }
    int &m_deleted;
};
} // namespace

class TstKtPanelContainer : public QObject {
    Q_OBJECT
private slots:
    void handOver();
    void scrollBarsFollowTheWindow_data();
    void scrollBarsFollowTheWindow();
    void scrolling();
    void growsButNeverShrinks();
    void maximised();
    void laidOutContent();
    void tabKeepsTheFieldInView();
    void giveBack();
};

void TstKtPanelContainer::handOver()
{
    RecordWindow w(30);
    w.window->show();
    w.container->setContainerPanel(w.content);
    QCOMPARE(w.container->ContainerPanel(), w.content);
    // The host is 600 x 430 and the content started at y 30, which leaves 400 in height.
    QCOMPARE(w.container->geometry(), QRect(0, 30, 600, 400));
    QCOMPARE(w.content->parentWidget(), w.panel());
    QCOMPARE(w.content->pos(), QPoint(0, 0));
    QVERIFY(w.content->isVisible());
    QVERIFY(!w.vbar()->isVisible());
    QVERIFY(!w.hbar()->isVisible());
    QVERIFY(!w.corner()->isVisible());
    // 100 twips at 15 to the pixel round to 7, and the page step of 500 twips to 33.
    QCOMPARE(w.vbar()->singleStep(), 7);
    QCOMPARE(w.vbar()->pageStep(), 33);
}

void TstKtPanelContainer::scrollBarsFollowTheWindow_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("vmax"); // -1: no vertical bar
    QTest::addColumn<int>("hmax");
    QTest::newRow("design size") << QSize(600, 400) << -1 << -1;
    // 400 needed less 300 present, plus 27, gives a maximum of 127. The vertical bar takes some of
    // the width, yet no horizontal bar may follow from that.
    QTest::newRow("100 lower") << QSize(600, 300) << 100 + extra << -1;
    QTest::newRow("150 narrower") << QSize(450, 400) << -1 << 150 + extra;
    QTest::newRow("smaller both ways") << QSize(450, 300) << 100 + extra << 150 + extra;
    QTest::newRow("larger") << QSize(800, 500) << -1 << -1;
    // A container with no height or width shows no bars, although it is smaller than the content.
    QTest::newRow("smaller than the top") << QSize(0, 0) << -1 << -1;
}

void TstKtPanelContainer::scrollBarsFollowTheWindow()
{
    QFETCH(QSize, size);
    QFETCH(int, vmax);
    QFETCH(int, hmax);

    RecordWindow w;
    w.window->show();
    w.container->setContainerPanel(w.content);
    w.resizeTo(size.width(), size.height());
    QCOMPARE(w.container->size(), size);
    QCOMPARE(w.vbar()->isVisible(), vmax >= 0);
    QCOMPARE(w.hbar()->isVisible(), hmax >= 0);
    if (vmax >= 0)
        QCOMPARE(w.vbar()->maximum(), vmax);
    if (hmax >= 0)
        QCOMPARE(w.hbar()->maximum(), hmax);
    // The corner square at the end of a bar is filled whenever a bar shows.
    QCOMPARE(w.corner()->isVisible(), vmax >= 0 || hmax >= 0);
}

void TstKtPanelContainer::scrolling()
{
    RecordWindow w;
    w.window->show();
    w.container->setContainerPanel(w.content);
    w.resizeTo(450, 300);
    w.vbar()->setValue(w.vbar()->maximum());
    // The panel moves up by the bar's value, so the maximum of 127 puts it at y -127.
    QCOMPARE(w.panel()->pos(), QPoint(0, -(100 + extra)));
    w.hbar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(w.panel()->pos(), QPoint(-7, -(100 + extra)));
    // A window tall enough again needs no vertical scrolling: the panel goes to the top.
    w.resizeTo(450, 400);
    QVERIFY(!w.vbar()->isVisible());
    QCOMPARE(w.panel()->pos(), QPoint(-7, 0));
}

void TstKtPanelContainer::growsButNeverShrinks()
{
    RecordWindow w;
    w.window->show();
    w.container->setContainerPanel(w.content);
    // Taken before the window grows, as the measure for the stretch.
    const int noteWidth = w.note->width();
    w.resizeTo(800, 500);
    QCOMPARE(w.content->size(), QSize(800, 500));
    QCOMPARE(w.panel()->size(), QSize(800, 500));
    // The window gains 200 pixels; the test asks for more than 150 of them, without fixing the
    // grid's spacing.
    QVERIFY(w.note->width() > noteWidth + 150); // the layout stretches the note
    QCOMPARE(w.code->width(), 100);             // and keeps the code's width
    // At the design height the last field could not start lower than 400 less its own height, so
    // this shows that it moved down with the stretched content.
    QCOMPARE(w.last->y() > 400 - w.last->height(), true);

    w.resizeTo(450, 300);
    // 450 x 300 is below the needed size both ways, so the content keeps its stretched size. The
    // ranges still come from the needed 600 x 400: 127 and 177.
    QCOMPARE(w.content->size(), QSize(800, 500));
    QCOMPARE(w.vbar()->maximum(), 100 + extra); // the same maxima as before
    QCOMPARE(w.hbar()->maximum(), 150 + extra);
}

void TstKtPanelContainer::maximised()
{
    RecordWindow w;
    w.window->show();
    w.container->setContainerPanel(w.content);
    w.resizeTo(450, 300);
    // Both bars start away from 0, otherwise the zeros below would prove nothing.
    w.vbar()->setValue(50);
    w.hbar()->setValue(60);
    w.window->showMaximized();
    // Maximising can take effect later than the call, so the test waits for the state.
    QTRY_VERIFY(w.window->isMaximized());
    QApplication::processEvents();
    QCOMPARE(w.vbar()->value(), 0);
    QCOMPARE(w.hbar()->value(), 0);
    QCOMPARE(w.panel()->pos(), QPoint(0, 0));
}

void TstKtPanelContainer::laidOutContent()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *title = new QLabel(QStringLiteral("Scheda"), &window);
    title->setFixedHeight(20);
    auto *content = new QWidget(&window);
    // The fixed size makes the first layout give the content 600 x 400.
    content->setFixedSize(600, 400); // the design size; the container lifts the limit
    layout->addWidget(title);
    int itemsDeleted = 0;
    // addItem puts the counting item itself into the layout, where addWidget would create a plain
    // one.
    layout->addItem(new CountedItem(content, itemsDeleted));
    auto *container = new KtPanelContainer(&window);
    window.show();
    QApplication::processEvents();
    // With the limits lifted the content can be resized later. No events run before the hand-over,
    // so it still measures 600 x 400 there.
    content->setMinimumSize(0, 0);
    content->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    container->setContainerPanel(content);
    // The container sits where the content was, below the title at index 0.
    QCOMPARE(layout->indexOf(container), 1);
    QCOMPARE(layout->count(), 2);
    QCOMPARE(itemsDeleted, 1); // the content's old item, handed back by the layout
    QCOMPARE(container->neededSize(), QSize(600, 400));
    window.resize(500, 320);
    QApplication::processEvents();
    // The title keeps 20 of the 320 pixels in height. The rest is 100 short of the needed size in
    // both directions, hence equal maxima.
    QCOMPARE(container->geometry(), QRect(0, 20, 500, 300));
    QVERIFY(container->verticalScrollBar()->isVisible());
    QCOMPARE(container->verticalScrollBar()->maximum(), 100 + extra);
    QCOMPARE(container->horizontalScrollBar()->maximum(), 100 + extra);
}

void TstKtPanelContainer::tabKeepsTheFieldInView()
{
    RecordWindow w;
    w.window->show();
    QApplication::setActiveWindow(w.window.get());
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    w.container->setContainerPanel(w.content);
    // Half the design height, so the last field at the bottom starts out of view.
    w.resizeTo(600, 200);
    w.note->setFocus();
    // Tab travels from the field up through its parents, which is how the container's
    // focusNextPrevChild gets to scroll.
    QTest::keyClick(w.note, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.last);
    const int bottom = w.last->mapTo(w.container->viewport(), QPoint(0, w.last->height())).y();
    QVERIFY(bottom <= w.container->viewport()->height());
    // Shows that the field came into view by scrolling and was not visible from the start.
    QVERIFY(w.vbar()->value() > 0);
}

void TstKtPanelContainer::giveBack()
{
    RecordWindow w(30);
    w.window->show();
    w.container->setContainerPanel(w.content);
    // The container becomes 800 x 470, 30 less than the window in height, and the content
    // stretches with it.
    w.resizeTo(800, 500);
    w.container->unSetContainer();
    QCOMPARE(w.content->parentWidget(), w.window.get());
    QCOMPARE(w.content->geometry(), QRect(0, 0, 800, 470)); // neither moved back nor shrunk
    QVERIFY(w.content->isVisible());
    QCOMPARE(w.container->ContainerPanel(), nullptr);
    try {
        // The first call cleared the content, so a second one has to throw.
        w.container->unSetContainer();
        QFAIL("gave back a content it did not hold");
    } catch (const zelmor::PlatformError &e) {
        QCOMPARE(e.number(), 91L);
    }
}

QTEST_MAIN(TstKtPanelContainer)
#include "tst_kt_panelcontainer.moc"
