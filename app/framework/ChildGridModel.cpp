/*
 * Keeps a table's rows in a vector and answers views from it, making a cell's text from its loaded
 * value only when that text is first needed. A fill with values marks such cells in two bit sets
 * per row: unmade (the text is still to be made) and valued (the value still stands for the cell).
 * Text reads go through made() or madeAll(); text writes go through writing(), which makes the
 * text and then cuts the cell off from its value. Exact texts, amounts and other roles' values lie
 * beside the texts, held sparsely. data() and setData() check their index, but the direct
 * accessors expect a valid row.
 */
#include "ChildGridModel.h"

#include <VbNumbers.h>

#include <QBrush>
#include <QColor>

#include <algorithm>
#include <numeric>

namespace {

const QColor kDeletedColour(192, 192, 192);
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// The bits of the cells 0 to count - 1 (cells from 64 on take no value).
quint64 cellBits(int count)
{
    // A shift by 64 bits is undefined, so from 64 columns on the answer is all ones; a negative
    // count gives 0. cellBits(3) is 1000b - 1 = 111b, columns 0 to 2.
    return count >= 64 ? ~quint64(0) : (quint64(1) << std::max(count, 0)) - 1;
}

bool hasBit(quint64 bits, int col)
{
    // A column past 63 reads as having no bit, so its cell counts as made and without a value.
    return col >= 0 && col < 64 && ((bits >> col) & 1) != 0;
}

quint64 bitOf(int col)
{
    // Outside 0 to 63 this is 0, so clearing with ~bitOf(col) leaves the set unchanged.
    return col >= 0 && col < 64 ? quint64(1) << col : 0;
}

// Tells which values setCellData() may put in a row's id field; other types go to the extras.
bool isWholeNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return true;
    default:
        return false;
    }
}

} // namespace

int ChildGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ChildGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_captions.size());
}

// The pointer goes into row.extras and holds only until that vector changes; null when the cell
// has no value under the role.
const ChildGridModel::Extra *ChildGridModel::extra(const Row &row, int col, int role) const
{
    for (const Extra &e : row.extras)
        if (e.col == col && e.role == role)
            return &e;
    return nullptr;
}

void ChildGridModel::dropExtra(Row &row, int col, int role)
{
    if (row.extras.empty())
        return;
    row.extras.erase(std::remove_if(row.extras.begin(), row.extras.end(),
                                    [&](const Extra &e) { return e.col == col && e.role == role; }),
                     row.extras.end());
}

// A column without an alignment of its own is decided cell by cell from the text, so numbers and
// words in one column can stand on different sides.
Qt::Alignment ChildGridModel::alignmentOf(int col, const QString &text) const
{
    const size_t at = size_t(col);
    if (at < m_alignments.size() && m_alignments[at])
        return *m_alignments[at];
    return zelmor::vb::IsNumeric(text) ? kRight : kLeft;
}

QVariant ChildGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()) || index.column() >= columnCount())
        return {};
    const int col = index.column();
    // Roles that need no text leave here, so asking for a font or a picture does not make the
    // cell's text.
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::TextAlignmentRole && role != Qt::ForegroundRole)
        return cellData(index.row(), col, role);
    const Row &row = made(index.row(), col);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return row.texts.value(col);
    case Qt::TextAlignmentRole:
        if (const Extra *own = extra(row, col, role))
            return own->value;
        return int(alignmentOf(col, row.texts.value(col)));
    case Qt::ForegroundRole:
        // The grey goes before a colour given to the cell while the row is deleted.
        if (row.deleted)
            return QBrush(kDeletedColour);
        break;
    default:
        break;
    }
    return cellData(index.row(), col, role);
}

bool ChildGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Read-only stops edits that come through the view's interface; setText() and setCellData()
    // called directly still write.
    if (m_readOnly || !index.isValid() || index.row() >= int(m_rows.size()) || index.column() >= columnCount())
        return false;
    setCellData(index.row(), index.column(), role, value);
    return true;
}

