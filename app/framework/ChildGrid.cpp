/*
 * Gives a table view over ChildGridModel the interface of a flex grid. Two row counts live side by
 * side: row(), setRow, textMatrix and the other cell methods count the header as row 0 and the
 * data from 1, while currentRow(), setCurrentCell, rowCount() and the cell signals count data rows
 * from 0, as the model does. The cell methods check their indices, throw a PlatformError when one
 * is out of range and pass row - 1 to the model. Methods that add, remove or fill rows end by
 * making sure that a data row is current if there is one.
 */
#include "ChildGrid.h"

#include "ChildGridModel.h"

#include <MoneyText.h>
#include <PlatformError.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>

#include <algorithm>
#include <optional>

namespace {

// Column widths come in twips, 1440 to the inch, which makes 15 to a pixel at 96 dots per inch.
constexpr int kTwipsPerPixel = 15;
// The room a flex grid leaves around a caption.
constexpr int kCaptionMargin = 8;

[[noreturn]] void outOfRange()
{
    throw zelmor::PlatformError(381, QStringLiteral("Indice di riga o di colonna non valido"),
                                QStringLiteral("ChildGrid"));
}

} // namespace

ChildGrid::ChildGrid(const QString &name, QWidget *parent) : QTableView(parent), m_model(new ChildGridModel(this))
{
    setObjectName(name);
    // Must come before the connections below: setModel gives the view a new selection model, and
    // they attach to that one.
    setModel(m_model);
    // The table widget's signals, from the same notices of the view and of the model.
    connect(this, &QAbstractItemView::pressed, this,
            [this](const QModelIndex &index) { emit cellPressed(index.row(), index.column()); });
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &index) { emit cellClicked(index.row(), index.column()); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { emit cellDoubleClicked(index.row(), index.column()); });
    connect(this, &QAbstractItemView::activated, this,
            [this](const QModelIndex &index) { emit cellActivated(index.row(), index.column()); });
    connect(this, &QAbstractItemView::entered, this,
            [this](const QModelIndex &index) { emit cellEntered(index.row(), index.column()); });
    // A change over several cells is reported once, with its top left cell.
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft) { emit cellChanged(topLeft.row(), topLeft.column()); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                // An invalid index gives -1 for row and column, which is how listeners see that
                // there was or is no current cell.
                emit currentCellChanged(current.row(), current.column(), previous.row(), previous.column());
            });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ChildGrid::itemSelectionChanged);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    setHighLight(HighLight::Never);
}

// Sets the columns from captions separated by bars, each with an optional alignment sign in front:
// "<Codice|>Importo" makes a left and a right aligned column. Column count, captions, alignments
// and widths are all replaced.
void ChildGrid::setFormatString(const QString &format)
{
    m_format = format;
    const QStringList parts = format.split(u'|');
    m_align.clear();
    QStringList captions;
    std::vector<std::optional<Qt::Alignment>> alignments;
    QList<int> widths;
    const QFontMetrics metrics(horizontalHeader()->font());
    for (QString caption : parts) {
        Align align = Align::General;
        if (caption.startsWith(u'<'))
            align = Align::Left;
        else if (caption.startsWith(u'>'))
            align = Align::Right;
        else if (caption.startsWith(u'^'))
            align = Align::Centre;
        if (align != Align::General)
            caption.remove(0, 1);
        m_align << align;
        captions << caption.trimmed();
        // Measured without the alignment sign but before trimming, so spaces around a caption
        // widen its column.
        widths << metrics.horizontalAdvance(caption) + kCaptionMargin;
    }
    // Runs after m_align is complete because colAlignment reads it. A column without a sign passes
    // no alignment, leaving the choice to the model.
    for (int col = 0; col < m_align.size(); ++col)
        alignments.push_back(m_align.at(col) == Align::General ? std::nullopt
                                                               : std::optional<Qt::Alignment>(colAlignment(col)));
    m_model->setColumns(captions, alignments);
    for (int col = 0; col < widths.size(); ++col) {
        // A column hidden earlier by a zero width comes back into view with the new format.
        setColumnHidden(col, false);
        setColumnWidth(col, widths.at(col));
    }
}

