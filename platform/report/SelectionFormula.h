#pragma once
// The tree of a record-selection formula: comparisons of a field with values, joined
// by AND, OR and NOT.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <memory>

namespace zelmor::report {

struct FieldRef {
    QString table;
    QString field;
};

struct FormulaValue {
    enum class Kind { Number, Text, Date, DateTime, NullDate };
    Kind kind = Kind::Number;
    QVariant value; // qint64 or double, QString, QDate, QDateTime; none for NullDate
};

struct FormulaNode {
    enum class Kind { And, Or, Not, Compare, Range, StartsWith, Like };
    Kind kind = Kind::Compare;
    QString op; // "=", "<>", "<", ">", "<=", ">=" for Compare
    FieldRef field;
    FormulaValue first;
    FormulaValue second; // upper bound of a Range
    std::shared_ptr<const FormulaNode> left;
    std::shared_ptr<const FormulaNode> right; // unused by Not
};

using FormulaTree = std::shared_ptr<const FormulaNode>;

} // namespace zelmor::report