QVariant ChildGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString &caption = m_captions.at(section);
    // A column never given a caption shows its number, as the table widget's did.
    if (caption.isNull())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return caption;
    // Where the column has no alignment the caption's own text decides, so a worded caption stands
    // left even above right-aligned numbers.
    if (role == Qt::TextAlignmentRole)
        return int(alignmentOf(section, caption));
    return {};
}

Qt::ItemFlags ChildGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (m_readOnly)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

void ChildGridModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount() || m_rows.size() < 2)
        return;
    std::vector<int> places(m_rows.size());
    // places[new row] is the old row and newPlace its inverse: texts C, A, B give places {1, 2, 0}
    // and newPlace {2, 0, 1}.
    std::iota(places.begin(), places.end(), 0);
    // Comparing makes this column's text in the rows, the other columns stay unmade. The order is
    // that of texts, so "10" comes before "9".
    const auto textOf = [&](int r) { return made(r, column).texts.value(column); };
    // Descending swaps the operands instead of reversing the result, so rows with equal texts keep
    // their order in both directions.
    std::stable_sort(places.begin(), places.end(), [&](int a, int b) {
        return order == Qt::AscendingOrder ? textOf(a) < textOf(b) : textOf(b) < textOf(a);
    });
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newPlace(m_rows.size());
    std::vector<Row> sorted;
    sorted.reserve(m_rows.size());
    for (size_t at = 0; at < places.size(); ++at) {
        newPlace[size_t(places[at])] = int(at);
        // valuesAt moves along with the row, so its loaded values are still found at their old
        // place.
        sorted.push_back(std::move(m_rows[size_t(places[at])]));
    }
    m_rows = std::move(sorted);
    // Read after layoutAboutToBeChanged, since a view may create persistent indexes in answer to
    // it. Mapping them keeps the current cell and the selection on the same records.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after << this->index(newPlace[size_t(index.row())], index.column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// --- columns ---

void ChildGridModel::setColumns(const QStringList &captions,
                                const std::vector<std::optional<Qt::Alignment>> &alignments)
{
    // Comes first so that the column signals go out while columnCount(), which counts the
    // captions, still gives the old number.
    setColumnCount(int(captions.size()));
    m_captions = captions;
    m_alignments = alignments;
    // A list shorter than the captions leaves the remaining columns without an alignment; a longer
    // one is cut.
    m_alignments.resize(size_t(captions.size()));
    // The columns' alignments replace any a cell was given.
    for (Row &row : m_rows)
        if (!row.extras.empty())
            row.extras.erase(std::remove_if(row.extras.begin(), row.extras.end(),
                                            [](const Extra &e) { return e.role == Qt::TextAlignmentRole; }),
                             row.extras.end());
    if (!captions.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(captions.size()) - 1);
    if (!m_rows.empty() && !captions.isEmpty())
        allChanged();
}

void ChildGridModel::setColumnCount(int count)
{
    const int now = columnCount();
    if (count < now) {
        beginRemoveColumns({}, count, now - 1);
        m_captions = m_captions.mid(0, count);
        m_alignments.resize(size_t(count));
        for (Row &row : m_rows) {
            if (row.texts.size() > count)
                row.texts = row.texts.mid(0, count);
            if (row.exacts.size() > size_t(count))
                row.exacts.resize(size_t(count));
            // Without this a column cut off and added again would bring back its loaded value.
            row.unmade &= cellBits(count);
            row.valued &= cellBits(count);
            if (!row.extras.empty())
                row.extras.erase(std::remove_if(row.extras.begin(), row.extras.end(),
                                                [&](const Extra &e) { return e.col >= count; }),
                                 row.extras.end());
            if (!row.amounts.empty())
                row.amounts.erase(std::remove_if(row.amounts.begin(), row.amounts.end(),
                                                 [&](const Amount &a) { return a.col >= count; }),
                                  row.amounts.end());
        }
        endRemoveColumns();
    } else if (count > now) {
        // The rows are left alone: their text lists may be shorter than the grid is wide, and a
        // cell past the end reads as a null text.
        beginInsertColumns({}, now, count - 1);
        while (m_captions.size() < count)
            m_captions << QString();
        m_alignments.resize(size_t(count));
        endInsertColumns();
    }
}

