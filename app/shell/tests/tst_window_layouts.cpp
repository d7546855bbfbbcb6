// Every registered window and every modal dialog the shell opens, at its design size
// with the desktop's font (DejaVu Sans 10) and with a 12-point one: each visible input
// control gets the height it asks for and a usable width, no two visible sibling
// controls overlap, no visible label or button text is wider than its control, on
// every page of a paged window. A window that fails names itself, its control and the
// sizes. The previews open on a whole page, and a child window's own close button
// takes its frame with it.

#include "LoggedInShell.h"
#include "WindowRequests.h"

#include <CharacterCap.h>
#include <DesignSize.h>
#include <Dialogs.h>
#include <Folders.h>
#include <Globals.h>
#include <TestSupport.h>
#include <ModalClicker.h>
#include <TestWait.h>
#include <WindowRegistry.h>
#include <frmElenco.h>
#include <frmLogin.h>
#include <frmMain.h>
#include <frmOptions.h>
#include <frmPreview.h>
#include <frmRicerca.h>
#include <frmWarning.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace shelltest;

namespace {

// Windows whose faults lie in code being rewritten now, each with what the check finds
// there today. They are checked and their findings printed; they do not fail the test.
// Take a window off once it passes.
const QHash<QString, QString> &pendingWindows()
{
    static const QHash<QString, QString> pending{
    };
    return pending;
}

// A text field's usable width, in characters, unless it takes fewer.
constexpr int kFieldCharacters = 20;

QString nameOf(const QWidget *w)
{
    const QString name = w->objectName().isEmpty() ? QStringLiteral("<unnamed>") : w->objectName();
    return name + u'(' + QString::fromLatin1(w->metaObject()->className()) + u')';
}

QString sizeText(const QSize &s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// Parts of composite controls (a combo's editor, a spin box's text, a list's cells,
// the tabs of a tab bar) are the control's own business.
bool insideComposite(const QWidget *w, const QWidget *window)
{
    if (qobject_cast<const QAbstractScrollArea *>(w->parentWidget()) && w->parentWidget() != window)
        return true; // a scroll area's viewport and scroll bars
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p)
            || qobject_cast<const QAbstractItemView *>(p) || qobject_cast<const QTabBar *>(p)
            || qobject_cast<const QCalendarWidget *>(p) || qobject_cast<const QLineEdit *>(p)
            || qobject_cast<const QPrintPreviewWidget *>(p) || qobject_cast<const QToolBar *>(p)
            || qobject_cast<const QMenuBar *>(p) || qobject_cast<const QScrollBar *>(p))
            return true;
    }
    return false;
}

bool shown(const QWidget *w, const QWidget *window)
{
    return !w->isWindow() && w->isVisibleTo(window) && !insideComposite(w, window);
}

QString plain(QString text)
{
    // "&&" shows one ampersand, a single one marks the mnemonic.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    return text.replace(u'\x01', u'&');
}

