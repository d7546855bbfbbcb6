// The in-cell editor of a child grid: a typed key opens the cell's editor and reaches
// it, the value goes back to the cell it was opened on when the editor is left, the
// grid scrolls or another cell is clicked, a right click drops it; nothing opens
// outside edit, on a refused cell or on an ignored key; a grid or window destroyed
// while a cell is edited is asked nothing on its way out.

#include <CTextBox.h>
#include <ChildGrid.h>
#include <Formatting.h>
#include <GridCellEditor.h>

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// An instalment grid with a role column: txtGrid edits days and percentages, cmbGrid
// the role; the window's opening numbers the row, as the payment terms do.
struct Window {
    QWidget window;
    ChildGrid *grid = new ChildGrid(QStringLiteral("flxRate"), &window);
    QLineEdit *txtGrid = new QLineEdit(&window);
    QComboBox *cmbGrid = new QComboBox(&window);
    QLineEdit *txtNote = new QLineEdit(&window);
    CTextBox wrapper;
    GridCellEditor cells{grid};
    bool editing = true;

    Window()
    {
        window.setObjectName(QStringLiteral("frmPagamenti"));
        txtGrid->setObjectName(QStringLiteral("txtGrid"));
        cmbGrid->setObjectName(QStringLiteral("cmbGrid"));
        txtNote->setObjectName(QStringLiteral("txtNote"));
        cmbGrid->addItems({QStringLiteral("PREV"), QStringLiteral("SCO.SUB"), QStringLiteral("ESEGnoSUB"),
                           QStringLiteral("ATI")});
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        layout->addWidget(txtNote);
        grid->setFormatString(QStringLiteral("Rata       |Giorni               |%                    |TIPO      "));
        for (int i = 1; i <= 3; ++i)
            grid->addItem(QStringLiteral("\t0\t0,000\tPREV"));
        wrapper.setTextBoxRef(txtGrid);
        cells.addEditor(txtGrid, {1, 2});
        cells.addEditor(cmbGrid, {3});
        cells.setCanEdit([this] { return editing; });
        cells.setFormatter([](int col, const QString &text) {
            return col == 1 ? formattaIntero(text) : col == 2 ? formattaImporto(text, 3) : text;
        });
        QObject::connect(&cells, &GridCellEditor::opening, [this](QWidget *editor, int row, int col) {
            if (editor == txtGrid)
                wrapper.setTypeFormat(col == 1 ? tfNumberInt : tfNumberDec);
            grid->setTextMatrix(row, 0, QString::number(row));
        });
    }
    bool showActive()
    {
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    QPoint cellCentre(int row, int col) const { return grid->cellRect(row, col).center(); }
    void clickCell(int row, int col, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(grid->viewport(), button, {}, cellCentre(row, col));
    }
    void typeOnGrid(int row, int col, const QString &text)
    {
        grid->setCurrentCell(row - 1, col);
        grid->setFocus();
        QTest::keyClicks(grid, text);
    }
};

} // namespace

class tst_GridCellEditor : public QObject {
    Q_OBJECT
private slots:
    void typedKeyOpensAndReachesTheEditor();
    void valueGoesBackToTheRememberedCell();
    void rightClickDropsTheValue();
    void scrollingWritesBack();
    void comboTakesTheCellAndTheKey();
    void nothingOpensOutsideEdit();
    void gridDestroyedWhileEditing();
    void windowDestroyedWhileEditing();
};

void tst_GridCellEditor::typedKeyOpensAndReachesTheEditor()
{
    Window w;
    QVERIFY(w.showActive());
    QSignalSpy written(&w.cells, &GridCellEditor::written);
    w.typeOnGrid(1, 1, QStringLiteral("3"));
    QVERIFY(w.txtGrid->isVisible());
    QCOMPARE(QApplication::focusWidget(), w.txtGrid);
    QCOMPARE(w.txtGrid->geometry(), w.grid->cellRect(1, 1));
    QCOMPARE(w.txtGrid->text(), QStringLiteral("3")); // the typed key replaced the cell's text
    QCOMPARE(w.grid->textMatrix(1, 0), QStringLiteral("1"));
    QTest::keyClicks(w.txtGrid, QStringLiteral("0x")); // the wrapper keeps its rules
    QCOMPARE(w.txtGrid->text(), QStringLiteral("30"));

    w.txtNote->setFocus(Qt::TabFocusReason);
    QVERIFY(!w.txtGrid->isVisible());
    QCOMPARE(w.grid->textMatrix(1, 1), QStringLiteral("30"));
    QCOMPARE(written.count(), 1);
    QCOMPARE(written.first().at(1).toInt(), 1);
    QCOMPARE(written.first().at(2).toInt(), 1);
    QCOMPARE(QApplication::focusWidget(), w.txtNote); // the focus stays where it went
}

void tst_GridCellEditor::valueGoesBackToTheRememberedCell()
{
    Window w;
    QVERIFY(w.showActive());
    w.clickCell(2, 2);
    QVERIFY(w.cells.isOpen());
    QCOMPARE(w.cells.editRow(), 2);
    QCOMPARE(w.cells.editCol(), 2);
    QCOMPARE(w.txtGrid->text(), QStringLiteral("0,000"));
    QTest::keyClicks(w.txtGrid, QStringLiteral("40,5"));

    w.clickCell(3, 1); // another cell: the value goes to row 2, the editor opens on row 3
    QTRY_COMPARE(w.grid->textMatrix(2, 2), QStringLiteral("40,500"));
    QVERIFY(w.cells.isOpen());
    QCOMPARE(w.cells.editRow(), 3);
    QCOMPARE(w.cells.editCol(), 1);
    QCOMPARE(w.txtGrid->text(), QStringLiteral("0"));
    QTest::qWait(20); // the late write-back of row 2 leaves row 3's editor open
    QVERIFY(w.cells.isOpen());
    QCOMPARE(w.grid->textMatrix(3, 0), QStringLiteral("3"));
}

