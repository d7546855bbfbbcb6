// Every menu entry, toolbar button and tree entry of the running Norv: each one that is
// enabled opens a window or runs its command (toolbar buttons are clicked and tree
// entries double-clicked with the mouse); and every registered window type opens at
// its design size.

#include "LoggedInShell.h"
#include "ShellStandIns.h"
#include "WindowRequests.h"

#include <DesignSize.h>
#include <Globals.h>
#include <TestSupport.h>
#include <MainMenuCommands.h>
#include <RecordingDesktop.h>
#include <RecordToolBar.h>
#include <WindowRegistry.h>
#include <frmMain.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <TestWait.h>

using namespace shelltest;
using namespace zelmor::ui;

namespace {

// A record window that also takes the attachment commands of the pop-up menu.
class AttachmentWindow : public TestRecordWindow {
    Q_OBJECT
public:
    void allegatiCopia() override { calls << QStringLiteral("allegatiCopia"); }
    void allegatiRinomina() override { calls << QStringLiteral("allegatiRinomina"); }
    void allegatiIncolla() override { calls << QStringLiteral("allegatiIncolla"); }
    void allegatiInviaFloppy() override { calls << QStringLiteral("allegatiInviaFloppy"); }
    void allegatiInviaPosta() override { calls << QStringLiteral("allegatiInviaPosta"); }
};

// Closes each modal window that comes up and counts it; an error window is kept apart.
class ModalCloser : public QObject {
public:
    ModalCloser()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            ++seen;
            if (modal->objectName() == u"frmWarning")
                ++errors;
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        });
        m_timer.start(20);
    }
    int seen = 0;
    int errors = 0;

private:
    QTimer m_timer;
};

// What an entry may change when it acts.
struct Snapshot {
    QList<QWidget *> windows;
    QList<QRect> frames;
    qsizetype requests = 0;
    qsizetype opened = 0;
    qsizetype started = 0;
    int modals = 0;
    bool treeShown = false;
    QStringList calls;
    int signalsSeen = 0;

    bool operator==(const Snapshot &) const = default;
};

QList<QWidget *> openWindows()
{
    QList<QWidget *> windows;
    for (QMdiSubWindow *frame : mainForm()->mdiArea()->subWindowList())
        windows << frame->widget();
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && top != mainForm())
            windows << top;
    return windows;
}

} // namespace

class tst_shell_walk : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyEnabledEntryActs();
    void registeredWindowsOpenAtDesignSize();

private:
    Snapshot snapshot(const LoggedInShell &shell) const;
    // Runs one entry and answers whether it acted; closes what it opened.
    bool acts(LoggedInShell &shell, const std::function<void()> &use);
    void closeChildren();

    QTemporaryDir m_home;
    std::unique_ptr<TestResponder> m_responder;
    std::unique_ptr<zelmor::office::RecordingDesktop> m_desktop;
    std::unique_ptr<ModalCloser> m_closer;
    QPointer<AttachmentWindow> m_record;
    int m_signals = 0;
};

void tst_shell_walk::initTestCase()
{
    // The office buttons make their new documents in the user's documents folder.
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qputenv("XDG_DOCUMENTS_DIR", QFile::encodeName(m_home.path() + QStringLiteral("/Documenti")));
}

Snapshot tst_shell_walk::snapshot(const LoggedInShell &shell) const
{
    Snapshot s;
    s.windows = openWindows();
    for (QMdiSubWindow *frame : mainForm()->mdiArea()->subWindowList())
        s.frames << frame->geometry();
    s.requests = m_responder->requests().size();
    s.opened = m_desktop->opened().size() + m_desktop->programs().size();
    s.started = shell.fixture.started.size();
    s.modals = m_closer->seen;
    s.treeShown = mainForm()->findChild<QDockWidget *>(QStringLiteral("pctTree"))->isVisible();
    s.calls = m_record ? m_record->calls : QStringList();
    s.signalsSeen = m_signals;
    return s;
}

