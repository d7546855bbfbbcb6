// The pick list over the towns on both engines: the re-read of the chosen row (its
// "TOP n" in the server's form), the caption, Escape, Enter without a choice and the
// simple selection.

#include "TestSession.h"

#include <Globals.h>
#include <ModalClicker.h>
#include <TestResponder.h>
#include <frmElenco.h>

#include <QListView>
#include <QtTest>

using namespace zelmor::test;

namespace {

// Drives the town pick list through its own modal loop and checks what it hands back. Most of the
// checks go through pick(), which registers a callback for the moment the list is up, opens the
// list with startMe() and reads selectedValues once that call returns. Inside the callback the
// entries and caption are copied out and a key is sent, so the assertions run on plain strings
// afterwards. The test functions run once per engine row, on a database and session made afresh
// inside the function, and insert their own towns first.
const QString kTowns = QString::fromUtf8(
    "SELECT TOP 100 RID, DESCRIZIONE, CAP, PROVINCIA FROM COMUNI WHERE DESCRIZIONE LIKE ¤R%¤ ORDER BY DESCRIZIONE");

// What one opening of the list yielded: entries and caption are taken while the list is on screen,
// answer after it has closed.
struct Pick {
    QStringList entries;
    QString caption;
    QString answer;
};

// Opens the list; choose picks the entry with that text (none: no selection) and
// presses the key.
Pick pick(const QString &sql, const QString &choose, int key, bool simple = false, const SqlValues &values = {})
{
    frmElenco list;
    Pick result;
    // Registered before startMe(), because the lines after that call run only when the list is
    // done; the captures by reference hold, as list and result live until pick() returns.
    zelmor::ui::test::onModal([&](QWidget *) {
        auto *lst = list.findChild<QListView *>(QStringLiteral("lstElenco"));
        for (int i = 0; i < lst->model()->rowCount(); ++i)
            result.entries << lst->model()->index(i, 0).data().toString();
        result.caption = list.windowTitle();
        // indexOf() gives -1 for a text that is not listed, and the pick then goes on as one
        // without a choice. A misspelt town in a test therefore shows up as an empty answer.
        const int found = int(result.entries.indexOf(choose));
        if (!choose.isEmpty() && found >= 0)
            lst->setCurrentIndex(lst->model()->index(found, 0));
        else
            lst->clearSelection();
        QTest::keyClick(lst, Qt::Key(key));
    });
    // Copies, so whatever startMe() does with its arguments cannot reach kTowns, which the next
    // picks use again.
    QString text = sql;
    QString caption = QStringLiteral("Seleziona Elenco");
    QString keyField = QStringLiteral("RID");
    bool simpleSelection = simple;
    list.startMe(text, caption, keyField, simpleSelection, values);
    result.answer = list.selectedValues;
    return result;
}

} // namespace

class tst_Elenco : public QObject {
    Q_OBJECT
private slots:
    // The same sign that stands round R% in kTowns and after the fields in the expected answers;
    // the three have to agree, so it is set before any test runs.
    void initTestCase() { SEP_SQL = QStringLiteral("\u00A4"); }

