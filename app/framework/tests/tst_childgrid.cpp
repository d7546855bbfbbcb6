// The child-list grid: columns, captions, alignments and widths from the format
// strings the windows use, hidden columns that keep their values, the header row in
// the row count, tab-joined rows, removal, rows loaded in one pass, batches of cells
// written and the highlight rule.

#include <ChildGrid.h>
#include <PlatformError.h>

#include <QHeaderView>
#include <QScrollBar>
#include <QtTest>

namespace {

// A bar separates two columns, and a leading <, > or ^ asks for left, right or centre without
// being part of the caption. The two pieces join into 13 columns, numbered 0 to 12, and
// subappaltoRow() must give its cells in this same order.
const QString kSubappalto = QStringLiteral(
    "RID    |<Opera da subappaltare             |Codice|<Ditta Sub-Appaltatrice         |IDDItta|ListIndex Tipo|"
    "<Tipo        |RID UM|Cod UM|<Unità di misura     |<Quantità    |<Importo unitario       |<Importo complessivo   "
    "         ");
const QString kCategorie = QStringLiteral(
    "P  |IDCAT|CODICE  |CLASS.|DESCRIZIONE                                          |IDTIPO|TIPO                       "
    "|>IMPORTO                        |IDAZIENDA|COD. AZIENDA|AZIENDA                                                "
    "       |IDCLASSIFICA");
const QString kDocumenti = QStringLiteral("^P  |^C  |Descrizione                    |IDDOC");
// The bar in front makes a first column with an empty caption, so RID is column 1 and the last
// one, P, is column 9 of 10. Taking the empty piece away would shift the column numbers used in
// formatString_data().
const QString kConfig = QStringLiteral("|RID|EDIT|FKT|Codice                  |Tabella       | V | S | E | P ");

// The comparisons are exact, so these hold the vertical flag as well as the horizontal one;
// Qt::AlignLeft alone would not equal what the model returns.
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;

// Builds one data row for kSubappalto, its 13 cells joined by tabs as addItem() takes them. Only
// the work in column 1 varies, so a test can tell rows apart by that cell; the rest differ from
// column to column, which shows up a value landing in the wrong one.
QString subappaltoRow(const QString &opera)
{
    return QStringList{QStringLiteral("17"),       opera,
                       QStringLiteral("C0042"),    QStringLiteral("Edil Rossi"),
                       QStringLiteral("42"),       QStringLiteral("1"),
                       QStringLiteral("A misura"), QStringLiteral("3"),
                       QStringLiteral("MQ"),       QStringLiteral("Metri quadri"),
                       QStringLiteral("12"),       QStringLiteral("31,50"),
                       QStringLiteral("378,00")}
        .join(u'\t');
}

// The alignment a data cell (grid row 1 on) or a caption (row 0) is drawn with.
Qt::Alignment alignmentOf(const ChildGrid &grid, int row, int col)
{
    // The grid counts its caption row as row 0, while the model keeps captions as header data and
    // numbers data rows from 0. Grid row 1 is therefore model row 0, and a caption has to be asked
    // for through headerData().
    const QVariant aligned = row == 0 ? grid.model()->headerData(col, Qt::Horizontal, Qt::TextAlignmentRole)
                                      : grid.model()->index(row - 1, col).data(Qt::TextAlignmentRole);
    return Qt::Alignment(aligned.toInt());
}

// Reads a role straight from the model, as a view does when it draws, rather than through the
// grid's own accessors. The row is a grid row and must be 1 or more, since row 0 would become
// model row -1, which is no index.
QVariant shown(const ChildGrid &grid, int row, int col, int role)
{
    return grid.model()->index(row - 1, col).data(role);
}

} // namespace

// Qt Test runs the private slots as tests in the order declared, and a slot named with _data fills
// the table for the one it is named after. Each test builds its own grid, so none depends on what
// another left behind.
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
    void rowsKeepTheirValuesWhenRowsMove();
    void fillAndClearTellTheCurrentCell();
    void cellsGivenAsValues();
    void rowsTouchedByTexts();
    void fillShowsTheFirstRowAtTheTop();
    void exactAmountsFollowTheCells();
    void clicksCountRowsFromZero();
};

