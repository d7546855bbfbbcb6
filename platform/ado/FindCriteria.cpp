/*
 * Turns one criterion into a field name, an operator and a typed value, then tests field values
 * against it. parse() does all checking and throws on bad text, so matches() only compares. The
 * type stored in m_value decides how: null, number or text.
 */
#include "FindCriteria.h"

#include "AdoErrors.h"

#include <QDateTime>
#include <QRegularExpression>

namespace zelmor::ado {

namespace {

[[noreturn]] void badCriteria(const QString &criteria)
{
    throw PlatformError(errnum::CommandFailed, QStringLiteral("Invalid Find criteria: %1").arg(criteria),
                        QStringLiteral("ado.Recordset"));
}

// The outer form of the literal sets the type: quotes or # signs give text, NULL an empty
// QVariant, and anything else must read as a number.
QVariant parseValue(const QString &text, const QString &criteria)
{
    const QString t = text.trimmed();
    // The length check keeps a single apostrophe from counting as both opening and closing quote.
    if (t.size() >= 2 && t.startsWith(u'\'') && t.endsWith(u'\'')) {
        QString inner = t.mid(1, t.size() - 2);
        // A lone apostrophe inside would have ended the literal.
        if (inner.replace(QStringLiteral("''"), QStringLiteral("\x01")).contains(u'\''))
            badCriteria(criteria);
        return inner.replace(u'\x01', u'\'');
    }
    if (t.size() >= 2 && t.startsWith(u'#') && t.endsWith(u'#'))
        return t.mid(1, t.size() - 2);
    if (t.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return QVariant();
    bool ok = false;
    const double number = t.toDouble(&ok);
    if (!ok)
        badCriteria(criteria);
    return number;
}

// The pattern must cover the whole value: Ro* finds Roma but not Aroma. Other characters are
// escaped, so a dot means a dot.
QRegularExpression likePattern(const QString &pattern)
{
    QString rx;
    for (const QChar c : pattern) {
        if (c == u'*' || c == u'%')
            rx += QStringLiteral(".*");
        else if (c == u'_')
            rx += u'.';
        else
            rx += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(rx),
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

} // namespace

FindCriteria FindCriteria::parse(const QString &criteria)
{
    // Two-character operators come before < and >, otherwise <= 5 would be read as < with the
    // value = 5.
    static const QRegularExpression form(
        QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_.]*)\\s*(<>|!=|<=|>=|=|<|>|\\bLIKE\\b)\\s*(.*?)\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = form.match(criteria);
    if (!m.hasMatch() || m.captured(3).isEmpty())
        badCriteria(criteria);
    FindCriteria c;
    c.m_field = m.captured(1);
    const QString op = m.captured(2).toUpper();
    c.m_op = op == u"=" ? Op::Eq : op == u"<>" || op == u"!=" ? Op::Ne : op == u"<" ? Op::Lt
           : op == u">" ? Op::Gt : op == u"<=" ? Op::Le : op == u">=" ? Op::Ge : Op::Like;
    c.m_value = parseValue(m.captured(3), criteria);
    // LIKE needs a text, so LIKE 5 and LIKE NULL are refused.
    if (c.m_op == Op::Like && c.m_value.metaType().id() != QMetaType::QString)
        badCriteria(criteria);
    if (c.m_op == Op::Like)
        c.m_like = likePattern(c.m_value.toString());
    return c;
}

// Takes the sign of a three-way comparison: for 3 <= 5 the order is -1 and the result true.
bool FindCriteria::compare(int order) const
{
    switch (m_op) {
    case Op::Eq: return order == 0;
    case Op::Ne: return order != 0;
    case Op::Lt: return order < 0;
    case Op::Gt: return order > 0;
    case Op::Le: return order <= 0;
    case Op::Ge: return order >= 0;
    case Op::Like: return false;
    }
    return false;
}

bool FindCriteria::matches(const QVariant &value) const
{
    // Against NULL, = accepts only null values, <> only non-null ones, and the other operators
    // nothing.
    if (m_value.isNull())
        return (m_op == Op::Eq) == value.isNull() && (m_op == Op::Eq || m_op == Op::Ne);
    // A null value fails every criterion other than one against NULL, even <>.
    if (value.isNull())
        return false;
    if (m_op == Op::Like)
        return m_like.match(value.toString()).hasMatch();
    if (m_value.metaType().id() == QMetaType::Double) {
        bool ok = false;
        const double v = value.toDouble(&ok);
        // A value that is no number fails a numeric criterion under every operator, <> included.
        if (!ok)
            return false;
        const double target = m_value.toDouble();
        return compare(v < target ? -1 : v > target ? 1 : 0);
    }
    QString text = value.toString();
    // Date-times compare as text in this form, where text order is also time order.
    if (value.metaType().id() == QMetaType::QDateTime)
        text = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return compare(text.compare(m_value.toString(), Qt::CaseInsensitive));
}

} // namespace zelmor::ado
