// The main window's record toolbar, keyboard wrapper, main toolbar and tree panel,
// offscreen, with stand-in windows in the registry.

#include "ShellStandIns.h"

#include <RecordToolBar.h>
#include <frmMain.h>

#include <QAction>
#include <QDockWidget>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolButton>
#include <QtTest>

using namespace shelltest;

namespace {

const QStringList kCommands = {
    QStringLiteral("nuovo"),      QStringLiteral("modifica"),   QStringLiteral("salva"),  QStringLiteral("annulla"),
    QStringLiteral("cancella"),   QStringLiteral("primo"),      QStringLiteral("precedente"),
    QStringLiteral("successivo"), QStringLiteral("ultimo"),     QStringLiteral("aggiorna"),
    QStringLiteral("stampa"),     QStringLiteral("trova"),
};

QString enabledMask(const RecordToolBar &bar)
{
    QString mask;
    for (const QString &key : kCommands)
        mask += bar.isCommandEnabled(key) ? u'1' : u'0';
    return mask;
}

} // namespace

class tst_shell_toolbar : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void setToolBarState_data();
    void setToolBarState();
    void commandsStartDisabled();
    void keys_data();
    void keys();
    void clicksGoToActiveChild();
    void refusedFindRestoresButton_data();
    void refusedFindRestoresButton();
    void mainToolbarOpensSharedAndNew();
    void treePanelWidth_data();
    void treePanelWidth();

private:
    std::unique_ptr<frmMain> m_main;
    TestRecordWindow *addRecordWindow();
};

void tst_shell_toolbar::init()
{
    startLog().clear();
    m_main = std::make_unique<frmMain>();
    m_main->setCoolBar();
    m_main->resize(900, 600);
    m_main->show();
}

void tst_shell_toolbar::cleanup()
{
    m_main.reset();
    for (const char *type : {"frmGare", "frmCertificatoConformita"})
        WindowRegistry::instance().unregisterWindow(QString::fromLatin1(type));
}

TestRecordWindow *tst_shell_toolbar::addRecordWindow()
{
    auto *window = new TestRecordWindow;
    m_main->showRecordWindow(*window);
    return window;
}

void tst_shell_toolbar::setToolBarState_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<bool>("findPressedAfter"); // "trova" pressed before each row

    const QString none(12, u'0');
    QTest::newRow("empty") << QString() << none << false;
    QTest::newRow("zeros") << QStringLiteral("000000000000") << none << false;
    QTest::newRow("letter first") << QStringLiteral("A11111111111") << none << false;
    QTest::newRow("refresh only") << QStringLiteral("000000000100") << QStringLiteral("000000000100") << false;
    QTest::newRow("refresh and print") << QStringLiteral("000000000110") << QStringLiteral("000000000110") << true;
    QTest::newRow("one character") << QStringLiteral("1") << QStringLiteral("100000000000") << true;
    QTest::newRow("next and last") << QStringLiteral("000000011000") << QStringLiteral("000000011000") << false;
    QTest::newRow("digits 2 to 9") << QStringLiteral("234567890011") << QStringLiteral("111111110011") << true;
    QTest::newRow("blank and letter disable") << QStringLiteral("1 x1000001 1") << QStringLiteral("100100000101")
                                              << true;
}

void tst_shell_toolbar::setToolBarState()
{
    QFETCH(QString, state);
    QFETCH(QString, enabled);
    QFETCH(bool, findPressedAfter);
    RecordToolBar *bar = m_main->tlbForm();
    bar->command(QStringLiteral("trova"))->setChecked(true);
    m_main->setToolBarState(state);
    QCOMPARE(enabledMask(*bar), enabled);
    QCOMPARE(bar->command(QStringLiteral("trova"))->isChecked(), findPressedAfter);
    QCOMPARE(m_main->canNew(), enabled.at(0) == u'1');
    QCOMPARE(m_main->canEdit(), enabled.at(1) == u'1');
    QCOMPARE(m_main->canSave(), enabled.at(2) == u'1');
    QCOMPARE(m_main->canCancel(), enabled.at(3) == u'1');
    QCOMPARE(m_main->canDelete(), enabled.at(4) == u'1');
}

