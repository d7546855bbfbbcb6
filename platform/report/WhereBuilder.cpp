/*
 * Walks a selection formula's tree depth first and writes the SQL text and its values side by
 * side. The "?" marks are positional, so each leaf must add its values in the same order as its
 * marks. Comparisons with a plain date are turned into bounds at the starts of days, and a formula
 * that cannot be expressed ends in err::BadFormula.
 */
#include "WhereBuilder.h"

#include "ReportErrors.h"

#include <QRegularExpression>

namespace zelmor::report {

namespace {

bool isIdentifier(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

// Date(2024,1,15) becomes "2024-01-15 00:00:00", a form whose text order is also its time order.
QVariant dayStart(const QDate &d)
{
    return d.startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Escapes LIKE's wildcards with "\" so that the text matches itself.
QString likeLiteral(const QString &text)
{
    QString out;
    for (QChar c : text) {
        // The escape sign is escaped too: a_b\c becomes a\_b\\c.
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}

} // namespace

QVariant boundValue(const FormulaValue &value)
{
    switch (value.kind) {
    case FormulaValue::Kind::Date:
        return dayStart(value.value.toDate());
    case FormulaValue::Kind::DateTime:
        return value.value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // compare() and range() deal with the empty date before they ask for a bound value, so they do
    // not reach this case.
    case FormulaValue::Kind::NullDate:
        return {};
    default:
        return value.value;
    }
}

SqlCondition WhereBuilder::build(const FormulaTree &tree) const
{
    SqlCondition out;
    // An empty tree gives empty SQL and no values.
    if (tree)
        node(*tree, out);
    return out;
}

QString WhereBuilder::column(const FieldRef &field) const
{
    // Names cannot be bound as values can, so both parts are checked before they enter the SQL.
    if (!isIdentifier(field.table) || !isIdentifier(field.field))
        fail(err::BadFormula, QStringLiteral("Invalid field name {%1.%2}").arg(field.table, field.field));
    // With the alias gare -> g, {Gare.RID} becomes g.RID; a table without an alias keeps its own
    // spelling.
    const QString table = m_aliases.value(field.table.toLower(), field.table);
    return table + u'.' + field.field;
}

void WhereBuilder::node(const FormulaNode &n, SqlCondition &out) const
{
    switch (n.kind) {
    case FormulaNode::Kind::And:
    case FormulaNode::Kind::Or:
        // The brackets keep the tree's grouping, whatever AND and OR would bind to in the flat
        // text.
        out.sql += u'(';
        node(*n.left, out);
        out.sql += n.kind == FormulaNode::Kind::And ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
        node(*n.right, out);
        out.sql += u')';
        return;
    case FormulaNode::Kind::Not:
        out.sql += QStringLiteral("NOT (");
        node(*n.left, out);
        out.sql += u')';
        return;
    case FormulaNode::Kind::Compare:
        compare(n, out);
        return;
    case FormulaNode::Kind::Range:
        range(n, out);
        return;
    case FormulaNode::Kind::StartsWith:
        // SQLite has no escape character for LIKE unless one is named, so the clause must match
        // likeLiteral().
        out.sql += column(n.field) + QStringLiteral(" LIKE ? ESCAPE '\\'");
        out.params << likeLiteral(n.first.value.toString()) + u'%';
        return;
    case FormulaNode::Kind::Like:
        // Unlike StartsWith, the pattern keeps its wildcards.
        out.sql += column(n.field) + QStringLiteral(" LIKE ?");
        out.params << n.first.value.toString();
        return;
    }
}

void WhereBuilder::compare(const FormulaNode &n, SqlCondition &out) const
{
    const QString col = column(n.field);
    // In SQL a comparison with NULL is not true, not even for "=", so the empty date needs IS
    // NULL.
    if (n.first.kind == FormulaValue::Kind::NullDate) {
        if (n.op != u'=' && n.op != QStringLiteral("<>"))
            fail(err::BadFormula, QStringLiteral("The empty date takes only = and <>"));
        out.sql += col + (n.op == u'=' ? QStringLiteral(" IS NULL") : QStringLiteral(" IS NOT NULL"));
        return;
    }
    if (n.first.kind != FormulaValue::Kind::Date) {
        out.sql += u'(' + col + u' ' + n.op + QStringLiteral(" ?)");
        out.params << boundValue(n.first);
        return;
    }
    // By date part: the day runs from its start to the start of the next day.
    const QDate day = n.first.value.toDate();
    const QVariant from = dayStart(day);
    const QVariant next = dayStart(day.addDays(1));
    // For 21/01/2024 the bounds are 00:00:00 on the 21st and, left out, 00:00:00 on the 22nd, so
    // 10:00 on the 21st matches.
    if (n.op == u'=') {
        out.sql += u'(' + col + QStringLiteral(" >= ? AND ") + col + QStringLiteral(" < ?)");
        out.params << from << next;
    } else if (n.op == QStringLiteral("<>")) {
        // The exact complement of "=" for rows that have a date; a null date meets neither side.
        out.sql += u'(' + col + QStringLiteral(" < ? OR ") + col + QStringLiteral(" >= ?)");
        out.params << from << next;
    } else if (n.op == u'<' || n.op == QStringLiteral(">=")) {
        out.sql += u'(' + col + u' ' + n.op + QStringLiteral(" ?)");
        out.params << from;
    } else { // "<=" and ">" count the whole day
        // "> 21/01" starts at 00:00:00 on the 22nd, and "<= 21/01" ends just before it.
        out.sql += u'(' + col + (n.op == u'>' ? QStringLiteral(" >= ?)") : QStringLiteral(" < ?)"));
        out.params << next;
    }
}

void WhereBuilder::range(const FormulaNode &n, SqlCondition &out) const
{
    const QString col = column(n.field);
    if (n.first.kind == FormulaValue::Kind::NullDate || n.second.kind == FormulaValue::Kind::NullDate)
        fail(err::BadFormula, QStringLiteral("A range cannot hold the empty date"));
    out.sql += u'(' + col + QStringLiteral(" >= ? AND ") + col;
    out.params << boundValue(n.first);
    // A date as upper bound takes in its whole day, while a number, a text or a date-time is
    // itself the last value taken.
    if (n.second.kind == FormulaValue::Kind::Date) {
        out.sql += QStringLiteral(" < ?)");
        out.params << dayStart(n.second.value.toDate().addDays(1));
    } else {
        out.sql += QStringLiteral(" <= ?)");
        out.params << boundValue(n.second);
    }
}

} // namespace zelmor::report
