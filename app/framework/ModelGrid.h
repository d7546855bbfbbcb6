#pragma once
// A read-only grid of long lists: a QTableView over a model of text rows, addressed as
// ChildGrid addresses its grid (row 0 the header, data rows 1 to rows() - 1, the format
// string "<Caption|>Amount" of ChildGrid), so a window that only shows a loaded list
// moves over to it without changing its code. Its rows are a read-only ChildGridModel:
// filling a list is one model reset, no item objects are made per cell.

#include "ChildGridModel.h"

#include <QTableView>

#include <vector>

// The rows of a ModelGrid: a read-only ChildGridModel set up as a long list sets it up
// (each column's alignment, or a number right and a text left), a row out of range
// reading as empty.
class ModelGridRows : public ChildGridModel {
public:
    explicit ModelGridRows(QObject *parent = nullptr);

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // general: the columns without an alignment of their own; their captions show left.
    void setColumns(const QStringList &captions, const QList<Qt::Alignment> &alignments, const QList<bool> &general);
    void setRows(std::vector<QStringList> rows);
    QString text(int row, int column) const;
};

class ModelGrid : public QTableView {
    Q_OBJECT
public:
    explicit ModelGrid(const QString &name, QWidget *parent = nullptr);

    void setFormatString(const QString &format);
    int rows() const;
    // Cuts the list back (setRows(1): the header only) or adds blank rows.
    void setRows(int rows);
    int cols() const;
    // The current row: 0 while the grid has no data row.
    int row() const;
    void setRow(int row);
    QString textMatrix(int row, int col) const;
    // Replaces the data rows with these cells in one model reset.
    void fillRows(std::vector<QStringList> rows);
    // Twips, 15 to a pixel; 0 hides the column.
    void setColWidth(int col, int twips);
    int colWidth(int col) const;

signals:
    // A double click on a data row (its grid row number).
    void rowDoubleClicked(int row);

private:
    ModelGridRows *m_rows = nullptr;
};