void tst_shell_toolbar::commandsStartDisabled()
{
    QCOMPARE(enabledMask(*m_main->tlbForm()), QString(12, u'0'));
    QVERIFY(!m_main->canSave());
    QCOMPARE(m_main->tlbForm()->actions().size(), 14);
    QCOMPARE(m_main->tlbForm()->command(QStringLiteral("primo"))->toolTip(), QStringLiteral("Primo [CTRL+1]"));
}

void tst_shell_toolbar::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("expected"); // empty: no call

    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    const QString all(12, u'1');
    const QString off(12, u'0');
    QTest::newRow("F4 allowed") << int(Qt::Key_F4) << none << all << QStringLiteral("newRecord");
    QTest::newRow("F4 refused") << int(Qt::Key_F4) << none << off << QString();
    QTest::newRow("F4 with Shift") << int(Qt::Key_F4) << int(Qt::ShiftModifier) << all << QString();
    QTest::newRow("F4 with Ctrl") << int(Qt::Key_F4) << ctrl << all << QString();
    QTest::newRow("F5") << int(Qt::Key_F5) << none << all << QStringLiteral("saveRecord");
    QTest::newRow("F6") << int(Qt::Key_F6) << none << all << QStringLiteral("annullaRecord");
    QTest::newRow("F7") << int(Qt::Key_F7) << none << all << QStringLiteral("editRecord");
    QTest::newRow("F8 allowed") << int(Qt::Key_F8) << none << all << QStringLiteral("deleteRecord");
    QTest::newRow("F8 refused") << int(Qt::Key_F8) << none << QStringLiteral("111100000000") << QString();
    QTest::newRow("Escape always") << int(Qt::Key_Escape) << none << off << QStringLiteral("esci");
    QTest::newRow("Ctrl+1 with primo off") << int(Qt::Key_1) << ctrl << off << QStringLiteral("setFirstRecord");
    QTest::newRow("Ctrl+2") << int(Qt::Key_2) << ctrl << off << QStringLiteral("setPrevRecord");
    QTest::newRow("Ctrl+3") << int(Qt::Key_3) << ctrl << off << QStringLiteral("setNextRecord");
    QTest::newRow("Ctrl+4") << int(Qt::Key_4) << ctrl << off << QStringLiteral("setLastRecord");
    QTest::newRow("Ctrl+1 keypad") << int(Qt::Key_1) << int(Qt::ControlModifier | Qt::KeypadModifier) << all
                                   << QString();
    QTest::newRow("1 alone") << int(Qt::Key_1) << none << all << QString();
}

void tst_shell_toolbar::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, state);
    QFETCH(QString, expected);
    TestRecordWindow *window = addRecordWindow();
    auto *field = new QLineEdit(window);
    field->show();
    const auto wrapper = m_main->createKeyboardWrapper(*window);
    m_main->setToolBarState(state);
    window->calls.clear();
    // A key-up in a field reaches the window as well.
    QTest::keyRelease(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(window->calls, expected.isEmpty() ? QStringList() : QStringList{expected});
}

void tst_shell_toolbar::clicksGoToActiveChild()
{
    TestRecordWindow *first = addRecordWindow();
    TestRecordWindow *second = addRecordWindow();
    QCOMPARE(m_main->mdiArea()->currentSubWindow()->widget(), second);
    QVERIFY(first->calls.contains(QStringLiteral("formDeactivated")));
    m_main->setToolBarState(QString(12, u'1'));
    first->calls.clear();
    second->calls.clear();
    m_main->tlbForm()->command(QStringLiteral("aggiorna"))->trigger();
    m_main->tlbForm()->command(QStringLiteral("successivo"))->trigger();
    QCOMPARE(second->calls, (QStringList{QStringLiteral("refreshRecord"), QStringLiteral("setNextRecord")}));
    QVERIFY(first->calls.isEmpty());
}

