// The child-list grid: columns, captions, alignments and widths from the format
// strings the windows use, hidden columns that keep their values, the header row in
// the row count, tab-joined rows, removal, rows loaded in one pass, batches of cells
// written and the highlight rule.

#include <ChildGrid.h>
#include <PlatformError.h>

#include <QHeaderView>
#include <QtTest>

#include <memory>

namespace {

const QString kSubappalto = QStringLiteral(
    "RID    |<Opera da subappaltare             |Codice|<Ditta Sub-Appaltatrice         |IDDItta|ListIndex Tipo|"
    "<Tipo        |RID UM|Cod UM|<Unità di misura     |<Quantità    |<Importo unitario       |<Importo complessivo   "
    "         ");
const QString kCategorie = QStringLiteral(
    "P  |IDCAT|CODICE  |CLASS.|DESCRIZIONE                                          |IDTIPO|TIPO                       "
    "|>IMPORTO                        |IDAZIENDA|COD. AZIENDA|AZIENDA                                                "
    "       |IDCLASSIFICA");
const QString kDocumenti = QStringLiteral("^P  |^C  |Descrizione                    |IDDOC");
const QString kConfig = QStringLiteral("|RID|EDIT|FKT|Codice                  |Tabella       | V | S | E | P ");

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;

QString subappaltoRow(const QString &opera)
{
    return QStringList{QStringLiteral("17"), opera, QStringLiteral("C0042"), QStringLiteral("Edil Rossi"),
                       QStringLiteral("42"), QStringLiteral("1"), QStringLiteral("A misura"), QStringLiteral("3"),
                       QStringLiteral("MQ"), QStringLiteral("Metri quadri"), QStringLiteral("12"),
                       QStringLiteral("31,50"), QStringLiteral("378,00")}
        .join(u'\t');
}

Qt::Alignment alignmentOf(const QTableWidgetItem *item)
{
    return Qt::Alignment(item->textAlignment());
}

} // namespace

class tst_ChildGrid : public QObject {
    Q_OBJECT
private slots:
    void formatString_data();
    void formatString();
    void hiddenColumnsKeepValues();
    void rowsAddedAndRemoved();
    void highlightFollowsDataRows();
    void rowsKeepExactTextsKeysAndDeletion();
    void loadedRowsBehaveAsAddedRows();
    void batchTellsTheViewOnce();
};

void tst_ChildGrid::formatString_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("cellAlignment");
    QTest::newRow("subcontracting, plain caption") << kSubappalto << 13 << 0 << "RID" << int(kLeft) << "17"
                                                   << int(kRight);
    QTest::newRow("subcontracting, left") << kSubappalto << 13 << 1 << "Opera da subappaltare" << int(kLeft) << "12"
                                          << int(kLeft);
    QTest::newRow("subcontracting, last") << kSubappalto << 13 << 12 << "Importo complessivo" << int(kLeft)
                                          << "378,00" << int(kLeft);
    QTest::newRow("categories, right") << kCategorie << 12 << 7 << "IMPORTO" << int(kRight) << "1.234,56"
                                       << int(kRight);
    QTest::newRow("categories, plain text") << kCategorie << 12 << 6 << "TIPO" << int(kLeft) << "OG1" << int(kLeft);
    QTest::newRow("documents, centred") << kDocumenti << 4 << 0 << "P" << int(kCentre) << "1" << int(kCentre);
    QTest::newRow("documents, hidden key") << kDocumenti << 4 << 3 << "IDDOC" << int(kLeft) << "9" << int(kRight);
    QTest::newRow("leading bar") << kConfig << 10 << 0 << "" << int(kLeft) << "" << int(kLeft);
    QTest::newRow("blanks trimmed") << kConfig << 10 << 9 << "P" << int(kLeft) << "-1" << int(kRight);
}

void tst_ChildGrid::formatString()
{
    QFETCH(QString, format);
    QFETCH(int, columns);
    QFETCH(int, column);
    QFETCH(QString, caption);
    QFETCH(int, alignment);
    QFETCH(QString, cell);
    QFETCH(int, cellAlignment);
    ChildGrid grid(QStringLiteral("flxProva"));
    grid.setFormatString(format);
    QCOMPARE(grid.cols(), columns);
    QCOMPARE(grid.rows(), 1);
    QCOMPARE(grid.textMatrix(0, column), caption);
    QCOMPARE(alignmentOf(grid.horizontalHeaderItem(column)), Qt::Alignment(alignment));
    QVERIFY(grid.colWidth(column) > 0);
    grid.setRows(2);
    grid.setTextMatrix(1, column, cell);
    QCOMPARE(grid.textMatrix(1, column), cell);
    QCOMPARE(alignmentOf(grid.item(0, column)), Qt::Alignment(cellAlignment));
}

