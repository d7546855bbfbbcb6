/*
 * Splits connection text into key and value items and turns them into a driver name, server type,
 * host, port and login. items() and masked() both start from tokenize(). parse() goes through
 * items(), branches on the provider and, for MSDASQL, on the ODBC driver, and leaves in
 * ConnectionInfo the serverType that odbcString() reads. Text that cannot be split ends in a
 * PlatformError, except in masked(), which catches it.
 */
#include "ConnectionString.h"

#include "AdoErrors.h"

#include <PlatformError.h>

#include <QList>

namespace zelmor::ado {

namespace {

// The key is trimmed and lower-cased and the value has lost its quotes, while the two offsets
// refer to the untouched input, so that masked() can overwrite a value in place.
struct Item {
    QString key;
    QString value;
    qsizetype valueStart = 0; // span of the value as written, quotes included
    qsizetype valueEnd = 0;
};

// Walks the text once, with i at the start of the next item. For Password="a;b";Port=5432 the
// first value is a;b, its span runs from 9 to 14, and i moves to 15, just past the semicolon that
// follows the quote.
QList<Item> tokenize(const QString &text)
{
    QList<Item> out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const qsizetype eq = text.indexOf(u'=', i);
        if (eq < 0) {
            // Blank text after the last semicolon is accepted; anything else there without an
            // equals sign is an error.
            if (!text.mid(i).trimmed().isEmpty())
                throw PlatformError(errnum::BadConnectionString,
                                    QStringLiteral("Connection string item without '=': %1").arg(text.mid(i).trimmed()),
                                    QStringLiteral("ado.Connection"));
            break;
        }
        Item item;
        item.key = text.mid(i, eq - i).trimmed().toLower();
        qsizetype j = eq + 1;
        while (j < n && text.at(j).isSpace())
            ++j;
        item.valueStart = j;
        if (j < n && (text.at(j) == u'"' || text.at(j) == u'\'')) {
            const QChar quote = text.at(j);
            // The next quote of the same kind closes the value, so semicolons, equals signs and
            // the other kind of quote may stand inside it.
            const qsizetype close = text.indexOf(quote, j + 1);
            if (close < 0)
                throw PlatformError(errnum::BadConnectionString,
                                    QStringLiteral("Unterminated quote in the connection string item %1").arg(item.key),
                                    QStringLiteral("ado.Connection"));
            item.value = text.mid(j + 1, close - j - 1);
            item.valueEnd = close + 1;
            const qsizetype semi = text.indexOf(u';', close + 1);
            i = semi < 0 ? n : semi + 1;
        } else {
            const qsizetype semi = text.indexOf(u';', j);
            const qsizetype end = semi < 0 ? n : semi;
            item.value = text.mid(j, end - j).trimmed();
            item.valueEnd = end;
            // Without a closing semicolon this gives n + 1, which still ends the loop.
            i = end + 1;
        }
        if (!item.key.isEmpty())
            out.append(item);
    }
    return out;
}

// Marked noreturn because callers rely on it to leave: parse() goes on after its branches as if a
// known provider had been found.
[[noreturn]] void unsupported(const QString &what)
{
    throw PlatformError(errnum::BadConnectionString, QStringLiteral("Unsupported connection string: %1").arg(what),
                        QStringLiteral("ado.Connection"));
}

// "host", "host:port" or a socket folder ("/run/pg"), into host and port.
void splitHost(const QString &source, ConnectionInfo &info)
{
    // The whole source is the host unless a numeric port is split off below: db1:5433 becomes db1
    // and 5433, while db1:abc stays whole and leaves the port as it was.
    info.host = source;
    if (source.startsWith(u'/'))
        return;
    const qsizetype colon = source.lastIndexOf(u':');
    if (colon > 0) {
        bool ok = false;
        const int port = source.mid(colon + 1).toInt(&ok);
        if (ok) {
            info.host = source.left(colon);
            info.port = port;
        }
    }
}

// An absent Port item keeps what splitHost() found; a present one replaces it, so this has to run
// after the provider branches.
void readPort(const QMap<QString, QString> &items, ConnectionInfo &info)
{
    if (!items.contains(QStringLiteral("port")))
        return;
    bool ok = false;
    const int port = items.value(QStringLiteral("port")).toInt(&ok);
    if (!ok)
        unsupported(QStringLiteral("Port is not a number"));
    info.port = port;
}

// Wraps an ODBC value in braces when it holds a character that would end it.
QString odbcValue(const QString &value)
{
    // Blanks at either end also call for braces. Inside them a closing brace is doubled, so p;w}1
    // becomes {p;w}}1}.
    if (!value.contains(u';') && !value.contains(u'{') && !value.contains(u'}') && !value.contains(u'=')
        && value.trimmed() == value)
        return value;
    QString escaped = value;
    escaped.replace(u'}', QStringLiteral("}}"));
    return u'{' + escaped + u'}';
}

} // namespace

