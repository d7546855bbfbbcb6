/*
 * Builds a connection string in one pass over the template of the server type, copying plain
 * characters and putting a value in place of each placeholder. The scan moves over the template
 * and not over the output, so inserted text is not searched again. Depending on the type a value
 * is quoted or checked for forbidden characters, and the first one that fails discards the whole
 * string.
 */
#include "ConnectionTemplate.h"

#include <SqliteSetup.h>

#include <QRegularExpression>
#include <QStringList>

namespace zelmor::security {

namespace {

bool quotedType(int serverType)
{
    return serverType == 0 || serverType == 1;
}

bool holdsPlaceholder(const QString &value)
{
    static const QRegularExpression placeholder(QStringLiteral("@0[1-4]"));
    return value.contains(placeholder);
}

bool odbcAllowed(const QString &value)
{
    return !value.contains(u';') && !value.contains(u'{') && !value.contains(u'}') && !holdsPlaceholder(value);
}

// A value as our connection-string reader takes it back unchanged; empty with ok false
// when it holds both kinds of quote.
QString quoted(const QString &value, bool *ok)
{
    *ok = true;
    // The quote that the value does not contain is chosen: a"b becomes 'a"b', and it's becomes
    // "it's".
    if (!value.contains(u'"'))
        return u'"' + value + u'"';
    if (!value.contains(u'\''))
        return u'\'' + value + u'\'';
    *ok = false;
    return {};
}

} // namespace

QString ConnectionTemplate::forServerType(int serverType)
{
    switch (serverType) {
    case 0:
        return QStringLiteral("Provider=PostgreSQL;Password=@01;User Id=@02;Initial Catalog=@03;Data Source=@04");
    case 1:
        // Only @03 occurs here, and fill() checks a value only when it meets its placeholder, so a
        // password or user name cannot cause a refusal for this type.
        return QStringLiteral("Provider=SQLite;Data Source=@03;Persist Security Info=False");
    case 2:
        return QStringLiteral("Provider=MSDASQL.1;DBQ=@03;Driver=@04;LoadExt=%1;FKSupport=1")
            .arg(ado::SqliteSetup::extensionPath());
    case 3:
        return QStringLiteral("Provider=MSDASQL.1;Driver=PostgreSQL Unicode;Server=@04;Database=@03;Uid=@02;Pwd=@01");
    default:
        return {};
    }
}

QString ConnectionTemplate::refusedMessage()
{
    return QStringLiteral("Caratteri non ammessi nel nome del server o del database.");
}

// The placeholder number (1 to 4) at position at of text, or 0.
static int placeholderAt(const QString &text, qsizetype at)
{
    // Three characters must remain: in a text of 10, position 7 is the last that can match.
    if (at + 2 >= text.size() || text.at(at) != u'@' || text.at(at + 1) != u'0')
        return 0;
    const QChar digit = text.at(at + 2);
    return (digit >= u'1' && digit <= u'4') ? digit.unicode() - u'0' : 0;
}

QString ConnectionTemplate::fill(int serverType, const ConnectionValues &values, bool *refused)
{
    if (refused)
        *refused = false;
    // An unknown type gives an empty template, so the loop does not run and the result is empty
    // with *refused false, which tells it apart from a refused value.
    const QString text = forServerType(serverType);
    // The order must follow the placeholder numbers: @03 gives number 3 and reads index 2, the
    // database.
    const QStringList ordered{values.password, values.user, values.database, values.server};
    QString out;
    for (qsizetype i = 0; i < text.size();) {
        const int number = placeholderAt(text, i);
        if (number == 0) {
            out += text.at(i++);
            continue;
        }
        const QString &value = ordered.at(number - 1);
        bool ok = true;
        if (quotedType(serverType))
            out += quoted(value, &ok);
        else {
            ok = odbcAllowed(value);
            out += value;
        }
        if (!ok) {
            if (refused)
                *refused = true;
            return {};
        }
        // Skips the whole placeholder, which is three characters long whatever the length of the
        // value.
        i += 3;
    }
    return out;
}

} // namespace zelmor::security
