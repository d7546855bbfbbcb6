/*
 * Converts between a child table's stored values and the text of its grid cells. The declaration
 * methods fill in the column's settings and return it for chaining. On the way in, cellText gives
 * a stored value its display text; on the way out, value() either runs the column's compute
 * function or reads the cell through fromCell and puts the default in place of a Null. Amounts
 * that must keep their full precision go through exactText, exactAmount and the joined variants
 * instead of the display format.
 */
#include "ChildColumn.h"

#include <Formatting.h>
#include <Money.h>
#include <MoneyText.h>
#include <VbDates.h>
#include <VbFormat.h>
#include <VbNumbers.h>

#include <optional>

using zelmor::vb::Money;

namespace {

// A cell of plain digits (a stored ID, a count), a minus before them at most, read
// without the general number conversions; nullopt for any other text.
std::optional<qint32> plainWhole(const QString &text)
{
    // Nine digits at most keep the result inside qint32, whose limit has ten. "-12" has a size of
    // 3 and 2 digits, so the loop starts at 1, builds 12 and the sign is put back at the end.
    const qsizetype digits = text.size() - (text.startsWith(u'-') ? 1 : 0);
    if (digits < 1 || digits > 9)
        return std::nullopt;
    qint32 value = 0;
    for (qsizetype at = text.size() - digits; at < text.size(); ++at) {
        const char16_t c = text.at(at).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    // Fewer digits than characters means that a minus stood in front.
    return digits < text.size() ? -value : value;
}

} // namespace

ChildColumn::ChildColumn(FieldKind kind, QString column, int gridColumn, Role role)
    : m_kind(kind), m_column(std::move(column)), m_gridColumn(gridColumn), m_role(role)
{
    // An amount shows at least two and at most four decimals until format() sets another pattern.
    if (kind == FieldKind::Money)
        m_format = QStringLiteral("#,##0.00##");
}

ChildColumn &ChildColumn::format(const QString &pattern)
{
    m_format = pattern;
    return *this;
}

ChildColumn &ChildColumn::nullText(const QString &text)
{
    m_nullText = text;
    return *this;
}

ChildColumn &ChildColumn::mandatory(const QString &label)
{
    m_label = label;
    return *this;
}

ChildColumn &ChildColumn::defaultValue(const QVariant &value)
{
    m_default = value;
    return *this;
}

ChildColumn &ChildColumn::trueValue(int value)
{
    m_trueValue = value;
    return *this;
}

ChildColumn &ChildColumn::marked(const QString &mark)
{
    m_mark = mark;
    return *this;
}

ChildColumn &ChildColumn::joined(const QString &table, int codeGridColumn, int descriptionGridColumn,
                                 const QString &codeColumn, const QString &descriptionColumn)
{
    m_joinTable = table;
    m_codeGridColumn = codeGridColumn;
    m_descriptionGridColumn = descriptionGridColumn;
    m_codeColumn = codeColumn;
    m_descriptionColumn = descriptionColumn;
    return *this;
}

ChildColumn &ChildColumn::computed(Compute compute, bool countsDeleted)
{
    m_compute = std::move(compute);
    m_countsDeleted = countsDeleted;
    return *this;
}

ChildColumn &ChildColumn::placeOnly()
{
    m_placeOnly = true;
    return *this;
}

ChildColumn &ChildColumn::productOf(int firstCell, int secondCell)
{
    m_factors = {firstCell, secondCell};
    // The lambda keeps the cell numbers, not the column, so a copied column computes the same. A
    // cell number beyond the row reads as empty text, and the second cell is not read when the
    // first holds no amount.
    m_compute = [firstCell, secondCell](const QStringList &cells, int) {
        const std::optional<Money> first = zelmor::vb::readAmount(cells.value(firstCell).trimmed());
        return product(first, first ? zelmor::vb::readAmount(cells.value(secondCell).trimmed()) : std::nullopt);
    };
    return *this;
}

QVariant ChildColumn::product(std::optional<Money> first, std::optional<Money> second)
{
    // A Null that still carries the Money type, not a zero: a missing factor must not be written
    // as an amount of 0.
    if (!first || !second)
        return QVariant(QMetaType::fromType<Money>());
    return Money::productInCents(*first, *second).toVariant();
}

ChildColumn &ChildColumn::exact(bool on)
{
    m_exact = on;
    return *this;
}

ChildColumn &ChildColumn::joinedValue(const QString &column, int gridColumn, FieldKind kind)
{
    m_joinedValues.push_back({column, gridColumn, kind});
    return *this;
}

QString ChildColumn::exactText(const QVariant &stored) const
{
    const std::optional<Money> value = exactAmount(stored);
    return value ? zelmor::vb::CStr(value->toVariant()) : m_nullText;
}

std::optional<Money> ChildColumn::exactAmount(const QVariant &stored)
{
    if (!stored.isValid() || stored.isNull())
        return std::nullopt;
    return Money::fromSql(stored);
}

QString ChildColumn::joinedText(const JoinedValue &joined, const QVariant &stored)
{
    if (!stored.isValid() || stored.isNull())
        return {};
    // Amounts and numbers are turned into text from the Money value; the other kinds have no
    // amount and fall through to their plain text.
    if (const std::optional<Money> value = joinedAmount(joined, stored))
        return zelmor::vb::CStr(value->toVariant());
    return stored.toString();
}

std::optional<Money> ChildColumn::joinedAmount(const JoinedValue &joined, const QVariant &stored)
{
    if (joined.kind != FieldKind::Money && joined.kind != FieldKind::Number)
        return std::nullopt;
    return exactAmount(stored);
}

ChildColumn &ChildColumn::shows(Shows cell)
{
    m_shows = std::move(cell);
    return *this;
}

QString ChildColumn::cellText(const QVariant &stored) const
{
    using namespace zelmor::vb;
    // Tested before role and kind, so the null text applies to IDs, dates and flags too.
    if (!stored.isValid() || stored.isNull())
        return m_nullText;
    if (m_role == Role::ID || m_role == Role::Lookup)
        return QString::number(CLng(stored));
    switch (m_kind) {
    case FieldKind::Integer:
    case FieldKind::Number:
        return Format(stored, m_format);
    case FieldKind::Money:
        return Format(Money::fromSql(stored).toVariant(), m_format);
    case FieldKind::Date:
        return formattaData(stored);
    case FieldKind::DateTime:
        return formattaDataOra(stored);
    case FieldKind::Flag:
        if (!m_mark.isEmpty())
            return CLng(stored) != 0 ? m_mark : QString();
        // A flag without a mark shows the column's own true value, whatever non-zero number is
        // stored: a stored 1 shows "-1" under the initial true value of -1.
        return CLng(stored) != 0 ? QString::number(m_trueValue) : QStringLiteral("0");
    default:
        return stored.toString();
    }
}

bool ChildColumn::isEmpty(const QStringList &cells) const
{
    return cells.value(m_gridColumn).trimmed().isEmpty();
}

ChildColumn &ChildColumn::keepsZero()
{
    m_keepsZero = true;
    return *this;
}

QVariant ChildColumn::orDefault(const QVariant &value) const
{
    // Only a Null is replaced. A 0 read from the cell stays 0, and since a flag is read as the
    // true value or 0, a default has no effect on flags.
    return value.isNull() && m_default.isValid() ? m_default : value;
}

QVariant ChildColumn::fromCell(const QString &cell) const
{
    using namespace zelmor::vb;
    const QString typed = cell.trimmed();
    if (m_role == Role::ID || m_role == Role::Lookup) {
        const std::optional<qint32> plain = plainWhole(typed);
        const bool numeric = plain || IsNumeric(typed);
        // Text that is no number gives 0, the same as a typed "0"; numeric keeps the two apart for
        // the test below.
        const qint32 id = plain ? *plain : numeric ? CLng(typed) : 0;
        // With keepsZero "0" is written 0 while "" and "abc" become Null. Without it all three
        // become Null, and a negative number is Null in both cases.
        if (m_keepsZero && id == 0 && numeric)
            return QVariant(0);
        return id > 0 ? QVariant(id) : nullOf(FieldKind::Lookup);
    }
    switch (m_kind) {
    case FieldKind::Integer:
    case FieldKind::Number:
    case FieldKind::Money:
        // The short way for whole numbers only: "150" is returned here, while text with separators
        // or more than nine digits goes on to the general conversions.
        if (m_kind == FieldKind::Integer)
            if (const std::optional<qint32> plain = plainWhole(typed))
                return *plain;
        // Null rather than 0 for empty or unreadable text, so that orDefault can put the default
        // in its place.
        if (typed.isEmpty() || !IsNumeric(typed))
            return nullOf(m_kind);
        if (m_kind == FieldKind::Integer)
            return CLng(typed);
        return m_kind == FieldKind::Number ? QVariant(CDbl(typed)) : Money::fromText(typed).toVariant();
    case FieldKind::Date:
    case FieldKind::DateTime:
        if (!IsDate(typed))
            return nullOf(m_kind);
        return m_kind == FieldKind::Date ? QVariant(CDate(typed).date()) : QVariant(CDate(typed));
    case FieldKind::Flag:
        // The cell is compared untrimmed, so a mark with a space beside it is written 0.
        if (!m_mark.isEmpty())
            return cell == m_mark ? m_trueValue : 0;
        return IsNumeric(typed) && CLng(typed) != 0 ? m_trueValue : 0;
    default:
        // Spaces alone count as empty and give way to the default. Without a default, and for any
        // other text, the cell is written as it stands, outer spaces included.
        return typed.isEmpty() ? QVariant(m_default.isValid() ? m_default : QVariant(cell)) : QVariant(cell);
    }
}

QVariant ChildColumn::value(const QStringList &cells, int place) const
{
    // A computed value is final: neither the column's own cell nor its default is looked at.
    if (m_compute)
        return m_compute(cells, place);
    return orDefault(fromCell(cells.value(m_gridColumn)));
}
