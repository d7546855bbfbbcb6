#pragma once
// Turns a selection formula's tree into a WHERE condition with "?" parameters. Field
// names go through the resolver and must be plain identifiers; every value is bound.
// A date-time field compared with a date is compared by its date part, so
// "IN Date(a) TO Date(b)" takes all of day b; a comparison with the empty
// DateTime(0, 0, 0, 0, 0, 0) is a test for null.

#include "SelectionFormula.h"

#include <QHash>
#include <QVariantList>

namespace zelmor::report {

struct SqlCondition {
    QString sql;
    QVariantList params;
};

class WhereBuilder {
public:
    // aliases: a table name of the formula (folded to lower case) -> the name the query uses.
    explicit WhereBuilder(QHash<QString, QString> aliases = {}) : m_aliases(std::move(aliases)) {}

    // Throws PlatformError (err::BadFormula) for a field that is no identifier or a
    // comparison that makes no sense (such as "<" with the empty date).
    SqlCondition build(const FormulaTree &tree) const;

private:
    QString column(const FieldRef &field) const;
    void node(const FormulaNode &n, SqlCondition &out) const;
    void compare(const FormulaNode &n, SqlCondition &out) const;
    void range(const FormulaNode &n, SqlCondition &out) const;

    QHash<QString, QString> m_aliases;
};

// The bound form of a value: dates as "yyyy-MM-dd HH:mm:ss" text, which both engines
// compare with their date-time columns.
QVariant boundValue(const FormulaValue &value);

} // namespace zelmor::report
