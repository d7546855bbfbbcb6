/*
 * Cuts a formula into tokens from left to right. run() skips blanks and calls next(), which picks
 * the token type by the first character and leaves m_pos just behind what it consumed. Token
 * positions count from 0, while error messages count from 1. Whether the tokens make sense
 * together is left to the parser.
 */
#include "FormulaLexer.h"

#include "ReportErrors.h"

namespace zelmor::report {

namespace {

class Lexer {
public:
    explicit Lexer(const QString &text) : m_text(text) {}

    QList<FormulaToken> run()
    {
        QList<FormulaToken> tokens;
        for (;;) {
            while (m_pos < m_text.size() && m_text[m_pos].isSpace())
                ++m_pos;
            if (m_pos >= m_text.size())
                break;
            tokens.append(next());
        }
        // The closing End token is there even for a blank formula, so the parser can look at the
        // current token without checking for the end of the list.
        tokens.append({FormulaToken::Kind::End, {}, int(m_text.size())});
        return tokens;
    }

private:
    [[noreturn]] void error(const QString &what) const
    {
        fail(err::BadFormula, QStringLiteral("%1 at position %2 of the formula: %3").arg(what).arg(m_pos + 1).arg(m_text));
    }

    FormulaToken next()
    {
        const int start = int(m_pos);
        const QChar c = m_text[m_pos];
        if (c == u'{')
            return field(start);
        if (c == u'\'' || c == u'"')
            return quoted(start, c);
        // A point starts a number only when a digit follows, so .5 is a number and a lone point is
        // refused below.
        if (c.isDigit() || (c == u'.' && m_pos + 1 < m_text.size() && m_text[m_pos + 1].isDigit()))
            return number(start);
        if (c.isLetter() || c == u'_')
            return word(start);
        // Steps over the character first, so that the two-character operators can look at the one
        // after it.
        ++m_pos;
        switch (c.unicode()) {
        case '(': return {FormulaToken::Kind::LParen, QStringLiteral("("), start};
        case ')': return {FormulaToken::Kind::RParen, QStringLiteral(")"), start};
        case ',': return {FormulaToken::Kind::Comma, QStringLiteral(","), start};
        case '=': return {FormulaToken::Kind::Operator, QStringLiteral("="), start};
        case '-': return {FormulaToken::Kind::Operator, QStringLiteral("-"), start};
        case '<':
        case '>': {
            QString op(c);
            // Builds <=, >= and <>. The pair >< is not joined and comes out as two operators.
            if (m_pos < m_text.size() && (m_text[m_pos] == u'=' || (c == u'<' && m_text[m_pos] == u'>')))
                op += m_text[m_pos++];
            return {FormulaToken::Kind::Operator, op, start};
        }
        default:
            // Steps back so that the message gives the position of the refused character and not
            // the next one.
            --m_pos;
            error(QStringLiteral("Unexpected character '%1'").arg(c));
        }
    }

    FormulaToken field(int start)
    {
        // The field runs to the first closing brace; quotes have no special meaning inside it.
        const qsizetype close = m_text.indexOf(u'}', m_pos);
        if (close < 0)
            error(QStringLiteral("Unclosed field"));
        const QString inner = m_text.mid(m_pos + 1, close - m_pos - 1).trimmed();
        m_pos = close + 1;
        return {FormulaToken::Kind::Field, inner, start};
    }

    // A doubled quote inside stands for one quote.
    FormulaToken quoted(int start, QChar quote)
    {
        QString value;
        ++m_pos;
        for (;;) {
            // Here m_pos is at the end of the formula, so the message points behind the last
            // character and not at the opening quote.
            if (m_pos >= m_text.size())
                error(QStringLiteral("Unclosed text"));
            const QChar c = m_text[m_pos++];
            if (c != quote) {
                value += c;
                continue;
            }
            if (m_pos < m_text.size() && m_text[m_pos] == quote) {
                value += quote;
                ++m_pos;
                continue;
            }
            return {FormulaToken::Kind::Text, value, start};
        }
    }

    FormulaToken number(int start)
    {
        bool point = false;
        // Takes one point at most: 1.2.3 becomes the numbers 1.2 and .3. A minus sign is a token
        // of its own, which the parser joins to the number.
        while (m_pos < m_text.size() && (m_text[m_pos].isDigit() || (m_text[m_pos] == u'.' && !point))) {
            point = point || m_text[m_pos] == u'.';
            ++m_pos;
        }
        return {FormulaToken::Kind::Number, m_text.mid(start, m_pos - start), start};
    }

    FormulaToken word(int start)
    {
        while (m_pos < m_text.size() && (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == u'_'))
            ++m_pos;
        return {FormulaToken::Kind::Word, m_text.mid(start, m_pos - start), start};
    }

    const QString &m_text;
    qsizetype m_pos = 0;
};

} // namespace

QList<FormulaToken> tokenizeFormula(const QString &formula)
{
    return Lexer(formula).run();
}

} // namespace zelmor::report
