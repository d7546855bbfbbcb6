#pragma once
// Parses a record-selection formula into its tree:
//   {Table.Field} op value    op one of = <> < > <= >=
//   {Table.Field} IN value TO value,  {Table.Field} startswith value,  {Table.Field} LIKE value
//   AND, OR, NOT and parentheses; keywords in any letter case.
// Values: numbers (also negative), 'texts' and "texts" with doubled quotes,
// Date(y, m, d), DateTime(y, m, d, h, n, s) (all zero: no date), CDate('text') read day
// first through the date module.

#include "SelectionFormula.h"

namespace zelmor::report {

// An empty or blank formula gives a null tree. Throws PlatformError (err::BadFormula)
// naming the formula when it does not parse.
FormulaTree parseSelectionFormula(const QString &formula);

} // namespace zelmor::report