int widestLine(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

void checkControl(QWidget *w, QStringList &problems)
{
    const bool input = qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)
                       || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QCheckBox *>(w)
                       || qobject_cast<QAbstractItemView *>(w);
    if (input && w->height() < w->minimumSizeHint().height())
        problems << QStringLiteral("%1 is %2 high, needs %3").arg(nameOf(w)).arg(w->height()).arg(w->minimumSizeHint().height());
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        // A capped box counts its cap in characters (its maxLength is twice that).
        const int cap = kt::characterCap(edit);
        const int characters = std::min(kFieldCharacters, cap > 0 ? cap : edit->maxLength());
        const int needed = edit->fontMetrics().averageCharWidth() * characters;
        if (edit->width() < needed)
            problems << QStringLiteral("%1 is %2 wide, needs %3 for %4 characters")
                            .arg(nameOf(w)).arg(edit->width()).arg(needed).arg(characters);
    }
    if (auto *check = qobject_cast<QCheckBox *>(w); check && !check->text().isEmpty()
                                                      && check->width() < check->minimumSizeHint().width())
        problems << QStringLiteral("%1 is %2 wide, its text needs %3").arg(nameOf(w)).arg(check->width()).arg(check->minimumSizeHint().width());
    if (auto *label = qobject_cast<QLabel *>(w)) {
        const QString text = label->text();
        const bool rich = label->textFormat() == Qt::RichText
                          || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        if (!text.isEmpty() && !label->wordWrap() && !rich && label->pixmap().isNull()) {
            const QString shownText = label->buddy() || text.contains(u'&') ? plain(text) : text;
            const int needed = widestLine(label->fontMetrics(), shownText) - 1;
            if (needed > label->contentsRect().width())
                problems << QStringLiteral("%1 \"%2\" is %3 wide, its text needs %4")
                                .arg(nameOf(w), shownText).arg(label->contentsRect().width()).arg(needed);
        }
    }
    auto *button = qobject_cast<QAbstractButton *>(w);
    if (button && !qobject_cast<QCheckBox *>(w) && !button->text().isEmpty()
        && (qobject_cast<QPushButton *>(w) || qobject_cast<QToolButton *>(w))) {
        const QString shownText = plain(button->text());
        const int needed = widestLine(button->fontMetrics(), shownText) + (button->icon().isNull() ? 0 : button->iconSize().width());
        if (needed > button->width() - 4)
            problems << QStringLiteral("%1 \"%2\" is %3 wide, its text needs %4")
                            .arg(nameOf(w), shownText).arg(button->width()).arg(needed + 4);
    }
}

void checkOverlaps(QWidget *parent, const QWidget *window, QStringList &problems)
{
    QList<QWidget *> siblings;
    for (QObject *child : parent->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && shown(w, window) && w->width() > 0 && w->height() > 0)
            siblings << w;
    }
    for (int i = 0; i < siblings.size(); ++i)
        for (int j = i + 1; j < siblings.size(); ++j) {
            const QRect both = siblings[i]->geometry() & siblings[j]->geometry();
            if (both.width() > 0 && both.height() > 0)
                problems << QStringLiteral("%1 at %2,%3 %4 overlaps %5 at %6,%7 %8")
                                .arg(nameOf(siblings[i])).arg(siblings[i]->x()).arg(siblings[i]->y())
                                .arg(sizeText(siblings[i]->size()), nameOf(siblings[j]))
                                .arg(siblings[j]->x()).arg(siblings[j]->y()).arg(sizeText(siblings[j]->size()));
        }
}

QStringList checkPage(QWidget *window)
{
    QStringList problems;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    checkOverlaps(window, window, problems);
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!shown(w, window))
            continue;
        checkControl(w, problems);
        checkOverlaps(w, window, problems);
    }
    return problems;
}

// The window as it is, then every page of each of its tab strips.
QStringList checkWindow(QWidget *window)
{
    QStringList problems = checkPage(window);
    for (QTabBar *tabs : window->findChildren<QTabBar *>()) {
        if (!tabs->isVisibleTo(window) || qobject_cast<QMdiArea *>(tabs->parentWidget()))
            continue;
        const int current = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == current || !tabs->isTabVisible(i))
                continue;
            tabs->setCurrentIndex(i);
            for (const QString &p : checkPage(window))
                problems << QStringLiteral("page \"%1\": %2").arg(plain(tabs->tabText(i)), p);
        }
        tabs->setCurrentIndex(current);
    }
    problems.removeDuplicates();
    return problems;
}

// An error window that comes up while windows open is closed, and counted.
class ErrorWindowCloser : public QObject {
public:
    ErrorWindowCloser()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != u"frmWarning")
                return;
            ++shown;
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        });
        m_timer.start(20);
    }
    int shown = 0;

private:
    QTimer m_timer;
};

} // namespace

class tst_window_layouts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void registeredWindows_data() { fonts(); }
    void registeredWindows();
    void shellDialogs_data() { fonts(); }
    void shellDialogs();
    void previewsShowTheirPage_data() { fonts(); }
    void previewsShowTheirPage();
    void closeButtonsTakeTheirFrame();

