// The row model of the import list.

#include "PriceListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace masterdata;

// Checks PriceListModel without a GUI application: the fixed headings, keys and widths of its
// columns, and its contents as rows are set, replaced and cleared.
class TestPriceListModel : public QObject {
    Q_OBJECT
private slots:
    void columns();
    void rows();
};

void TestPriceListModel::columns()
{
    PriceListModel model;
    QCOMPARE(model.columnCount(), 3);
    QStringList headers, keys;
    QList<int> widths;
    for (int c = 0; c < model.columnCount(); ++c) {
        headers << model.headerData(c, Qt::Horizontal).toString();
        keys << PriceListModel::columnKey(c);
        widths << PriceListModel::columnWidth(c);
    }
    QCOMPARE(headers, (QStringList{"Codice", "Descrizione", "U.M."}));
    QCOMPARE(keys, (QStringList{"C", "D", "U"}));
    QCOMPARE(widths, (QList<int>{133, 350, 100}));
}

void TestPriceListModel::rows()
{
    PriceListModel model;
    // Watches the model for the whole test and reports any breach of the item model rules as a
    // test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    // The blanks in " B2" and "Dado " must come back untrimmed, and the last field is a line
    // number independent of the row index.
    model.setRows({{"A1", "Vite", "PZ", 2}, {" B2", "Dado ", "", 5}});
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(1, PriceListModel::CodeColumn).data().toString(), " B2");
    QCOMPARE(model.index(1, PriceListModel::DescriptionColumn).data().toString(), "Dado ");
    QCOMPARE(model.index(0, PriceListModel::UnitColumn).data().toString(), "PZ");
    QCOMPARE(model.rows().at(1).line, 5);
    // The list is flat, so an item has no child rows.
    QCOMPARE(model.rowCount(model.index(0, 0)), 0);

    model.setRows({{"C3", "Bullone", "KG", 1}});
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0, 0).data().toString(), "C3");

    model.clear();
    QCOMPARE(model.rowCount(), 0);
    // Two setRows calls and one clear make three resets.
    QCOMPARE(resets.count(), 3);
}

QTEST_GUILESS_MAIN(TestPriceListModel)
#include "tst_pricelistmodel.moc"
