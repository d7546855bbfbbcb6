#include "ListModel.h"

#include "frmElementListDateSort.h"

#include <Dialect.h>
#include <ErrorReporter.h>
#include <Formatting.h>
#include <Globals.h>
#include <PlatformError.h>
#include <QuoteTracker.h>
#include <VbDates.h>
#include <VbFormat.h>

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace {

const QString kName = QStringLiteral("frmElementList");

QString withoutClosingOrder(const QString &sql);

Qt::Alignment alignmentOf(int alignment)
{
    switch (alignment) {
    case 1:
        return Qt::AlignRight | Qt::AlignVCenter;
    case 2:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// The cells of one column over one record set, its field found once by name.
class CellWriter {
public:
    CellWriter(const ElementListColumn &column, const zelmor::ado::Recordset &rs)
        : m_column(column), m_index(column.field.isEmpty() ? -1 : rs.fieldIndex(column.field))
    {
    }

    QString operator()(const zelmor::ado::Recordset &rs, int position) const
    {
        switch (m_column.kind) {
        case ElementListColumn::Text:
            return zelmor::vb::AsText(rs.value(m_index));
        case ElementListColumn::Number:
            return zelmor::vb::Format(rs.value(m_index), m_column.pattern);
        case ElementListColumn::Date:
            return formattaData(rs.value(m_index));
        case ElementListColumn::Position:
            return zelmor::vb::Format(position, m_column.pattern);
        case ElementListColumn::Custom:
            break;
        }
        return m_column.custom ? m_column.custom(rs, position) : QString();
    }

private:
    const ElementListColumn &m_column;
    int m_index;
};

// A text folded code point by code point (simple case folding), as the collation of the
// file database compares it.
QString folded(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i).unicode(), text.at(i + 1).unicode());
            ++i;
        }
        c = QChar::toCaseFolded(c);
        if (QChar::requiresSurrogates(c)) {
            out.append(QChar(QChar::highSurrogate(c)));
            out.append(QChar(QChar::lowSurrogate(c)));
        } else {
            out.append(QChar(char16_t(c)));
        }
    }
    return out;
}

// UTF-16 units in code-point order: surrogates after every other unit of the basic plane.
inline char16_t codePointRank(char16_t u)
{
    if (u >= 0xD800)
        return u >= 0xE000 ? char16_t(u - 0x800) : char16_t(u + 0x2000);
    return u;
}

bool codePointLess(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t *pa = reinterpret_cast<const char16_t *>(a.constData());
    const char16_t *pb = reinterpret_cast<const char16_t *>(b.constData());
    for (qsizetype i = 0; i < n; ++i) {
        if (pa[i] != pb[i])
            return codePointRank(pa[i]) < codePointRank(pb[i]);
    }
    return a.size() < b.size();
}

constexpr double kLowest = -std::numeric_limits<double>::infinity();

// A stored date or date-time as one ordered number (YYYYMMDDhhmmss); Null and what is no
// date lowest. The file database stores "YYYY-MM-DD HH:MM:SS", PostgreSQL answers a
// date-time. No local date-time is made: that would ask the time zone for every row.
double dateKey(const QVariant &value)
{
    if (value.isNull())
        return kLowest;
    QDate d;
    QTime t(0, 0);
    switch (value.metaType().id()) {
    case QMetaType::QDateTime: {
        const QDateTime when = value.toDateTime();
        d = when.date();
        t = when.time();
        break;
    }
    case QMetaType::QDate:
        d = value.toDate();
        break;
    default: {
        const QString text = value.toString();
        const auto stored = zelmor::vb::ReadStoredDateTime(QStringView(text).trimmed());
        if (!stored)
            return kLowest;
        d = stored->date;
        t = stored->time;
        break;
    }
    }
    if (!d.isValid())
        return kLowest;
    return double(d.year()) * 1e10 + d.month() * 1e8 + d.day() * 1e6 + t.hour() * 1e4 + t.minute() * 100 + t.second();
}

double numberKey(const QVariant &value)
{
    if (value.isNull())
        return kLowest;
    bool ok = false;
    const double n = value.toDouble(&ok);
    return ok ? n : kLowest;
}

bool isDateHeader(const QString &header)
{
    return header.left(4).compare(QLatin1String("DATA"), Qt::CaseInsensitive) == 0;
}

} // namespace