void tst_ChildGrid::formatString_data()
{
    // The alignments travel as int, a type QFETCH can read back without registering anything, and
    // are turned into Qt::Alignment again at the comparison. The names and types here must match
    // the QFETCH lines of formatString().
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("cellAlignment");
    // A column with no mark has a left caption, but its cells follow their text: "17" is a number
    // and goes right, while "OG1" in the categories stays left. A mark overrides this, so "12"
    // under <Opera stays left.
    QTest::newRow("subcontracting, plain caption")
        << kSubappalto << 13 << 0 << "RID" << int(kLeft) << "17" << int(kRight);
    QTest::newRow("subcontracting, left")
        << kSubappalto << 13 << 1 << "Opera da subappaltare" << int(kLeft) << "12" << int(kLeft);
    QTest::newRow("subcontracting, last")
        << kSubappalto << 13 << 12 << "Importo complessivo" << int(kLeft) << "378,00" << int(kLeft);
    QTest::newRow("categories, right") << kCategorie << 12 << 7 << "IMPORTO" << int(kRight) << "1.234,56"
                                       << int(kRight);
    QTest::newRow("categories, plain text") << kCategorie << 12 << 6 << "TIPO" << int(kLeft) << "OG1" << int(kLeft);
    QTest::newRow("documents, centred") << kDocumenti << 4 << 0 << "P" << int(kCentre) << "1" << int(kCentre);
    QTest::newRow("documents, hidden key") << kDocumenti << 4 << 3 << "IDDOC" << int(kLeft) << "9" << int(kRight);
    // An empty cell is not taken for a number, so it stays left, unlike the "-1" of the next row,
    // which goes right.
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
    // The caption row is counted, so a grid with a format and no data already has one row.
    QCOMPARE(grid.rows(), 1);
    QCOMPARE(grid.textMatrix(0, column), caption);
    QCOMPARE(alignmentOf(grid, 0, column), Qt::Alignment(alignment));
    QVERIFY(grid.colWidth(column) > 0);
    // Two rows means the captions and one empty data row, which gives the cell written next a
    // place to go.
    grid.setRows(2);
    grid.setTextMatrix(1, column, cell);
    QCOMPARE(grid.textMatrix(1, column), cell);
    QCOMPARE(alignmentOf(grid, 1, column), Qt::Alignment(cellAlignment));
}

void tst_ChildGrid::hiddenColumnsKeepValues()
{
    ChildGrid grid(QStringLiteral("flxOpereSubappalto"));
    grid.setFormatString(kSubappalto);
    QVERIFY(grid.colWidth(1) > grid.colWidth(2));
    // Some of these hold keys that windows read back from the row, so hiding must change the width
    // and nothing else. The loop further down checks every column against this list, both the
    // hidden ones and those left in view.
    const QList<int> hidden{0, 2, 4, 5, 7, 8};
    for (int col : hidden)
        grid.setColWidth(col, 0);
    grid.addItem(subappaltoRow(QStringLiteral("Scavi")));
    QCOMPARE(grid.rows(), 2);
    // The same row split again gives the expected text for each column, so a hidden cell is
    // compared with exactly what was added.
    const QStringList cells = subappaltoRow(QStringLiteral("Scavi")).split(u'\t');
    for (int col = 0; col < grid.cols(); ++col) {
        QCOMPARE(grid.isColumnHidden(col), hidden.contains(col));
        QCOMPARE(grid.colWidth(col) == 0, hidden.contains(col));
        QCOMPARE(grid.textMatrix(1, col), cells.at(col));
    }
    // Column 4 is still hidden here: a write must reach it just as a read does.
    grid.setTextMatrix(1, 4, QStringLiteral("43"));
    QCOMPARE(grid.textMatrix(1, 4), QStringLiteral("43"));

    // colWidth() counts 15 units to the pixel, so 1500 units are the 100 pixels that Qt's own
    // columnWidth() reports. Any width above 0 brings a hidden column back.
    grid.setColWidth(4, 1500); // shown again, 100 pixels
    QVERIFY(!grid.isColumnHidden(4));
    QCOMPARE(grid.columnWidth(4), 100);
    QCOMPARE(grid.colWidth(4), 1500);

    // Cutting to one row removes the data and leaves the captions and the hidden state of the
    // columns, so a grid can be emptied and filled again without being set up anew.
    grid.setRows(1);
    QCOMPARE(grid.rows(), 1);
    QCOMPARE(grid.textMatrix(0, 1), QStringLiteral("Opera da subappaltare"));
    QVERIFY(grid.isColumnHidden(0));
}

