// The main window's tree panel: the tree catalog, its build, its events and the
// panel's own sizing.

#include "frmMain.h"

#include "TreeCatalogBuilder.h"

#include <ErrorReporter.h>
#include <Globals.h>
#include <StartCall.h>
#include <VbNumbers.h>
#include <WindowRegistry.h>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// A twip is 1/1440 inch, so 15 make a pixel at 96 dpi: 240 twips are 16 pixels, 300 are 20, and
// 1750 come to 116.67, rounded up to 117 where they are used.
constexpr int kTwipsPerPixel = 15;
constexpr int kMinimumTreeTwips = 1750;
constexpr int kTreeMarginTwips = 240;
constexpr int kTreeButtonGapTwips = 300;
constexpr int kTreeButtonPixels = 18;

// Nodes with these prefixes open frmElementList with doubleKey false, those of kDoubleKey with
// true. This list is tested first, so a prefix placed in both would count as single.
const QStringList kSingleKey = {
    QStringLiteral("CAT_"), QStringLiteral("CTS_"), QStringLiteral("GAR_"), QStringLiteral("GAA_"),
    QStringLiteral("GAN_"), QStringLiteral("GAE_"), QStringLiteral("GES_"), QStringLiteral("CTA_"),
    QStringLiteral("VEI_"), QStringLiteral("LAV_"), QStringLiteral("LAG_"), QStringLiteral("LDE_"),
    QStringLiteral("LES_"), QStringLiteral("LNA_"), QStringLiteral("GOU_"), QStringLiteral("GNE_"),
    QStringLiteral("LOU_"), QStringLiteral("LNE_"), QStringLiteral("ELE_"), QStringLiteral("PTF_"),
    QStringLiteral("GUL_"), QStringLiteral("LUL_"),
};

const QStringList kDoubleKey = {
    QStringLiteral("TIG_"), QStringLiteral("GAY_"), QStringLiteral("LAY_"), QStringLiteral("REG_"),
    QStringLiteral("PRT_"), QStringLiteral("PTA_"), QStringLiteral("PTU_"), QStringLiteral("REL_"),
    QStringLiteral("ADO_"), QStringLiteral("PTC_"),
};

void openElementList(QTreeWidgetItem *node, bool doubleKey)
{
    const QString parentText = node->parent() ? node->parent()->text(0) : QString();
    WindowRegistry::instance().open(QStringLiteral("frmElementList"), WindowRegistry::Shared,
                                    [&](QWidget *w) {
                                        callStart(w, "startMe",
                                                  {TreeCatalog::keyOf(node), node->text(0), parentText, doubleKey});
                                        return true;
                                    });
}

void openVehicle(const QString &key)
{
    // VEO_12 becomes 12, the id handed to startMe. Each vehicle opens in a new window, unlike the
    // shared element list.
    QString tail = key;
    tail.remove(QStringLiteral("VEO_"));
    const qint32 id = zelmor::vb::CLng(zelmor::vb::Val(tail));
    WindowRegistry::instance().open(QStringLiteral("frmVeicoli"), WindowRegistry::New,
                                    [id](QWidget *w) { return callStart(w, "startMe", {id}); });
}

} // namespace

void frmMain::buildTreePanel(QWidget *panel)
{
    m_treePanel = panel;
    auto *hide = new QToolButton(panel);
    // layoutTreePanel looks up both buttons by these names and uses the results directly, so the
    // strings must stay the same in both places.
    hide->setObjectName(QStringLiteral("imgHideTree"));
    hide->setText(QStringLiteral("x"));
    auto *refresh = new QToolButton(panel);
    refresh->setObjectName(QStringLiteral("ingTreeRefresh"));
    refresh->setText(QStringLiteral("↻"));
    for (QToolButton *button : {hide, refresh})
        button->setFixedSize(kTreeButtonPixels, kTreeButtonPixels);
    m_tree = new QTreeWidget(panel);
    m_tree->setObjectName(QStringLiteral("TreeCatalog"));
    m_tree->setHeaderHidden(true);
    m_tree->setIconSize(QSize(16, 16));
    m_tree->installEventFilter(this);
    m_catalog = TreeCatalog(m_tree);
    // The panel has no layout of its own; its resize events reach eventFilter, which places the
    // tree and buttons by hand. The tree must therefore exist before this filter is installed.
    panel->installEventFilter(this);
    panel->setMinimumHeight(3 * kTreeButtonPixels);
    connect(hide, &QToolButton::clicked, this, [this] { showTree(0); });
    connect(refresh, &QToolButton::clicked, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        setTreeView();
        QApplication::restoreOverrideCursor();
    });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { TreeCatalog_DblClick(); });
}

void frmMain::showTree(int mode)
{
    // A negative mode toggles, 0 hides, a positive one shows; m_treeFlag holds -1 for shown and 0
    // for hidden. isHidden is asked because isVisible is also false while the main window itself
    // is not yet on screen.
    if (mode < 0)
        m_treeFlag = m_pctTree->isHidden() ? -1 : 0;
    else
        m_treeFlag = mode == 0 ? 0 : -1;
    m_pctTree->setVisible(m_treeFlag != 0);
    if (auto *view = findChild<QAction *>(QStringLiteral("mnuView_0")))
        view->setChecked(m_treeFlag == -1);
    // Showing the panel rebuilds the tree, except during loading. m_treeFlag has to be set by now,
    // because setTreeView returns at once when it is 0.
    if (!m_loading && m_treeFlag != 0)
        setTreeView();
}