const QIcon &elementIcon(const QString &key)
{
    static const QStringList keys = {
        QStringLiteral("CNT_"), QStringLiteral("DDS_"), QStringLiteral("GUL_"), QStringLiteral("LUL_"),
        QStringLiteral("ELE_"), QStringLiteral("PTF_"), QStringLiteral("DOC_"), QStringLiteral("GNE_"),
        QStringLiteral("GOU_"), QStringLiteral("REL_"), QStringLiteral("PRT_"), QStringLiteral("LAV_"),
        QStringLiteral("LAG_"), QStringLiteral("LDE_"), QStringLiteral("LOU_"), QStringLiteral("LES_"),
        QStringLiteral("LNA_"), QStringLiteral("LNE_"), QStringLiteral("GAR_"), QStringLiteral("GAA_"),
        QStringLiteral("GAN_"), QStringLiteral("GAE_"), QStringLiteral("GES_"), QStringLiteral("PTU_"),
        QStringLiteral("PTA_"), QStringLiteral("VEO_"), QStringLiteral("PTC_")};
    static const QHash<QString, QIcon> icons = [] {
        QHash<QString, QIcon> drawn;
        for (int i = 0; i < keys.size(); ++i) {
            QPixmap pixmap(16, 16);
            pixmap.fill(QColor::fromHsv((i * 360) / int(keys.size()), 160, 200));
            QPainter painter(&pixmap);
            painter.setFont(QFont(QStringLiteral("Sans"), 8, QFont::Bold));
            painter.drawText(pixmap.rect(), Qt::AlignCenter, keys.at(i).left(1));
            painter.end();
            drawn.insert(keys.at(i), QIcon(pixmap));
        }
        return drawn;
    }();
    static const QIcon none;
    const auto it = icons.constFind(key);
    return it == icons.constEnd() ? none : *it;
}

struct ListModel::Block {
    int columns = 0;
    std::vector<QString> texts;       // rows x columns
    std::vector<const QIcon *> icons; // per row
    const QString &text(int row, int column) const { return texts[size_t(row) * size_t(columns) + size_t(column)]; }
};

ListModel::ListModel(QObject *parent) : QAbstractTableModel(parent) {}

ListModel::~ListModel() = default;

// --- filling ---

QList<int> ListModel::allColumns(const ElementListFill &fill)
{
    QList<int> all;
    for (int c = 0; c < fill.columns.size(); ++c)
        all << c;
    return all;
}

AdoRecordset ListModel::fieldsOf(const QString &sql, const SqlValues &values, const QString &label)
{
    if (!mAdo)
        return nullptr;
    return mAdo->getNewRecordset(QStringLiteral("SELECT q.* FROM (") + sql + QStringLiteral(") q WHERE 1 = 0"), values,
                                 label);
}

bool ListModel::setFill(const ElementListFill &fill, const QList<int> &shown)
{
    beginResetModel();
    m_fill = fill;
    m_shown = shown;
    m_alignment.clear();
    for (int c : std::as_const(m_shown))
        m_alignment.push_back(fill.columns.at(c).alignment == 0 ? Qt::Alignment()
                                                                : alignmentOf(fill.columns.at(c).alignment));
    return readInReset();
}

// Ends the reset begun by the caller after reading the keys, then reads the first block.
bool ListModel::readInReset()
{
    const auto firstBlock = [this] {
        if (!m_order.empty())
            block(0);
        applyCut();
    };
    bool ok = false;
    try {
        ok = readKeys();
    } catch (...) {
        endResetModel();
        firstBlock();
        throw;
    }
    endResetModel();
    if (ok)
        firstBlock();
    return ok;
}

void ListModel::applyCut()
{
    m_cutQueued = false;
    const int cut = std::exchange(m_cutAt, -1);
    if (cut < 0 || cut >= int(m_order.size()))
        return;
    beginRemoveRows({}, cut, int(m_order.size()) - 1);
    m_order.resize(size_t(cut));
    endRemoveRows();
}

void ListModel::clear()
{
    beginResetModel();
    m_fill = {};
    m_shown.clear();
    m_alignment.clear();
    m_keys = {};
    m_order = {};
    m_blocks.clear();
    m_lastRead = -1;
    m_readFailed = false;
    endResetModel();
}

void ListModel::clearRows()
{
    beginResetModel();
    m_keys = {};
    m_order = {};
    m_blocks.clear();
    m_lastRead = -1;
    m_cutAt = -1;
    endResetModel();
}

bool ListModel::refresh()
{
    beginResetModel();
    return readInReset();
}