void tst_ChildGrid::rowsAddedAndRemoved()
{
    ChildGrid widths(QStringLiteral("flxLarghezze"));
    // Both captions read "Data" once trimmed, so the difference in width can come only from the
    // trailing blanks of the second.
    widths.setFormatString(QStringLiteral("Data|Data        "));
    QCOMPARE(widths.textMatrix(0, 1), QStringLiteral("Data"));
    QVERIFY(widths.colWidth(1) > widths.colWidth(0)); // the blanks widen the column

    ChildGrid grid(QStringLiteral("flxOpereSubappalto"));
    grid.setFormatString(kSubappalto);
    // With no data rows the current row is 0, the caption row, so code that acts on row() has to
    // allow for that value.
    QCOMPARE(grid.row(), 0);
    for (const char *opera : {"Scavi", "Murature", "Intonaci"})
        grid.addItem(subappaltoRow(QString::fromLatin1(opera)));
    QCOMPARE(grid.rows(), 4);
    QCOMPARE(grid.row(), 1); // a data row is current once there is one
    // The text starts with a tab, so column 0 is empty and the work falls in column 1. Inserting
    // at row 2 pushes Murature to 3 and Intonaci to 4, for 5 rows in all.
    grid.addItem(QStringLiteral("\tSolai"), 2);
    QCOMPARE(grid.textMatrix(2, 1), QStringLiteral("Solai"));
    QCOMPARE(grid.textMatrix(2, 12), QString()); // missing cells are empty
    QCOMPARE(grid.textMatrix(3, 1), QStringLiteral("Murature"));

    // Removing row 3 (Murature) brings Intonaci up from 4 to 3. The current row keeps its number,
    // so it now stands on the row that followed the removed one.
    grid.setRow(3);
    grid.removeItem(grid.row());
    QCOMPARE(grid.rows(), 4);
    QCOMPARE(grid.textMatrix(3, 1), QStringLiteral("Intonaci"));
    QCOMPARE(grid.row(), 3);

    // Rows run from 0 to 3 and columns from 0 to 12 at this point, so 4 and 13 are the first
    // values past the end. A bad index throws instead of giving an empty text.
    for (const auto &[row, col] : QList<QPair<int, int>>{{4, 0}, {-1, 0}, {1, 13}})
        QVERIFY_THROWS_EXCEPTION(zelmor::PlatformError, grid.textMatrix(row, col));
    // The caption row can be neither removed nor cut away, so the count cannot fall below 1.
    QVERIFY_THROWS_EXCEPTION(zelmor::PlatformError, grid.removeItem(0));
    QVERIFY_THROWS_EXCEPTION(zelmor::PlatformError, grid.setRows(0));
}

void tst_ChildGrid::highlightFollowsDataRows()
{
    ChildGrid grid(QStringLiteral("flxFaseOperativa"));
    grid.setFormatString(QStringLiteral("RID  |Descrizione fase operativa    |Nr Addetti P|Nr Addetti E|Data inizio"
                                        "     |Data fine     |gg. impiegati"));
    // The highlight is worked out when applyHighlight() is called, so the test calls it again
    // after each change in the number of rows.
    grid.applyHighlight();
    QCOMPARE(grid.highLight(), ChildGrid::HighLight::Never);
    grid.addItem(QStringLiteral("\tPlinti\t3\t2\t01/03/2031\t05/03/2031\t4"));
    grid.applyHighlight();
    QCOMPARE(grid.highLight(), ChildGrid::HighLight::Always);
    // The selection model speaks in model rows: its row 0 is the grid's row 1, the row just added.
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
    // The exact text stands behind the shown one: the cell goes on showing the rounded 0,13 while
    // exactText() gives 0,125.
    grid.setExactText(1, 1, QStringLiteral("0,125"));
    grid.setRowKey(1, QStringLiteral("L_1"));
    QCOMPARE(grid.exactText(1, 1), QStringLiteral("0,125"));
    QCOMPARE(grid.textMatrix(1, 1), QStringLiteral("0,13"));
    QCOMPARE(grid.exactText(1, 2), QStringLiteral("12,35")); // none kept: the shown text
    // If the old 0,125 outlived this write, a reader of the exact text would get a value that no
    // longer belongs to the 2 on show.
    grid.setTextMatrix(1, 1, QStringLiteral("2"));
    QCOMPARE(grid.exactText(1, 1), QStringLiteral("2")); // a new text drops the old value behind it

    // A row added before another keeps nothing of the row it pushed down.
    grid.addItem(QStringLiteral("A0\t3\t1,00"), 1);
    QCOMPARE(grid.rowKey(1), QString());
    QCOMPARE(grid.rowKey(2), QStringLiteral("L_1"));

    const QColor grey(192, 192, 192);
    // Marking a row deleted greys its cells but leaves the row, its texts and its key in place, so
    // the mark can be taken back. Row 2 is A1, pushed down by the insertion above.
    grid.setRowDeleted(2, true);
    QVERIFY(grid.isRowDeleted(2));
    QVERIFY(!grid.isRowDeleted(1));
    for (int col = 0; col < grid.cols(); ++col)
        QCOMPARE(qvariant_cast<QBrush>(shown(grid, 2, col, Qt::ForegroundRole)).color(), grey);
    grid.setRowDeleted(2, false);
    QVERIFY(!grid.isRowDeleted(2));
    // Once unmarked, the cell has no foreground of its own rather than a stored black, so the view
    // goes back to its default colour.
    QVERIFY(!shown(grid, 2, 2, Qt::ForegroundRole).isValid());
    QCOMPARE(grid.rowKey(2), QStringLiteral("L_1"));
}

