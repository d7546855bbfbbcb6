// The account picker on both engines: the three levels of the chart under the root,
// the codes of other lengths and the orphans left out (the orphans reported), the
// account given selected with its parents open, and what OK, Enter, a double click,
// Chiudi and Esc hand back.

#include "TestSession.h"

#include <AccountingWindows.h>
#include <CLog.h>
#include <Globals.h>
#include <WindowRegistry.h>
#include <frmRicercaConto.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using namespace zelmor::test;

namespace {

// The chart: RIDs 1-7 in this order.
void addChart(TestSession &s)
{
    // The code length sets the level: 2, 5 and 8 characters for 01, 01.01 and 01.01.01. 01.01.001
    // has 9 and 123 has 3, so both fall outside. 02.01 has a valid length but no parent 02, and
    // 02.01.01 then finds no 02.01 in the tree.
    s.exec(QStringLiteral("INSERT INTO PianoConti (RID, CODICE, DESCRIZIONE) VALUES (1, '01', 'Attivo'), "
                          "(2, '01.01', 'Liquidita'), (3, '01.01.01', 'Cassa'), (4, '01.01.001', 'Lungo'), "
                          "(5, '123', 'Tre'), (6, '02.01', 'Orfano'), (7, '02.01.01', 'Nipote')"));
}

QTreeWidget *treeOf(frmRicercaConto &picker)
{
    // Looked up by object name, as the tree is not reached through a member of the picker. The
    // result is null if no such child exists.
    return picker.findChild<QTreeWidget *>(QStringLiteral("TreeConti"));
}

// Each node as "key=text", depth first.
QStringList nodesOf(QTreeWidgetItem *item)
{
    // The key sits in the user role of column 0. Printing it beside the text lets one list
    // comparison check keys, texts and order together.
    QStringList nodes{item->data(0, Qt::UserRole).toString() + u'=' + item->text(0)};
    for (int i = 0; i < item->childCount(); ++i)
        nodes << nodesOf(item->child(i));
    return nodes;
}

QTreeWidgetItem *nodeOf(frmRicercaConto &picker, const QString &text)
{
    // Matches the whole text, code and description, at any depth. With no match value(0) gives
    // null, so callers must name a node that is in the tree.
    const QList<QTreeWidgetItem *> found = treeOf(picker)->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.value(0);
}

// The procedures that reported an error, in order.
struct Reports {
    // Puts its own log behind the global mLog for as long as it lives and takes it out again when
    // it goes. The connection captures this, so the object must stay where it was built.
    Reports()
    {
        mLog = &log;
        QObject::connect(&log, &CLog::evtNewError, &log,
                         [this](const QString &block) { procedures << block.split(QChar(0x00A6)).value(1); });
    }
    ~Reports() { mLog = nullptr; }
    CLog log;
    ErrorWindowCloser closer;
    QStringList procedures;
};

OpenRequest on(qint32 rid)
{
    OpenRequest request;
    request.rid = rid;
    return request;
}

} // namespace

