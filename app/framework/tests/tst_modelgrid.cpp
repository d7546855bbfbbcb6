// The model-backed grid: the ChildGrid addressing (header row 0, data rows from 1), the
// format string's captions and alignments, hidden columns, cutting back and the
// double-click signal with its grid row.

#include <ModelGrid.h>

#include <QSignalSpy>
#include <QtTest>

class tst_ModelGrid : public QObject {
    Q_OBJECT
private slots:
    void addressingAndFormat()
    {
        ModelGrid grid(QStringLiteral("flxTest"));
        grid.setFormatString(QStringLiteral("<Prog.|ID|>Importo  |Note"));
        QCOMPARE(grid.cols(), 4);
        QCOMPARE(grid.rows(), 1);
        QCOMPARE(grid.row(), 0);
        grid.fillRows({{"1", "7", "100,00", "12"}, {"2", "8", "-50,00", "testo"}});
        QCOMPARE(grid.rows(), 3);
        QCOMPARE(grid.textMatrix(0, 2), QStringLiteral("Importo"));
        QCOMPARE(grid.textMatrix(2, 2), QStringLiteral("-50,00"));
        QCOMPARE(grid.textMatrix(3, 0), QString());
        QAbstractItemModel *model = grid.model();
        const auto align = [model](int row, int col) {
            return Qt::Alignment(model->data(model->index(row, col), Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
        };
        QCOMPARE(align(0, 0), Qt::AlignLeft);  // "<" keeps a number left
        QCOMPARE(align(0, 2), Qt::AlignRight); // ">"
        QCOMPARE(align(0, 3), Qt::AlignRight); // no mark: a number right,
        QCOMPARE(align(1, 3), Qt::AlignLeft);  // a text left
        grid.setColWidth(1, 0);
        QVERIFY(grid.isColumnHidden(1));
        QCOMPARE(grid.colWidth(1), 0);
        QCOMPARE(grid.textMatrix(1, 1), QStringLiteral("7"));
        grid.setColWidth(3, 1500);
        QCOMPARE(grid.colWidth(3), 1500);

        grid.setRow(2);
        QCOMPARE(grid.row(), 2);
        QSignalSpy clicked(&grid, &ModelGrid::rowDoubleClicked);
        emit grid.doubleClicked(grid.model()->index(0, 0));
        QCOMPARE(clicked.value(0).value(0).toInt(), 1);

        grid.setRows(1);
        QCOMPARE(grid.rows(), 1);
        QCOMPARE(grid.row(), 0);
        grid.setRows(3);
        QCOMPARE(grid.rows(), 3);
        QCOMPARE(grid.textMatrix(1, 0), QString());
    }

    // The list is only shown: no cell is editable, none is written through the model.
    void rowsAreReadOnly()
    {
        ModelGrid grid(QStringLiteral("flxTest"));
        grid.setFormatString(QStringLiteral("<Prog.|>Importo"));
        grid.fillRows({{"1", "100,00"}});
        const QModelIndex cell = grid.model()->index(0, 1);
        QVERIFY(!(grid.model()->flags(cell) & Qt::ItemIsEditable));
        QVERIFY(!grid.model()->setData(cell, QStringLiteral("5")));
        QCOMPARE(grid.textMatrix(1, 1), QStringLiteral("100,00"));
    }
};

QTEST_MAIN(tst_ModelGrid)
#include "tst_modelgrid.moc"