// Rows loaded in one pass read, align, change and sort as rows added one by one.
void tst_ChildGrid::loadedRowsBehaveAsAddedRows()
{
    ChildGrid grid(QStringLiteral("lswElenco"));
    grid.setFormatString(QStringLiteral("<Codice|>Q.tà|Note"));
    // The arguments are the shown texts, one stored value for each row, the role that holds it,
    // and the exact texts. The second row is short of a cell and of a stored value on purpose: the
    // cell reads as empty and the value as an invalid QVariant, not as 0.
    grid.fillRows({{"A1", "0,13", "12"}, {"A2", "1"}}, {7}, Qt::UserRole + 1, {{"A1", "0,125", "12"}, {"A2", "1", ""}});
    QCOMPARE(grid.rows(), 3);
    QCOMPARE(grid.textMatrix(1, 1), QStringLiteral("0,13"));
    QCOMPARE(grid.exactText(1, 1), QStringLiteral("0,125"));
    QCOMPARE(grid.exactText(1, 0), QStringLiteral("A1"));
    QCOMPARE(grid.textMatrix(2, 2), QString());
    QCOMPARE(grid.cellData(1, 0, Qt::UserRole + 1).toInt(), 7);
    QVERIFY(!grid.cellData(2, 0, Qt::UserRole + 1).isValid());
    QCOMPARE(alignmentOf(grid, 1, 0), kLeft);
    QCOMPARE(alignmentOf(grid, 1, 1), kRight);
    QCOMPARE(alignmentOf(grid, 1, 2), kRight); // a number in a column of no alignment
    QCOMPARE(shown(grid, 1, 1, Qt::EditRole).toString(), QStringLiteral("0,13"));

    grid.setTextMatrix(1, 1, QStringLiteral("2"));
    QCOMPARE(grid.textMatrix(1, 1), QStringLiteral("2"));
    QCOMPARE(grid.exactText(1, 1), QStringLiteral("2"));
    // An edit through the model, as an item delegate makes it. Model row 1 is grid row 2, and no
    // role is named, so the text goes in under Qt::EditRole and must come back under
    // Qt::DisplayRole too.
    grid.model()->setData(grid.model()->index(1, 0), QStringLiteral("B2"));
    grid.setCellData(2, 0, Qt::TextAlignmentRole, int(Qt::AlignCenter));
    QCOMPARE(grid.textMatrix(2, 0), QStringLiteral("B2"));
    QCOMPARE(alignmentOf(grid, 2, 0), Qt::Alignment(Qt::AlignCenter));
    QCOMPARE(grid.model()->data(grid.model()->index(1, 0)).toString(), QStringLiteral("B2"));
    // The text is the same as before, yet the write still replaces the centring set by hand with
    // the column's own left.
    grid.setTextMatrix(2, 0, QStringLiteral("B2")); // a text written takes the column's alignment again
    QCOMPARE(alignmentOf(grid, 2, 0), kLeft);
    grid.sortByColumn(0, Qt::DescendingOrder);
    QCOMPARE(grid.textMatrix(1, 0), QStringLiteral("B2"));
    QCOMPARE(grid.textMatrix(2, 0), QStringLiteral("A1"));
}

