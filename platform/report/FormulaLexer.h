#pragma once
// Splits a selection formula into tokens. Blanks between tokens are optional and
// ignored; keywords and function names are matched in any letter case by the parser.

#include <QList>
#include <QString>

namespace zelmor::report {

struct FormulaToken {
    enum class Kind { Field, Number, Text, Word, Operator, LParen, RParen, Comma, End };
    Kind kind = Kind::End;
    QString text;  // field "Table.Field", number digits, unquoted text, word, operator
    int position = 0;
};

// Throws PlatformError (err::BadFormula) on a character that starts no token.
QList<FormulaToken> tokenizeFormula(const QString &formula);

} // namespace zelmor::report