private:
    static void fonts();
    void useFont();
    // Records a window's findings: a failure, or a note for a pending window.
    void report(const QString &window, const QStringList &problems);

    QStringList m_failures;
};

void tst_window_layouts::initTestCase()
{
    QVERIFY2(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")), "DejaVu Sans is not installed");
}

void tst_window_layouts::fonts()
{
    QTest::addColumn<int>("points");
    QTest::newRow("DejaVu Sans 10") << 10;
    QTest::newRow("DejaVu Sans 12") << 12;
}

void tst_window_layouts::useFont()
{
    QFETCH(int, points);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points));
    m_failures.clear();
}

void tst_window_layouts::report(const QString &window, const QStringList &problems)
{
    const bool pending = pendingWindows().contains(window);
    if (pending && problems.isEmpty())
        qWarning("%s passes now: take it off the pending list", qPrintable(window));
    for (const QString &p : problems) {
        if (pending)
            qInfo("pending %s: %s", qPrintable(window), qPrintable(p));
        else
            m_failures << window + QStringLiteral(": ") + p;
    }
}

void tst_window_layouts::registeredWindows()
{
    useFont();
    LoggedInShell shell(zelmor::test::Engine::SQLite, true);
    QVERIFY2(shell.problem().isEmpty(), qPrintable(shell.problem()));
    zelmor::ui::TestResponder responder;
    responder.answer(zelmor::ui::vbOK);
    ErrorWindowCloser closer;
    QTreeWidget list;
    fillSampleList(list);
    WindowRegistry &registry = WindowRegistry::instance();
    const QStringList types = registry.registeredTypes();
    QVERIFY(types.size() > 10);
    for (const QString &type : types) {
        std::unique_ptr<QWidget> probe(registry.makeWindow(type));
        QVERIFY2(probe, qPrintable(type));
        const bool dialog = qobject_cast<QDialog *>(probe.get());
        // The report preview opens only on a report: it is checked as made, and on one below.
        const bool framed = !dialog && type != u"frmPreview";
        QPointer<QWidget> window;
        QPointer<QMdiSubWindow> frame;
        const int errors = closer.shown;
        if (framed && registry.open(type, WindowRegistry::New, sampleRequest(type, &list))) {
            frame = mainForm()->mdiArea()->currentSubWindow();
            QVERIFY2(frame, qPrintable(type));
            window = frame->widget();
            frame->resize(designSize(window).grownBy(frame->contentsMargins()));
        } else {
            // A dialog, or a window that opens only on something to show: as it is made.
            window = probe.release();
            window->show();
        }
        QVERIFY2(QTest::qWaitForWindowExposed(window->window(), zelmor::test::kGenerousWaitMs), qPrintable(type));
        QStringList problems = checkWindow(window);
        if (closer.shown != errors)
            problems << QStringLiteral("an error window came up while it opened");
        report(type, problems);
        if (frame)
            frame->close();
        else
            delete window;
        ZTRY_VERIFY(!window);
    }
    for (const QString &failure : std::as_const(m_failures))
        qWarning("%s", qPrintable(failure));
    QVERIFY2(m_failures.isEmpty(), qPrintable(QStringLiteral("%1 layout faults, listed above").arg(m_failures.size())));
}

