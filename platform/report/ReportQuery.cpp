/*
 * Turns a design's data source and a selection formula into one SELECT statement with question
 * marks and a list of values. Named parameters in the design's SQL pass through bindNamed, the
 * formula through the parser and WhereBuilder, and the sort order through the engine's dialect.
 */
#include "ReportQuery.h"

#include "FormulaParser.h"
#include "ReportErrors.h"

#include <Connection.h>
#include <Dialect.h>
#include <Recordset.h>

namespace zelmor::report {

namespace {

// Replaces each :name outside quoted literals by "?" and appends its value.
QString bindNamed(const QString &text, const QVariantMap &parameters, QVariantList &params)
{
    QString out;
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A doubled quote inside a literal closes it and at once opens the next, so the text stays
        // untouched.
        if (!quote.isNull()) {
            out += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            out += c;
            continue;
        }
        // Needs a letter or underscore after the colon, so 12:30 is left alone.
        if (c == u':' && i + 1 < text.size() && (text[i + 1].isLetter() || text[i + 1] == u'_')) {
            qsizetype end = i + 1;
            while (end < text.size() && (text[end].isLetterOrNumber() || text[end] == u'_'))
                ++end;
            const QString name = text.mid(i + 1, end - i - 1);
            // Names match in any letter case; a name used twice adds its value twice, once per
            // question mark.
            const auto found = std::find_if(parameters.keyBegin(), parameters.keyEnd(), [&](const QString &k) {
                return k.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (found == parameters.keyEnd())
                fail(err::BadDesign, QStringLiteral("The report parameter :%1 has no value").arg(name));
            params << parameters.value(*found);
            out += u'?';
            // The loop's own step then lands on the first character after the name.
            i = end - 1;
            continue;
        }
        out += c;
    }
    return out;
}

QString orderTerm(const QString &term, const ado::Dialect &dialect)
{
    QString t = term.trimmed();
    bool descending = false;
    // The blank is part of the match, so a column whose name merely ends in desc is not cut.
    if (t.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
        descending = true;
        t.chop(5);
    } else if (t.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) {
        t.chop(4);
    }
    return dialect.orderBy(t.trimmed(), descending);
}

} // namespace

BuiltQuery buildReportQuery(const ReportDesign &design, const QString &selection,
                            const QVariantMap &parameters, ado::Engine engine)
{
    const DataSource &s = design.source;
    BuiltQuery q;
    q.sql = QStringLiteral("SELECT ") + bindNamed(s.select, parameters, q.params) + QStringLiteral(" FROM ") +
            bindNamed(s.from, parameters, q.params);
    QStringList conditions;
    // The parentheses keep an OR inside the condition from escaping the AND that joins it to the
    // formula.
    if (!s.where.trimmed().isEmpty())
        conditions << u'(' + bindNamed(s.where, parameters, q.params) + u')';
    // A given selection replaces the design's formula, while the design's SQL condition above
    // applies in both cases.
    const QString formula = selection.trimmed().isEmpty() ? design.selection : selection;
    const SqlCondition cond = WhereBuilder(s.aliases).build(parseSelectionFormula(formula));
    if (!cond.sql.isEmpty()) {
        conditions << cond.sql;
        // These values follow those of the design's condition, in the order of the two conditions'
        // question marks.
        q.params << cond.params;
    }
    if (!conditions.isEmpty())
        q.sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    const ado::Dialect dialect(engine);
    QStringList order;
    // Group fields sort first because the layout starts a group whenever a key changes between
    // neighbouring rows; unsorted rows would split a group into pieces.
    for (const Group &g : design.groups)
        order << dialect.orderBy(g.field);
    // Splitting at every comma means a term cannot contain one.
    for (const QString &term : s.orderBy.split(u',', Qt::SkipEmptyParts))
        order << orderTerm(term, dialect);
    if (!order.isEmpty())
        q.sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    return q;
}

std::shared_ptr<ado::Recordset> runReportQuery(const BuiltQuery &query, ado::Connection &connection)
{
    return ado::Recordset::open(query.sql, connection, query.params);
}

} // namespace zelmor::report
