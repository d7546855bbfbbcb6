#pragma once
// Typed text in a LIKE test. The "%" and "_" a user types match themselves: they are
// escaped and the test carries an ESCAPE clause, which both engines understand. The
// pattern travels between literal markers like every typed value.

#include <QString>

// The typed text with "%", "_" and the escape character itself escaped.
QString likeEscaped(const QString &typed);
// "<column> LIKE ¤<typed>%¤ ESCAPE ¤!¤": the column begins with the typed text.
QString likeStartsWith(const QString &column, const QString &typed);
// "<column> LIKE ¤%<typed>%¤ ESCAPE ¤!¤": the column holds the typed text anywhere.
QString likeContains(const QString &column, const QString &typed);

// The bound forms, for statements with "?": the condition "<column> LIKE ? ESCAPE '!'"
// and the values it takes. The typed text goes as it is ("¤" included), escaped.
QString likeBound(const QString &column);
QString likeStartsWithValue(const QString &typed);
QString likeContainsValue(const QString &typed);
