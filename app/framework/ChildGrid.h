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

#include <QTableWidget>

#include <vector>

class ChildGrid : public QTableWidget {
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
    void fillRows(const std::vector<QStringList> &rows, const std::vector<qint32> &keys = {},
                  int keyRole = Qt::UserRole, const std::vector<QStringList> &exacts = {});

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

    // The exact text behind a cell's shown text (a quantity typed "0,125" shown "0,13"):
    // the shown text when none is kept; setting the shown text drops it.
    QString exactText(int row, int col) const;
    void setExactText(int row, int col, const QString &text);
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

private:
    enum class Align { General, Left, Right, Centre };
    void checkCell(int row, int col) const;
    QTableWidgetItem *cell(int row, int col);
    void alignCell(QTableWidgetItem *item, int col) const;
    void keepCurrentRow();

    QString m_format;
    QList<Align> m_align;
    HighLight m_highLight = HighLight::Never;
};