void tst_shell_walk::closeChildren()
{
    for (QMdiSubWindow *frame : mainForm()->mdiArea()->subWindowList())
        if (frame->widget() != m_record)
            frame->close();
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && top != mainForm() && !top->inherits("QMenu"))
            top->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool tst_shell_walk::acts(LoggedInShell &shell, const std::function<void()> &use)
{
    // Every question is answered No, so "Uscire da Zelmor?" keeps the program running.
    m_responder->clear();
    for (int i = 0; i < 8; ++i)
        m_responder->answerWith([](const DialogRequest &) { return ScriptedAnswer::button(vbNo); });
    const Snapshot before = snapshot(shell);
    const int errorsBefore = m_closer->errors;
    use();
    QTest::qWait(30); // a modal window that comes up is closed by the closer
    const Snapshot after = snapshot(shell);
    closeChildren();
    if (!mainForm()->findChild<QDockWidget *>(QStringLiteral("pctTree"))->isVisible())
        mainForm()->showTree(-1);
    if (m_closer->errors != errorsBefore) {
        qWarning("the entry raised an error window");
        return false;
    }
    return !(before == after);
}

void tst_shell_walk::everyEnabledEntryActs()
{
    LoggedInShell shell(zelmor::test::Engine::SQLite, true);
    QVERIFY2(shell.problem().isEmpty(), qPrintable(shell.problem()));
    frmMain *main = mainForm();
    // The reports of the checkout, as an installation has them in its reports folder.
    PathReports = zelmor::test::sourceDir() + QStringLiteral("/reports");
    // The old responder goes first: responders nest, and the one going would take the
    // new one's place with it.
    m_responder.reset();
    m_responder = std::make_unique<TestResponder>();
    m_desktop = std::make_unique<zelmor::office::RecordingDesktop>();
    m_closer = std::make_unique<ModalCloser>();
    auto *commands = main->findChild<MainMenuCommands *>(QStringLiteral("MainMenuCommands"));
    QVERIFY(commands);
    for (auto signal : {&MainMenuCommands::evtPopUpScanAdd, &MainMenuCommands::evtPopUpScanIns,
                        &MainMenuCommands::evtPopUpScanNew, &MainMenuCommands::evtPopUpScanSelect})
        connect(commands, signal, this, [this] { ++m_signals; });
    // One record window for the attachment pop-up, and one more window for the window menu.
    m_record = new AttachmentWindow;
    main->showRecordWindow(*m_record);
    QStringList silent;
    int walked = 0;

    // The menus: the bar's, their sub-menus and the two pop-ups.
    for (QMenu *menu : main->findChildren<QMenu *>()) {
        // The main window's own menus (not the toolbar's drop-down lists, walked below,
        // nor the menus of its child windows).
        if (!menu->objectName().startsWith(QStringLiteral("mnu")))
            continue;
        for (QAction *entry : menu->actions()) {
            if (entry->isSeparator() || entry->menu() || !entry->isEnabled() || !entry->isVisible())
                continue;
            ++walked;
            if (entry->objectName().startsWith(QStringLiteral("mnuWin_"))) {
                main->showRecordWindow(*new TestRecordWindow);
                for (QMdiSubWindow *frame : main->mdiArea()->subWindowList())
                    frame->setGeometry(3, 3, 150, 120);
            }
            if (!m_record) {
                m_record = new AttachmentWindow;
                main->showRecordWindow(*m_record);
            }
            main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(m_record->parentWidget()));
            if (!acts(shell, [&] { entry->trigger(); }))
                silent << entry->objectName();
            if (!m_record)
                qWarning() << entry->objectName() << "closed the record window";
        }
    }

    // The toolbars, clicked.
    for (QToolBar *bar : {main->tlbMain(), main->tlbTools(), static_cast<QToolBar *>(main->tlbForm())}) {
        main->mdiArea()->setActiveSubWindow(nullptr);
        for (QAction *button : bar->actions()) {
            if (button->isSeparator())
                continue;
            QWidget *face = bar->widgetForAction(button);
            QVERIFY(face);
            if (!face->isEnabled() || !button->isEnabled())
                continue;
            ++walked;
            if (auto *dropDown = qobject_cast<QToolButton *>(face); dropDown && dropDown->menu()) {
                for (QAction *item : dropDown->menu()->actions())
                    if (item->isEnabled() && !acts(shell, [&] { item->trigger(); }))
                        silent << dropDown->objectName() + u'/' + item->text();
                continue;
            }
            if (!acts(shell, [&] { QTest::mouseClick(face, Qt::LeftButton); }))
                silent << bar->objectName() + u'/' + button->objectName();
        }
    }

    // The tree catalog, double-clicked, in a panel wide enough to show its entries whole.
    main->resize(1000, 700);
    auto *panel = main->findChild<QDockWidget *>(QStringLiteral("pctTree"));
    main->resizeDocks({panel}, {400}, Qt::Horizontal);
    ZTRY_COMPARE(panel->width(), 400);
    QTreeWidget *tree = main->treeCatalog();
    QList<QTreeWidgetItem *> nodes;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        nodes << *it;
    QVERIFY(nodes.size() > 20);
    for (QTreeWidgetItem *node : std::as_const(nodes)) {
        if (node->isDisabled())
            continue;
        ++walked;
        for (QTreeWidgetItem *parent = node->parent(); parent; parent = parent->parent())
            parent->setExpanded(true);
        const bool wasExpanded = node->isExpanded();
        if (!acts(shell, [&] {
                tree->scrollToItem(node);
                // Through the window, as the desktop delivers it: two clicks make the double click.
                const QPoint at = tree->viewport()->mapTo(main, tree->visualItemRect(node).center());
                QTest::mouseDClick(main->windowHandle(), Qt::LeftButton, {}, at);
            })
            && node->isExpanded() == wasExpanded)
            silent << TreeCatalog::keyOf(node);
    }
    m_closer.reset();
    m_responder->clear();
    QVERIFY(walked > 50);
    QVERIFY2(silent.isEmpty(), qPrintable(QStringLiteral("enabled without acting: ") + silent.join(u' ')));
}

