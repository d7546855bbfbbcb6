// What the document searches share: the result list on both engines (the view as the
// searches show it, a double click opening the row under it, the fill's rows and
// widths, the widths kept when the statement fails or meets a key twice) and the row of
// the period.

#include "TestSession.h"

#include <CLog.h>
#include <DocumentSearch.h>
#include <ListModel.h>
#include <PlatformError.h>
#include <TestResponder.h>

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>
#include "ReportedErrors.h"

#include <QtTest>

using namespace zelmor::test;

namespace {

using Column = ElementListColumn;

ElementListFill tenders(const QString &from)
{
    ElementListFill f;
    f.name = QStringLiteral("fillDocumento");
    f.columns = {Column::number(QStringLiteral("N"), QStringLiteral("Numero"), 1200, QStringLiteral("Numero"),
                                QStringLiteral("0000")),
                 Column::text(QStringLiteral("O"), QStringLiteral("Oggetto"), 3000, QStringLiteral("Oggetto"))};
    f.sql = QStringLiteral("SELECT g.RID, g.Numero, g.Oggetto ") + from + QStringLiteral(" ORDER BY g.Numero");
    f.rowPrefix = QStringLiteral("GAR_");
    return f;
}

struct Window {
    Window()
    {
        auto *layout = new QVBoxLayout(&form);
        list = std::make_unique<SearchResultList>(&form, [this] { ++opened; });
        layout->addWidget(list->view());
        form.resize(500, 300);
        form.show();
    }
    QStringList cells(int column) const
    {
        QStringList out;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            out << list->model()->index(r, column).data().toString();
        return out;
    }
    // The last column stretches to the view's edge.
    int firstWidth() const { return list->view()->columnWidth(0); }

    QWidget form;
    std::unique_ptr<SearchResultList> list;
    int opened = 0;
};

using Reports = zelmor::test::ClosedErrorReports;

} // namespace

class tst_DocumentSearch : public QObject {
    Q_OBJECT
private slots:
    void period()
    {
        QWidget frame;
        const SearchPeriod period = searchPeriod(&frame);
        frame.setLayout(period.row);
        QCOMPARE(period.from, frame.findChild<QDateEdit *>(QStringLiteral("dtpDataDa")));
        QCOMPARE(period.to, frame.findChild<QDateEdit *>(QStringLiteral("dtpDataA")));
        // Read together: a search started at midnight may see the next day in both.
        QCOMPARE(period.from->date(), period.to->date());
        QVERIFY(qAbs(period.from->date().daysTo(QDate::currentDate())) <= 1);
        QVERIFY(period.from->calendarPopup() && period.to->calendarPopup());
        QStringList shown;
        for (int i = 0; i < period.row->count(); ++i) {
            QWidget *w = period.row->itemAt(i)->widget();
            shown << (!w                          ? QStringLiteral("|stretch|")
                      : qobject_cast<QLabel *>(w) ? qobject_cast<QLabel *>(w)->text()
                                                  : w->objectName());
        }
        QCOMPARE(shown, (QStringList{"Periodo dal", "dtpDataDa", "al", "dtpDataA", "|stretch|"}));
    }

    void rowsAndOpening_data() { addEngineRows(); }
    void rowsAndOpening()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        session.exec(QStringLiteral("INSERT INTO Gare (Numero, Oggetto) VALUES (12, 'Strada')"));
        session.exec(QStringLiteral("INSERT INTO Gare (Numero, Oggetto) VALUES (3, 'Ponte')"));
        Window w;
        QTreeView *view = w.list->view();
        QCOMPARE(view->objectName(), QStringLiteral("lswRicerca"));
        QCOMPARE(view->parentWidget(), &w.form);
        QCOMPARE(view->model(), w.list->model());
        QVERIFY(!view->rootIsDecorated());
        QCOMPARE(view->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);

        w.list->show(tenders(QStringLiteral("FROM Gare g")));
        QVERIFY(view->isVisible());
        QCOMPARE(w.cells(0), (QStringList{"0003", "0012"}));
        QCOMPARE(w.cells(1), (QStringList{"Ponte", "Strada"}));
        QCOMPARE(w.firstWidth(), 80);
        // A fill that names no picture shows the file picture on every row.
        QVERIFY(!w.list->model()->index(1, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(!w.list->model()->index(0, 1).data(Qt::DecorationRole).isValid());

        // A double click on a row opens it; nothing can be edited in place.
        QTRY_VERIFY_WITH_TIMEOUT(view->visualRect(w.list->model()->index(1, 1)).isValid(), 30000);
        const QPoint at = view->visualRect(w.list->model()->index(1, 1)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(w.opened, 1);
        QCOMPARE(view->currentIndex().row(), 1);
        QCOMPARE(w.list->model()->key(1).left(4), QStringLiteral("GAR_"));
    }

    // The widths are the fill's also when its rows cannot be listed.
    void widthsWithoutRows_data() { addEngineRows(); }
    void widthsWithoutRows()
    {
        ZELMOR_TEST_DATABASE(db);
        ZELMOR_TEST_SESSION(db, session);
        session.exec(QStringLiteral("INSERT INTO Gare (Numero, Oggetto) VALUES (12, 'Strada')"));
        session.exec(QStringLiteral("INSERT INTO Gare (Numero, Oggetto) VALUES (3, 'Ponte')"));
        Reports reports;
        Window w;

        // A statement that fails: its message, an empty list, the view shown again.
        w.list->show(tenders(QStringLiteral("FROM TabellaCheNonEsiste g")));
        QTRY_COMPARE_WITH_TIMEOUT(reports.closer.closed(), 1, 30000);
        QCOMPARE(w.list->model()->rowCount(), 0);
        QCOMPARE(w.firstWidth(), 80);
        QVERIFY(w.list->view()->isVisible());

        // A key met twice ends the list before it and reaches the caller.
        w.list->view()->setColumnWidth(0, 10);
        long error = 0;
        try {
            w.list->show(tenders(QStringLiteral("FROM Gare g, Gare g2")));
        } catch (const zelmor::PlatformError &e) {
            error = e.number();
        }
        QCOMPARE(error, 35602L);
        QCOMPARE(w.firstWidth(), 80);
        QVERIFY(w.list->view()->isVisible());
    }
};

QTEST_MAIN(tst_DocumentSearch)
#include "tst_documentsearch.moc"