QMap<QString, QString> ConnectionString::items(const QString &text)
{
    QMap<QString, QString> map;
    // Inserting replaces an equal key, so the last of several items with the same key wins.
    for (const Item &item : tokenize(text))
        map.insert(item.key, item.value);
    return map;
}

ConnectionInfo ConnectionString::parse(const QString &text)
{
    const QMap<QString, QString> items = ConnectionString::items(text);
    ConnectionInfo info;
    info.provider = items.value(QStringLiteral("provider"));
    // Only the comparison uses the folded name; info.provider keeps the spelling of the string,
    // which ErrorMapper reports as the error source.
    const QString provider = info.provider.toLower();
    if (provider == u"postgresql") {
        info.serverType = 0;
        info.qtDriver = QStringLiteral("QPSQL");
        splitHost(items.value(QStringLiteral("data source")), info);
        info.database = items.value(QStringLiteral("initial catalog"));
        info.user = items.value(QStringLiteral("user id"));
        info.password = items.value(QStringLiteral("password"));
    } else if (provider == u"sqlite") {
        info.serverType = 1;
        info.qtDriver = QStringLiteral("QSQLITE");
        info.database = items.value(QStringLiteral("data source"));
    } else if (provider == u"msdasql.1" || provider == u"msdasql") {
        info.qtDriver = QStringLiteral("QODBC");
        info.odbcDriver = items.value(QStringLiteral("driver"));
        const QString driver = info.odbcDriver.toLower();
        if (driver == u"sqlite3") {
            info.serverType = 2;
            info.database = items.value(QStringLiteral("dbq"));
        } else if (driver == u"postgresql unicode") {
            info.serverType = 3;
            splitHost(items.value(QStringLiteral("server")), info);
            info.database = items.value(QStringLiteral("database"));
            info.user = items.value(QStringLiteral("uid"));
            info.password = items.value(QStringLiteral("pwd"));
        } else {
            unsupported(QStringLiteral("ODBC driver \"%1\"").arg(info.odbcDriver));
        }
    } else {
        unsupported(QStringLiteral("provider \"%1\"").arg(info.provider));
    }
    readPort(items, info);
    // Checked after all branches, because each form reads the database from a different item:
    // Initial Catalog, Data Source, DBQ or Database.
    if (info.database.isEmpty())
        unsupported(QStringLiteral("no database named"));
    return info;
}

// Every type other than 2 takes the PostgreSQL form, so callers should pass only types 2 and 3.
QString ConnectionString::odbcString(const ConnectionInfo &info, const QString &extensionPath)
{
    if (info.serverType == 2) {
        QString s = QStringLiteral("Driver=SQLite3;Database=%1;").arg(odbcValue(info.database));
        if (!extensionPath.isEmpty())
            s += QStringLiteral("LoadExt=%1;").arg(odbcValue(extensionPath));
        return s + QStringLiteral("FKSupport=1;Timeout=%1;").arg(sqliteBusyTimeoutMs);
    }
    // Passing both values to one arg() call substitutes them in a single pass, so a %2 inside the
    // host name is left alone. The same holds for user and password below.
    QString s = QStringLiteral("Driver={PostgreSQL Unicode};Servername=%1;Database=%2;")
                    .arg(odbcValue(info.host), odbcValue(info.database));
    // The default of -1 leaves Port out of the string.
    if (info.port > 0)
        s += QStringLiteral("Port=%1;").arg(info.port);
    s += QStringLiteral("UID=%1;PWD=%2;").arg(odbcValue(info.user), odbcValue(info.password));
    // Booleans as numbers, and citext read as text of any length.
    return s + QStringLiteral("BoolsAsChar=0;UnknownsAsLongVarchar=1;TextAsLongVarchar=1;");
}

QString ConnectionString::masked(const QString &text)
{
    QList<Item> list;
    try {
        list = tokenize(text);
    } catch (const PlatformError &) {
        // Without item spans there is no telling where a password stands, so nothing of the text
        // is returned.
        return QStringLiteral("****");
    }
    QString out = text;
    // Goes from the last item to the first, since a replacement of another length shifts whatever
    // follows it and would spoil the offsets of later items.
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if (it->key == u"password" || it->key == u"pwd")
            out.replace(it->valueStart, it->valueEnd - it->valueStart, QStringLiteral("****"));
    }
    return out;
}

} // namespace zelmor::ado
