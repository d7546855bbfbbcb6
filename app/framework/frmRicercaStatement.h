#pragma once
// The statement texts of the search dialog: the working statement built from the
// caller's SELECT (an empty selector column put in front of the select list), the
// expression of a shown column, a condition added before ORDER BY, the row limit and
// the "¥" that stands for a comma inside a column expression.
//
// The same limit rule serves the pick list: a caller's "SELECT TOP n" becomes the
// server's own form.

#include <QString>

namespace ricerca {

// "SELECT" (or "SELECT DISTINCT" when the text holds DISTINCT in capitals), "¤¤, ",
// then the rest of the caller's statement unchanged.
QString workingStatement(const QString &callerSql);

// The expression of the n-th column of the working statement (1 = the key), upper-
// cased, its alias dropped; empty beyond the last column.
QString columnExpression(const QString &working, int n);

// The statement with the condition added: before ORDER BY (followed by a space) when
// there is one, joined with " AND " when it has WHERE, else after " WHERE ".
QString withCondition(const QString &statement, const QString &condition);

// Every "¥" of the caller's text turned into ",".
QString withCommas(const QString &statement);

// The statement limited to rows when it begins with "SELECT¤¤" exactly (a DISTINCT
// statement, or one whose first word is not in capitals, is never limited).
QString limited(const QString &statement, int rows, int serverType);

// A statement whose first words are "SELECT TOP n" (any letter case) in the form of
// the server type; any other statement unchanged.
QString topToServer(const QString &sql, int serverType);

} // namespace ricerca