void tst_GridCellEditor::rightClickDropsTheValue()
{
    Window w;
    QVERIFY(w.showActive());
    w.typeOnGrid(2, 1, QStringLiteral("99"));
    QCOMPARE(w.txtGrid->text(), QStringLiteral("99"));
    w.clickCell(1, 2, Qt::RightButton);
    QTest::qWait(20);
    QVERIFY(!w.cells.isOpen());
    QVERIFY(!w.txtGrid->isVisible());
    QCOMPARE(w.grid->textMatrix(2, 1), QStringLiteral("0"));
    QCOMPARE(QApplication::focusWidget(), w.grid);
}

void tst_GridCellEditor::scrollingWritesBack()
{
    Window w;
    for (int i = 0; i < 40; ++i)
        w.grid->addItem(QStringLiteral("\t0\t0,000\tPREV"));
    QVERIFY(w.showActive());
    w.typeOnGrid(1, 1, QStringLiteral("60"));
    QScrollBar *bar = w.grid->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QVERIFY(!w.txtGrid->isVisible());
    QCOMPARE(w.grid->textMatrix(1, 1), QStringLiteral("60"));
    QCOMPARE(QApplication::focusWidget(), w.grid);
}

void tst_GridCellEditor::comboTakesTheCellAndTheKey()
{
    Window w;
    QVERIFY(w.showActive());
    w.grid->setTextMatrix(2, 3, QStringLiteral("SCO.SUB"));
    w.clickCell(2, 3);
    QVERIFY(w.cmbGrid->isVisible());
    QCOMPARE(w.cmbGrid->currentText(), QStringLiteral("SCO.SUB"));
    QVERIFY(!w.txtGrid->isVisible());
    w.txtNote->setFocus(Qt::TabFocusReason);
    w.typeOnGrid(1, 3, QStringLiteral("A"));
    QCOMPARE(w.cmbGrid->currentText(), QStringLiteral("ATI"));
    w.txtNote->setFocus(Qt::TabFocusReason);
    QCOMPARE(w.grid->textMatrix(1, 3), QStringLiteral("ATI"));
    QCOMPARE(w.grid->textMatrix(2, 3), QStringLiteral("SCO.SUB"));
}

void tst_GridCellEditor::nothingOpensOutsideEdit()
{
    Window w;
    QVERIFY(w.showActive());
    w.editing = false;
    w.typeOnGrid(1, 1, QStringLiteral("5"));
    w.clickCell(1, 2);
    QVERIFY(!w.cells.isOpen());
    QCOMPARE(w.grid->textMatrix(1, 0), QString());

    w.editing = true;
    w.cells.setIgnoredKeys(QStringLiteral("."));
    w.typeOnGrid(1, 2, QStringLiteral("."));
    QVERIFY(!w.cells.isOpen());
    w.cells.setCellCheck([&w](int row, int) { return !w.grid->textMatrix(row, 1).isEmpty(); });
    w.grid->setTextMatrix(2, 1, QString());
    w.clickCell(2, 2);
    QVERIFY(!w.cells.isOpen());
    w.clickCell(1, 0); // no editor for the number column
    QVERIFY(!w.cells.isOpen());
    w.clickCell(1, 2);
    QVERIFY(w.cells.isOpen());
}

// The editors go with the grid; the cell editor outlives it and then does nothing.
void tst_GridCellEditor::gridDestroyedWhileEditing()
{
    Window w;
    QVERIFY(w.showActive());
    QSignalSpy written(&w.cells, &GridCellEditor::written);
    w.typeOnGrid(1, 1, QStringLiteral("7"));
    QCOMPARE(QApplication::focusWidget(), w.txtGrid);
    delete w.grid;
    QVERIFY(!w.cells.isOpen());
    QVERIFY(!w.cells.open());
    w.cells.writeBack();
    w.cells.discard();
    QCOMPARE(written.count(), 0);
}

// As a window makes it: the cell editor owned by the window and made after the grid,
// so the grid goes first.
void tst_GridCellEditor::windowDestroyedWhileEditing()
{
    auto *window = new QWidget;
    auto *layout = new QVBoxLayout(window);
    auto *grid = new ChildGrid(QStringLiteral("flxRate"), window);
    layout->addWidget(grid);
    auto *txtGrid = new QLineEdit(window);
    QPointer<GridCellEditor> cells = new GridCellEditor(grid, window);
    grid->setFormatString(QStringLiteral("Rata       |Giorni               "));
    grid->addItem(QStringLiteral("\t0"));
    cells->addEditor(txtGrid, {1});
    QSignalSpy written(cells.data(), &GridCellEditor::written);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    grid->setCurrentCell(0, 1);
    grid->setFocus();
    QTest::keyClicks(grid, QStringLiteral("7"));
    QVERIFY(cells->isOpen());
    QCOMPARE(QApplication::focusWidget(), txtGrid);
    delete window;
    QVERIFY(!cells);
    QCOMPARE(written.count(), 0);
}

QTEST_MAIN(tst_GridCellEditor)
#include "tst_gridcelleditor.moc"