void tst_shell_toolbar::refusedFindRestoresButton_data()
{
    QTest::addColumn<bool>("pressedBefore");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("pressedAfter");
    QTest::addColumn<QString>("call");
    QTest::newRow("press refused") << false << false << false << QStringLiteral("findRecord(1)");
    QTest::newRow("press accepted") << false << true << true << QStringLiteral("findRecord(1)");
    QTest::newRow("release refused") << true << false << true << QStringLiteral("findRecord(0)");
}

void tst_shell_toolbar::refusedFindRestoresButton()
{
    QFETCH(bool, pressedBefore);
    QFETCH(bool, answer);
    QFETCH(bool, pressedAfter);
    QFETCH(QString, call);
    TestRecordWindow *window = addRecordWindow();
    window->findAnswer = answer;
    m_main->setToolBarState(QStringLiteral("000000000111"));
    QAction *find = m_main->tlbForm()->command(QStringLiteral("trova"));
    find->setChecked(pressedBefore);
    window->calls.clear();
    find->trigger();
    QCOMPARE(window->calls, QStringList{call});
    QCOMPARE(find->isChecked(), pressedAfter);
}

void tst_shell_toolbar::mainToolbarOpensSharedAndNew()
{
    registerStandIn<IdWindow>(QStringLiteral("frmGare"));
    registerStandIn<CertificateWindow>(QStringLiteral("frmCertificatoConformita"));
    const auto count = [] { return QApplication::allWidgets().size(); };
    m_main->tlbMain()->findChild<QAction *>(QStringLiteral("gare"))->trigger();
    const auto afterFirst = count();
    m_main->tlbMain()->findChild<QAction *>(QStringLiteral("gare"))->trigger();
    QCOMPARE(count(), afterFirst);
    QCOMPARE(startLog(), (QStringList{QStringLiteral("frmGare:-1"), QStringLiteral("frmGare:-1")}));

    startLog().clear();
    QToolButton *certify = m_main->dropDown(QStringLiteral("Certify"));
    certify->click(); // the face does nothing
    QCOMPARE(startLog(), QStringList());
    const QList<QAction *> entries = certify->menu()->actions();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(1)->text(), QStringLiteral("Porte Taglia-Fuoco"));
    entries.at(0)->trigger();
    entries.at(0)->trigger();
    QCOMPARE(startLog(), (QStringList{QStringLiteral("frmCertificatoConformita:-1"),
                                      QStringLiteral("frmCertificatoConformita:-1")}));
    QCOMPARE(m_main->mdiArea()->subWindowList().size(), 3);
}

void tst_shell_toolbar::treePanelWidth_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("expected");
    QTest::newRow("narrow") << 900 << 1750;
    QTest::newRow("1900 snaps") << 1900 << 1750;
    QTest::newRow("1989 snaps") << 1989 << 1750;
    QTest::newRow("1990 stays") << 1990 << 1990;
    QTest::newRow("2500 stays") << 2500 << 2500;
}

void tst_shell_toolbar::treePanelWidth()
{
    QFETCH(int, twips);
    QFETCH(int, expected);
    QCOMPARE(frmMain::pctTreeWidth(twips), expected);
    if (twips != 1900)
        return;
    auto *panel = m_main->findChild<QDockWidget *>(QStringLiteral("pctTree"));
    m_main->resizeDocks({panel}, {300}, Qt::Horizontal);
    QTRY_COMPARE(panel->width(), 300);
    m_main->resizeDocks({panel}, {1900 / 15}, Qt::Horizontal);
    QTRY_COMPARE(panel->width(), 117); // 1750 twips
}

QTEST_MAIN(tst_shell_toolbar)
#include "tst_shell_toolbar.moc"
