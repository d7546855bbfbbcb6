#pragma once
// One criterion of Recordset::Find: "Field op value", with op one of = <> != < > <= >= LIKE,
// and value a number, a quoted text ('' for an apostrophe), or NULL. Text compares
// without regard to letter case; LIKE takes * or % for any run and _ for one character.

#include <QRegularExpression>
#include <QString>
#include <QVariant>

namespace zelmor::ado {

class FindCriteria {
public:
    // Throws PlatformError when the text is not such a criterion.
    static FindCriteria parse(const QString &criteria);

    const QString &field() const { return m_field; }
    bool matches(const QVariant &value) const;

private:
    enum class Op { Eq, Ne, Lt, Gt, Le, Ge, Like };
    bool compare(int order) const;

    QString m_field;
    Op m_op = Op::Eq;
    QVariant m_value; // QString, double, or null for NULL
    QRegularExpression m_like;
};

} // namespace zelmor::ado