int ChildGrid::rows() const
{
    return m_model->rowCount() + 1;
}

void ChildGrid::setRows(int rows)
{
    // The header counts as a row, so 1 empties the grid and 0 is an error.
    if (rows < 1)
        outOfRange();
    m_model->resizeRows(rows - 1);
    keepCurrentRow();
}

int ChildGrid::cols() const
{
    return m_model->columnCount();
}

void ChildGrid::setCols(int cols)
{
    if (cols < 1)
        outOfRange();
    m_model->setColumnCount(cols);
    // m_align is kept as long as the column count; added columns start without an alignment of
    // their own.
    while (m_align.size() > cols)
        m_align.removeLast();
    while (m_align.size() < cols)
        m_align << Align::General;
}

int ChildGrid::rowCount() const
{
    return m_model->rowCount();
}

int ChildGrid::columnCount() const
{
    return m_model->columnCount();
}

int ChildGrid::currentRow() const
{
    return currentIndex().row();
}

int ChildGrid::currentColumn() const
{
    return currentIndex().column();
}

// The rows a fill left to be laid out when they are drawn are laid out first: the view
// scrolls to the cell over its rows.
void ChildGrid::setCurrentCell(int row, int column)
{
    executeDelayedItemsLayout();
    setCurrentIndex(m_model->index(row, column));
}

int ChildGrid::row() const
{
    return currentRow() + 1;
}

void ChildGrid::setRow(int row)
{
    if (row < 0 || row >= rows())
        outOfRange();
    // The current column is kept; with no current cell it is -1 and column 0 is taken.
    setCurrentCell(row - 1, std::max(currentColumn(), 0));
}

int ChildGrid::col() const
{
    return std::max(currentColumn(), 0);
}

void ChildGrid::setCol(int col)
{
    if (col < 0 || col >= cols())
        outOfRange();
    // Without a current data row there is no cell to move to, and the call has no effect.
    if (currentRow() >= 0)
        setCurrentCell(currentRow(), col);
}

// Row 0 passes, so each caller decides what the header means to it: captions for textMatrix, an
// error for exactAmount, nothing to do for most setters.
void ChildGrid::checkCell(int row, int col) const
{
    if (row < 0 || row >= rows() || col < 0 || col >= cols())
        outOfRange();
}

QString ChildGrid::textMatrix(int row, int col) const
{
    checkCell(row, col);
    return row == 0 ? m_model->caption(col) : m_model->text(row - 1, col);
}

void ChildGrid::setTextMatrix(int row, int col, const QString &text)
{
    checkCell(row, col);
    if (row == 0)
        m_model->setCaption(col, text);
    else
        m_model->setText(row - 1, col, text);
}

QString ChildGrid::exactText(int row, int col) const
{
    checkCell(row, col);
    return row == 0 ? m_model->caption(col) : m_model->exactText(row - 1, col);
}

void ChildGrid::setExactText(int row, int col, const QString &text)
{
    checkCell(row, col);
    if (row > 0)
        m_model->setExactText(row - 1, col, text);
}

std::optional<zelmor::vb::Money> ChildGrid::exactAmount(int row, int col) const
{
    checkCell(row, col);
    if (row == 0)
        outOfRange();
    // The amount kept with the cell saves reading its text again; the text is parsed only when
    // none is kept.
    if (std::optional<zelmor::vb::Money> kept = m_model->amount(row - 1, col))
        return kept;
    return zelmor::vb::readAmount(m_model->exactText(row - 1, col).trimmed());
}

QStringList ChildGrid::exactTexts(int row, int width) const
{
    checkCell(row, 0);
    if (row == 0)
        outOfRange();
    // A width above the column count is cut to it, so the list may be shorter than asked for.
    return m_model->exactTexts(row - 1, std::min(width, cols()));
}

