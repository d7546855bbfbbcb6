#include "ChildGrid.h"

#include <PlatformError.h>
#include <VbNumbers.h>

#include <QBrush>
#include <QColor>
#include <QFontMetrics>
#include <QHeaderView>
#include <QSignalBlocker>

#include <algorithm>
#include <optional>

namespace {

constexpr int kTwipsPerPixel = 15;
// The room a flex grid leaves around a caption.
constexpr int kCaptionMargin = 8;
// What a cell keeps beside its text (the child tables keep a row's ID at UserRole + 0x51).
constexpr int kExactRole = Qt::UserRole + 0x61;
constexpr int kDeletedRole = Qt::UserRole + 0x62;
constexpr int kKeyRole = Qt::UserRole + 0x63;
const QColor kDeletedColour(192, 192, 192);

// A loaded cell: its text and its column's alignment kept beside the item's own values
// until something sets them, so that a list of thousands of cells is made without a
// list of values per cell.
class LoadedItem : public QTableWidgetItem {
public:
    LoadedItem(const QString &text, Qt::Alignment alignment) : m_text(text), m_alignment(alignment) {}

    QVariant data(int role) const override
    {
        if (m_ownText && (role == Qt::DisplayRole || role == Qt::EditRole))
            return m_text;
        if (m_ownAlignment && role == Qt::TextAlignmentRole)
            return QVariant::fromValue(m_alignment);
        return QTableWidgetItem::data(role);
    }
    void setData(int role, const QVariant &value) override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            m_ownText = false;
        else if (role == Qt::TextAlignmentRole)
            m_ownAlignment = false;
        QTableWidgetItem::setData(role, value);
    }
    QTableWidgetItem *clone() const override { return new LoadedItem(*this); }

private:
    QString m_text;
    Qt::Alignment m_alignment;
    bool m_ownText = true;
    bool m_ownAlignment = true;
};

[[noreturn]] void outOfRange()
{
    throw zelmor::PlatformError(381, QStringLiteral("Indice di riga o di colonna non valido"),
                                QStringLiteral("ChildGrid"));
}

} // namespace

ChildGrid::ChildGrid(const QString &name, QWidget *parent) : QTableWidget(parent)
{
    setObjectName(name);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    setHighLight(HighLight::Never);
}

void ChildGrid::setFormatString(const QString &format)
{
    m_format = format;
    const QStringList captions = format.split(u'|');
    setColumnCount(int(captions.size()));
    m_align.clear();
    const QFontMetrics metrics(horizontalHeader()->font());
    for (int col = 0; col < captions.size(); ++col) {
        QString caption = captions.at(col);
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
        auto *header = new QTableWidgetItem(caption.trimmed());
        alignCell(header, col);
        setHorizontalHeaderItem(col, header);
        setColumnHidden(col, false);
        setColumnWidth(col, metrics.horizontalAdvance(caption) + kCaptionMargin);
        for (int r = 0; r < rowCount(); ++r)
            if (QTableWidgetItem *data = item(r, col))
                alignCell(data, col);
    }
}

int ChildGrid::rows() const
{
    return rowCount() + 1;
}

void ChildGrid::setRows(int rows)
{
    if (rows < 1)
        outOfRange();
    setRowCount(rows - 1);
    keepCurrentRow();
}

int ChildGrid::cols() const
{
    return columnCount();
}

void ChildGrid::setCols(int cols)
{
    if (cols < 1)
        outOfRange();
    setColumnCount(cols);
    while (m_align.size() > cols)
        m_align.removeLast();
    while (m_align.size() < cols)
        m_align << Align::General;
}

int ChildGrid::row() const
{
    return currentRow() + 1;
}

void ChildGrid::setRow(int row)
{
    if (row < 0 || row >= rows())
        outOfRange();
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
    if (currentRow() >= 0)
        setCurrentCell(currentRow(), col);
}

void ChildGrid::checkCell(int row, int col) const
{
    if (row < 0 || row >= rows() || col < 0 || col >= cols())
        outOfRange();
}

QString ChildGrid::textMatrix(int row, int col) const
{
    checkCell(row, col);
    const QTableWidgetItem *found = row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
    return found ? found->text() : QString();
}

QTableWidgetItem *ChildGrid::cell(int row, int col)
{
    QTableWidgetItem *found = row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
    if (found)
        return found;
    found = new QTableWidgetItem;
    if (row == 0)
        setHorizontalHeaderItem(col, found);
    else
        setItem(row - 1, col, found);
    return found;
}

void ChildGrid::setTextMatrix(int row, int col, const QString &text)
{
    checkCell(row, col);
    QTableWidgetItem *target = cell(row, col);
    target->setText(text);
    if (target->data(kExactRole).isValid())
        target->setData(kExactRole, QVariant());
    alignCell(target, col);
}

QString ChildGrid::exactText(int row, int col) const
{
    checkCell(row, col);
    const QTableWidgetItem *found = row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
    if (!found)
        return {};
    const QVariant exact = found->data(kExactRole);
    return exact.isValid() ? exact.toString() : found->text();
}

void ChildGrid::setExactText(int row, int col, const QString &text)
{
    checkCell(row, col);
    if (row > 0)
        cell(row, col)->setData(kExactRole, text);
}

bool ChildGrid::isRowDeleted(int row) const
{
    checkCell(row, 0);
    const QTableWidgetItem *first = row == 0 ? nullptr : item(row - 1, 0);
    return first && first->data(kDeletedRole).toBool();
}

