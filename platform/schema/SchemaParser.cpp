/*
 * Turns schema text into a SchemaFile. StatementSplitter cuts the text, and Parser sorts each
 * piece by the first pattern that matches it, taking tables further apart into columns and
 * constraints. Problems from both stages gather in the file's errors instead of stopping the work,
 * so callers must look there before using the statements.
 */
#include "SchemaParser.h"

#include "QuoteTracker.h"
#include "StatementSplitter.h"
#include "TypeRenderer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace zelmor::schema {

namespace {

// Joined to its neighbours as adjacent string literals. Each use adds one capture group, which the
// captured(n) numbers below count.
#define ZS_NAME R"(([A-Za-z_][A-Za-z0-9_]*))"

// The dot must match line breaks, because statements keep theirs.
const auto ci = QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption;

// The greedy body runs to the last ")" before the final ";", so inner parentheses such as those of
// @TEXT(20) stay inside it.
const QRegularExpression createTable(QStringLiteral(R"(^\s*CREATE\s+TABLE\s+)" ZS_NAME R"(\s*\((.*)\)\s*;\s*$)"), ci);
// Group 4 keeps its parentheses and must end in one: "(Codice) WHERE (Attivo = 1)" is taken whole.
const QRegularExpression createIndex(
    QStringLiteral(R"(^\s*CREATE\s+(UNIQUE\s+)?INDEX\s+(?:IF\s+NOT\s+EXISTS\s+)?)" ZS_NAME R"(\s+ON\s+)" ZS_NAME
                   R"(\s*(\(.*\))\s*;\s*$)"),
    ci);
const QRegularExpression createView(
    QStringLiteral(R"(^\s*CREATE\s+(?:OR\s+REPLACE\s+)?VIEW\s+)" ZS_NAME R"(\s+AS\s+(.*?)\s*;\s*$)"), ci);
const QRegularExpression seedInto(QStringLiteral(R"(^\s*SEED\s+INTO\s+)" ZS_NAME R"(\s*(\(.*?)\s*;\s*$)"), ci);
const QRegularExpression columnItem(QStringLiteral(R"(^)" ZS_NAME R"(\s+(\S.*)$)"), ci);
// The word boundary keeps a column named UniqueCode from being read as a UNIQUE constraint.
const QRegularExpression constraintItem(QStringLiteral(R"(^(CONSTRAINT|PRIMARY|UNIQUE|FOREIGN|CHECK)\b)"), ci);

#undef ZS_NAME

// The items of a CREATE TABLE body, cut at commas outside parentheses and quotes.
QStringList tableItems(const QString &body)
{
    QStringList items;
    QuoteTracker quotes;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < body.size();) {
        const QChar c = body[i];
        // Only commas at depth 0 cut. In "CHECK (A IN (1, 2)), B @ID" the first comma is at depth
        // 2 and stays, while the second ends the item.
        if (!quotes.quoted()) {
            if (c == u'(')
                ++depth;
            else if (c == u')')
                --depth;
            else if (c == u',' && depth == 0) {
                items << body.mid(start, i - start).simplified();
                start = i + 1;
            }
        }
        // step moves the quote state on and says how far to advance, so the loop has no increment
        // of its own.
        i += quotes.step(body, i);
    }
    // The last item has no comma after it. Empty items, such as the one a trailing comma leaves,
    // are dropped next.
    items << body.mid(start).simplified();
    items.removeAll(QString());
    return items;
}

class Parser {
public:
    explicit Parser(SchemaFile &file) : m_file(file) {}