bool ChildGrid::isRowDeleted(int row) const
{
    checkCell(row, 0);
    return row > 0 && m_model->isDeleted(row - 1);
}

void ChildGrid::setRowDeleted(int row, bool deleted)
{
    checkCell(row, 0);
    if (row > 0)
        m_model->setDeleted(row - 1, deleted);
}

QString ChildGrid::rowKey(int row) const
{
    checkCell(row, 0);
    return row == 0 ? QString() : m_model->key(row - 1);
}

void ChildGrid::setRowKey(int row, const QString &key)
{
    checkCell(row, 0);
    if (row > 0)
        m_model->setKey(row - 1, key);
}

QVariant ChildGrid::cellData(int row, int col, int role) const
{
    checkCell(row, col);
    if (row == 0)
        return m_model->headerData(col, Qt::Horizontal, role);
    return m_model->data(m_model->index(row - 1, col), role);
}

void ChildGrid::setCellData(int row, int col, int role, const QVariant &value)
{
    checkCell(row, col);
    if (row > 0)
        m_model->setCellData(row - 1, col, role, value);
}

void ChildGrid::addItem(const QString &item, int index)
{
    if (index > rows())
        outOfRange();
    // The index counts the header, and below 1 it means at the end. With three data rows rows() is
    // 4: index 1 inserts before the first row, index 4 gives 3 and appends.
    const int at = index < 1 ? m_model->rowCount() : index - 1;
    m_model->insertRow(at, item.split(u'\t'));
    keepCurrentRow();
}

// The rows go into the model whole and the view hears of them once: a thousand loaded
// rows make no object per cell and cost one notice.
void ChildGrid::fillRows(std::vector<QStringList> rows, const std::vector<qint32> &keys, int keyRole,
                         const std::vector<QStringList> &exacts,
                         std::vector<std::vector<ChildGridModel::Amount>> amounts)
{
    // The rows shown go first, as a table widget cut back to its header let them go.
    m_model->resizeRows(0);
    m_model->fill(std::move(rows), keys, keyRole, exacts, std::move(amounts));
    keepFilledCurrentRow();
}

void ChildGrid::fillRows(std::vector<QStringList> rows, const std::vector<qint32> &keys, int keyRole,
                         ChildGridModel::Values values, std::vector<std::vector<ChildGridModel::Amount>> amounts)
{
    // The old rows are removed first here too, so the current cell is chosen afresh among the new
    // ones.
    m_model->resizeRows(0);
    m_model->fill(std::move(rows), keys, keyRole, std::move(values), std::move(amounts));
    keepFilledCurrentRow();
}

bool ChildGrid::isRowTouched(int row) const
{
    checkCell(row, 0);
    return row > 0 && m_model->isTouched(row - 1);
}

void ChildGrid::untouchRows()
{
    m_model->untouch();
}

// While a batch lives the model's signals are blocked, so the view and the listeners hear of no
// change. The earlier state is remembered, so the end of an inner batch leaves the signals blocked
// for the outer one.
ChildGrid::Batch::Batch(ChildGrid &grid) : m_grid(grid), m_wasBlocked(grid.m_model->blockSignals(true)) {}

ChildGrid::Batch::~Batch()
{
    // Unblocked before allChanged, since a signal sent while blocked is lost.
    m_grid.m_model->blockSignals(m_wasBlocked);
    m_grid.m_model->allChanged();
}

void ChildGrid::removeItem(int row)
{
    if (row < 1 || row >= rows())
        outOfRange();
    // The current row keeps its number: the row below moves up into it.
    const int current = currentRow();
    m_model->removeRow(row - 1);
    // Removing the last of three rows while it is current gives min(2, 1), so the new last row
    // becomes current.
    if (current >= 0 && rowCount() > 0)
        setCurrentCell(std::min(current, rowCount() - 1), std::max(currentColumn(), 0));
    keepCurrentRow();
}

