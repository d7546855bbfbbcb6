/*
 * Walks the text line by line and gathers lines in m_current until one ends the statement.
 * Directives between statements set the open block or query name, which is stamped on each
 * statement finished inside it. The quote state runs on across lines, so a ";" or "--" in quoted
 * text counts as text. Statements and errors pile up in members that are not cleared, so a
 * splitter serves for one text.
 */
#include "StatementSplitter.h"

#include "QuoteTracker.h"

#include <QRegularExpression>

namespace zelmor::schema {

namespace {

const QRegularExpression &triggerStart()
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*CREATE\s+(TEMP\s+|TEMPORARY\s+)?TRIGGER\b)"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression &triggerEnd()
{
    static const QRegularExpression re(QStringLiteral(R"(\bEND\s*;$)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

} // namespace

QList<RawStatement> StatementSplitter::split(const QString &text)
{
    QuoteTracker quotes;
    const QStringList lines = text.split(u'\n');
    for (int n = 0; n < lines.size(); ++n) {
        const int number = n + 1;
        const QString line = lines[n];
        const QString trimmed = line.trimmed();
        if (m_current.text.isEmpty() && !quotes.quoted()) {
            if (trimmed.startsWith(u"--"))
                directive(trimmed, number);
            if (trimmed.isEmpty() || trimmed.startsWith(u"--"))
                continue;
        } else if (!quotes.quoted() && isDirective(trimmed)) {
            // A directive in the middle of a statement means its ";" is missing. The partial text
            // is dropped, so that it does not run into the block's first statement.
            error(m_current.line, QStringLiteral("statement not ended with \";\" before line %1").arg(number));
            m_current = {};
            directive(trimmed, number);
            continue;
        }
        // Also carries the quote state over this line, so it must run once per gathered line and
        // before quoted() is asked about the line's end.
        const QString stripped = quotes.stripComment(line);
        addLine(stripped, number);
        if (!quotes.quoted() && statementEnds(stripped.trimmed())) {
            // The block cannot have changed since the statement began, because a directive in
            // between would have discarded the statement.
            m_current.engine = m_block;
            m_current.queryName = m_queryName;
            m_statements << m_current;
            m_current = {};
        }
    }
    if (!m_current.text.isEmpty())
        error(m_current.line, QStringLiteral("statement not ended with \";\""));
    // Reported at the line that opened the block, since the end of the file would say little about
    // where to look.
    if (m_block || !m_queryName.isEmpty())
        error(m_blockLine, QStringLiteral("engine block not closed by \"-- @end\""));
    return m_statements;
}

bool StatementSplitter::isDirective(const QString &trimmed)
{
    if (!trimmed.startsWith(u"--"))
        return false;
    // "--  @SQLite" becomes "@sqlite" and counts. "-- @query" without a name loses its trailing
    // space in the trim and is taken as a plain comment.
    const QString word = trimmed.mid(2).trimmed().toLower();
    return word == u"@postgres" || word == u"@sqlite" || word == u"@end" || word.startsWith(u"@query ");
}

// Handles "-- @postgres", "-- @sqlite", "-- @query <name>" and "-- @end"; ignores a
// plain comment.
void StatementSplitter::directive(const QString &trimmed, int line)
{
    const QString word = trimmed.mid(2).trimmed().toLower();
    const bool inBlock = m_block || !m_queryName.isEmpty();
    if (word.startsWith(u"@query ")) {
        if (inBlock)
            error(line, QStringLiteral("engine block inside another one"));
        // Cut from the original text, not from the lower-case word, to keep the name's letter
        // case. The 7 is the length of "@query ".
        m_queryName = trimmed.mid(2).trimmed().mid(7).trimmed();
        m_blockLine = line;
        return;
    }
    if (word == u"@postgres" || word == u"@sqlite") {
        if (inBlock)
            error(line, QStringLiteral("engine block inside another one"));
        m_block = word == u"@postgres" ? Engine::PostgreSQL : Engine::SQLite;
        m_blockLine = line;
    }
    if (word == u"@end") {
        if (!inBlock)
            error(line, QStringLiteral("\"-- @end\" without an engine block"));
        // One "@end" closes either kind of block, so both marks are cleared.
        m_block.reset();
        m_queryName.clear();
    }
}

void StatementSplitter::addLine(const QString &line, int number)
{
    if (m_current.text.isEmpty()) {
        m_current.line = number;
        m_current.text = line;
    } else {
        m_current.text += u'\n' + line;
    }
}

bool StatementSplitter::statementEnds(const QString &strippedLine) const
{
    if (!strippedLine.endsWith(u';'))
        return false;
    // Looks at the gathered text, so addLine must have run first. In a trigger, a line "UPDATE T
    // SET A = 1;" does not end the statement, while "END;" does.
    return !triggerStart().match(m_current.text).hasMatch() || triggerEnd().match(strippedLine).hasMatch();
}

void StatementSplitter::error(int line, const QString &message)
{
    m_errors << QStringLiteral("%1:%2: %3").arg(m_fileName).arg(line).arg(message);
}

} // namespace zelmor::schema