void tst_ChildGrid::hiddenColumnsKeepValues()
{
    ChildGrid grid(QStringLiteral("flxOpereSubappalto"));
    grid.setFormatString(kSubappalto);
    QVERIFY(grid.colWidth(1) > grid.colWidth(2));
    const QList<int> hidden{0, 2, 4, 5, 7, 8};
    for (int col : hidden)
        grid.setColWidth(col, 0);
    grid.addItem(subappaltoRow(QStringLiteral("Scavi")));
    QCOMPARE(grid.rows(), 2);
    const QStringList cells = subappaltoRow(QStringLiteral("Scavi")).split(u'\t');
    for (int col = 0; col < grid.cols(); ++col) {
        QCOMPARE(grid.isColumnHidden(col), hidden.contains(col));
        QCOMPARE(grid.colWidth(col) == 0, hidden.contains(col));
        QCOMPARE(grid.textMatrix(1, col), cells.at(col));
    }
    grid.setTextMatrix(1, 4, QStringLiteral("43"));
    QCOMPARE(grid.textMatrix(1, 4), QStringLiteral("43"));

    grid.setColWidth(4, 1500); // shown again, 100 pixels
    QVERIFY(!grid.isColumnHidden(4));
    QCOMPARE(grid.columnWidth(4), 100);
    QCOMPARE(grid.colWidth(4), 1500);

    grid.setRows(1);
    QCOMPARE(grid.rows(), 1);
    QCOMPARE(grid.textMatrix(0, 1), QStringLiteral("Opera da subappaltare"));
    QVERIFY(grid.isColumnHidden(0));
}

void tst_ChildGrid::rowsAddedAndRemoved()
{
    ChildGrid widths(QStringLiteral("flxLarghezze"));
    widths.setFormatString(QStringLiteral("Data|Data        "));
    QCOMPARE(widths.textMatrix(0, 1), QStringLiteral("Data"));
    QVERIFY(widths.colWidth(1) > widths.colWidth(0)); // the blanks widen the column

    ChildGrid grid(QStringLiteral("flxOpereSubappalto"));
    grid.setFormatString(kSubappalto);
    QCOMPARE(grid.row(), 0);
    for (const char *opera : {"Scavi", "Murature", "Intonaci"})
        grid.addItem(subappaltoRow(QString::fromLatin1(opera)));
    QCOMPARE(grid.rows(), 4);
    QCOMPARE(grid.row(), 1); // a data row is current once there is one
    grid.addItem(QStringLiteral("\tSolai"), 2);
    QCOMPARE(grid.textMatrix(2, 1), QStringLiteral("Solai"));
    QCOMPARE(grid.textMatrix(2, 12), QString()); // missing cells are empty
    QCOMPARE(grid.textMatrix(3, 1), QStringLiteral("Murature"));

    grid.setRow(3);
    grid.removeItem(grid.row());
    QCOMPARE(grid.rows(), 4);
    QCOMPARE(grid.textMatrix(3, 1), QStringLiteral("Intonaci"));
    QCOMPARE(grid.row(), 3);

    for (const auto &[row, col] : QList<QPair<int, int>>{{4, 0}, {-1, 0}, {1, 13}})
        QVERIFY_THROWS_EXCEPTION(zelmor::PlatformError, grid.textMatrix(row, col));
    QVERIFY_THROWS_EXCEPTION(zelmor::PlatformError, grid.removeItem(0));
    QVERIFY_THROWS_EXCEPTION(zelmor::PlatformError, grid.setRows(0));
}

void tst_ChildGrid::highlightFollowsDataRows()
{
    ChildGrid grid(QStringLiteral("flxFaseOperativa"));
    grid.setFormatString(QStringLiteral("RID  |Descrizione fase operativa    |Nr Addetti P|Nr Addetti E|Data inizio"
                                        "     |Data fine     |gg. impiegati"));
    grid.applyHighlight();
    QCOMPARE(grid.highLight(), ChildGrid::HighLight::Never);
    grid.addItem(QStringLiteral("\tPlinti\t3\t2\t01/03/2031\t05/03/2031\t4"));
    grid.applyHighlight();
    QCOMPARE(grid.highLight(), ChildGrid::HighLight::Always);
    QVERIFY(grid.selectionModel()->isRowSelected(0, {}));
    grid.setRows(1);
    grid.applyHighlight();
    QCOMPARE(grid.highLight(), ChildGrid::HighLight::Never);
    QVERIFY(!grid.selectionModel()->hasSelection());
}