void tst_shell_walk::registeredWindowsOpenAtDesignSize()
{
    LoggedInShell shell(zelmor::test::Engine::SQLite, true);
    QVERIFY2(shell.problem().isEmpty(), qPrintable(shell.problem()));
    // The old responder goes first: responders nest, and the one going would take the
    // new one's place with it.
    m_responder.reset();
    m_responder = std::make_unique<TestResponder>();
    // The sizes the windows' designs give, in twips.
    const QHash<QString, QSize> designs{
        {QStringLiteral("frmSimpleForm"), QSize(8970, 2250)},
        {QStringLiteral("frmTrova"), QSize(7365, 2880)},
        {QStringLiteral("frmTrovaPlus"), QSize(8640, 5820)},
    };
    const QSize work = mainForm()->screen()->availableSize();
    const QStringList types = WindowRegistry::instance().registeredTypes();
    QVERIFY(types.contains(QStringLiteral("frmTrova")));
    QVERIFY(types.contains(QStringLiteral("frmTrovaPlus")));
    // What the windows that show something given need to open: a list to print, a report.
    QTreeWidget list;
    fillSampleList(list);
    for (const QString &type : types) {
        // The previews size their frames to the page they show, within the main window's
        // area: the layout check's matter.
        if (type == u"frmPreview" || type == u"frmActivePreview")
            continue;
        QVERIFY2(WindowRegistry::instance().open(type, WindowRegistry::New, sampleRequest(type, &list)), qPrintable(type));
        QMdiSubWindow *frame = mainForm()->mdiArea()->currentSubWindow();
        QVERIFY2(frame, qPrintable(type));
        QWidget *window = frame->widget();
        const QSize design = designSize(window);
        if (designs.contains(type))
            QCOMPARE(design, designs.value(type) / 15);
        QVERIFY2(design.width() > 200 && design.height() > 100, qPrintable(type));
        const bool fits = frame->width() < work.width() && frame->height() < work.height();
        if (fits)
            QVERIFY2(window->size() == design, qPrintable(type));
        else
            QVERIFY2(frame->size() == design.grownBy(frame->contentsMargins()).boundedTo(work), qPrintable(type));
        frame->close();
    }
}

QTEST_MAIN(tst_shell_walk)
#include "tst_shell_walk.moc"