void tst_window_layouts::shellDialogs()
{
    useFont();
    {
        // Before the shell logs in, whose login script would answer it.
        frmLogin login;
        login.show();
        QVERIFY(QTest::qWaitForWindowExposed(&login));
        report(QStringLiteral("frmLogin"), checkWindow(&login));
    }
    LoggedInShell shell(zelmor::test::Engine::SQLite, true);
    QVERIFY2(shell.problem().isEmpty(), qPrintable(shell.problem()));
    {
        zelmor::ui::TestResponder responder;
        responder.answer(zelmor::ui::vbOK);
        frmOptions options;
        options.show();
        QVERIFY(QTest::qWaitForWindowExposed(&options));
        report(QStringLiteral("frmOptions"), checkWindow(&options));
    }
    {
        frmWarning warning;
        warning.show();
        QVERIFY(QTest::qWaitForWindowExposed(&warning));
        report(QStringLiteral("frmWarning"), checkWindow(&warning));
    }
    {
        frmRicerca search;
        search.show();
        QVERIFY(QTest::qWaitForWindowExposed(&search));
        report(QStringLiteral("frmRicerca"), checkWindow(&search));
    }
    // The message box and the pick list are checked while they run.
    QStringList boxProblems;
    zelmor::ui::test::onModal([&](QWidget *dialog) {
        boxProblems = checkWindow(dialog);
        dialog->close();
    }, zelmor::test::kGenerousWaitMs);
    zelmor::ui::MsgBox(QStringLiteral("Impossibile eliminare: il record è usato da altri dati (Contatti)."),
                       zelmor::ui::vbYesNo + zelmor::ui::vbExclamation, APP_TITLE);
    report(QStringLiteral("message box"), boxProblems);

    // A pick list opens only on something to choose.
    shell.db().execute(QStringLiteral("INSERT INTO Regioni (CODICE, DESCRIZIONE) VALUES (?, ?)"),
                       {QStringLiteral("LAZ"), QStringLiteral("LAZIO")});
    QStringList listProblems;
    zelmor::ui::test::onModal([&](QWidget *dialog) {
        listProblems = checkWindow(dialog);
        dialog->close();
    }, zelmor::test::kGenerousWaitMs);
    auto *pick = new frmElenco(mainForm());
    QString sql = QStringLiteral("SELECT RID, DESCRIZIONE FROM Regioni");
    QString caption = QStringLiteral("Seleziona Elenco");
    QString key = QStringLiteral("RID");
    bool simple = true;
    pick->startMe(sql, caption, key, simple);
    report(QStringLiteral("frmElenco"), listProblems);
    delete pick;
    for (const QString &failure : std::as_const(m_failures))
        qWarning("%s", qPrintable(failure));
    QVERIFY2(m_failures.isEmpty(), qPrintable(QStringLiteral("%1 layout faults, listed above").arg(m_failures.size())));
}