QString ChildGridModel::caption(int col) const
{
    return m_captions.value(col);
}

void ChildGridModel::setCaption(int col, const QString &text)
{
    if (col < 0 || col >= columnCount())
        return;
    // A null text is stored as an empty one, because headerData() shows the column's number for a
    // null caption.
    m_captions[col] = text.isNull() ? QStringLiteral("") : text;
    emit headerDataChanged(Qt::Horizontal, col, col);
}

// --- rows ---

void ChildGridModel::resizeRows(int count)
{
    const int now = rowCount();
    if (count < now) {
        beginRemoveRows({}, count, now - 1);
        m_rows.erase(m_rows.begin() + count, m_rows.end());
        // The rows share the loaded values, so these can go only when no row is left to point into
        // them.
        if (m_rows.empty())
            m_values.reset();
        endRemoveRows();
    } else if (count > now) {
        beginInsertRows({}, now, count - 1);
        m_rows.resize(size_t(count));
        endInsertRows();
    }
}

void ChildGridModel::insertRow(int at, QStringList texts)
{
    // A place below 0 inserts at the top, one past the end appends.
    at = std::clamp(at, 0, rowCount());
    beginInsertRows({}, at, at);
    Row row;
    if (texts.size() > columnCount())
        texts = texts.mid(0, columnCount());
    // An empty cell of a row added holds no text, as a table widget's did: it is written Null.
    for (QString &text : texts)
        if (text.isEmpty() && !text.isNull())
            text = QString();
    row.texts = std::move(texts);
    row.touched = true;
    m_rows.insert(m_rows.begin() + at, std::move(row));
    endInsertRows();
}

void ChildGridModel::removeRow(int at)
{
    if (at < 0 || at >= rowCount())
        return;
    beginRemoveRows({}, at, at);
    // The rows below change their number but not their valuesAt, so the loaded values need no
    // shifting.
    m_rows.erase(m_rows.begin() + at);
    endRemoveRows();
}

// The rows a fill lays in: their texts cut to the grid's width, stored IDs and the
// amounts known of their cells.
void ChildGridModel::takeRows(std::vector<QStringList> &texts, const std::vector<qint32> &ids, int idRole,
                              std::vector<std::vector<Amount>> &amounts)
{
    // Sends no signals, so it must run inside a model reset, as both fills do. The texts and
    // amounts are moved out of the caller's vectors.
    const int width = columnCount();
    m_idRole = idRole;
    // Clearing first makes each row a fresh one; resizing alone would carry old keys, deleted
    // marks and extras over to the loaded rows.
    m_rows.clear();
    m_rows.resize(texts.size());
    for (size_t r = 0; r < texts.size(); ++r) {
        Row &row = m_rows[r];
        row.texts = std::move(texts[r]);
        if (row.texts.size() > width)
            row.texts = row.texts.mid(0, width);
        // Rows past the end of ids get no ID, which cellData() tells apart from an ID of 0.
        if (r < ids.size()) {
            row.id = ids[r];
            row.hasId = true;
        }
        if (r < amounts.size()) {
            row.amounts = std::move(amounts[r]);
            if (!row.amounts.empty())
                row.amounts.erase(std::remove_if(row.amounts.begin(), row.amounts.end(),
                                                 [&](const Amount &a) { return a.col < 0 || a.col >= width; }),
                                  row.amounts.end());
        }
    }
}

