#pragma once
// A read-only grid of long lists: a QTableView over a model of text rows, addressed as
// ChildGrid addresses its grid (row 0 the header, data rows 1 to rows() - 1, the format
// string "<Caption|>Amount" of ChildGrid), so a window that only shows a loaded list
// moves over to it without changing its code. Filling a list is one model reset: no
// item objects are made per cell.

#include <QAbstractTableModel>
#include <QTableView>

#include <vector>

class ModelGridRows : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void setColumns(const QStringList &captions, const QList<Qt::Alignment> &alignments, const QList<bool> &general);
    void setRows(std::vector<QStringList> rows);
    void resizeRows(int count);
    QString text(int row, int column) const;
    QString caption(int column) const { return m_captions.value(column); }

private:
    QStringList m_captions;
    QList<Qt::Alignment> m_alignments;
    // Columns without an alignment of their own: numbers right, text left.
    QList<bool> m_general;
    std::vector<QStringList> m_rows;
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
