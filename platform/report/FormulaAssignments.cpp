/*
 * Splits a text into name and value pairs and works out each value. parseFormulaAssignments takes
 * the name before "=" and starts a ValueReader right after it; the position where the reader stops
 * tells where the next item begins. evaluateFormulaValue uses the same reader without a separator,
 * so its value runs to the end of the text. A value that does not fit the form of joined parts is
 * returned as written, but an invalid CHR throws.
 */
#include "FormulaAssignments.h"

#include "ReportErrors.h"

namespace zelmor::report {

namespace {

class ValueReader {
public:
    ValueReader(const QString &text, qsizetype pos, const QString &separator)
        : m_text(text), m_pos(pos), m_separator(separator) {}

    // Reads one value from the current position up to the separator or the end.
    QString read()
    {
        skipBlanks();
        // Remembered so that raw() can start over when the parts turn out not to fit: 'a' & 'b'
        // reads its first part, meets "&" and is returned whole, quotes included. A trailing "+"
        // has the same effect.
        const qsizetype start = m_pos;
        if (!startsPart())
            return raw(start);
        QString value;
        for (;;) {
            skipBlanks();
            if (!startsPart())
                return raw(start);
            value += part();
            skipBlanks();
            if (atItemEnd())
                return value;
            if (m_text[m_pos] != u'+')
                return raw(start);
            ++m_pos;
        }
    }

    qsizetype position() const { return m_pos; }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    // Without the test for empty, a zero-length piece would equal an empty separator at every
    // position and end each value at once.
    bool atSeparator(qsizetype at) const { return !m_separator.isEmpty() && m_text.mid(at, m_separator.size()) == m_separator; }
    bool atItemEnd() const { return atEnd() || atSeparator(m_pos); }
    void skipBlanks()
    {
        while (!atEnd() && m_text[m_pos] == u' ')
            ++m_pos;
    }
    bool startsPart() const
    {
        if (atEnd())
            return false;
        const QChar c = m_text[m_pos];
        return c == u'\'' || c == u'"' || m_text.mid(m_pos, 4).compare(QLatin1String("CHR("), Qt::CaseInsensitive) == 0;
    }

    // The value as it stands, up to the separator.
    QString raw(qsizetype start)
    {
        qsizetype end = start;
        while (end < m_text.size() && !atSeparator(end))
            ++end;
        m_pos = end;
        return m_text.mid(start, end - start).trimmed();
    }

    QString part()
    {
        if (m_text[m_pos] == u'\'' || m_text[m_pos] == u'"')
            return quoted(m_text[m_pos]);
        const qsizetype close = m_text.indexOf(u')', m_pos);
        bool ok = false;
        // For CHR(13) this takes the two characters between the brackets and gives 13. The code
        // must fit one UTF-16 unit, hence the upper limit of 0xFFFF.
        const int code = close < 0 ? 0 : m_text.mid(m_pos + 4, close - m_pos - 4).trimmed().toInt(&ok);
        if (!ok || code < 0 || code > 0xFFFF)
            fail(err::BadAssignment, QStringLiteral("Invalid CHR in the formula: %1").arg(m_text));
        m_pos = close + 1;
        return QString(QChar(code));
    }

    // After the closing quote only blanks and then "+", the separator or the end may follow.
    bool closesText(qsizetype after) const
    {
        while (after < m_text.size() && m_text[after] == u' ')
            ++after;
        return after >= m_text.size() || m_text[after] == u'+' || atSeparator(after);
    }

    // Tests for a doubled quote before a closing one: 'it''s' gives it's. In 'D'Angelo' the second
    // quote is followed by A, so closesText refuses it and it stays in the value: D'Angelo. A
    // separator inside the quotes is plain text here.
    QString quoted(QChar quote)
    {
        QString value;
        ++m_pos;
        while (!atEnd()) {
            const QChar c = m_text[m_pos++];
            if (c != quote) {
                value += c;
            } else if (!atEnd() && m_text[m_pos] == quote) {
                value += quote;
                ++m_pos;
            } else if (closesText(m_pos)) {
                return value;
            } else {
                value += c;
            }
        }
        return value; // an unclosed text runs to the end
    }

    const QString &m_text;
    qsizetype m_pos;
    const QString &m_separator;
};

} // namespace

QList<FormulaAssignment> parseFormulaAssignments(const QString &text, const QString &separator)
{
    QList<FormulaAssignment> items;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype sep = separator.isEmpty() ? -1 : text.indexOf(separator, pos);
        const qsizetype eq = text.indexOf(u'=', pos);
        // No "=" comes before the next separator, so this item has no value: blank items are
        // passed over, others throw.
        if (eq < 0 || (sep >= 0 && sep < eq)) {
            const QString rest = text.mid(pos, sep < 0 ? -1 : sep - pos);
            if (!rest.trimmed().isEmpty())
                fail(err::BadAssignment, QStringLiteral("Formula without \"=\": %1").arg(rest));
            if (sep < 0)
                break;
            pos = sep + separator.size();
            continue;
        }
        const QString name = text.mid(pos, eq - pos).trimmed();
        if (name.isEmpty())
            fail(err::BadAssignment, QStringLiteral("Formula without a name: %1").arg(text));
        ValueReader reader(text, eq + 1, separator);
        items.append({name, reader.read()});
        // The reader stops at a separator or at the end. In A='x';B=5 with ";" it stops at 5, so
        // the next item starts at 6; the second value stops at 9, the length, and the loop ends.
        pos = reader.position() + (reader.position() < text.size() ? separator.size() : 0);
    }
    return items;
}

QString evaluateFormulaValue(const QString &value)
{
    // The reader holds the separator by reference, and this one is a temporary, so read() has to
    // be called within the same expression.
    return ValueReader(value, 0, QString()).read();
}

} // namespace zelmor::report