// Keys written as text: "," between two keys, ";" between two runs of them. Read in
// one pass: counting the keys first would read the text twice (a list keeps its keys
// trimmed to their number).
ListModel::KeyRuns ListModel::keysOfText(const QString &text)
{
    KeyRuns runs;
    if (text.isEmpty())
        return runs;
    runs.keys.reserve(size_t(text.size()) / 6 + 1); // keys of five digits and more mostly
    runs.starts.push_back(0);
    qint64 value = 0;
    bool negative = false;
    const char16_t *const end = reinterpret_cast<const char16_t *>(text.constData()) + text.size();
    for (const char16_t *c = reinterpret_cast<const char16_t *>(text.constData()); c != end; ++c) {
        if (*c == u',' || *c == u';') {
            runs.keys.push_back(negative ? -value : value);
            value = 0;
            negative = false;
            if (*c == u';')
                runs.starts.push_back(runs.keys.size());
        } else if (*c == u'-') {
            negative = true;
        } else {
            value = value * 10 + (*c - u'0');
        }
    }
    runs.keys.push_back(negative ? -value : value);
    return runs;
}

// The keys of the rows of `from` ("(...) q"), ordered by `order` when it is given, else
// in the order the subquery gives them. A million rows of one key each through the
// driver and a record set cost several times the statement itself. PostgreSQL hands
// them as one text: an aggregate straight over a sorted subquery takes the rows in its
// order (a join or a grouping at the aggregate's level could reorder them; there is
// none), and orders its input itself when `order` is given. The file database's keys
// are stepped through one by one without a record set (under an aggregate SQLite would
// run the list's statement whole, joins and all, where the key alone comes from an
// index). The key read alone is the bare field: an expression on it would keep SQLite
// from merging the statement into the read.
std::optional<std::vector<qint64>> ListModel::keyList(const QString &from, const QString &order) const
{
    if (!mAdo)
        return std::nullopt;
    const bool postgres =
        zelmor::ado::Dialect::forServerType(mAdo->TipoServer()).engine() == zelmor::ado::Engine::PostgreSQL;
    const QString orderBy = order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + order;
    if (!postgres)
        return mAdo->getWholeNumbers(QStringLiteral("SELECT q.") + m_fill.ridField + QStringLiteral(" FROM ") + from +
                                         orderBy,
                                     m_fill.values, kName + u'.' + m_fill.name);
    const QString key = QStringLiteral("COALESCE(q.") + m_fill.ridField + QStringLiteral(", 0)");
    const QString sql = QStringLiteral("SELECT string_agg(CAST(") + key + QStringLiteral(" AS TEXT), ','") + orderBy +
                        QStringLiteral(") FROM ") + from;
    const AdoRecordset rs = mAdo->getNewRecordset(sql, m_fill.values, kName + u'.' + m_fill.name);
    if (!rs)
        return std::nullopt;
    return keysOfText(rs->eof() ? QString() : rs->value(0).toString()).keys;
}

// The keys of a statement that leaves its order to the engine, read with its rows.
std::optional<std::vector<qint64>> ListModel::keysWithRows() const
{
    if (!mAdo)
        return std::nullopt;
    const AdoRecordset rs =
        mAdo->getNewRecordset(QStringLiteral("SELECT q.* FROM (") + m_fill.sql + QStringLiteral(") q"), m_fill.values,
                              kName + u'.' + m_fill.name);
    if (!rs)
        return std::nullopt;
    std::vector<qint64> keys;
    keys.reserve(size_t(rs->RecordCount()));
    const int key = std::max(0, rs->fieldIndex(m_fill.ridField));
    for (rs->MoveFirst(); !rs->eof(); rs->MoveNext())
        keys.push_back(rs->value(key).toLongLong());
    return keys;
}

// The keys of the statement; a key met before ends the list there.
bool ListModel::readKeys()
{
    m_blocks.clear();
    m_lastRead = -1;
    m_readFailed = false;
    m_cutAt = -1;
    m_keys = {};
    m_order = {};
    if (m_fill.sql.isEmpty())
        return true;
    std::optional<std::vector<qint64>> read =
        m_fill.keysWithRows ? keysWithRows() : keyList(u'(' + m_fill.sql + QStringLiteral(") q"), QString());
    if (!read)
        return false;
    std::vector<qint64> keys = std::move(*read);
    qsizetype duplicate = -1;
    if (!keys.empty()) {
        const auto [low, high] = std::minmax_element(keys.begin(), keys.end());
        const quint64 span = quint64(*high) - quint64(*low);
        if (span < quint64(keys.size()) * 16 + 4096) {
            std::vector<bool> seen(size_t(span) + 1);
            for (size_t i = 0; i < keys.size(); ++i) {
                const size_t at = size_t(quint64(keys[i]) - quint64(*low));
                if (seen[at]) {
                    duplicate = qsizetype(i);
                    break;
                }
                seen[at] = true;
            }
        } else {
            QSet<qint64> seen;
            seen.reserve(qsizetype(keys.size()));
            for (size_t i = 0; i < keys.size(); ++i) {
                if (seen.contains(keys[i])) {
                    duplicate = qsizetype(i);
                    break;
                }
                seen.insert(keys[i]);
            }
        }
    }
    if (duplicate >= 0)
        keys.resize(size_t(duplicate));
    m_keys = std::move(keys);
    m_keys.shrink_to_fit();
    m_order.resize(m_keys.size());
    for (size_t i = 0; i < m_order.size(); ++i)
        m_order[i] = qint32(i);
    if (duplicate >= 0)
        throw zelmor::PlatformError(35602, QStringLiteral("Key is not unique in collection"), kName);
    return true;
}

