#pragma once
// What kind of value a variant holds, as the conversions ask it before converting.

#include <QMetaType>
#include <QVariant>

namespace zelmor::vb::kinds {

inline bool isDateType(const QVariant &v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QDate || id == QMetaType::QDateTime || id == QMetaType::QTime;
}

// A string, bytes or a single character.
inline bool isText(const QVariant &v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar;
}

} // namespace zelmor::vb::kinds
