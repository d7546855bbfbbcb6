// The element list over a million tenders on the file database, offscreen: the first
// and the last screen show the right rows, and the open list holds little heap.

#include "TestSession.h"

#include <ElementListFillers.h>
#include <ListModel.h>
#include <TestResponder.h>
#include <frmElementList.h>

#include <QHeaderView>
#include <QScrollBar>
#include <QTreeView>
#include <QtTest>

#include <malloc.h>

using namespace zelmor::test;

namespace {

constexpr int kRows = 1000000;

// Numbers run downwards while positions run upwards, so row r must show position r + 1 and number
// kRows - r. A mix-up of the two, or a row fetched from the wrong place, therefore shows at once.
ElementListFill tenders(const ElementListRequest &)
{
    using C = ElementListColumn;
    ElementListFill f;
    f.name = QStringLiteral("fillGare");
    f.columns = {
        C::position(QStringLiteral("P"), QStringLiteral("Pos."), 1200, QStringLiteral("0000000")),
        C::number(QStringLiteral("C"), QStringLiteral("Numero"), 1200, QStringLiteral("Numero"), QStringLiteral("000")),
        C::date(QStringLiteral("DS"), QStringLiteral("Data Scadenza"), 1200, QStringLiteral("DataScadenza"), 2),
        C::text(QStringLiteral("DA"), QStringLiteral("Oggetto"), 7000, QStringLiteral("Oggetto"))};
    f.sql = QStringLiteral("SELECT g.RID, g.Numero, g.DataScadenza, g.Oggetto FROM Gare g ORDER BY g.Numero DESC");
    f.rowPrefix = QStringLiteral("GAR_");
    f.icon = QStringLiteral("GAR_");
    return f;
}

// Sums the bytes in use in malloc's arenas and those in blocks mapped on their own. Large buffers
// usually fall in the second group, so leaving it out would hide much of what a big list holds.
double heap()
{
    const auto info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

// The rows the view shows from its top to its bottom.
QList<int> shownRows(QTreeView *view)
{
    QList<int> rows;
    const int height = view->viewport()->height();
    // Walks down from the row at the top edge until a row starts below the viewport, so a partly
    // visible last row is included. An empty view gives an invalid index at once and an empty
    // list.
    for (QModelIndex at = view->indexAt(QPoint(1, 1)); at.isValid() && view->visualRect(at).top() < height;
         at = view->indexBelow(at))
        rows << at.row();
    return rows;
}

} // namespace

class tst_ElementListLarge : public QObject {
    Q_OBJECT
private slots:
    void millionRows()
    {
        TestDatabase db(Engine::SQLite);
        QVERIFY2(db.failure().isEmpty(), qPrintable(db.failure()));
        ZELMOR_TEST_SESSION(db, session);
        zelmor::ui::TestResponder responder;
        session.grant(QStringLiteral("frmGare"), QStringLiteral("1000"));
        // The database generates the rows itself, which avoids a million separate inserts. Number
        // i gets the date 2000-01-01 plus i % 9000 days, the rule the last-screen check computes
        // again.
        session.exec(QStringLiteral("INSERT INTO Gare (Numero, DataScadenza, Oggetto) WITH RECURSIVE n(i) AS "
                                    "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) SELECT i, "
                                    "strftime('%Y-%m-%d 00:00:00', '2000-01-01', '+' || (i % 9000) || ' days'), "
                                    "'Lavori di manutenzione della strada numero ' || i FROM n")
                         .arg(kRows));
        ElementListFillers::instance().registerFiller(ElementListFillers::Single, QStringLiteral("GAR_"), tenders);

        // What the window takes before any row (its backing store, fonts) is not the list's.
        auto *w = new frmElementList;
        // A fixed size gives the view room for the more than ten rows that both screen checks
        // require.
        w->resize(900, 600);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCoreApplication::processEvents();
        const double before = heap();
        w->startMe(QStringLiteral("GAR_"), QStringLiteral("Gare"), QString(), false);
        QTreeView *view = w->list();
        QCOMPARE(view->model()->rowCount(), kRows);

        // The first screen: the highest numbers, positions from 1.
        QList<int> rows = shownRows(view);
        QVERIFY(rows.size() > 10);
        QCOMPARE(rows.first(), 0);
        for (int row : std::as_const(rows)) {
            const QModelIndex at = view->model()->index(row, 0);
            // Row 0 must read "0000001" and, in column 3, end in 1000000.
            QCOMPARE(at.data().toString(), QStringLiteral("%1").arg(row + 1, 7, 10, QLatin1Char('0')));
            QCOMPARE(at.siblingAtColumn(3).data().toString(),
                     QStringLiteral("Lavori di manutenzione della strada numero %1").arg(kRows - row));
        }

        // The last screen.
        view->scrollToBottom();
        // Gives the view up to 30 seconds to settle at the end, in case its scroll range still
        // changes after the jump.
        QTRY_COMPARE_WITH_TIMEOUT(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum(), 30000);
        rows = shownRows(view);
        QVERIFY(rows.size() > 10);
        QCOMPARE(rows.last(), kRows - 1);
        for (int row : std::as_const(rows)) {
            const QModelIndex at = view->model()->index(row, 0);
            QCOMPARE(at.data().toString(), QString::number(row + 1).rightJustified(7, u'0'));
            QCOMPARE(at.siblingAtColumn(1).data().toString(), QString::number(kRows - row).rightJustified(3, u'0'));
            // For the last row, 999999, the number is 1, shown as "001", and the date is one day
            // after the start: 02/01/2000.
            QCOMPARE(at.siblingAtColumn(2).data().toString(),
                     QDate(2000, 1, 1).addDays((kRows - row) % 9000).toString(QStringLiteral("dd/MM/yyyy")));
        }
        // Paints at once, so that memory taken for drawing the last screen is part of the
        // measurement.
        view->viewport()->repaint();

        // Spreads the growth since the empty window over the rows. The limit of 100 bytes a row
        // means less than 100 MB for the whole list, which leaves no room for a full tree item per
        // row.
        const double perRow = (heap() - before) / kRows;
        qInfo("heap held by the open list: %.1f bytes a row", perRow);
        QVERIFY2(perRow < 100, qPrintable(QStringLiteral("%1 bytes a row").arg(perRow)));
        delete w;
        // The filler registry is a process-wide singleton, so the entry is removed once the list
        // using it is gone.
        ElementListFillers::instance().unregisterAll();
    }
};

QTEST_MAIN(tst_ElementListLarge)
#include "tst_elementlistlarge.moc"
