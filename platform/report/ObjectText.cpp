#include "ObjectText.h"

#include <VbFormat.h>

#include <QDateTime>

namespace zelmor::report {

namespace {

// SQLite hands date-times back as "yyyy-MM-dd HH:mm:ss" text.
QVariant asDate(const QVariant &value)
{
    if (value.metaType().id() != QMetaType::QString)
        return value;
    const QString text = value.toString();
    if (text.size() == 19 && text[4] == u'-' && text[7] == u'-' && text[10] == u' ') {
        // Read by hand: QDateTime::fromString costs more than the whole rest of a row.
        auto n = [&](int at, int len) { return QStringView(text).mid(at, len).toInt(); };
        const QDateTime dt(QDate(n(0, 4), n(5, 2), n(8, 2)), QTime(n(11, 2), n(14, 2), n(17, 2)));
        if (dt.isValid())
            return dt;
    }
    return value;
}

} // namespace

QString formatValue(const QVariant &value, const QString &pattern)
{
    if (value.isNull())
        return {};
    const QVariant v = asDate(value);
    if (pattern.isEmpty())
        return vb::AsText(v);
    return vb::Format(v, pattern);
}

} // namespace zelmor::report
