/*
 * Shows rows of text in a QTableView for callers that count the header as row 0. The model counts
 * data rows from 0, so the grid shifts by one at each crossing. A format string sets captions,
 * alignments and widths, and fillRows() then replaces the data; the grid holds no copy of the
 * cells.
 */
#include "ModelGrid.h"

#include <QFontMetrics>
#include <QHeaderView>

namespace {

constexpr int kCaptionMargin = 8;
constexpr int kTwipsPerPixel = 15;

} // namespace

ModelGridRows::ModelGridRows(QObject *parent) : ChildGridModel(parent)
{
    setReadOnly(true);
}

QString ModelGridRows::text(int row, int column) const
{
    if (row < 0 || row >= rowCount())
        return {};
    return ChildGridModel::text(row, column);
}

QVariant ModelGridRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return caption(section);
    // A column of no alignment of its own shows its caption left.
    if (role == Qt::TextAlignmentRole)
        return int(alignmentOf(section, {}));
    return {};
}

void ModelGridRows::setColumns(const QStringList &captions, const QList<Qt::Alignment> &alignments,
                               const QList<bool> &general)
{
    QStringList shown;
    std::vector<std::optional<Qt::Alignment>> aligned;
    for (qsizetype col = 0; col < captions.size(); ++col) {
        shown << (captions.at(col).isNull() ? QStringLiteral("") : captions.at(col));
        // A column past the end of the list counts as general and goes to the base as nullopt,
        // without an alignment.
        if (general.value(col, true))
            aligned.emplace_back(std::nullopt);
        else
            aligned.emplace_back(alignments.value(col, Qt::AlignLeft | Qt::AlignVCenter));
    }
    ChildGridModel::setColumns(shown, aligned);
}

void ModelGridRows::setRows(std::vector<QStringList> rows)
{
    fill(std::move(rows), {}, -1, std::vector<QStringList>{});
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

// Splits the format at each bar. "<Code|>Amount|Note" gives Code left and Amount right, their
// marks taken off, and Note as a general column. An empty format still gives one column, since
// split() returns one empty part.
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
        // Measured before trimming: blanks around a caption are not shown but widen its column.
        widths << metrics.horizontalAdvance(caption) + kCaptionMargin;
    }
    m_rows->setColumns(captions, alignments, general);
    for (int col = 0; col < widths.size(); ++col) {
        // A column hidden by setColWidth(col, 0) under an earlier format would otherwise stay
        // hidden.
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
    // setRows(4) leaves three data rows; 1, 0 and negative numbers leave none.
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
    // A row outside the data rows is ignored and the current one stays. With no current cell the
    // column is -1, which qMax turns into 0 so that the index is valid.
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
    // Rounds to the nearest pixel: 100 twips give (100 + 7) / 15 = 7 pixels, which colWidth()
    // reads back as 105.
    if (twips > 0)
        setColumnWidth(col, (twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

int ModelGrid::colWidth(int col) const
{
    return isColumnHidden(col) ? 0 : columnWidth(col) * kTwipsPerPixel;
}