void tst_ChildGrid::rowsKeepExactTextsKeysAndDeletion()
{
    ChildGrid grid(QStringLiteral("lswElenco"));
    grid.setFormatString(QStringLiteral("<Codice|>Q.tà|>Prezzo"));
    grid.addItem(QStringLiteral("A1\t0,13\t12,35"));
    grid.addItem(QStringLiteral("A2\t1\t2,00"));
    grid.setExactText(1, 1, QStringLiteral("0,125"));
    grid.setRowKey(1, QStringLiteral("L_1"));
    QCOMPARE(grid.exactText(1, 1), QStringLiteral("0,125"));
    QCOMPARE(grid.textMatrix(1, 1), QStringLiteral("0,13"));
    QCOMPARE(grid.exactText(1, 2), QStringLiteral("12,35")); // none kept: the shown text
    grid.setTextMatrix(1, 1, QStringLiteral("2"));
    QCOMPARE(grid.exactText(1, 1), QStringLiteral("2")); // a new text drops the old value behind it

    // A row added before another keeps nothing of the row it pushed down.
    grid.addItem(QStringLiteral("A0\t3\t1,00"), 1);
    QCOMPARE(grid.rowKey(1), QString());
    QCOMPARE(grid.rowKey(2), QStringLiteral("L_1"));

    const QColor grey(192, 192, 192);
    grid.setRowDeleted(2, true);
    QVERIFY(grid.isRowDeleted(2));
    QVERIFY(!grid.isRowDeleted(1));
    for (int col = 0; col < grid.cols(); ++col)
        QCOMPARE(grid.item(1, col)->foreground().color(), grey);
    grid.setRowDeleted(2, false);
    QVERIFY(!grid.isRowDeleted(2));
    QVERIFY(!grid.item(1, 2)->data(Qt::ForegroundRole).isValid());
    QCOMPARE(grid.rowKey(2), QStringLiteral("L_1"));
}

// Rows loaded in one pass read, align, change and sort as rows added one by one.
void tst_ChildGrid::loadedRowsBehaveAsAddedRows()
{
    ChildGrid grid(QStringLiteral("lswElenco"));
    grid.setFormatString(QStringLiteral("<Codice|>Q.tà|Note"));
    grid.fillRows({{"A1", "0,13", "12"}, {"A2", "1"}}, {7}, Qt::UserRole + 1, {{"A1", "0,125", "12"}, {"A2", "1", ""}});
    QCOMPARE(grid.rows(), 3);
    QCOMPARE(grid.textMatrix(1, 1), QStringLiteral("0,13"));
    QCOMPARE(grid.exactText(1, 1), QStringLiteral("0,125"));
    QCOMPARE(grid.exactText(1, 0), QStringLiteral("A1"));
    QCOMPARE(grid.textMatrix(2, 2), QString());
    QCOMPARE(grid.item(0, 0)->data(Qt::UserRole + 1).toInt(), 7);
    QVERIFY(!grid.item(1, 0)->data(Qt::UserRole + 1).isValid());
    QCOMPARE(alignmentOf(grid.item(0, 0)), kLeft);
    QCOMPARE(alignmentOf(grid.item(0, 1)), kRight);
    QCOMPARE(alignmentOf(grid.item(0, 2)), kRight); // a number in a column of no alignment
    QCOMPARE(grid.item(0, 1)->data(Qt::EditRole).toString(), QStringLiteral("0,13"));

    grid.setTextMatrix(1, 1, QStringLiteral("2"));
    QCOMPARE(grid.textMatrix(1, 1), QStringLiteral("2"));
    QCOMPARE(grid.exactText(1, 1), QStringLiteral("2"));
    grid.item(1, 0)->setText(QStringLiteral("B2"));
    grid.item(1, 0)->setTextAlignment(Qt::AlignCenter);
    QCOMPARE(grid.textMatrix(2, 0), QStringLiteral("B2"));
    QCOMPARE(alignmentOf(grid.item(1, 0)), Qt::Alignment(Qt::AlignCenter));
    QCOMPARE(grid.model()->data(grid.model()->index(1, 0)).toString(), QStringLiteral("B2"));
    std::unique_ptr<QTableWidgetItem> copy(grid.item(0, 1)->clone());
    QCOMPARE(copy->text(), QStringLiteral("2"));
    grid.sortItems(0, Qt::DescendingOrder);
    QCOMPARE(grid.textMatrix(1, 0), QStringLiteral("B2"));
    QCOMPARE(grid.textMatrix(2, 0), QStringLiteral("A1"));
}

void tst_ChildGrid::batchTellsTheViewOnce()
{
    ChildGrid grid(QStringLiteral("lswElenco"));
    grid.setFormatString(QStringLiteral("<Codice|>Q.tà"));
    for (int i = 0; i < 3; ++i)
        grid.addItem(QStringLiteral("A\t1"));
    QSignalSpy changed(grid.model(), &QAbstractItemModel::dataChanged);
    {
        const ChildGrid::Batch keys(grid);
        for (int row = 1; row < grid.rows(); ++row)
            grid.setRowKey(row, QStringLiteral("L_") + QString::number(row));
        grid.setTextMatrix(2, 1, QStringLiteral("5"));
        QCOMPARE(changed.count(), 0);
    }
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), grid.model()->index(0, 0));
    QCOMPARE(changed.at(0).at(1).toModelIndex(), grid.model()->index(2, 1));
    QCOMPARE(grid.rowKey(3), QStringLiteral("L_3"));
    QCOMPARE(grid.textMatrix(2, 1), QStringLiteral("5"));
    grid.setTextMatrix(2, 1, QStringLiteral("6"));
    QCOMPARE(changed.count(), 2);
}

QTEST_MAIN(tst_ChildGrid)
#include "tst_childgrid.moc"
