/*
 * Keeps the named queries in one process-wide table under case-folded names, guarded by a mutex,
 * and rewrites their "@NAME" inputs to "?" marks. inputNames() runs the same scan as positional(),
 * so both agree on what is an input.
 */
#include "StoredQueries.h"

#include <QHash>
#include <QMutex>

namespace zelmor::ado {

namespace {

QMutex registryLock;

// Built on first use, so a query can be registered during static initialisation elsewhere. Callers
// hold registryLock.
QHash<QString, StoredQuery> &registry()
{
    static QHash<QString, StoredQuery> queries;
    return queries;
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

} // namespace

void registerStoredQuery(const QString &name, const QString &sql, const QStringList &outputs)
{
    registerStoredQuery(name, QStringList{sql}, outputs);
}

void registerStoredQuery(const QString &name, const QStringList &statements, const QStringList &outputs)
{
    QMutexLocker lock(&registryLock);
    registry().insert(name.toCaseFolded(), StoredQuery{statements, outputs});
}

std::optional<StoredQuery> StoredQueries::find(const QString &name)
{
    QMutexLocker lock(&registryLock);
    const auto it = registry().constFind(name.toCaseFolded());
    if (it == registry().constEnd())
        return std::nullopt;
    // A copy, which stays valid when the name is registered again after the lock is released.
    return *it;
}

QStringList StoredQueries::inputNames(const StoredQuery &query)
{
    QStringList all;
    for (const QString &statement : query.statements) {
        QStringList names;
        positional(statement, names);
        for (const QString &n : names) {
            if (!all.contains(n, Qt::CaseInsensitive))
                all << n;
        }
    }
    return all;
}

// A repeated name is listed each time, as each "?" takes its own value: "a = @id OR b = @id" gives
// "a = ? OR b = ?" with @ID, @ID. The list is added to, not cleared.
QString StoredQueries::positional(const QString &statement, QStringList &names)
{
    QString out;
    QChar quote;
    for (qsizetype i = 0; i < statement.size(); ++i) {
        const QChar c = statement.at(i);
        if (!quote.isNull()) {
            out += c;
            // A doubled quote closes and reopens at once, so 'it''s @x' stays text throughout.
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            out += c;
        } else if (c == u'@' && i + 1 < statement.size() && isNameChar(statement.at(i + 1))) {
            qsizetype j = i + 1;
            while (j < statement.size() && isNameChar(statement.at(j)))
                ++j;
            names << u'@' + statement.mid(i + 1, j - i - 1).toUpper();
            out += u'?';
            // The loop's ++i then lands on the first character after the name.
            i = j - 1;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace zelmor::ado