void ChildGridModel::fill(std::vector<QStringList> texts, const std::vector<qint32> &ids, int idRole,
                          const std::vector<QStringList> &exacts, std::vector<std::vector<Amount>> amounts)
{
    const int width = columnCount();
    beginResetModel();
    m_values.reset();
    takeRows(texts, ids, idRole, amounts);
    for (size_t r = 0; r < m_rows.size(); ++r) {
        Row &row = m_rows[r];
        if (r >= exacts.size())
            continue;
        // Kept only where a cell's exact text differs from its shown one.
        const QStringList &exact = exacts[r];
        const int cells = std::min(int(exact.size()), width);
        for (int col = 0; col < cells; ++col) {
            // Shown "0,13" with exact "0,125" is kept, "5" with "5" is not. For a cell without a
            // shown text, only an exact text that is not empty is kept.
            if (col < row.texts.size() ? exact.at(col) == row.texts.at(col) : exact.at(col).isEmpty())
                continue;
            // Sized at the first difference, so a row without one holds no list; the entries left
            // unset fall back to the shown text.
            if (row.exacts.empty())
                row.exacts.resize(size_t(cells));
            row.exacts[size_t(col)] = exact.at(col);
        }
    }
    endResetModel();
}

void ChildGridModel::fill(std::vector<QStringList> texts, const std::vector<qint32> &ids, int idRole, Values values,
                          std::vector<std::vector<Amount>> amounts)
{
    const int width = columnCount();
    // The columns whose text can be made from a value: they have a maker and lie within both the
    // grid and the loaded width. Other cells keep the texts passed in.
    quint64 made = 0;
    for (size_t col = 0; col < values.makers.size() && col < 64; ++col)
        if (values.makers[col].shown)
            made |= bitOf(int(col));
    made &= cellBits(std::min(width, values.width));
    beginResetModel();
    takeRows(texts, ids, idRole, amounts);
    for (size_t r = 0; r < m_rows.size(); ++r) {
        Row &row = m_rows[r];
        const quint64 bits = r < values.cells.size() ? values.cells[r] & made : 0;
        // A row takes values only if it lies wholly inside the store, which keeps valueOf() within
        // bounds. With width 4 and 10 values, row 1 needs 8 and is held, row 2 needs 12 and keeps
        // its given texts.
        const bool held = values.at.empty()
                              ? (r + 1) * size_t(values.width) <= values.values.size()
                              : values.read && (r + 1) * size_t(values.readWidth) <= values.read->size() &&
                                    (r + 1) * size_t(values.ownWidth) <= values.values.size();
        if (bits != 0 && held) {
            // The place in the store, not the row's number, which sorting, inserting and removing
            // change later.
            row.valuesAt = int(r);
            row.unmade = row.valued = bits;
        }
    }
    // Moved only after the loop has read from it, and before the reset ends, when a view may ask
    // for cells at once.
    m_values = std::make_shared<const Values>(std::move(values));
    endResetModel();
}

// Fills in the text during a read, on a const row. No signal is sent, as the cell's answer does
// not change. Callers check the unmade bit first.
void ChildGridModel::makeCell(const Row &row, int col) const
{
    // Clearing the bit makes the maker run once per cell. The valued bit stays, so amount() can go
    // on using the value.
    row.unmade &= ~bitOf(col);
    const CellMaker &maker = m_values->makers[size_t(col)];
    const QVariant &value = valueOf(row, col);
    while (row.texts.size() <= col)
        row.texts << QString();
    row.texts[col] = maker.shown(value);
    if (!maker.exact)
        return;
    QString exact = maker.exact(value);
    // As in a fill, an exact text is kept only where it differs from the shown one.
    if (exact == row.texts.at(col))
        return;
    if (row.exacts.size() <= size_t(col))
        row.exacts.resize(size_t(col) + 1);
    row.exacts[size_t(col)] = std::move(exact);
}