// Every test fills the same seven accounts and opens the picker through startMe() or the registry.
// The answer is read from the RIDConto property, and the signals tell a choice from a mere close.
class tst_frmRicercaConto : public QObject {
    Q_OBJECT
private slots:
    void treeOfTheChart_data() { addEngineRows(); }
    void treeOfTheChart()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addChart(session);
        // Declared before the picker, so the log is in place while the tree is built and is still
        // there when the picker is destroyed.
        Reports reports;
        frmRicercaConto picker;
        // RID 0 matches no account, which is why no node is current further down.
        QVERIFY(picker.startMe(on(0)));
        QCOMPARE(picker.windowTitle(), QStringLiteral("Struttura del Piano dei Conti"));
        QTreeWidget *tree = treeOf(picker);
        QCOMPARE(tree->topLevelItemCount(), 1);
        // The key is a prefix for the level followed by the code; the root has the prefix alone.
        // The exact list also proves that the four other accounts are absent.
        QCOMPARE(nodesOf(tree->topLevelItem(0)),
                 (QStringList{"ROT_=Piano dei Conti", "MAS_01=01 Attivo", "CON_01.01=01.01 Liquidita",
                              "SOT_01.01.01=01.01.01 Cassa"}));
        QCOMPARE(tree->font().family(), QStringLiteral("Liberation Mono"));
        QVERIFY(!tree->currentItem());
        // "02.01" and its sub-account: each reported.
        QCOMPARE(reports.procedures, (QStringList{"addNode", "addNode"}));
    }

    void selectionAndAnswers_data() { addEngineRows(); }
    void selectionAndAnswers()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addChart(session);
        ErrorWindowCloser closer;
        {
            // Opened on an account: selected, its parents open; OK hands it back.
            frmRicercaConto picker;
            QSignalSpy chosen(&picker, &frmRicercaConto::evtContoSelezionato);
            QSignalSpy closed(&picker, &frmRicercaConto::evtClose);
            QVERIFY(picker.startMe(on(3)));
            QTreeWidgetItem *cassa = nodeOf(picker, QStringLiteral("01.01.01 Cassa"));
            QCOMPARE(treeOf(picker)->currentItem(), cassa);
            QVERIFY(cassa->parent()->isExpanded());
            QVERIFY(cassa->parent()->parent()->isExpanded());
            // Moves from the given account 3 to account 1, so the answer below can come only from
            // the new choice.
            treeOf(picker)->setCurrentItem(nodeOf(picker, QStringLiteral("01 Attivo")));
            picker.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
            QCOMPARE(picker.property("RIDConto").toInt(), 1);
            QCOMPARE(chosen.size(), 1);
            QCOMPARE(chosen.at(0).at(0).toInt(), 1);
            // OK hands back the account without evtClose, which belongs to the unload.
            QCOMPARE(closed.size(), 0);
        }
        {
            // Enter and a double click choose too.
            frmRicercaConto picker;
            QVERIFY(picker.startMe(on(0)));
            treeOf(picker)->setCurrentItem(nodeOf(picker, QStringLiteral("01.01 Liquidita")));
            QTest::keyClick(treeOf(picker), Qt::Key_Return);
            QCOMPARE(picker.property("RIDConto").toInt(), 2);
            // The same picker is started again after an answer, so a second run must not keep the
            // first result.
            QVERIFY(picker.startMe(on(0)));
            // Emitting the signal avoids working out the node's position on screen; it reaches the
            // same slots as a real double click.
            emit treeOf(picker)->itemDoubleClicked(nodeOf(picker, QStringLiteral("01.01.01 Cassa")), 0);
            QCOMPARE(picker.property("RIDConto").toInt(), 3);
        }
        {
            // The root, no selection, Chiudi and Esc hand back the RID given.
            for (const char *how : {"root", "none", "chiudi", "esc"}) {
                // Held by pointer so that the picker can be destroyed inside the loop, before the
                // last check.
                auto picker = std::make_unique<frmRicercaConto>();
                QSignalSpy spy(picker.get(), &frmRicercaConto::evtClose);
                picker->show();
                // 99 is not in the chart, so nothing is selected on opening and the "none" case is
                // real. Reading 99 back also shows that the value given was kept.
                QVERIFY(picker->startMe(on(99)));
                QSignalSpy chosen(picker.get(), &frmRicercaConto::evtContoSelezionato);
                const QString way = QLatin1String(how);
                if (way == QLatin1String("root")) {
                    // The root is a current node but stands for no account, so OK has nothing to
                    // choose.
                    treeOf(*picker)->setCurrentItem(treeOf(*picker)->topLevelItem(0));
                    picker->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
                } else if (way == QLatin1String("none")) {
                    picker->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
                } else {
                    // An account is selected before cancelling. RIDConto must still be 99 and not
                    // 1, so the selection is dropped.
                    treeOf(*picker)->setCurrentItem(nodeOf(*picker, QStringLiteral("01 Attivo")));
                    if (way == QLatin1String("chiudi"))
                        picker->findChild<QPushButton *>(QStringLiteral("cmdChiudi"))->click();
                    else
                        QTest::keyClick(treeOf(*picker), Qt::Key_Escape);
                    QCOMPARE(spy.size(), 1);
                }
                QCOMPARE(picker->property("RIDConto").toInt(), 99);
                QCOMPARE(chosen.size(), 0);
                picker.reset();
                // The spy keeps its records after the picker is gone. For Chiudi and Esc the
                // signal came earlier, and destruction must not add a second one.
                QCOMPARE(spy.size(), 1); // evtClose once, at every unload
            }
        }
    }

    // The opener's way: a modal run through the registry, RIDConto read after it.
    void modalRunThroughTheRegistry_data() { addEngineRows(); }
    void modalRunThroughTheRegistry()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        addChart(session);
        ErrorWindowCloser closer;
        registerAccountingWindows();
        // A QPointer turns null when its window is destroyed. The check after the run therefore
        // proves that the picker still exists when RIDConto is read.
        QPointer<QWidget> picker;
        // open() blocks until the picker is answered, so the click is queued beforehand and runs
        // in the modal event loop. It waits until the callback has set the pointer and the window
        // is visible.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(picker && picker->isVisible());
            picker->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        });
        QVERIFY(WindowRegistry::instance().open(QStringLiteral("frmRicercaConto"), WindowRegistry::Modal, on(2),
                                                [&](QWidget *window) { picker = window; }));
        QVERIFY(picker);
        // Account 2 was selected on opening, so OK alone returns it.
        QCOMPARE(picker->property("RIDConto").toInt(), 2);
    }
};

QTEST_MAIN(tst_frmRicercaConto)
#include "tst_frmricercaconto.moc"
