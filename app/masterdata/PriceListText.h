#pragma once
// The text of a price-list file: its decoding, its lines and the fixed-position fields
// that the readers cut from them.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

namespace masterdata {

// A UTF-8 or UTF-16 byte-order mark gives that encoding (the mark is not part of the
// text); without one the bytes are UTF-8 when they are valid UTF-8, else Windows-1252,
// whose five unassigned bytes give the control characters of the same value (U+0081 ...).
// Throws PlatformError when the Windows-1252 decoder is missing.
QString decodePriceListText(const QByteArray &bytes);

// The lines of a text, as views into it. A line ends at CR, CRLF or LF, the ending not
// being part of it; a last line without an ending counts, a final ending adds no line.
QList<QStringView> splitPriceListLines(QStringView text);

// The `width` characters from the 1-based position `from`; a shorter line gives what
// remains, possibly nothing.
QStringView fieldAt(QStringView line, qsizetype from, qsizetype width);

// The text without its leading and trailing spaces; tabs and other blanks stay.
QStringView trimSpaces(QStringView text);

} // namespace masterdata