void frmMain::setTreeView()
{
    if (m_treeFlag == 0)
        return;
    // An empty text keeps the last caption and moves only the bar. repaint draws at once instead
    // of waiting for the event loop.
    TreeCatalogBuilder builder(m_catalog, [this](const QString &text, int value) {
        if (m_progress) {
            if (!text.isEmpty())
                m_progress->lblInfo()->setText(text);
            m_progress->pgBar()->setValue(value);
            m_progress->repaint();
        }
        emit treeProgress(text, value);
    });
    builder.setTreeView(AppName, NoRegioni == 0);
    enableTreeEntries();
}

// An empty result marks a folder node. The prefixes known here must agree with those
// TreeCatalog_DblClick opens, or a node's enabled state and its action would differ.
QString frmMain::treeEntryWindowType(const QString &key)
{
    const QString prefix = TreeCatalog::prefixOf(key);
    if (kSingleKey.contains(prefix) || kDoubleKey.contains(prefix))
        return QStringLiteral("frmElementList");
    if (prefix == u"VEO_")
        return QStringLiteral("frmVeicoli");
    return {};
}

// A folder node opens nothing itself: it is enabled while it holds entries.
void frmMain::enableTreeEntries()
{
    const WindowRegistry &registry = WindowRegistry::instance();
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        QTreeWidgetItem *node = *it;
        const QString type = treeEntryWindowType(TreeCatalog::keyOf(node));
        node->setDisabled(type.isEmpty() ? node->childCount() == 0 : !registry.isRegistered(type));
    }
}

void frmMain::TreeCatalog_DblClick()
{
    QTreeWidgetItem *node = m_tree->currentItem();
    if (!node)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const QString key = TreeCatalog::keyOf(node);
        const QString prefix = TreeCatalog::prefixOf(key);
        if (kSingleKey.contains(prefix))
            openElementList(node, false);
        else if (kDoubleKey.contains(prefix))
            openElementList(node, true);
        else if (prefix == u"VEO_")
            openVehicle(key);
    } catch (const std::exception &e) {
        logError(e, m_name, QStringLiteral("TreeCatalog_DblClick"));
    }
    QApplication::restoreOverrideCursor();
}

void frmMain::TreeCatalog_KeyPress(int key)
{
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && m_tree->currentItem())
        TreeCatalog_DblClick();
}

// The margin is taken off before the test, so 1989 twips (1749 left) give 1750, while 1990 (1750
// left) stay 1990.
int frmMain::pctTreeWidth(int twips)
{
    return twips - kTreeMarginTwips < kMinimumTreeTwips ? kMinimumTreeTwips : twips;
}

// The panel's own rule: at least 1750 twips wide.
void frmMain::pctTree_Resize()
{
    const int twips = m_pctTree->width() * kTwipsPerPixel;
    const int wanted = pctTreeWidth(twips);
    // At 117 pixels the width is 1755 twips and still differs from the wanted 1750, so the second
    // test compares in pixels and ends the chain of resize, timer and resize.
    if (wanted != twips && m_pctTree->width() != (wanted + kTwipsPerPixel - 1) / kTwipsPerPixel)
        resizeDocks({m_pctTree}, {(wanted + kTwipsPerPixel - 1) / kTwipsPerPixel}, Qt::Horizontal);
}

// The tree is the panel's width less 240 twips, centred, under the two buttons, which
// sit at its right edge 300 twips apart; it takes the height that is left.
void frmMain::layoutTreePanel()
{
    // With both widgets 200 pixels wide the tree gets 184 at x 8, the hide button x 174 and
    // refresh x 154, which leaves 2 pixels between the 18-pixel buttons. qMax keeps a very narrow
    // panel from yielding negative sizes.
    const int width = qMax(0, m_pctTree->width() - kTreeMarginTwips / kTwipsPerPixel);
    const int left = qMax(0, (m_treePanel->width() - width) / 2);
    const int top = kTreeButtonPixels + 4;
    m_tree->setGeometry(left, top, width, qMax(0, m_treePanel->height() - top - 2));
    auto *hide = m_treePanel->findChild<QToolButton *>(QStringLiteral("imgHideTree"));
    auto *refresh = m_treePanel->findChild<QToolButton *>(QStringLiteral("ingTreeRefresh"));
    hide->move(left + width - kTreeButtonPixels, 2);
    refresh->move(hide->x() - kTreeButtonGapTwips / kTwipsPerPixel, 2);
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    // Deferred to the event loop, so the docks are not resized from inside their own resize event.
    if (watched == m_pctTree && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, [this] { pctTree_Resize(); });
    if ((watched == m_pctTree || watched == m_treePanel) && event->type() == QEvent::Resize)
        layoutTreePanel();
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            TreeCatalog_KeyPress(key);
            // Returning true keeps these three keys from the tree's own key handling; the rest
            // pass on to it.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