// A preview opens showing its first page whole at 100%, or, where the page is larger,
// its frame fills the main window's area in that direction, never beyond it; its
// buttons and texts unclipped.
void tst_window_layouts::previewsShowTheirPage()
{
    useFont();
    LoggedInShell shell(zelmor::test::Engine::SQLite, true);
    QVERIFY2(shell.problem().isEmpty(), qPrintable(shell.problem()));
    zelmor::ui::TestResponder responder;
    responder.answer(zelmor::ui::vbOK);
    PathReports = zelmor::test::sourceDir() + QStringLiteral("/reports");
    // The main window as a user has it on a desktop: as large as the screen lets it be.
    // Its area is what a preview's frame fills when its page is larger.
    mainForm()->resize(mainForm()->screen()->availableSize());
    QMdiArea *mdi = mainForm()->mdiArea();
    ZTRY_VERIFY(mdi->viewport()->width() > mainForm()->width() / 2);
    const QSize work = mdi->viewport()->size();
    const auto shows = [&work](QMdiSubWindow *frame, const QWidget *page, const QSize &pageSize) {
        const QSize seen = page->size();
        return frame->width() <= work.width() && frame->height() <= work.height()
               && (seen.width() >= pageSize.width() || frame->width() == work.width())
               && (seen.height() >= pageSize.height() || frame->height() == work.height());
    };

    // Stampe > Contatti > Report dettagliato: a landscape page.
    mainForm()->findChild<QAction *>(QStringLiteral("mnuStampaContatti"))->trigger();
    ZTRY_VERIFY(mainForm()->mdiArea()->currentSubWindow()
                && qobject_cast<frmPreview *>(mainForm()->mdiArea()->currentSubWindow()->widget()));
    QMdiSubWindow *frame = mainForm()->mdiArea()->currentSubWindow();
    auto *report = static_cast<frmPreview *>(frame->widget());
    QCOMPARE(report->lastError(), QString());
    QCOMPARE(report->printer().pageLayout().orientation(), QPageLayout::Landscape);
    const QSizeF points = report->printer().pageLayout().fullRectPoints().size();
    const QSize reportPage(qRound(points.width() * report->logicalDpiX() / 72.0),
                           qRound(points.height() * report->logicalDpiY() / 72.0));
    QGraphicsView *view = report->findChild<QGraphicsView *>();
    QVERIFY(view);
    QVERIFY2(shows(frame, view->viewport(), reportPage),
             qPrintable(sizeText(view->viewport()->size()) + QStringLiteral(" for a page of ") + sizeText(reportPage)
                        + QStringLiteral(" in a frame of ") + sizeText(frame->size())
                        + QStringLiteral(" in an area of ") + sizeText(work)));
    QStringList problems = checkWindow(report);
    frame->close();

    // A list's preview.
    QTreeWidget list;
    fillSampleList(list);
    const QString listPreview = QStringLiteral("frmActivePreview");
    QVERIFY(WindowRegistry::instance().open(listPreview, WindowRegistry::New, sampleRequest(listPreview, &list)));
    frame = mainForm()->mdiArea()->currentSubWindow();
    QVERIFY(frame);
    auto *area = frame->widget()->findChild<QScrollArea *>(QStringLiteral("pctPage"));
    QVERIFY(area);
    const QSize listPage = area->widget()->size();
    QVERIFY2(shows(frame, area->viewport(), listPage),
             qPrintable(sizeText(area->viewport()->size()) + QStringLiteral(" for a page of ") + sizeText(listPage)
                        + QStringLiteral(" in a frame of ") + sizeText(frame->size())
                        + QStringLiteral(" in an area of ") + sizeText(work)));
    problems << checkWindow(frame->widget());
    frame->close();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

// "Chiudi" of a child window closes its frame too: no empty frame stays behind.
void tst_window_layouts::closeButtonsTakeTheirFrame()
{
    LoggedInShell shell(zelmor::test::Engine::SQLite, true);
    QVERIFY2(shell.problem().isEmpty(), qPrintable(shell.problem()));
    zelmor::ui::TestResponder responder;
    responder.answer(zelmor::ui::vbOK);
    ErrorWindowCloser closer;
    WindowRegistry &registry = WindowRegistry::instance();
    QStringList checked;
    for (const QString &type : registry.registeredTypes()) {
        // The report preview opens on a report only; the print tests close it.
        std::unique_ptr<QWidget> probe(registry.makeWindow(type));
        if (qobject_cast<QDialog *>(probe.get()) || type == u"frmPreview"
            || !registry.open(type, WindowRegistry::New, type == u"frmAgenda" ? OpenRequest{.rid = 0} : OpenRequest{}))
            continue;
        QPointer<QMdiSubWindow> frame = mainForm()->mdiArea()->currentSubWindow();
        QVERIFY2(frame, qPrintable(type));
        QAbstractButton *close = nullptr;
        for (QAbstractButton *b : frame->widget()->findChildren<QAbstractButton *>())
            if (b->isVisibleTo(frame->widget()) && b->isEnabled()
                && (plain(b->text()) == u"Chiudi" || b->toolTip().startsWith(QStringLiteral("Chiudi"))))
                close = b;
        if (!close) {
            frame->close();
            ZTRY_VERIFY(!frame);
            continue;
        }
        checked << type;
        close->click();
        QTRY_VERIFY2_WITH_TIMEOUT(!frame, qPrintable(type), zelmor::test::kGenerousWaitMs);
    }
    QVERIFY2(checked.contains(QStringLiteral("frmTrova")), qPrintable(checked.join(u' ')));
    QCOMPARE(closer.shown, 0);
}

QTEST_MAIN(tst_window_layouts)
#include "tst_window_layouts.moc"