    void add(const RawStatement &raw)
    {
        // The splitter ends a statement only at ";", so after trimming the last character is that
        // semicolon and chop(1) removes nothing else.
        if (!raw.queryName.isEmpty()) {
            QString sql = raw.text.trimmed();
            sql.chop(1);
            m_file.queries << NamedQuery{raw.queryName, sql.trimmed(), raw.line};
            return;
        }
        // Comes before the patterns: a block's text is in the engine's own SQL and need not fit
        // the neutral form.
        if (raw.engine) {
            m_file.statements << EngineStatement{*raw.engine, raw.text.trimmed(), raw.line};
            return;
        }
        if (const auto m = createTable.match(raw.text); m.hasMatch())
            addTable(m, raw.line);
        else if (const auto m = createIndex.match(raw.text); m.hasMatch())
            m_file.statements << Index{m.captured(2), m.captured(3), !m.captured(1).isEmpty(), m.captured(4), raw.line};
        else if (const auto m = createView.match(raw.text); m.hasMatch())
            m_file.statements << View{m.captured(1), m.captured(2), raw.line};
        else if (const auto m = seedInto.match(raw.text); m.hasMatch())
            m_file.statements << Seed{m.captured(1), m.captured(2), raw.line};
        else
            error(raw.line, QStringLiteral("statement not understood: %1").arg(raw.text.simplified().left(60)));
    }

private:
    void addTable(const QRegularExpressionMatch &m, int line)
    {
        Table table{m.captured(1), {}, {}, line};
        for (const QString &item : tableItems(m.captured(2))) {
            // Tested before the column pattern, which would take "PRIMARY KEY (A)" for a column
            // named PRIMARY.
            if (constraintItem.match(item).hasMatch()) {
                table.constraints << item;
            } else if (const auto c = columnItem.match(item); c.hasMatch()) {
                table.columns << Column{c.captured(1), c.captured(2)};
                checkTypes(table.name + u'.' + c.captured(1), c.captured(2), line);
            } else {
                // Carries the line where the table starts, as the items have no line numbers of
                // their own.
                error(line, QStringLiteral("column not understood in %1: %2").arg(table.name, item));
            }
        }
        if (table.columns.isEmpty())
            error(line, QStringLiteral("table %1 has no columns").arg(table.name));
        m_file.statements << table;
    }

    // Tokens are checked here so that a mistake stops the file before anything runs.
    void checkTypes(const QString &where, const QString &definition, int line)
    {
        // Rendered only to learn whether the tokens are known; the SQL is thrown away.
        const Rendered rendered = renderDefinition(definition, Engine::SQLite);
        if (!rendered.error.isEmpty())
            error(line, QStringLiteral("%1: %2").arg(where, rendered.error));
    }

    void error(int line, const QString &message)
    {
        m_file.errors << QStringLiteral("%1:%2: %3").arg(m_file.fileName).arg(line).arg(message);
    }

    SchemaFile &m_file;
};

} // namespace

SchemaFile parseText(const QString &text, const QString &fileName)
{
    SchemaFile file;
    file.fileName = fileName;
    StatementSplitter splitter(fileName);
    const QList<RawStatement> raws = splitter.split(text);
    // Must come before the parser runs, since this assignment would overwrite the errors that the
    // parser appends.
    file.errors = splitter.errors();
    Parser parser(file);
    for (const RawStatement &raw : raws)
        parser.add(raw);
    return file;
}

QList<NamedQuery> namedQueries(const QString &folder)
{
    QList<NamedQuery> queries;
    const QDir dir(folder);
    // Queries of the same name in two files both stay in the list, in file order.
    for (const QString &name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        queries << parse(dir.filePath(name)).queries;
    return queries;
}

SchemaFile parse(const QString &path)
{
    QFile in(path);
    const QString name = QFileInfo(path).fileName();
    // An unreadable file comes back as a SchemaFile with one error and no statements; nothing is
    // thrown.
    if (!in.open(QIODevice::ReadOnly)) {
        SchemaFile file;
        file.fileName = name;
        file.errors << QStringLiteral("%1: cannot be read: %2").arg(name, in.errorString());
        return file;
    }
    return parseText(QString::fromUtf8(in.readAll()), name);
}

} // namespace zelmor::schema
