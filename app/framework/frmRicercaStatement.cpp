/*
 * Rewrites SELECT texts by plain string search, without parsing SQL. workingStatement comes first,
 * as columnExpression and limited look for the "¤¤" it inserts; withCondition and withCommas work
 * on the text as it stands. topToServer is independent of the markers and takes a caller's own
 * TOP.
 */
#include "frmRicercaStatement.h"

#include <Dialect.h>

#include <QRegularExpression>
#include <QStringList>

namespace ricerca {

namespace {

const QString kMarkers = QStringLiteral("\u00A4\u00A4");

QString selectPrefix() { return QStringLiteral("SELECT") + kMarkers; }

} // namespace

QString workingStatement(const QString &callerSql)
{
    // 15 and 6 are the lengths of "SELECT DISTINCT" and "SELECT", so the caller's text has to
    // begin with exactly those words. "SELECT ID, Name FROM T" becomes "SELECT¤¤,  ID, Name FROM
    // T".
    const int head = callerSql.contains(QLatin1String("DISTINCT")) ? 15 : 6;
    return callerSql.left(head) + kMarkers + QStringLiteral(", ") + callerSql.mid(head);
}

QString columnExpression(const QString &working, int n)
{
    QString text = working.toUpper();
    // Two spaces: one from the inserted ", " and one that followed the caller's SELECT. With this
    // head gone, piece 1 is the key.
    text.remove(QStringLiteral("SELECT") + kMarkers + QStringLiteral(",  "));
    text.remove(QStringLiteral("SELECT DISTINCT") + kMarkers + QStringLiteral(",  "));
    const QStringList pieces = text.split(u',');
    if (n < 1 || n > pieces.size())
        return {};
    QString piece = pieces.at(n - 1).trimmed();
    const int alias = piece.indexOf(QLatin1String(" AS "));
    if (alias >= 0)
        piece = piece.left(alias + 1);
    // The last column's piece runs on into the rest of the statement: "NAME FROM T" is cut to
    // "NAME".
    const int from = piece.indexOf(QLatin1String("FROM"));
    if (from >= 0)
        piece = piece.left(from).trimmed();
    return piece;
}

QString withCondition(const QString &statement, const QString &condition)
{
    const QString upper = statement.toUpper();
    const QString joiner = upper.contains(QLatin1String("WHERE")) ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ");
    // Positions are found in the upper-case copy but the original is cut, so the statement keeps
    // its letter case.
    const int order = upper.indexOf(QLatin1String("ORDER BY"));
    if (order < 0)
        return statement + joiner + condition;
    return statement.left(order) + joiner + condition + u' ' + statement.mid(order);
}

QString withCommas(const QString &statement)
{
    QString text = statement;
    return text.replace(u'\u00A5', u',');
}

QString limited(const QString &statement, int rows, int serverType)
{
    if (!statement.startsWith(selectPrefix()))
        return statement;
    return zelmor::ado::Dialect::forServerType(serverType).top(rows, statement);
}

QString topToServer(const QString &sql, int serverType)
{
    static const QRegularExpression top(QStringLiteral("^\\s*SELECT\\s+TOP\\s+(\\d+)\\s+"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = top.match(sql);
    if (!m.hasMatch())
        return sql;
    // Takes the TOP out before the dialect puts its own limit in: "SELECT TOP 10 A FROM T" passes
    // on 10 and "SELECT A FROM T".
    const QString rest = QStringLiteral("SELECT ") + sql.mid(m.capturedEnd());
    return zelmor::ado::Dialect::forServerType(serverType).top(m.captured(1).toInt(), rest);
}

} // namespace ricerca