// --- the model ---

QModelIndex ListModel::index(int row, int column, const QModelIndex &parent) const
{
    return !parent.isValid() && row >= 0 && column >= 0 && row < int(m_order.size()) && column < int(m_shown.size())
               ? createIndex(row, column)
               : QModelIndex();
}

Qt::ItemFlags ListModel::flags(const QModelIndex &index) const
{
    return index.isValid() && index.model() == this
               ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren
               : Qt::NoItemFlags;
}

int ListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_order.size());
}

int ListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant ListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_order.size()) || index.column() >= int(m_shown.size()))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text(index.row(), index.column());
    case Qt::UserRole:
        return index.column() == 0 ? QVariant(key(index.row())) : QVariant();
    case Qt::DecorationRole: {
        if (index.column() != 0)
            return {};
        const Block *b = block(index.row() / kBlockRows);
        const QIcon *icon = b ? b->icons[size_t(index.row() % kBlockRows)] : nullptr;
        return icon && !icon->isNull() ? QVariant(*icon) : QVariant();
    }
    case Qt::TextAlignmentRole: {
        const Qt::Alignment a = m_alignment[size_t(index.column())];
        return a == Qt::Alignment() ? QVariant() : QVariant(int(a));
    }
    default:
        return {};
    }
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_shown.size())
        return {};
    const ElementListColumn &column = m_fill.columns.at(m_shown.at(section));
    if (role == Qt::DisplayRole)
        return column.header;
    if (role == Qt::TextAlignmentRole)
        return int(alignmentOf(column.alignment));
    return {};
}

QString ListModel::key(int row) const
{
    return row < 0 || row >= int(m_order.size())
               ? QString()
               : m_fill.rowPrefix + QString::number(m_keys[size_t(m_order[size_t(row)])]);
}

qint64 ListModel::keyValue(int row) const
{
    return row < 0 || row >= int(m_order.size()) ? 0 : m_keys[size_t(m_order[size_t(row)])];
}

int ListModel::rowOfKey(const QString &key) const
{
    if (!key.startsWith(m_fill.rowPrefix))
        return -1;
    bool ok = false;
    const qint64 value = QStringView(key).mid(m_fill.rowPrefix.size()).toLongLong(&ok);
    if (!ok)
        return -1;
    // Two plain scans, the key's place in the statement and then where that place shows,
    // in place of one through the order: quick on a refreshed list of a million rows.
    const auto at = std::find(m_keys.begin(), m_keys.end(), value);
    if (at == m_keys.end())
        return -1;
    const auto position = qint32(at - m_keys.begin());
    if (size_t(position) < m_order.size() && m_order[size_t(position)] == position)
        return position;
    const auto shown = std::find(m_order.begin(), m_order.end(), position);
    return shown == m_order.end() ? -1 : int(shown - m_order.begin());
}

QString ListModel::text(int row, int column) const
{
    if (row < 0 || row >= int(m_order.size()) || column < 0 || column >= m_shown.size())
        return {};
    const Block *b = block(row / kBlockRows);
    return b ? b->text(row % kBlockRows, column) : QString();
}

int ListModel::findPrefix(int column, const QString &prefix, int from) const
{
    const int rows = rowCount();
    if (rows == 0 || column < 0 || column >= columnCount())
        return -1;
    const QString wanted = folded(prefix);
    for (int i = 0; i < rows; ++i) {
        const int row = (qMax(0, from) + i) % rows;
        if (folded(text(row, column)).startsWith(wanted))
            return row;
        if (m_readFailed)
            break;
    }
    return -1;
}

