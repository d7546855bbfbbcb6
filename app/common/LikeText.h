#pragma once
// Typed text in a LIKE test. The "%" and "_" a user types match themselves: they are
// escaped and the test carries an ESCAPE clause, which both engines understand. The
// pattern travels between literal markers like every typed value, and loses any NUL.

#include <QString>

namespace zelmor::ado {
class Dialect;
}

// The typed text with "%", "_" and the escape character itself escaped.
QString likeEscaped(const QString &typed);
// "<column> LIKE ¤<typed>%¤ ESCAPE ¤!¤": the column begins with the typed text.
QString likeStartsWith(const QString &column, const QString &typed);
// "<column> LIKE ¤%<typed>%¤ ESCAPE ¤!¤": the column holds the typed text anywhere.
QString likeContains(const QString &column, const QString &typed);
// The same tests on a number column, in the server's form (Dialect::likeNumber).
QString likeStartsWithNumber(const zelmor::ado::Dialect &dialect, const QString &column, const QString &typed);
QString likeContainsNumber(const zelmor::ado::Dialect &dialect, const QString &column, const QString &typed);
