#pragma once
// The text of a price-list file: its decoding, its lines and the fixed-position fields
// that the readers cut from them.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

namespace masterdata {

enum class PriceListEncoding { Utf8, Utf8WithMark, Utf16LE, Utf16BE, Windows1252 };

// "UTF-8", "UTF-8 (con BOM)", "UTF-16 LE", "UTF-16 BE", "Windows-1252".
QString priceListEncodingName(PriceListEncoding encoding);

struct DecodedPriceList {
    QString text;
    PriceListEncoding encoding = PriceListEncoding::Utf8;
    // Positions in text of the characters that stand for bytes that were not UTF-8, in order.
    QList<qsizetype> invalidAt;
};

// A UTF-8 or UTF-16 byte-order mark gives that encoding (the mark is not part of the
// text). Without one the bytes are UTF-8 when they hold at least one multi-byte UTF-8
// character and no more bytes outside UTF-8 than such characters: a UTF-8 file that an
// editor left a few foreign bytes in stays UTF-8, each foreign byte read as its
// Windows-1252 character and its position kept. Otherwise the whole text is
// Windows-1252, whose five unassigned bytes give the control characters of the same
// value (U+0081 ...). Throws PlatformError when the Windows-1252 decoder is missing.
DecodedPriceList decodePriceListText(const QByteArray &bytes);

// The 1-based numbers of the lines that hold a position of `at` (sorted), each once.
QList<int> linesHolding(const QList<QStringView> &lines, const QList<qsizetype> &at, QStringView text);

// The lines of a text, as views into it. A line ends at CR, CRLF or LF, the ending not
// being part of it; a last line without an ending counts, a final ending adds no line.
QList<QStringView> splitPriceListLines(QStringView text);

// The `width` characters from the 1-based position `from`; a shorter line gives what
// remains, possibly nothing. Positions count characters, so a character beyond the
// 16-bit range (an emoji) takes one position and is never split.
QStringView fieldAt(QStringView line, qsizetype from, qsizetype width);

// The number of characters of a text, a pair of UTF-16 surrogates counting as one.
qsizetype characterCount(QStringView text);
// The first `count` characters of a text, never half a surrogate pair.
QStringView leftCharacters(QStringView text, qsizetype count);

// The text without its leading and trailing spaces; tabs and other blanks stay.
QStringView trimSpaces(QStringView text);

} // namespace masterdata
