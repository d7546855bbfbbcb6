#pragma once
// The values bound to the "?" of a statement run through the database object, in
// order. A list marked secret (a login, a password) is never shown: the last command,
// the command log and error reports carry the statement with its placeholders only.

#include <QString>
#include <QVariantList>

#include <initializer_list>

class SqlValues {
public:
    SqlValues() = default;
    SqlValues(std::initializer_list<QVariant> values) : m_values(values) {}
    SqlValues(const QVariantList &values) : m_values(values) {}

    static SqlValues secret(const QVariantList &values)
    {
        SqlValues v(values);
        v.m_secret = true;
        return v;
    }

    const QVariantList &values() const { return m_values; }
    bool isSecret() const { return m_secret; }
    bool isEmpty() const { return m_values.isEmpty(); }
    qsizetype size() const { return m_values.size(); }
    SqlValues &operator<<(const QVariant &value)
    {
        m_values << value;
        return *this;
    }
    SqlValues &operator<<(const SqlValues &more)
    {
        m_values << more.m_values;
        m_secret = m_secret || more.m_secret;
        return *this;
    }

    // The statement as a reader sees it: the text followed by " -- [" and each value
    // (texts quoted with doubled apostrophes, NULL, numbers, money and dates plain)
    // and "]"; a secret list shows the text alone.
    QString render(const QString &sql) const;
    // The values as the engine of the server type takes them: money as its exact
    // decimal text on PostgreSQL and as a floating value on the file database.
    QVariantList forServer(int serverType) const;

private:
    QVariantList m_values;
    bool m_secret = false;
};

// One value as render writes it.
QString renderSqlValue(const QVariant &value);

// A statement and its bound values.
struct BoundSql {
    QString sql;
    SqlValues values;
};