QModelIndexList ListModel::match(const QModelIndex &start, int role, const QVariant &value, int hits,
                                 Qt::MatchFlags flags) const
{
    if (role != Qt::DisplayRole || hits != 1 || !start.isValid() || (flags & Qt::MatchCaseSensitive) ||
        (flags & Qt::MatchTypeMask) != Qt::MatchStartsWith)
        return QAbstractTableModel::match(start, role, value, hits, flags);
    const int row = findPrefix(start.column(), value.toString(), start.row());
    if (row < 0 || (!(flags & Qt::MatchWrap) && row < start.row()))
        return {};
    return {index(row, start.column())};
}

// --- blocks ---

// The statement's own closing order is left out: the rows are placed by key.
QString ListModel::blockStatement(int keys) const
{
    QString marks;
    marks.reserve(keys * 2);
    for (int i = 0; i < keys; ++i)
        marks += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
    return QStringLiteral("SELECT q.* FROM (") + withoutClosingOrder(m_fill.sql) + QStringLiteral(") q WHERE q.") +
           m_fill.ridField + QStringLiteral(" IN (") + marks + u')';
}

bool ListModel::cached(int index) const
{
    return std::any_of(m_blocks.begin(), m_blocks.end(), [index](const auto &b) { return b.first == index; });
}

const ListModel::Block *ListModel::block(int index) const
{
    for (auto it = m_blocks.begin(); it != m_blocks.end(); ++it) {
        if (it->first == index) {
            if (it != m_blocks.begin())
                m_blocks.splice(m_blocks.begin(), m_blocks, it);
            return m_blocks.front().second.get();
        }
    }
    // A view that paints while a read reports its failure sees empty cells.
    if (m_reading)
        return nullptr;
    // The block after the last one read: the blocks after it too, up to the first kept.
    int count = 1;
    if (m_lastRead >= 0 && index == m_lastRead + 1) {
        const int blocks = (int(m_order.size()) + kBlockRows - 1) / kBlockRows;
        while (count < kBlocksInOrder && index + count < blocks && !cached(index + count))
            ++count;
    }
    m_reading = true;
    std::vector<std::unique_ptr<Block>> read = readBlocks(index, count);
    m_reading = false;
    m_lastRead = index + count - 1;
    // The asked block goes in last, the most recent. After a failure the rows read
    // before stay: nothing is dropped any more.
    for (int i = count - 1; i >= 0; --i) {
        if (!m_readFailed && int(m_blocks.size()) >= kCachedBlocks)
            m_blocks.pop_back();
        m_blocks.emplace_front(index + i, std::move(read[size_t(i)]));
    }
    if (m_cutAt >= 0 && !m_cutQueued) {
        // Not while a view asks for its cells: the rows go once it is done.
        m_cutQueued = true;
        QMetaObject::invokeMethod(const_cast<ListModel *>(this), &ListModel::applyCut, Qt::QueuedConnection);
    }
    return m_blocks.front().second.get();
}

// The blocks first .. first + count - 1, by one statement.
std::vector<std::unique_ptr<ListModel::Block>> ListModel::readBlocks(int firstBlock, int count) const
{
    const int first = firstBlock * kBlockRows;
    const int rows = std::max(0, std::min(count * kBlockRows, int(m_order.size()) - first));
    std::vector<std::unique_ptr<Block>> blocks;
    blocks.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        auto b = std::make_unique<Block>();
        const int blockRows = std::clamp(rows - i * kBlockRows, 0, kBlockRows);
        b->columns = int(m_shown.size());
        b->texts.resize(size_t(blockRows) * size_t(b->columns));
        b->icons.assign(size_t(blockRows), nullptr);
        blocks.push_back(std::move(b));
    }
    if (rows <= 0 || m_readFailed || !mAdo)
        return blocks;
    QHash<qint64, int> rowOf;
    rowOf.reserve(rows);
    SqlValues values = m_fill.values;
    for (int r = 0; r < rows; ++r) {
        const qint64 k = m_keys[size_t(m_order[size_t(first + r)])];
        rowOf.insert(k, r);
        values << k;
    }
    const AdoRecordset rs = mAdo->getNewRecordset(blockStatement(rows), values, kName + u'.' + m_fill.name);
    if (!rs) {
        m_readFailed = true;
        return blocks;
    }
    int failing = -1;
    try {
        std::vector<CellWriter> cells;
        cells.reserve(size_t(m_shown.size()));
        for (int c : std::as_const(m_shown))
            cells.emplace_back(m_fill.columns.at(c), *rs);
        const int keyField = rs->fieldIndex(m_fill.ridField);
        const QIcon &fixedIcon = m_fill.icon.isEmpty() ? m_rowIcon : elementIcon(m_fill.icon);
        for (rs->MoveFirst(); !rs->eof(); rs->MoveNext()) {
            const auto it = rowOf.constFind(rs->value(keyField).toLongLong());
            if (it == rowOf.constEnd())
                continue;
            const int r = *it;
            failing = first + r;
            Block &b = *blocks[size_t(r / kBlockRows)];
            const int inBlock = r % kBlockRows;
            const int position = m_order[size_t(first + r)] + 1;
            for (size_t c = 0; c < cells.size(); ++c)
                b.texts[size_t(inBlock) * size_t(b.columns) + c] = cells[c](*rs, position);
            b.icons[size_t(inBlock)] = m_fill.iconOf ? &elementIcon(m_fill.iconOf(*rs)) : &fixedIcon;
        }
    } catch (const std::exception &e) {
        if (failing >= 0 && (m_cutAt < 0 || failing < m_cutAt))
            m_cutAt = failing;
        logError(e, kName, m_fill.name);
    }
    return blocks;
}

