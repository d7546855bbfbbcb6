/*
 * Serves the price list's rows to a view as a flat, read-only table. The rows are replaced only as
 * a whole, through setRows, and the captions, keys and widths come from one constant table indexed
 * by column.
 */
#include "PriceListModel.h"

namespace masterdata {

namespace {

struct ColumnInfo {
    const char *key;
    const char *header;
    int twips;
};

// The entries must stand in the order of the Column enum, because data() picks the field by enum
// value while headers and widths use the index.
constexpr ColumnInfo columns[PriceListModel::ColumnCount] = {
    {"C", "Codice", 2000},
    {"D", "Descrizione", 5250},
    {"U", "U.M.", 1500},
};

constexpr int twipsPerPixel = 15;

bool isColumn(int column)
{
    return column >= 0 && column < PriceListModel::ColumnCount;
}

} // namespace

PriceListModel::PriceListModel(QObject *parent) : QAbstractTableModel(parent) {}

QString PriceListModel::columnKey(int column)
{
    return isColumn(column) ? QString::fromLatin1(columns[column].key) : QString();
}

// Whole pixels, the remainder dropped: 2000 / 15 gives 133, 5250 gives 350. An unknown column
// gives 0.
int PriceListModel::columnWidth(int column)
{
    return isColumn(column) ? columns[column].twips / twipsPerPixel : 0;
}

void PriceListModel::setRows(QList<PriceListRow> rows)
{
    // The reset brackets the swap so that attached views drop indexes into the old rows.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void PriceListModel::clear()
{
    setRows({});
}

int PriceListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PriceListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PriceListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows.size())
        return {};
    const PriceListRow &row = m_rows[index.row()];
    switch (index.column()) {
    case CodeColumn: return row.code;
    case DescriptionColumn: return row.description;
    case UnitColumn: return row.unit;
    default: return {};
    }
}

QVariant PriceListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !isColumn(section))
        return {};
    return QString::fromLatin1(columns[section].header);
}

} // namespace masterdata
