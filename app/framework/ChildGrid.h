#pragma once
// The grid of a record window's child lists, addressed as the windows address it:
// row 0 is the header (rows() counts it, setRows(1) cuts the grid back to it), data
// rows are 1 to rows() - 1, cells are read and written by row and column, a row is
// added as one tab-joined text.
//
// The format string gives the columns: "|" between them, a leading "<" aligns a
// column left, ">" right, "^" centres it (none: text left, numbers right); the
// caption is shown trimmed, and its whole text, blanks included, sets the column's
// width. A width of 0 hides a column; its cells keep their values. Widths are in
// twips, 15 to a pixel.
//
// The grid is a view over its own model (ChildGridModel): the rows' texts and what
// each row keeps are held in vectors and a cell is only drawn when it is shown. The
// signals and the few members the windows used of a table widget are kept with its
// behaviour, their rows counted from 0 as it counted them (cellClicked(0, col) is a
// click on grid row 1).

#include "ChildGridModel.h"

#include <Money.h>

#include <QTableView>

#include <optional>
#include <vector>

class ChildGrid : public QTableView {
    Q_OBJECT
public:
    enum class HighLight { Never, Always };

    explicit ChildGrid(const QString &name, QWidget *parent = nullptr);

    void setFormatString(const QString &format);
    const QString &formatString() const { return m_format; }

    int rows() const;
    void setRows(int rows);
    int cols() const;
    void setCols(int cols);
    // The current row: 0 while the grid has no data row.
    int row() const;
    void setRow(int row);
    int col() const;
    void setCol(int col);

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    // Adds a row of tab-separated cells at index (a data row number), at the end when
    // index is below 1.
    void addItem(const QString &item, int index = -1);
    void removeItem(int row);
    // Replaces the data rows with these cells in one pass (a loaded list); each row's
    // first cell keeps its key under the role (keys shorter than rows: no key), and
    // each cell the exact text exacts gives for it, as setExactText keeps it (exacts
    // shorter than rows: none).
    // The rows are moved into the grid's model, which is reset once. amounts: per row,
    // the cells whose exact text is that amount (exactAmount answers them unread).
    void fillRows(std::vector<QStringList> rows, const std::vector<qint32> &keys = {}, int keyRole = Qt::UserRole,
                  const std::vector<QStringList> &exacts = {},
                  std::vector<std::vector<ChildGridModel::Amount>> amounts = {});

    // The same, the cells values gives kept as values, their texts made when they are
    // first read (drawn, read, compared).
    void fillRows(std::vector<QStringList> rows, const std::vector<qint32> &keys, int keyRole,
                  ChildGridModel::Values values, std::vector<std::vector<ChildGridModel::Amount>> amounts = {});
    // Whether a text or an exact text was written to a cell of the data row, or the row
    // was added, since the rows were loaded or untouchRows() was called.
    bool isRowTouched(int row) const;
    void untouchRows();

    // While a batch lives the view hears of no cell written one by one: it hears of
    // all the cells once, when the batch ends (the keys set over a loaded list). No
    // row is added or removed inside one.
    class Batch {
    public:
        explicit Batch(ChildGrid &grid);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        ChildGrid &m_grid;
        bool m_wasBlocked;
    };

    // Every cell's exact text of a data row (exactText of each of its first width cells).
    QStringList exactTexts(int row, int width) const;

    // The exact text behind a cell's shown text (a quantity typed "0,125" shown "0,13"):
    // the shown text when none is kept; setting the shown text drops it.
    QString exactText(int row, int col) const;
    void setExactText(int row, int col, const QString &text);
    // A data row's exact text read as an amount (trimmed, CCur), none when it is no
    // number; the amount a fill kept for the cell answers without reading the text.
    std::optional<zelmor::vb::Money> exactAmount(int row, int col) const;
    // A row kept in the grid while it is marked deleted shows greyed (192, 192, 192);
    // restored, it takes the grid's own colour again.
    bool isRowDeleted(int row) const;
    void setRowDeleted(int row, bool deleted);
    // A key of the row's own, kept by its first cell ("L_1", "N_3").
    QString rowKey(int row) const;
    void setRowKey(int row, const QString &key);

    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    Qt::Alignment colAlignment(int col) const;

    HighLight highLight() const { return m_highLight; }
    void setHighLight(HighLight highLight);
    // "Always" while the grid holds a data row, "Never" otherwise.
    void applyHighlight();

    // The cell rectangle of a grid row and column, in viewport coordinates.
    QRect cellRect(int row, int col) const;
    // Scrolls the view until the cell of a data row shows.
    void scrollToCell(int row, int col, ScrollHint hint = EnsureVisible);

    // A value of a data row's cell by its role (a picture, a colour, a font, a date kept
    // beside the text), as a table widget item kept it: read, the cell's alignment and a
    // deleted row's grey too; written, the display role is the cell's text as it is (no
    // alignment, no exact text dropped).
    QVariant cellData(int row, int col, int role) const;
    void setCellData(int row, int col, int role, const QVariant &value);

    // --- what the windows used of the table widget, rows counted from 0 ---
    int rowCount() const;
    int columnCount() const;
    int currentRow() const;
    int currentColumn() const;
    void setCurrentCell(int row, int column);

signals:
    void cellPressed(int row, int column);
    void cellClicked(int row, int column);
    void cellDoubleClicked(int row, int column);
    void cellActivated(int row, int column);
    void cellEntered(int row, int column);
    // A cell's text or value changed (the first cell of a batch of cells).
    void cellChanged(int row, int column);
    void currentCellChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void itemSelectionChanged();

private:
    enum class Align { General, Left, Right, Centre };
    void checkCell(int row, int col) const;
    void keepCurrentRow();
    void keepFilledCurrentRow();

    ChildGridModel *m_model = nullptr;
    QString m_format;
    QList<Align> m_align;
    HighLight m_highLight = HighLight::Never;
};
