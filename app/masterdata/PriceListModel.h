#pragma once
// The rows of the import list lswArticoli, for a QTreeView: "Codice", "Descrizione" and
// "U.M." as read from the file.

#include "PriceListRow.h"

#include <QAbstractTableModel>

namespace masterdata {

class PriceListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { CodeColumn, DescriptionColumn, UnitColumn, ColumnCount };

    explicit PriceListModel(QObject *parent = nullptr);

    // The column's key ("C", "D", "U") and its width in pixels (2000, 5250, 1500 twips).
    static QString columnKey(int column);
    static int columnWidth(int column);

    void setRows(QList<PriceListRow> rows);
    void clear();
    const QList<PriceListRow> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<PriceListRow> m_rows;
};

} // namespace masterdata