// Valid only for a cell whose unmade or valued bit is set, since the fill checked the bounds of
// just those rows.
const QVariant &ChildGridModel::valueOf(const Row &row, int col) const
{
    const Values &values = *m_values;
    const size_t r = size_t(row.valuesAt);
    if (values.at.empty())
        return values.values[r * size_t(values.width) + size_t(col)];
    // From 0 on, a column of the read values; below 0, one of the own values, where -1 is column
    // 0. Row 2 with at = -2 and ownWidth 3 gives 2 * 3 + 1 = 7.
    const int at = values.at[size_t(col)];
    if (at >= 0)
        return (*values.read)[r * size_t(values.readWidth) + size_t(at)];
    return values.values[r * size_t(values.ownWidth) + size_t(-at - 1)];
}

// Only the column asked for is sure to be made in the row returned; its other cells may still be
// waiting.
const ChildGridModel::Row &ChildGridModel::made(int row, int col) const
{
    const Row &target = m_rows[size_t(row)];
    if (hasBit(target.unmade, col))
        makeCell(target, col);
    return target;
}

const ChildGridModel::Row &ChildGridModel::madeAll(int row) const
{
    const Row &target = m_rows[size_t(row)];
    // Ends as soon as no bit is left, so a row already made costs one test.
    for (int col = 0; target.unmade != 0 && col < 64; ++col)
        if (hasBit(target.unmade, col))
            makeCell(target, col);
    return target;
}

ChildGridModel::Row &ChildGridModel::writing(int row, int col)
{
    Row &target = m_rows[size_t(row)];
    // A bit left set would let a later read overwrite the written text, and setExactText() needs
    // the shown text to stand beside the new exact one.
    if (hasBit(target.unmade, col))
        makeCell(target, col);
    // The loaded value no longer speaks for the cell, so amount() must not answer from it.
    target.valued &= ~bitOf(col);
    target.touched = true;
    return target;
}

// Text and exact text writes and insertRow() set the mark; a key, a deleted mark or another role's
// value does not.
bool ChildGridModel::isTouched(int row) const
{
    return m_rows[size_t(row)].touched;
}

void ChildGridModel::untouch()
{
    for (Row &row : m_rows)
        row.touched = false;
}

QString ChildGridModel::text(int row, int col) const
{
    return made(row, col).texts.value(col);
}

void ChildGridModel::setText(int row, int col, const QString &text)
{
    Row &target = writing(row, col);
    while (target.texts.size() <= col)
        target.texts << QString();
    // An equal text leaves the cell's own, as a table widget item kept it (an empty cell stays Null).
    if (target.texts.at(col) != text)
        target.texts[col] = text;
    // The old exact text, the cell's own alignment and the known amount all belonged to the text
    // replaced.
    if (size_t(col) < target.exacts.size())
        target.exacts[size_t(col)].reset();
    dropExtra(target, col, Qt::TextAlignmentRole);
    dropAmount(target, col);
    cellChanged(row, col);
}

QString ChildGridModel::exactText(int row, int col) const
{
    // Making the cell can also store its exact text, so it has to happen before exacts is looked
    // at.
    const Row &target = made(row, col);
    if (size_t(col) < target.exacts.size() && target.exacts[size_t(col)])
        return *target.exacts[size_t(col)];
    return target.texts.value(col);
}

void ChildGridModel::setExactText(int row, int col, const QString &text)
{
    // The shown text stays as it is; only the exact text and the amount known for it change.
    Row &target = writing(row, col);
    if (target.exacts.size() <= size_t(col))
        target.exacts.resize(size_t(col) + 1);
    target.exacts[size_t(col)] = text;
    dropAmount(target, col);
    cellChanged(row, col);
}

std::optional<zelmor::vb::Money> ChildGridModel::amount(int row, int col) const
{
    const Row &target = m_rows[size_t(row)];
    // Answers from the loaded value without making the text. A maker without an amount function
    // falls through to the amounts kept in the row.
    if (hasBit(target.valued, col)) {
        const CellMaker &maker = m_values->makers[size_t(col)];
        if (maker.amount)
            return maker.amount(valueOf(target, col));
    }
    for (const Amount &a : target.amounts)
        if (a.col == col)
            return a.value;
    // Means only that no amount is kept for the cell, not that its text is no number.
    return std::nullopt;
}

