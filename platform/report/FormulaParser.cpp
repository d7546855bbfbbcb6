/*
 * Builds a condition tree from a selection formula by recursive descent. parseSelectionFormula
 * creates a Parser, which tokenizes the whole text first; run() then enters orExpr(), which calls
 * andExpr(), notExpr() and condition(), so that OR binds loosest and NOT tightest. The methods
 * share one index into the token list: peek() looks, take() moves on, and a method consumes
 * exactly the tokens of its own part. There is no backtracking, so the first token that does not
 * fit ends the parse with an error.
 */
#include "FormulaParser.h"

#include "FormulaLexer.h"
#include "ReportErrors.h"

#include <VbDates.h>

#include <algorithm>

namespace zelmor::report {

namespace {

using Kind = FormulaToken::Kind;

class Parser {
public:
    explicit Parser(const QString &formula) : m_formula(formula), m_tokens(tokenizeFormula(formula)) {}

    FormulaTree run()
    {
        FormulaTree tree = orExpr();
        // orExpr() stops at the first token it cannot use. Without this check a formula with a
        // surplus ")" would be accepted and its rest ignored.
        if (peek().kind != Kind::End)
            error(QStringLiteral("Unexpected '%1'").arg(peek().text));
        return tree;
    }

private:
    const FormulaToken &peek() const { return m_tokens[m_index]; }
    // The index stays on the last token, the End that the lexer appends, so peek() remains within
    // the list.
    const FormulaToken &take() { return m_tokens[m_index < m_tokens.size() - 1 ? m_index++ : m_index]; }
    bool isWord(const char *word) const
    {
        return peek().kind == Kind::Word && peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool takeWord(const char *word)
    {
        if (!isWord(word))
            return false;
        take();
        return true;
    }
    [[noreturn]] void error(const QString &what) const
    {
        fail(err::BadFormula, QStringLiteral("%1 at position %2 of the formula: %3")
                                  .arg(what).arg(peek().position + 1).arg(m_formula));
    }
    void expect(Kind kind, const char *what)
    {
        if (peek().kind != kind)
            error(QStringLiteral("Expected %1").arg(QLatin1String(what)));
        take();
    }

    static FormulaTree join(FormulaNode::Kind kind, FormulaTree left, FormulaTree right)
    {
        auto node = std::make_shared<FormulaNode>();
        node->kind = kind;
        node->left = std::move(left);
        node->right = std::move(right);
        return node;
    }

    // Builds a tree that leans left: a OR b OR c becomes (a OR b) OR c. As each operand is a whole
    // andExpr(), a OR b AND c becomes a OR (b AND c).
    FormulaTree orExpr()
    {
        FormulaTree left = andExpr();
        while (takeWord("OR"))
            left = join(FormulaNode::Kind::Or, left, andExpr());
        return left;
    }

    FormulaTree andExpr()
    {
        FormulaTree left = notExpr();
        while (takeWord("AND"))
            left = join(FormulaNode::Kind::And, left, notExpr());
        return left;
    }

    FormulaTree notExpr()
    {
        // NOT applies to the next condition or bracket only, so NOT a AND b means (NOT a) AND b.
        // Its operand is in the left branch and the right one is null. The recursion allows NOT
        // NOT a.
        if (takeWord("NOT"))
            return join(FormulaNode::Kind::Not, notExpr(), nullptr);
        // Brackets leave no node of their own; the shape of the tree keeps the grouping. They
        // enclose conditions only, since a value cannot start with one.
        if (peek().kind == Kind::LParen) {
            take();
            FormulaTree inner = orExpr();
            expect(Kind::RParen, "')'");
            return inner;
        }
        return condition();
    }

    FieldRef fieldRef()
    {
        if (peek().kind != Kind::Field)
            error(QStringLiteral("Expected a field"));
        const QString text = take().text;
        // Splits at the first point, so a.b.c gives the table a and the field b.c. A point at
        // either end would leave one of the names empty and is refused.
        const qsizetype dot = text.indexOf(u'.');
        if (dot <= 0 || dot == text.size() - 1)
            error(QStringLiteral("Field '%1' lacks its table").arg(text));
        return {text.left(dot).trimmed(), text.mid(dot + 1).trimmed()};
    }

    FormulaTree condition()
    {
        auto node = std::make_shared<FormulaNode>();
        node->field = fieldRef();
        // The left side is always a field, and the word or operator after it decides the kind of
        // node. A range fills both first and second; the other kinds fill only first.
        if (takeWord("IN")) {
            node->kind = FormulaNode::Kind::Range;
            node->first = value();
            if (!takeWord("TO"))
                error(QStringLiteral("Expected TO"));
            node->second = value();
        } else if (takeWord("startswith")) {
            node->kind = FormulaNode::Kind::StartsWith;
            node->first = textValue();
        } else if (takeWord("LIKE")) {
            node->kind = FormulaNode::Kind::Like;
            node->first = textValue();
        } else if (peek().kind == Kind::Operator && peek().text != u'-') {
            // The lexer also marks "-" as an operator, so the condition above keeps it out and the
            // comparisons =, <, >, <=, >= and <> remain.
            node->kind = FormulaNode::Kind::Compare;
            node->op = take().text;
            node->first = value();
        } else {
            error(QStringLiteral("Expected a comparison"));
        }
        return node;
    }

    FormulaValue textValue()
    {
        if (peek().kind != Kind::Text)
            error(QStringLiteral("Expected a text"));
        return {FormulaValue::Kind::Text, take().text};
    }

    FormulaValue value()
    {
        const FormulaToken &t = peek();
        if (t.kind == Kind::Text)
            return textValue();
        if (t.kind == Kind::Number)
            return number(false);
        // The sign is consumed here and number() then insists on digits, so a second minus is an
        // error.
        if (t.kind == Kind::Operator && t.text == u'-') {
            take();
            return number(true);
        }
        if (t.kind == Kind::Word) {
            if (isWord("Date"))
                return dateValue();
            if (isWord("DateTime"))
                return dateTimeValue();
            if (isWord("CDate"))
                return cdateValue();
        }
        error(QStringLiteral("Expected a value"));
    }

    FormulaValue number(bool negative)
    {
        if (peek().kind != Kind::Number)
            error(QStringLiteral("Expected a number"));
        // The sign is put in front before converting, so the lowest 64-bit value,
        // -9223372036854775808, is accepted although its digits alone would be out of range.
        const QString digits = (negative ? QStringLiteral("-") : QString()) + take().text;
        // A point makes the value a double, even in "5."; without one it stays a 64-bit integer.
        // arguments() relies on this difference.
        if (digits.contains(u'.'))
            return {FormulaValue::Kind::Number, digits.toDouble()};
        bool ok = false;
        const qint64 n = digits.toLongLong(&ok);
        if (!ok)
            error(QStringLiteral("Number out of range"));
        return {FormulaValue::Kind::Number, n};
    }

    QList<int> arguments(int least, int most)
    {
        // Consumes the function name, which value() has only looked at.
        take();
        expect(Kind::LParen, "'('");
        QList<int> args;
        for (;;) {
            const FormulaValue v = value();
            // Tests the stored type and not the amount, so 1.0 is refused as an argument although
            // it is whole.
            if (v.kind != FormulaValue::Kind::Number || v.value.metaType().id() != QMetaType::LongLong)
                error(QStringLiteral("Expected a whole number"));
            args.append(int(v.value.toLongLong()));
            if (peek().kind != Kind::Comma)
                break;
            take();
        }
        expect(Kind::RParen, "')'");
        if (args.size() < least || args.size() > most)
            error(QStringLiteral("Wrong number of arguments"));
        return args;
    }

    FormulaValue dateValue()
    {
        const QList<int> a = arguments(3, 3);
        // QDate checks the calendar, so Date(2023, 2, 29) is refused.
        const QDate d(a[0], a[1], a[2]);
        if (!d.isValid())
            error(QStringLiteral("Invalid date"));
        return {FormulaValue::Kind::Date, d};
    }

    FormulaValue dateTimeValue()
    {
        QList<int> a = arguments(3, 6);
        // Missing time parts become zero: DateTime(2024, 5, 3) is midnight of that day.
        while (a.size() < 6)
            a.append(0);
        // All zeros stand for the null date. This must be tested before the date is built, because
        // QDate has no year 0 and the value would be refused as invalid.
        if (std::all_of(a.begin(), a.end(), [](int v) { return v == 0; }))
            return {FormulaValue::Kind::NullDate, {}};
        const QDateTime dt(QDate(a[0], a[1], a[2]), QTime(a[3], a[4], a[5]));
        if (!dt.isValid())
            error(QStringLiteral("Invalid date-time"));
        return {FormulaValue::Kind::DateTime, dt};
    }

    FormulaValue cdateValue()
    {
        take();
        expect(Kind::LParen, "'('");
        const FormulaValue text = textValue();
        expect(Kind::RParen, "')'");
        if (!vb::IsDate(text.value))
            error(QStringLiteral("'%1' is not a date").arg(text.value.toString()));
        // A time in the text is dropped, so the result is a plain date like that of Date().
        return {FormulaValue::Kind::Date, vb::CDate(text.value).date()};
    }

    const QString &m_formula;
    QList<FormulaToken> m_tokens;
    qsizetype m_index = 0;
};

} // namespace

FormulaTree parseSelectionFormula(const QString &formula)
{
    // A blank formula gives a null tree, which callers must expect. The parser itself would refuse
    // it, as it needs at least one condition.
    if (formula.trimmed().isEmpty())
        return nullptr;
    return Parser(formula).run();
}

} // namespace zelmor::report
