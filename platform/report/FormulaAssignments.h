#pragma once
// Formula assignments as the callers hand them: items joined by a separator, each a
// formula field's name, "=" and a value. The value is a quoted text or texts and
// CHR(n) joined by "+". Inside a quoted text a doubled quote is one quote, and a quote
// ends the text only when blanks and then "+", the separator or the end follow it, so
// a lone apostrophe inside a name prints as typed. A value in no quotes is taken as
// it stands, trimmed.

#include <QList>
#include <QString>

namespace zelmor::report {

struct FormulaAssignment {
    QString name;
    QString value;
};

// An empty text gives none; an empty item (after a trailing separator) is skipped.
// Throws PlatformError (err::BadAssignment) for an item with no name or no "=".
QList<FormulaAssignment> parseFormulaAssignments(const QString &text, const QString &separator);

// One value in the assignment form ('text' + CHR(13) + 'more').
QString evaluateFormulaValue(const QString &value);

} // namespace zelmor::report