    void towns_data() { addEngineRows(); }
    void towns()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        zelmor::ui::TestResponder responder;
        // RID order differs from name order, so the sorted entries come from the ORDER BY and not
        // from the inserts. MILANO is there to be left out by R%, RAGUSA to bring a Null CAP.
        session.exec(QStringLiteral("INSERT INTO Comuni (RID, CODICE, DESCRIZIONE, CAP, PROVINCIA) VALUES "
                                    "(17, 'H501', 'ROMA', '00100', 'RM'), (18, 'H282', 'RIETI', '02100', 'RI'), "
                                    "(19, 'F205', 'MILANO', '20100', 'MI'), (20, 'X', 'RAGUSA', NULL, 'RG')"));
        const Pick roma = pick(kTowns, QStringLiteral("ROMA"), Qt::Key_Return);
        QCOMPARE(roma.entries, (QStringList{"RAGUSA", "RIETI", "ROMA"}));
        QCOMPARE(roma.caption, QStringLiteral("Seleziona Elenco [INVIO per confermare - ESC per uscire]"));
        // The key comes first, then the other columns in the order of the SELECT, with a separator
        // after the last one too.
        QCOMPARE(roma.answer, QString::fromUtf8("17¤ROMA¤00100¤RM¤"));
        // A Null field adds only its separator.
        QCOMPARE(pick(kTowns, QStringLiteral("RAGUSA"), Qt::Key_Return).answer, QString::fromUtf8("20¤RAGUSA¤¤RG¤"));
        QCOMPARE(pick(kTowns, QStringLiteral("ROMA"), Qt::Key_Escape).answer, QString());
        QCOMPARE(pick(kTowns, QString(), Qt::Key_Return).answer, QString());
        // The simple selection returns the shown text and its separator, without key, CAP or
        // province.
        QCOMPARE(pick(kTowns, QStringLiteral("RIETI"), Qt::Key_Return, true).answer, QString::fromUtf8("RIETI¤"));
        // The caller's TOP limits the list on either server.
        const QString two = QString(kTowns).replace(QStringLiteral("TOP 100"), QStringLiteral("TOP 2"));
        // Of RAGUSA, RIETI and ROMA the first two by name remain, so the limit is applied after
        // the sorting.
        QCOMPARE(pick(two, QStringLiteral("RIETI"), Qt::Key_Return).entries, (QStringList{"RAGUSA", "RIETI"}));