// The amount behind a cell: kept from a fill while the cell keeps its text, read from
// the exact text otherwise; it moves with its row and goes with any text written.
void tst_ChildGrid::exactAmountsFollowTheCells()
{
    using zelmor::vb::Money;
    // Money counts ten-thousandths here: 1250 units are 0,125 and 123456 are 12,3456. The fill
    // hands over amounts, by column, for the first row and none for the second.
    ChildGrid grid(QStringLiteral("lswElenco"));
    grid.setFormatString(QStringLiteral("<Codice|>Q.tà|>Prezzo|IVA"));
    grid.fillRows({{"B", "0,13", "12,35", "22"}, {"A", "2", "x", ""}}, {}, Qt::UserRole + 1,
                  {{"B", "0,125", "12,3456", "22"}, {"A", "2", "x", ""}},
                  {{{1, Money::fromUnits(1250)}, {2, Money::fromUnits(123456)}, {3, Money::fromUnits(220000)}}, {}});
    QCOMPARE(grid.exactAmount(1, 1), std::optional(Money::fromUnits(1250)));
    QCOMPARE(grid.exactAmount(1, 2), std::optional(Money::fromUnits(123456)));
    QCOMPARE(grid.exactAmount(1, 3), std::optional(Money::fromUnits(220000)));
    // No amount was given for this row, so it is read from the exact text: "2" makes 20000 units.
    // The "x" and the empty cell after it give no amount at all, which a caller must tell apart
    // from zero.
    QCOMPARE(grid.exactAmount(2, 1), std::optional(Money::fromUnits(20000)));
    QCOMPARE(grid.exactAmount(2, 2), std::nullopt);
    QCOMPARE(grid.exactAmount(2, 3), std::nullopt);
    QCOMPARE(grid.exactAmount(1, 0), std::nullopt);

    // A now comes before B, so the amounts given for B are found in row 2 and those read from A's
    // texts in row 1.
    grid.sortByColumn(0, Qt::AscendingOrder);
    QCOMPARE(grid.exactAmount(2, 1), std::optional(Money::fromUnits(1250)));
    QCOMPARE(grid.exactAmount(1, 1), std::optional(Money::fromUnits(20000)));
    // The blanks around the number do not stop it being read: " 3,5 " gives 35000 units in place
    // of the 1250 from the fill.
    grid.setExactText(2, 1, QStringLiteral(" 3,5 "));
    QCOMPARE(grid.exactAmount(2, 1), std::optional(Money::fromUnits(35000)));
    grid.setTextMatrix(2, 2, QStringLiteral("1,5"));
    QCOMPARE(grid.exactAmount(2, 2), std::optional(Money::fromUnits(15000)));
    // Writing the display role counts as writing a text, so the 22 given by the fill gives way to
    // 4, or 40000 units.
    grid.setCellData(2, 3, Qt::DisplayRole, QStringLiteral("4"));
    QCOMPARE(grid.exactAmount(2, 3), std::optional(Money::fromUnits(40000)));
    QVERIFY_THROWS_EXCEPTION(zelmor::PlatformError, grid.exactAmount(0, 1));
}

void tst_ChildGrid::batchTellsTheViewOnce()
{
    ChildGrid grid(QStringLiteral("lswElenco"));
    grid.setFormatString(QStringLiteral("<Codice|>Q.tà"));
    for (int i = 0; i < 3; ++i)
        grid.addItem(QStringLiteral("A\t1"));
    // The spy is attached after the rows are added, so it counts only the writes that follow.
    QSignalSpy changed(grid.model(), &QAbstractItemModel::dataChanged);
    {
        // The batch lasts as long as this object, so it needs a name: an unnamed one would be
        // destroyed at the end of its own statement and hold back nothing. The closing brace ends
        // it and lets the single signal out.
        const ChildGrid::Batch keys(grid);
        for (int row = 1; row < grid.rows(); ++row)
            grid.setRowKey(row, QStringLiteral("L_") + QString::number(row));
        grid.setTextMatrix(2, 1, QStringLiteral("5"));
        QCOMPARE(changed.count(), 0);
    }
    QCOMPARE(changed.count(), 1);
    // One signal covers the rectangle around all the writes: keys on grid rows 1 to 3 and a text
    // in column 1 give model cells (0,0) to (2,1), including cells that did not change.
    QCOMPARE(changed.at(0).at(0).toModelIndex(), grid.model()->index(0, 0));
    QCOMPARE(changed.at(0).at(1).toModelIndex(), grid.model()->index(2, 1));
    QCOMPARE(grid.rowKey(3), QStringLiteral("L_3"));
    QCOMPARE(grid.textMatrix(2, 1), QStringLiteral("5"));
    // Outside a batch a write is told at once, so the count goes from 1 to 2.
    grid.setTextMatrix(2, 1, QStringLiteral("6"));
    QCOMPARE(changed.count(), 2);
}