AdoRecordset ListModel::record(int row) const
{
    if (row < 0 || row >= rowCount() || !mAdo)
        return nullptr;
    SqlValues values = m_fill.values;
    values << keyValue(row);
    return mAdo->getNewRecordset(QStringLiteral("SELECT q.* FROM (") + m_fill.sql + QStringLiteral(") q WHERE q.") +
                                     m_fill.ridField + QStringLiteral(" = ?"),
                                 values, kName + u'.' + m_fill.name);
}

// --- sorting ---

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// The word at i, standing alone (without regard to case).
bool wordAt(QStringView text, qsizetype i, QLatin1StringView word)
{
    const qsizetype end = i + word.size();
    return (i == 0 || !isWordChar(text[i - 1])) && end <= text.size() &&
           text.mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0 &&
           (end == text.size() || !isWordChar(text[end]));
}

// The statement without the ORDER BY that closes it, for a read that orders the rows
// itself; the statement as it is when there is none, when a LIMIT, OFFSET or FETCH
// follows it, when it binds a value or when a comment makes the text unsure.
QString withoutClosingOrder(const QString &sql)
{
    const QStringView text(sql);
    zelmor::schema::QuoteTracker quotes;
    int depth = 0;
    qsizetype order = -1;
    bool keep = false;
    for (qsizetype i = 0; i < text.size();) {
        if (!quotes.quoted()) {
            const QChar c = text[i];
            if (quotes.commentAt(text, i) || text.mid(i).startsWith(u"/*"))
                return sql;
            if (c == u'(') {
                ++depth;
            } else if (c == u')') {
                --depth;
            } else if (c == u'?' && order >= 0) {
                keep = true;
            } else if (depth == 0 && wordAt(text, i, QLatin1StringView("ORDER"))) {
                qsizetype j = i + 5;
                while (j < text.size() && text[j].isSpace())
                    ++j;
                if (wordAt(text, j, QLatin1StringView("BY"))) {
                    order = i;
                    keep = false;
                }
            } else if (depth == 0 && order >= 0 &&
                       (wordAt(text, i, QLatin1StringView("LIMIT")) || wordAt(text, i, QLatin1StringView("OFFSET")) ||
                        wordAt(text, i, QLatin1StringView("FETCH")))) {
                keep = true;
            }
        }
        i += quotes.step(text, i);
    }
    return order < 0 || keep ? sql : sql.left(order);
}

// Where each key stands in the statement's order, found without a search.
class KeyPositions {
public:
    explicit KeyPositions(const std::vector<qint64> &keys)
    {
        if (keys.empty())
            return;
        const auto [low, high] = std::minmax_element(keys.begin(), keys.end());
        const quint64 span = quint64(*high) - quint64(*low);
        m_low = *low;
        if (span < quint64(keys.size()) * 16 + 4096) {
            m_dense.assign(size_t(span) + 1, -1);
            for (size_t i = 0; i < keys.size(); ++i)
                m_dense[size_t(quint64(keys[i]) - quint64(m_low))] = qint32(i);
        } else {
            m_sparse.reserve(qsizetype(keys.size()));
            for (size_t i = 0; i < keys.size(); ++i)
                m_sparse.insert(keys[i], qint32(i));
        }
    }
    // -1 for a key the list does not hold.
    qint32 of(qint64 key) const
    {
        if (m_dense.empty())
            return m_sparse.value(key, -1);
        const quint64 at = quint64(key) - quint64(m_low);
        return at < m_dense.size() ? m_dense[size_t(at)] : -1;
    }

private:
    qint64 m_low = 0;
    std::vector<qint32> m_dense;
    QHash<qint64, qint32> m_sparse;
};

} // namespace

void ListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= m_shown.size() || m_order.empty() || !mAdo)
        return;
    const ElementListColumn &definition = m_fill.columns.at(m_shown.at(column));
    const bool descending = order == Qt::DescendingOrder;
    // A stored date the engine orders as the model would (the file database keeps every
    // date-time in one text form, PostgreSQL as a timestamp), from the column's index.
    std::optional<std::vector<qint32>> sorted =
        definition.kind == ElementListColumn::Date && !definition.field.isEmpty()
            ? orderedByEngine(definition.field, descending)
            : orderedByValues(definition, descending);
    if (!sorted)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<qint32> positions;
    positions.reserve(size_t(before.size()));
    for (const QModelIndex &index : before)
        positions.push_back(m_order[size_t(index.row())]);
    m_order = std::move(*sorted);
    m_blocks.clear();
    m_lastRead = -1;
    if (!before.isEmpty()) {
        // Where each statement position now shows.
        std::vector<qint32> shownAt(m_keys.size(), -1);
        for (size_t r = 0; r < m_order.size(); ++r)
            shownAt[size_t(m_order[r])] = qint32(r);
        QModelIndexList after;
        after.reserve(before.size());
        for (qsizetype i = 0; i < before.size(); ++i)
            after << index(shownAt[size_t(positions[size_t(i)])], before.at(i).column());
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// The keys of the statement's rows by the values of one stored column, a run for each
// value (the runs in ascending order), as one text: the keys of a run joined by ",", the
// runs by ";". The server groups the rows as it reads them in its index's order: it
// holds no order of Nulls first, and equal values in the order of the rows' places, so
// the Null run (flagged) comes last and a run's keys come in no order of theirs.
std::optional<ListModel::KeyRuns> ListModel::keyRuns(const QString &from, const QString &field) const
{
    const QString sql = QStringLiteral("SELECT string_agg(o.k, ';'), bool_or(o.v IS NULL) FROM (SELECT q.") + field +
                        QStringLiteral(" AS v, string_agg(CAST(COALESCE(q.") + m_fill.ridField +
                        QStringLiteral(", 0) AS TEXT), ',') AS k FROM ") + from + QStringLiteral(" GROUP BY q.") +
                        field + QStringLiteral(" ORDER BY q.") + field + QStringLiteral(" NULLS LAST) o");
    const AdoRecordset rs = mAdo->getNewRecordset(sql, m_fill.values, kName + u'.' + m_fill.name);
    if (!rs)
        return std::nullopt;
    if (rs->eof())
        return KeyRuns{};
    KeyRuns runs = keysOfText(rs->value(0).toString());
    runs.nullLast = rs->value(1).toBool();
    return runs;
}

// The rows shown in the engine's order of one stored column: Null lowest, equal values
// by key. A row gone since the list was read sorts as a Null.
std::optional<std::vector<qint32>> ListModel::orderedByEngine(const QString &field, bool descending) const
{
    const zelmor::ado::Dialect dialect = zelmor::ado::Dialect::forServerType(mAdo->TipoServer());
    const QString from = u'(' + withoutClosingOrder(m_fill.sql) + QStringLiteral(") q");
    KeyRuns runs;
    if (dialect.engine() == zelmor::ado::Engine::PostgreSQL) {
        std::optional<KeyRuns> read = keyRuns(from, field);
        if (!read)
            return std::nullopt;
        runs = std::move(*read);
    } else {
        // The file database's index of the column holds the rows' keys in order within
        // a value, and Null lowest.
        std::optional<std::vector<qint64>> keys = keyList(
            from, dialect.orderBy(QStringLiteral("q.") + field, descending) + QStringLiteral(", q.") + m_fill.ridField);
        if (!keys)
            return std::nullopt;
        runs.keys = std::move(*keys);
        runs.starts = {0};
        runs.inOrder = true;
    }
    const KeyPositions positions(m_keys);
    // 1: shown, 2: placed.
    std::vector<char> state(m_keys.size(), 0);
    for (qint32 p : m_order)
        state[size_t(p)] = 1;
    std::vector<qint32> sorted;
    sorted.reserve(m_order.size());
    const auto place = [&](size_t run) {
        const size_t first = runs.starts[run];
        const size_t last = run + 1 < runs.starts.size() ? runs.starts[run + 1] : runs.keys.size();
        const size_t placed = sorted.size();
        for (size_t i = first; i < last; ++i) {
            const qint32 at = positions.of(runs.keys[i]);
            if (at < 0 || state[size_t(at)] != 1)
                continue;
            state[size_t(at)] = 2;
            sorted.push_back(at);
        }
        if (!runs.inOrder)
            std::sort(sorted.begin() + qsizetype(placed), sorted.end(),
                      [&](qint32 a, qint32 b) { return m_keys[size_t(a)] < m_keys[size_t(b)]; });
    };
    const size_t count = runs.keys.empty() ? 0 : runs.starts.size();
    if (runs.inOrder || !descending) {
        if (runs.nullLast && count > 0)
            place(count - 1);
        for (size_t run = 0; run + (runs.nullLast ? 1 : 0) < count; ++run)
            place(run);
    } else {
        for (size_t run = count - (runs.nullLast ? 1 : 0); run-- > 0;)
            place(run);
        if (runs.nullLast && count > 0)
            place(count - 1);
    }
    std::vector<qint32> gone;
    for (qint32 p : m_order) {
        if (state[size_t(p)] == 1)
            gone.push_back(p);
    }
    sorted.insert(descending ? sorted.end() : sorted.begin(), gone.begin(), gone.end());
    return sorted;
}

// The rows shown, stably sorted by the values of one column read for every key.
std::optional<std::vector<qint32>> ListModel::orderedByValues(const ElementListColumn &definition,
                                                              bool descending) const
{
    const size_t n = m_keys.size();
    std::vector<double> numbers;
    std::vector<QString> texts;
    const bool byCellDate = definition.kind != ElementListColumn::Date && isDateHeader(definition.header);
    const bool byText =
        !byCellDate && (definition.kind == ElementListColumn::Text || definition.kind == ElementListColumn::Custom);
    if (definition.kind == ElementListColumn::Position) {
        numbers.resize(n);
        for (size_t i = 0; i < n; ++i)
            numbers[i] = double(i);
    } else {
        // One value per key, read in the statement's order (what a list's rows hold
        // since it was read is matched by key).
        const bool wholeRow = definition.field.isEmpty() || byCellDate;
        const QString sql = wholeRow
                                ? QStringLiteral("SELECT q.* FROM (") + m_fill.sql + QStringLiteral(") q")
                                : QStringLiteral("SELECT q.") + m_fill.ridField + QStringLiteral(", q.") +
                                      definition.field + QStringLiteral(" FROM (") + m_fill.sql + QStringLiteral(") q");
        const AdoRecordset rs = mAdo->getNewRecordset(sql, m_fill.values, kName + u'.' + m_fill.name);
        if (!rs)
            return std::nullopt;
        if (byText)
            texts.resize(n);
        else
            numbers.assign(n, kLowest);
        std::optional<KeyPositions> byKey; // built when a key is not where the statement had it
        const auto positionOf = [&](qint64 k, size_t guess) -> qint64 {
            if (guess < n && m_keys[guess] == k)
                return qint64(guess);
            if (!byKey)
                byKey.emplace(m_keys);
            return byKey->of(k);
        };
        const int keyField = wholeRow ? rs->fieldIndex(m_fill.ridField) : 0;
        const int valueField = wholeRow ? rs->fieldIndex(definition.field) : 1;
        try {
            const CellWriter cell(definition, *rs);
            size_t guess = 0;
            for (rs->MoveFirst(); !rs->eof(); rs->MoveNext(), ++guess) {
                const qint64 at = positionOf(rs->value(keyField).toLongLong(), guess);
                if (at < 0)
                    continue;
                if (byCellDate) {
                    numbers[size_t(at)] = elementlist::cellDate(cell(*rs, int(at) + 1));
                } else if (definition.kind == ElementListColumn::Custom) {
                    texts[size_t(at)] = folded(cell(*rs, int(at) + 1));
                } else if (definition.kind == ElementListColumn::Text) {
                    texts[size_t(at)] = folded(zelmor::vb::AsText(rs->value(valueField)));
                } else if (definition.kind == ElementListColumn::Date) {
                    numbers[size_t(at)] = dateKey(rs->value(valueField));
                } else {
                    numbers[size_t(at)] = numberKey(rs->value(valueField));
                }
            }
        } catch (const std::exception &e) {
            logError(e, kName, m_fill.name);
            return std::nullopt;
        }
    }
    std::vector<qint32> sorted = m_order;
    if (byText) {
        std::stable_sort(sorted.begin(), sorted.end(), [&](qint32 a, qint32 b) {
            return descending ? codePointLess(texts[size_t(b)], texts[size_t(a)])
                              : codePointLess(texts[size_t(a)], texts[size_t(b)]);
        });
    } else {
        std::stable_sort(sorted.begin(), sorted.end(), [&](qint32 a, qint32 b) {
            return descending ? numbers[size_t(b)] < numbers[size_t(a)] : numbers[size_t(a)] < numbers[size_t(b)];
        });
    }
    return sorted;
}
