#pragma once
// The Windows-1252 code page, in which the older programs of the suite wrote their
// settings files: Latin-1 with printable characters in 0x80..0x9F.

#include <QByteArray>
#include <QString>

#include <optional>

namespace win1252 {

QString decode(const QByteArray &bytes);
// Empty when a character has no place in the code page.
std::optional<QByteArray> encode(const QString &text);

} // namespace win1252