// What a row keeps (its exact texts, an empty one too, its key, its stored ID, its grey,
// a cell's picture) goes with the row when rows are added before it or removed above it.
void tst_ChildGrid::rowsKeepTheirValuesWhenRowsMove()
{
    constexpr int kStored = Qt::UserRole + 0x51;
    ChildGrid grid(QStringLiteral("lswElenco"));
    grid.setFormatString(QStringLiteral("<Codice|>Q.tà|Note"));
    grid.fillRows({{"A1", "0,13", "x"}, {"A2", "1", ""}}, {11, 12}, kStored,
                  {{"A1", "0,125", QString()}, {"A2", "1", ""}});
    // An exact text can be empty while the cell shows something, so emptiness cannot serve as the
    // sign that none was kept.
    QCOMPARE(grid.exactText(1, 2), QString()); // an empty exact text is kept, not the shown "x"
    QCOMPARE(grid.textMatrix(1, 2), QStringLiteral("x"));
    grid.setExactText(2, 2, QString());
    // This drops the exact "1" of the fill, so exactTexts() gives the shown "3" for the column.
    // Its second argument is the number of columns to read, from column 0.
    grid.setTextMatrix(2, 1, QStringLiteral("3"));
    QCOMPARE(grid.exactTexts(1, 3), QStringList({"A1", "0,125", ""}));
    QCOMPARE(grid.exactTexts(2, 3), QStringList({"A2", "3", ""}));

    grid.setRowKey(2, QStringLiteral("L_2"));
    grid.setRowDeleted(2, true);
    grid.setCellData(2, 1, Qt::DecorationRole, QStringLiteral("picture"));
    // The new row takes place 1, so A1 moves to row 2 and A2, with its key, grey and picture, to
    // row 3. The checks look both at the rows that moved and at their neighbours, to catch a value
    // left at the old row number.
    grid.addItem(QStringLiteral("N1\t5"), 1);
    grid.setCellData(1, 0, kStored, 20);
    QCOMPARE(grid.rows(), 4);
    QCOMPARE(grid.cellData(1, 0, kStored).toInt(), 20);
    QCOMPARE(grid.cellData(2, 0, kStored).toInt(), 11);
    QCOMPARE(grid.exactText(2, 1), QStringLiteral("0,125"));
    QVERIFY(!grid.isRowDeleted(2));
    QVERIFY(grid.isRowDeleted(3));
    QCOMPARE(grid.rowKey(3), QStringLiteral("L_2"));
    QCOMPARE(grid.cellData(3, 1, Qt::DecorationRole).toString(), QStringLiteral("picture"));
    QCOMPARE(qvariant_cast<QBrush>(shown(grid, 3, 0, Qt::ForegroundRole)).color(), QColor(192, 192, 192));

    // A1 goes and A2 comes up from row 3 to row 2, bringing its stored 12, its grey and its typed
    // 3.
    grid.removeItem(2);
    QCOMPARE(grid.cellData(2, 0, kStored).toInt(), 12);
    QVERIFY(grid.isRowDeleted(2));
    QCOMPARE(grid.textMatrix(2, 1), QStringLiteral("3"));
    // Storing an invalid QVariant clears the value, so the cell then reads like one that was never
    // given any.
    grid.setCellData(2, 0, kStored, QVariant());
    QVERIFY(!grid.cellData(2, 0, kStored).isValid());

    // Cut back to the header the grid keeps its columns; rows added again start empty.
    grid.setRows(1);
    QCOMPARE(grid.rows(), 1);
    QCOMPARE(grid.textMatrix(0, 1), QStringLiteral("Q.tà"));
    grid.setRows(2);
    QCOMPARE(grid.textMatrix(1, 1), QString());
    QVERIFY(!grid.isRowDeleted(1));
    QCOMPARE(grid.rowKey(1), QString());
    QVERIFY(!grid.cellData(1, 0, kStored).isValid());
    QVERIFY(!grid.cellData(1, 1, Qt::DecorationRole).isValid());
    QCOMPARE(alignmentOf(grid, 1, 2), kLeft);
    QVERIFY_THROWS_EXCEPTION(zelmor::PlatformError, grid.cellData(2, 0, kStored));
}

// A fill or a clear moves the current cell as a table cut back to its header did:
// the listeners hear the current row go, then the first row become current.
void tst_ChildGrid::fillAndClearTellTheCurrentCell()
{
    ChildGrid grid(QStringLiteral("flxRate"));
    grid.setFormatString(QStringLiteral("N.|>Giorni|>Percentuale"));
    grid.fillRows({{"1", "30", "50,000"}, {"2", "60", "50,000"}});
    // The current cell becomes grid (2,1), which the signal reports as (1,1). The spy is made
    // afterwards so that these two moves are not counted.
    grid.setRow(2);
    grid.setCol(1);
    QSignalSpy current(&grid, &ChildGrid::currentCellChanged);
    grid.fillRows({{"1", "90", "100,000"}});
    QCOMPARE(current.count(), 2);
    // The signal carries the new row and column, then the previous ones, counted from 0, with -1
    // for no cell. The first tells that (1,1) is gone and the second that (0,0) has become
    // current, so the column also returns to the first.
    QCOMPARE(current.at(0), QVariantList({-1, -1, 1, 1}));
    QCOMPARE(current.at(1), QVariantList({0, 0, -1, -1}));
    QCOMPARE(grid.row(), 1);
    QCOMPARE(grid.textMatrix(1, 1), QStringLiteral("90"));
    current.clear();
    // With no data row left there is only the going: no second signal follows, and row() falls
    // back to the caption row.
    grid.setRows(1);
    QCOMPARE(current.count(), 1);
    QCOMPARE(current.at(0), QVariantList({-1, -1, 0, 0}));
    QCOMPARE(grid.row(), 0);
    grid.fillRows({});
    QCOMPARE(grid.rows(), 1);
    QCOMPARE(grid.row(), 0);
}