        // Bound values: the one before WHERE serves the re-read as well, with the key.
        const QString bound = QStringLiteral("SELECT TOP 100 RID, DESCRIZIONE, COALESCE(CAP, ?) AS CAP, PROVINCIA "
                                             "FROM COMUNI WHERE DESCRIZIONE LIKE ? AND PROVINCIA <> ? "
                                             "ORDER BY DESCRIZIONE");
        // The values follow the order of the question marks: n'd replaces a Null CAP, R% drops
        // MILANO and RM drops ROMA. The apostrophe in n'd has to come back unchanged in the
        // answer.
        const Pick ragusa = pick(bound, QStringLiteral("RAGUSA"), Qt::Key_Return, false,
                                 {QStringLiteral("n'd"), QStringLiteral("R%"), QStringLiteral("RM")});
        QCOMPARE(ragusa.entries, (QStringList{"RAGUSA", "RIETI"}));
        QCOMPARE(ragusa.answer, QString::fromUtf8("20¤RAGUSA¤n'd¤RG¤"));
        QVERIFY(responder.requests().isEmpty());
    }

    // Typing the beginning of an entry, in any case, makes it the chosen one.
    void typeToFind_data() { addEngineRows(); }
    void typeToFind()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        zelmor::ui::TestResponder responder;
        session.exec(QStringLiteral("INSERT INTO Comuni (RID, CODICE, DESCRIZIONE, CAP, PROVINCIA) VALUES "
                                    "(17, 'H501', 'ROMA', '00100', 'RM'), (18, 'H282', 'RIETI', '02100', 'RI'), "
                                    "(20, 'X', 'RAGUSA', NULL, 'RG')"));
        frmElenco list;
        QString current;
        zelmor::ui::test::onModal([&](QWidget *) {
            auto *lst = list.findChild<QListView *>(QStringLiteral("lstElenco"));
            // Starts on RAGUSA, which also begins with R: the first letter alone does not single
            // out RIETI, the second one does.
            lst->setCurrentIndex(lst->model()->index(0, 0));
            QTest::keyClicks(lst, QStringLiteral("ri"));
            // Read before Enter, while the list is still open; compared with the answer later, it
            // shows that the entry found by typing is the one Enter takes.
            current = lst->currentIndex().data().toString();
            QTest::keyClick(lst, Qt::Key_Return);
        });
        QString text = kTowns;
        QString caption = QStringLiteral("Seleziona Elenco");
        QString keyField = QStringLiteral("RID");
        bool simpleSelection = false;
        list.startMe(text, caption, keyField, simpleSelection);
        QCOMPARE(current, QStringLiteral("RIETI"));
        QCOMPARE(list.selectedValues, QString::fromUtf8("18¤RIETI¤02100¤RI¤"));
        QVERIFY(responder.requests().isEmpty());
    }

    // The row highlighted at opening is the current one: Enter or a double click takes it
    // with no arrow key first. With nothing to choose the list does not open.
    void highlightedRowAndNoMatch_data() { addEngineRows(); }
    void highlightedRowAndNoMatch()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        zelmor::ui::TestResponder responder;
        session.exec(QStringLiteral("INSERT INTO Comuni (RID, CODICE, DESCRIZIONE, CAP, PROVINCIA) VALUES "
                                    "(17, 'H501', 'ROMA', '00100', 'RM'), (18, 'H282', 'RIETI', '02100', 'RI')"));
        const auto open = [](frmElenco &list, const QString &sql) {
            QString text = sql;
            QString caption = QStringLiteral("Seleziona Elenco");
            QString keyField = QStringLiteral("RID");
            bool simpleSelection = false;
            list.startMe(text, caption, keyField, simpleSelection);
        };
        {
            // No index is set here, so Enter has to take the row the list chose by itself: RIETI,
            // first by name although ROMA was inserted first.
            frmElenco list;
            int titleRoom = 0;
            zelmor::ui::test::onModal([&](QWidget *) {
                // Width left over once the caption is drawn in the window's font; measured while
                // the list is shown and checked after it has closed.
                titleRoom = list.width() - list.fontMetrics().horizontalAdvance(list.windowTitle());
                QTest::keyClick(list.findChild<QListView *>(QStringLiteral("lstElenco")), Qt::Key_Return);
            });
            open(list, kTowns);
            QCOMPARE(list.selectedValues, QString::fromUtf8("18¤RIETI¤02100¤RI¤"));
            QVERIFY2(titleRoom > 0, "the caption is wider than the window");
        }
        {
            frmElenco list;
            zelmor::ui::test::onModal([&](QWidget *) {
                auto *lst = list.findChild<QListView *>(QStringLiteral("lstElenco"));
                // Item views lay out their rows lazily; forcing it now gives visualRect() the real
                // place of the first row to click on.
                lst->doItemsLayout();
                const QRect first = lst->visualRect(lst->model()->index(0, 0));
                // A Qt item view takes a double click on an index it has not seen pressed as a
                // plain press, so a single click goes first.
                QTest::mouseClick(lst->viewport(), Qt::LeftButton, {}, first.center());
                QTest::mouseDClick(lst->viewport(), Qt::LeftButton, {}, first.center());
                if (list.isVisible()) // never left open when the click missed
                    list.esci();
            });
            open(list, kTowns);
            QCOMPARE(list.selectedValues, QString::fromUtf8("18¤RIETI¤02100¤RI¤"));
        }
        {
            frmElenco list;
            bool opened = false;
            // An opened list would run an event loop, and this timer would fire in it, set the
            // flag and close the list so that the test cannot hang. If the list stays shut, no
            // loop runs, and the timer dies with list, its context object, at the end of the
            // block.
            QTimer::singleShot(0, &list, [&] {
                opened = true;
                list.esci();
            });
            // Neither ROMA nor RIETI begins with Z, so the query gives no rows.
            open(list, QString(kTowns).replace(QStringLiteral("R%"), QStringLiteral("Z%")));
            QVERIFY(!opened);
            QCOMPARE(list.selectedValues, QString());
        }
        QVERIFY(responder.requests().isEmpty());
    }
};

QTEST_MAIN(tst_Elenco)
#include "tst_elenco.moc"