void ChildGrid::setRowDeleted(int row, bool deleted)
{
    checkCell(row, 0);
    if (row == 0)
        return;
    for (int col = 0; col < cols(); ++col) {
        QTableWidgetItem *target = cell(row, col);
        target->setData(Qt::ForegroundRole, deleted ? QVariant(QBrush(kDeletedColour)) : QVariant());
    }
    cell(row, 0)->setData(kDeletedRole, deleted);
}

QString ChildGrid::rowKey(int row) const
{
    checkCell(row, 0);
    const QTableWidgetItem *first = row == 0 ? nullptr : item(row - 1, 0);
    return first ? first->data(kKeyRole).toString() : QString();
}

void ChildGrid::setRowKey(int row, const QString &key)
{
    checkCell(row, 0);
    if (row > 0)
        cell(row, 0)->setData(kKeyRole, key);
}

void ChildGrid::addItem(const QString &item, int index)
{
    if (index > rows())
        outOfRange();
    const int at = index < 1 ? rowCount() : index - 1;
    insertRow(at);
    const QStringList cells = item.split(u'\t');
    for (int col = 0; col < cols(); ++col)
        setTextMatrix(at + 1, col, col < cells.size() ? cells.at(col) : QString());
    keepCurrentRow();
}

// The items are made whole before they join the table, and the view hears of them
// once: a thousand loaded rows cost one change notice, not three a cell.
void ChildGrid::fillRows(const std::vector<QStringList> &rows, const std::vector<qint32> &keys, int keyRole,
                         const std::vector<QStringList> &exacts)
{
    setRowCount(0);
    setRowCount(int(rows.size()));
    const int width = cols();
    if (!rows.empty() && width > 0) {
        // The alignment of a column that has one is the same for all its cells.
        std::vector<std::optional<Qt::Alignment>> aligned(static_cast<size_t>(width));
        for (int col = 0; col < width; ++col)
            if (col < m_align.size() && m_align.at(col) != Align::General)
                aligned[size_t(col)] = colAlignment(col);
        {
            const QSignalBlocker quiet(model());
            for (size_t r = 0; r < rows.size(); ++r) {
                const QStringList &cells = rows[r];
                const QStringList *exact = r < exacts.size() ? &exacts[r] : nullptr;
                for (int col = 0; col < width; ++col) {
                    const QString text = col < cells.size() ? cells.at(col) : QString();
                    const std::optional<Qt::Alignment> &alignment = aligned[size_t(col)];
                    QTableWidgetItem *item = nullptr;
                    if (alignment) {
                        item = new LoadedItem(text, *alignment);
                    } else {
                        item = new QTableWidgetItem(text);
                        alignCell(item, col);
                    }
                    if (col == 0 && r < keys.size())
                        item->setData(keyRole, keys[r]);
                    // A cell shows its exact text when it keeps none.
                    if (exact && col < exact->size() && exact->at(col) != item->text())
                        item->setData(kExactRole, exact->at(col));
                    setItem(int(r), col, item);
                }
            }
        }
        emit model()->dataChanged(model()->index(0, 0), model()->index(int(rows.size()) - 1, width - 1));
    }
    keepCurrentRow();
}

ChildGrid::Batch::Batch(ChildGrid &grid) : m_grid(grid), m_wasBlocked(grid.model()->blockSignals(true)) {}

ChildGrid::Batch::~Batch()
{
    QAbstractItemModel *model = m_grid.model();
    model->blockSignals(m_wasBlocked);
    if (model->rowCount() > 0 && model->columnCount() > 0)
        emit model->dataChanged(model->index(0, 0), model->index(model->rowCount() - 1, model->columnCount() - 1));
}

void ChildGrid::removeItem(int row)
{
    if (row < 1 || row >= rows())
        outOfRange();
    // The current row keeps its number: the row below moves up into it.
    const int current = currentRow();
    removeRow(row - 1);
    if (current >= 0 && rowCount() > 0)
        setCurrentCell(std::min(current, rowCount() - 1), std::max(currentColumn(), 0));
    keepCurrentRow();
}

int ChildGrid::colWidth(int col) const
{
    if (col < 0 || col >= cols())
        outOfRange();
    return isColumnHidden(col) ? 0 : columnWidth(col) * kTwipsPerPixel;
}

void ChildGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= cols())
        outOfRange();
    setColumnHidden(col, twips <= 0);
    if (twips > 0)
        setColumnWidth(col, (twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

Qt::Alignment ChildGrid::colAlignment(int col) const
{
    switch (col < m_align.size() ? m_align.at(col) : Align::General) {
    case Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case Align::Centre: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

void ChildGrid::alignCell(QTableWidgetItem *target, int col) const
{
    const bool general = col >= m_align.size() || m_align.at(col) == Align::General;
    const Qt::Alignment alignment =
        general && zelmor::vb::IsNumeric(target->text()) ? Qt::AlignRight | Qt::AlignVCenter : colAlignment(col);
    // An item told of a change tells the view: only a new alignment is set.
    const QVariant current = target->data(Qt::TextAlignmentRole);
    if (!current.isValid() || qvariant_cast<Qt::Alignment>(current) != alignment)
        target->setTextAlignment(alignment);
}

void ChildGrid::setHighLight(HighLight highLight)
{
    m_highLight = highLight;
    if (highLight == HighLight::Always) {
        setSelectionMode(QAbstractItemView::SingleSelection);
        if (currentRow() >= 0)
            selectRow(currentRow());
    } else {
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
    if (row == 0)
        return {};
    return visualRect(model()->index(row - 1, col));
}

// A flex grid's current row is a data row whenever there is one.
void ChildGrid::keepCurrentRow()
{
    if (rowCount() > 0 && currentRow() < 0)
        setCurrentCell(0, std::max(currentColumn(), 0));
}
