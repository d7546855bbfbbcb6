#include "ModelGrid.h"

#include <VbNumbers.h>

#include <QFontMetrics>
#include <QHeaderView>

namespace {

constexpr int kCaptionMargin = 8;
constexpr int kTwipsPerPixel = 15;

} // namespace

int ModelGridRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ModelGridRows::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_captions.size());
}

QString ModelGridRows::text(int row, int column) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return {};
    return m_rows[size_t(row)].value(column);
}

QVariant ModelGridRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        const int column = index.column();
        if (m_general.value(column, true) && zelmor::vb::IsNumeric(text(index.row(), column)))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(m_alignments.value(column, Qt::AlignLeft | Qt::AlignVCenter));
    }
    return {};
}

QVariant ModelGridRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return m_captions.value(section);
    if (role == Qt::TextAlignmentRole)
        return int(m_alignments.value(section, Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

void ModelGridRows::setColumns(const QStringList &captions, const QList<Qt::Alignment> &alignments,
                               const QList<bool> &general)
{
    beginResetModel();
    m_captions = captions;
    m_alignments = alignments;
    m_general = general;
    endResetModel();
}

void ModelGridRows::setRows(std::vector<QStringList> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void ModelGridRows::resizeRows(int count)
{
    const int now = int(m_rows.size());
    if (count < now) {
        beginRemoveRows({}, count, now - 1);
        m_rows.resize(size_t(count));
        endRemoveRows();
    } else if (count > now) {
        beginInsertRows({}, now, count - 1);
        m_rows.resize(size_t(count));
        endInsertRows();
    }
}

ModelGrid::ModelGrid(const QString &name, QWidget *parent) : QTableView(parent), m_rows(new ModelGridRows(this))
{
    setObjectName(name);
    setModel(m_rows);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setWordWrap(false);
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit rowDoubleClicked(index.row() + 1);
    });
}

void ModelGrid::setFormatString(const QString &format)
{
    const QStringList parts = format.split(u'|');
    QStringList captions;
    QList<Qt::Alignment> alignments;
    QList<bool> general;
    QList<int> widths;
    const QFontMetrics metrics(horizontalHeader()->font());
    for (QString caption : parts) {
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
        bool own = true;
        if (caption.startsWith(u'>'))
            align = Qt::AlignRight | Qt::AlignVCenter;
        else if (caption.startsWith(u'^'))
            align = Qt::AlignHCenter | Qt::AlignVCenter;
        else if (!caption.startsWith(u'<'))
            own = false;
        if (own)
            caption.remove(0, 1);
        captions << caption.trimmed();
        alignments << align;
        general << !own;
        widths << metrics.horizontalAdvance(caption) + kCaptionMargin;
    }
    m_rows->setColumns(captions, alignments, general);
    for (int col = 0; col < widths.size(); ++col) {
        setColumnHidden(col, false);
        setColumnWidth(col, widths.at(col));
    }
}

int ModelGrid::rows() const
{
    return m_rows->rowCount() + 1;
}

void ModelGrid::setRows(int rows)
{
    m_rows->resizeRows(qMax(0, rows - 1));
}

int ModelGrid::cols() const
{
    return m_rows->columnCount();
}

int ModelGrid::row() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

void ModelGrid::setRow(int row)
{
    if (row >= 1 && row < rows())
        setCurrentIndex(m_rows->index(row - 1, qMax(0, currentIndex().column())));
}

QString ModelGrid::textMatrix(int row, int col) const
{
    return row == 0 ? m_rows->caption(col) : m_rows->text(row - 1, col);
}

void ModelGrid::fillRows(std::vector<QStringList> rows)
{
    m_rows->setRows(std::move(rows));
}

void ModelGrid::setColWidth(int col, int twips)
{
    setColumnHidden(col, twips <= 0);
    if (twips > 0)
        setColumnWidth(col, (twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

int ModelGrid::colWidth(int col) const
{
    return isColumnHidden(col) ? 0 : columnWidth(col) * kTwipsPerPixel;
}