int ChildGrid::colWidth(int col) const
{
    if (col < 0 || col >= cols())
        outOfRange();
    // The width is read back from whole pixels, so it can differ from the one set: 1000 twips
    // become 67 pixels and read as 1005.
    return isColumnHidden(col) ? 0 : columnWidth(col) * kTwipsPerPixel;
}

void ChildGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= cols())
        outOfRange();
    setColumnHidden(col, twips <= 0);
    // Half a pixel is added to round to the nearest: (1000 + 7) / 15 gives 67, where plain
    // division would give 66.
    if (twips > 0)
        setColumnWidth(col, (twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

Qt::Alignment ChildGrid::colAlignment(int col) const
{
    // A column beyond the end of m_align counts as General, which is shown on the left.
    switch (col < m_align.size() ? m_align.at(col) : Align::General) {
    case Align::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Align::Centre:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

void ChildGrid::setHighLight(HighLight highLight)
{
    m_highLight = highLight;
    if (highLight == HighLight::Always) {
        // The mode is set before the row is selected, because a view in NoSelection mode selects
        // nothing.
        setSelectionMode(QAbstractItemView::SingleSelection);
        if (currentRow() >= 0)
            selectRow(currentRow());
    } else {
        // A change of mode does not drop a selection already made, so it is cleared first.
        clearSelection();
        setSelectionMode(QAbstractItemView::NoSelection);
    }
}

void ChildGrid::applyHighlight()
{
    setHighLight(rows() > 1 ? HighLight::Always : HighLight::Never);
}

QRect ChildGrid::cellRect(int row, int col) const
{
    checkCell(row, col);
    // The header is not part of the viewport whose coordinates the result uses, so it has an empty
    // rectangle.
    if (row == 0)
        return {};
    // Laying out the rows a fill left changes no value of the grid.
    const_cast<ChildGrid *>(this)->executeDelayedItemsLayout();
    return visualRect(m_model->index(row - 1, col));
}

void ChildGrid::scrollToCell(int row, int col, ScrollHint hint)
{
    checkCell(row, col);
    if (row > 0) {
        executeDelayedItemsLayout();
        scrollTo(m_model->index(row - 1, col), hint);
    }
}

// After a fill the first row becomes current and shows at the top, as the view would
// scroll to it; the listeners hear of the current cell and the selection as before, and
// the view lays out the rows when it next draws them, not here.
void ChildGrid::keepFilledCurrentRow()
{
    const QModelIndex before = currentIndex();
    const QItemSelection selected = selectionModel()->selection();
    {
        // With the selection model silent the view does not react to the new current cell by
        // scrolling, which would lay out the rows at once. The repaint, the scrolling and the two
        // signals that this suppresses are done by hand below.
        const QSignalBlocker quiet(selectionModel());
        keepCurrentRow();
    }
    const QModelIndex now = currentIndex();
    // Covers a fill without rows as well: both indexes are then invalid and nobody is notified.
    if (now == before)
        return;
    viewport()->update();
    if (hasAutoScroll()) {
        verticalScrollBar()->setValue(0);
        // The view moves to the left edge only when the current cell is in a visible first column;
        // otherwise the horizontal position stays.
        if (now.column() == 0 && !isColumnHidden(0))
            horizontalScrollBar()->setValue(0);
    }
    emit currentCellChanged(now.row(), now.column(), before.row(), before.column());
    if (selectionModel()->selection() != selected)
        emit itemSelectionChanged();
}

// A flex grid's current row is a data row whenever there is one.
void ChildGrid::keepCurrentRow()
{
    // An existing current row is left alone, so this can be called after every change of the rows.
    if (rowCount() > 0 && currentRow() < 0)
        setCurrentIndex(m_model->index(0, std::max(currentColumn(), 0)));
}