// Cells a fill gives as values: their texts made when read (shown, exact, drawn,
// sorted), their amounts answered from the values until a text is written to them.
void tst_ChildGrid::cellsGivenAsValues()
{
    using zelmor::vb::Money;
    ChildGrid grid(QStringLiteral("lswElenco"));
    grid.setFormatString(QStringLiteral("<Codice|Q.tà|>Prezzo"));
    // Counts the calls of the maker for column 1, to show when a text is really made.
    int made = 0;
    ChildGridModel::Values values;
    values.width = 3;
    values.makers.resize(3);
    values.makers[1].shown = [&made](const QVariant &v) {
        ++made;
        return QStringLiteral("%1 pz").arg(v.toInt());
    };
    values.makers[2].shown = [](const QVariant &v) {
        return QString::number(v.toDouble(), 'f', 2).replace(u'.', u',');
    };
    // Column 2 has separate makers for the shown text, the exact text and the amount; column 1 has
    // one only, so its exact text is the shown one.
    values.makers[2].exact = [](const QVariant &v) { return QString::number(v.toDouble()).replace(u'.', u','); };
    values.makers[2].amount = [](const QVariant &v) { return std::optional(Money::fromDouble(v.toDouble())); };
    // The values lie row after row, width to a row, so the value of data row r and column c, both
    // from 0, is at r * 3 + c: 12.5 is at 1 * 3 + 2 = 5. The empty ones keep the places of column
    // 0, whose cells are given as texts.
    values.values = {{}, 3, 1.125, {}, 1, 12.5, {}, 7, 0.5};
    // Row 3's price is no value: its text stays as given.
    values.cells = {0b110, 0b110, 0b010};
    grid.fillRows({{"B"}, {}, {"C", QString(), "x"}}, {}, Qt::UserRole + 1, std::move(values));
    // The fill makes no text. The first read makes it and the second finds it kept, so the count
    // stays at 1.
    QCOMPARE(made, 0);
    QCOMPARE(grid.textMatrix(1, 1), QStringLiteral("3 pz"));
    QCOMPARE(made, 1);
    QCOMPARE(grid.textMatrix(1, 1), QStringLiteral("3 pz"));
    QCOMPARE(made, 1);
    QCOMPARE(grid.textMatrix(1, 2), QStringLiteral("1,13"));
    QCOMPARE(grid.exactText(1, 2), QStringLiteral("1,125"));
    QCOMPARE(grid.exactTexts(2, 3), QStringList({"", "1 pz", "12,5"}));
    QCOMPARE(grid.textMatrix(2, 0), QString());
    QCOMPARE(grid.textMatrix(3, 2), QStringLiteral("x"));
    // The amount comes from the value 1.125, so it is 11250 units; the shown 1,13 would have given
    // 11300.
    QCOMPARE(grid.exactAmount(1, 2), std::optional(Money::fromUnits(11250)));
    QCOMPARE(grid.exactAmount(3, 2), std::nullopt);
    // A number made for a column of no alignment is drawn right.
    QCOMPARE(shown(grid, 3, 1, Qt::DisplayRole).toString(), QStringLiteral("7 pz"));
    QCOMPARE(alignmentOf(grid, 2, 2), kRight);

    // The order by text is 1 pz, 3 pz, 7 pz, so the first two rows change places and the third
    // stays. Values, amounts and the plain "x" must move with their rows.
    grid.sortByColumn(1, Qt::AscendingOrder);
    QCOMPARE(grid.exactTexts(1, 3), QStringList({"", "1 pz", "12,5"}));
    QCOMPARE(grid.exactAmount(3, 2), std::nullopt);
    QCOMPARE(grid.exactAmount(1, 2), std::optional(Money::fromUnits(125000)));
    // A text written: the value and its amount go; an exact text keeps the shown text made.
    grid.setTextMatrix(1, 2, QStringLiteral("2"));
    QCOMPARE(grid.exactAmount(1, 2), std::optional(Money::fromUnits(20000)));
    grid.setExactText(2, 2, QStringLiteral("4"));
    QCOMPARE(grid.textMatrix(2, 2), QStringLiteral("1,13"));
    QCOMPARE(grid.exactAmount(2, 2), std::optional(Money::fromUnits(40000)));
    // Dropping the columns drops the values behind them as well: column 1 comes back empty,
    // without the 7 pz it had.
    grid.setCols(1);
    grid.setCols(3);
    QCOMPARE(grid.textMatrix(3, 1), QString());
    QCOMPARE(grid.exactAmount(3, 1), std::nullopt);
}

