/*
 * Turns a field value into its printed text: null gives an empty text, and a stored date-time
 * becomes a real one before the pattern or the default form applies.
 */
#include "ObjectText.h"

#include <VbDates.h>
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
    // Text of another length, or that does not parse, stays text.
    if (text.size() == 19)
        if (const auto stored = vb::ReadStoredDateTime(text))
            return QDateTime(stored->date, stored->time);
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