void ChildGridModel::dropAmount(Row &row, int col)
{
    if (row.amounts.empty())
        return;
    row.amounts.erase(
        std::remove_if(row.amounts.begin(), row.amounts.end(), [&](const Amount &a) { return a.col == col; }),
        row.amounts.end());
}

QStringList ChildGridModel::exactTexts(int row, int width) const
{
    // Made in one go, so the loop can read the lists directly; columns past their end give null
    // texts.
    const Row &target = madeAll(row);
    QStringList cells;
    cells.reserve(width);
    for (int col = 0; col < width; ++col)
        cells << (size_t(col) < target.exacts.size() && target.exacts[size_t(col)] ? *target.exacts[size_t(col)]
                                                                                   : target.texts.value(col));
    return cells;
}

bool ChildGridModel::isDeleted(int row) const
{
    return m_rows[size_t(row)].deleted;
}

void ChildGridModel::setDeleted(int row, bool deleted)
{
    Row &target = m_rows[size_t(row)];
    target.deleted = deleted;
    // Colours given to single cells go both when the row is deleted and when it is restored, so a
    // restored row shows the view's default colour.
    if (!target.extras.empty())
        target.extras.erase(std::remove_if(target.extras.begin(), target.extras.end(),
                                           [](const Extra &e) { return e.role == Qt::ForegroundRole; }),
                            target.extras.end());
    rowChanged(row);
}

QString ChildGridModel::key(int row) const
{
    return m_rows[size_t(row)].key;
}

void ChildGridModel::setKey(int row, const QString &key)
{
    m_rows[size_t(row)].key = key;
    cellChanged(row, 0);
}

QVariant ChildGridModel::cellData(int row, int col, int role) const
{
    const Row &target = m_rows[size_t(row)];
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return made(row, col).texts.value(col);
    // The first cell's whole-number key lies in the row itself rather than in the extras, which
    // spares a loaded list one extra per row.
    if (col == 0 && role == m_idRole && target.hasId)
        return target.id;
    if (const Extra *own = extra(target, col, role))
        return own->value;
    return {};
}

void ChildGridModel::setCellData(int row, int col, int role, const QVariant &value)
{
    // Only the text roles go through writing(); a value under another role neither makes the text
    // nor marks the row touched.
    Row &target = role == Qt::DisplayRole || role == Qt::EditRole ? writing(row, col) : m_rows[size_t(row)];
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        while (target.texts.size() <= col)
            target.texts << QString();
        // Unlike setText(), this keeps the cell's exact text and alignment.
        target.texts[col] = value.toString();
        dropAmount(target, col);
    } else if (col == 0 && role == m_idRole && (isWholeNumber(value) || !value.isValid())) {
        target.hasId = value.isValid();
        target.id = target.hasId ? value.toInt() : 0;
        // Removes a key of another type set earlier, so that clearing the ID does not bring it
        // back.
        dropExtra(target, col, role);
    } else {
        // A key that is no whole number goes to the extras; the ID must be switched off or
        // cellData() would answer with the old number.
        if (col == 0 && role == m_idRole)
            target.hasId = false;
        dropExtra(target, col, role);
        // An invalid value just clears the role.
        if (value.isValid())
            target.extras.push_back({col, role, value});
    }
    cellChanged(row, col);
}

void ChildGridModel::cellChanged(int row, int col)
{
    const QModelIndex cell = index(row, col);
    // Sent without a list of roles, which tells a view that all of them may have changed.
    emit dataChanged(cell, cell);
}

void ChildGridModel::rowChanged(int row)
{
    // With no columns there is no valid index to report.
    if (columnCount() > 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void ChildGridModel::allChanged()
{
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}