// A row is touched by a text or an exact text written to it and by being added, not by
// its key, its stored ID, a picture or its grey; untouchRows() starts again.
void tst_ChildGrid::rowsTouchedByTexts()
{
    ChildGrid grid(QStringLiteral("lswElenco"));
    grid.setFormatString(QStringLiteral("<Codice|>Q.tà"));
    grid.fillRows({{"A1", "1"}, {"A2", "2"}, {"A3", "3"}, {"A4", "4"}}, {1, 2, 3, 4}, Qt::UserRole + 1);
    // These four writes change what goes with the row or how it looks, not what its cells say, so
    // the row stays untouched.
    grid.setRowKey(1, QStringLiteral("L_1"));
    grid.setCellData(1, 0, Qt::UserRole + 1, 9);
    grid.setCellData(1, 1, Qt::DecorationRole, QStringLiteral("picture"));
    grid.setRowDeleted(1, true);
    QVERIFY(!grid.isRowTouched(1));
    grid.setTextMatrix(2, 1, QStringLiteral("2")); // the same text
    grid.setExactText(3, 1, QStringLiteral("3,0"));
    grid.setCellData(4, 0, Qt::DisplayRole, QStringLiteral("B4"));
    QVERIFY(grid.isRowTouched(2));
    QVERIFY(grid.isRowTouched(3));
    QVERIFY(grid.isRowTouched(4));
    // The mark belongs to the row and not to its number: the added row is touched, while the old
    // row 1, now row 2, is still untouched.
    grid.addItem(QStringLiteral("N1\t5"), 1);
    QVERIFY(grid.isRowTouched(1));
    QVERIFY(!grid.isRowTouched(2));
    grid.untouchRows();
    for (int row = 1; row < grid.rows(); ++row)
        QVERIFY(!grid.isRowTouched(row));
    // Rows that come from a fill count as untouched, so a reload leaves nothing marked.
    grid.fillRows({{"A1", "1"}});
    QVERIFY(!grid.isRowTouched(1));
}

// A fill into a grid scrolled down shows its first row, current, at the top.
void tst_ChildGrid::fillShowsTheFirstRowAtTheTop()
{
    ChildGrid grid(QStringLiteral("flxRate"));
    grid.setFormatString(QStringLiteral("N.|>Giorni"));
    grid.resize(200, 150);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    std::vector<QStringList> rows;
    for (int i = 1; i <= 200; ++i)
        rows.push_back({QString::number(i), QString::number(i * 30)});
    grid.fillRows(rows);
    grid.scrollToCell(200, 1);
    // Makes sure the grid has really scrolled down; otherwise the checks after the second fill
    // would hold even if the fill left the position alone.
    QTRY_VERIFY(grid.verticalScrollBar()->value() > 0);
    grid.fillRows(rows);
    QCOMPARE(grid.row(), 1);
    // rowAt() takes a height in the viewport and gives a model row, so 0 at height 0 is the first
    // data row. The check retries because the view may settle its layout only when events are
    // handled.
    QTRY_COMPARE(grid.rowAt(0), 0);
    QCOMPARE(grid.verticalScrollBar()->value(), 0);
}

void tst_ChildGrid::clicksCountRowsFromZero()
{
    ChildGrid grid(QStringLiteral("lswElenco"));
    grid.setFormatString(QStringLiteral("<Codice            |>Q.tà        "));
    grid.resize(300, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.fillRows({{"A1", "1"}, {"A2", "2"}});
    // The spies come after the fill, so cellChanged counts only the write at the end.
    QSignalSpy clicked(&grid, &ChildGrid::cellClicked);
    QSignalSpy doubleClicked(&grid, &ChildGrid::cellDoubleClicked);
    QSignalSpy changed(&grid, &ChildGrid::cellChanged);
    // cellRect() takes grid numbering, captions included, while the signals report the same cell
    // as (1,1). The click goes to the viewport, which is the widget that receives the mouse in a
    // Qt scroll area.
    const QPoint second = grid.cellRect(2, 1).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, second);
    QTRY_COMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0), QVariantList({1, 1}));
    QCOMPARE(grid.row(), 2);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, second);
    QTRY_COMPARE(doubleClicked.count(), 1);
    QCOMPARE(doubleClicked.at(0), QVariantList({1, 1}));
    grid.setTextMatrix(2, 1, QStringLiteral("4"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0), QVariantList({1, 1}));
}

// Supplies main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(tst_ChildGrid)
#include "tst_childgrid.moc"
