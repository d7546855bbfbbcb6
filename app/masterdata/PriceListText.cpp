/*
 * Turns the raw bytes of a price-list file into text and cuts that text into lines and
 * fixed-position fields. decodePriceListText settles the encoding in steps: byte-order mark,
 * strict UTF-8, then a count of good and foreign bytes that chooses between patched UTF-8 and
 * Windows-1252. splitPriceListLines then gives views of the lines, linesHolding turns the
 * positions of patched characters into line numbers, and fieldAt cuts a line by characters. The
 * views own nothing, so the decoded text must outlive them unchanged.
 */
#include "PriceListText.h"

#include <PlatformError.h>

#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <optional>

namespace masterdata {

namespace {

// Stateless makes a sequence cut off at the end of the input an error at once instead of something
// kept for a next call. ConvertInitialBom keeps a leading U+FEFF as a character; validUtf8 starts
// a new decoder for each block, and without the flag one at a block's start would vanish.
constexpr auto decoderFlags = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

QString decodeAs(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(encoding, decoderFlags);
    return decoder.decode(bytes);
}

// The text when the bytes are valid UTF-8. They are decoded in blocks, so that a file
// in another encoding is given up at its first foreign byte rather than at its end.
// A block ends before a character's first byte, so that no character is split.
std::optional<QString> validUtf8(QByteArrayView bytes)
{
    constexpr qsizetype block = 1 << 20;
    auto isContinuation = [&](qsizetype at) { return (static_cast<unsigned char>(bytes[at]) & 0xC0) == 0x80; };
    QString text;
    text.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        qsizetype end = qMin(at + block, bytes.size());
        // Steps back while the next block would begin inside a character. A euro sign (E2 82 AC)
        // at 1048574 has its last byte at 1048576, so end goes back two places to 1048574. Three
        // steps suffice for the longest character, and end > at + 1 keeps every block at one byte
        // or more, so the loop advances.
        for (int back = 0; back < 3 && end < bytes.size() && end > at + 1 && isContinuation(end); ++back)
            --end;
        QStringDecoder decoder(QStringConverter::Utf8, decoderFlags);
        text += decoder.decode(bytes.sliced(at, end - at));
        if (decoder.hasError())
            return std::nullopt;
        at = end;
    }
    return text;
}

// The length of the UTF-8 character starting at p, 0 when no character starts there
// (a stray continuation byte, an overlong form, a surrogate, a truncated sequence).
int utf8Length(const unsigned char *p, qsizetype left)
{
    const unsigned char b = p[0];
    if (b < 0x80)
        return 1;
    // The length is tested before the byte is read, so a sequence cut off by the end of the data
    // gives 0 without reading past it.
    const auto follows = [&](int i, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return i < left && p[i] >= low && p[i] <= high;
    };
    if (b >= 0xC2 && b <= 0xDF)
        return follows(1) ? 2 : 0;
    // The narrower second-byte ranges shut out what the lead byte alone cannot: overlong forms
    // after E0 and F0, surrogates after ED, values above U+10FFFF after F4. C0 and C1 could only
    // start overlong forms and fall through to 0.
    if (b == 0xE0)
        return follows(1, 0xA0) && follows(2) ? 3 : 0;
    if (b == 0xED)
        return follows(1, 0x80, 0x9F) && follows(2) ? 3 : 0;
    if (b >= 0xE1 && b <= 0xEF)
        return follows(1) && follows(2) ? 3 : 0;
    if (b == 0xF0)
        return follows(1, 0x90) && follows(2) && follows(3) ? 4 : 0;
    if (b >= 0xF1 && b <= 0xF3)
        return follows(1) && follows(2) && follows(3) ? 4 : 0;
    if (b == 0xF4)
        return follows(1, 0x80, 0x8F) && follows(2) && follows(3) ? 4 : 0;
    return 0;
}

struct Utf8Census {
    qsizetype multiByte = 0; // valid characters of two bytes or more
    qsizetype foreign = 0;   // bytes that start no valid character
};

Utf8Census utf8Census(QByteArrayView bytes)
{
    Utf8Census census;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype size = bytes.size();
    for (qsizetype at = 0; at < size;) {
        // Plain ASCII text is passed over eight bytes at a time.
        quint64 word;
        // The mask tests the top bit of each byte, so byte order does not matter; memcpy is used
        // because p + at may not be aligned for a quint64.
        if (at + 8 <= size && (std::memcpy(&word, p + at, 8), (word & 0x8080808080808080ULL) == 0)) {
            at += 8;
            continue;
        }
        if (p[at] < 0x80) {
            ++at;
            continue;
        }
        const int length = utf8Length(p + at, size - at);
        if (length == 0) {
            ++census.foreign;
            // Only the one byte is passed over, so a good character right behind it still counts:
            // E2 C3 A0 gives one foreign byte and one multi-byte character.
            ++at;
        } else {
            ++census.multiByte;
            at += length;
        }
    }
    return census;
}

QStringDecoder windows1252()
{
    // Asked for by name, as QStringConverter::Encoding has no value for it; whether it exists
    // depends on the Qt build.
    QStringDecoder ansi("windows-1252", decoderFlags);
    if (!ansi.isValid())
        throw zelmor::PlatformError(75, QStringLiteral("Codifica Windows-1252 non disponibile"));
    return ansi;
}

// Qt's Windows-1252 (through ICU) maps the unassigned bytes to the C1 controls.
const QString &windows1252Upper()
{
    // Built at the first call, with byte b at index b - 0x80, so the euro sign (0x80) comes first.
    // If windows1252 throws, the table stays unset and the next call tries again.
    static const QString upper = [] {
        QByteArray bytes;
        for (int b = 0x80; b <= 0xFF; ++b)
            bytes += char(b);
        QStringDecoder ansi = windows1252();
        return QString(ansi.decode(bytes));
    }();
    return upper;
}

// UTF-8 text in which each byte that starts no character stands for its Windows-1252
// character.
DecodedPriceList mixedUtf8(QByteArrayView bytes)
{
    const QString &upper = windows1252Upper();
    DecodedPriceList decoded;
    decoded.text.reserve(bytes.size());
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype run = 0;
    for (qsizetype at = 0; at < size;) {
        const int length = p[at] < 0x80 ? 1 : utf8Length(p + at, size - at);
        if (length > 0) {
            at += length;
            continue;
        }
        // The good bytes since the last foreign one are decoded in one go. For C3 A0 E8 78 the run
        // gives "à", position 1 is noted, E8 becomes "è" and the tail gives "x". The position is
        // taken before the character is appended, so it is that character's own index.
        decoded.text += QString::fromUtf8(bytes.sliced(run, at - run));
        decoded.invalidAt.append(decoded.text.size());
        // The index cannot be negative: bytes below 0x80 got length 1 above and never come here.
        decoded.text += upper[p[at] - 0x80];
        run = ++at;
    }
    decoded.text += QString::fromUtf8(bytes.sliced(run));
    return decoded;
}

bool isSurrogate(QChar c)
{
    return (c.unicode() & 0xF800) == 0xD800;
}

// The index of the code unit after `count` characters from `at`, or the text's end.
qsizetype advanceCharacters(QStringView text, qsizetype at, qsizetype count)
{
    // A surrogate without its partner counts as one character, as it does in characterCount.
    for (; count > 0 && at < text.size(); --count)
        at += text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
    return at;
}

} // namespace

QString priceListEncodingName(PriceListEncoding encoding)
{
    switch (encoding) {
    case PriceListEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case PriceListEncoding::Utf8WithMark:
        return QStringLiteral("UTF-8 (con BOM)");
    case PriceListEncoding::Utf16LE:
        return QStringLiteral("UTF-16 LE");
    case PriceListEncoding::Utf16BE:
        return QStringLiteral("UTF-16 BE");
    case PriceListEncoding::Windows1252:
        break;
    }
    return QStringLiteral("Windows-1252");
}

DecodedPriceList decodePriceListText(const QByteArray &bytes)
{
    const QByteArrayView all(bytes);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {decodeAs(QStringConverter::Utf8, all.sliced(3)), PriceListEncoding::Utf8WithMark, {}};
    if (bytes.startsWith("\xFF\xFE"))
        return {decodeAs(QStringConverter::Utf16LE, all.sliced(2)), PriceListEncoding::Utf16LE, {}};
    if (bytes.startsWith("\xFE\xFF"))
        return {decodeAs(QStringConverter::Utf16BE, all.sliced(2)), PriceListEncoding::Utf16BE, {}};

    // Plain ASCII and an empty file end here as UTF-8, so the count below is only made when some
    // byte is not valid.
    if (std::optional<QString> text = validUtf8(all))
        return {std::move(*text), PriceListEncoding::Utf8, {}};
    const Utf8Census census = utf8Census(all);
    // With three multi-byte characters, three foreign bytes still leave the file UTF-8 and a
    // fourth makes it Windows-1252.
    if (census.multiByte > 0 && census.foreign <= census.multiByte)
        return mixedUtf8(all);
    QStringDecoder ansi = windows1252();
    return {ansi.decode(all), PriceListEncoding::Windows1252, {}};
}

QList<int> linesHolding(const QList<QStringView> &lines, const QList<qsizetype> &at, QStringView text)
{
    QList<int> numbers;
    qsizetype line = 0;
    for (const qsizetype position : at) {
        const QChar *const c = text.data() + position;
        while (line < lines.size() && lines[line].data() + lines[line].size() <= c)
            ++line;
        // A position on a line ending belongs to no line.
        if (line == lines.size())
            break;
        if (c >= lines[line].data() && (numbers.isEmpty() || numbers.last() != int(line + 1)))
            numbers.append(int(line + 1));
    }
    return numbers;
}

QList<QStringView> splitPriceListLines(QStringView text)
{
    QList<QStringView> lines;
    const QChar *p = text.data();
    const QChar *const end = p + text.size();
    const QChar *start = p;
    while (p != end) {
        const char16_t c = p->unicode();
        if (c != u'\r' && c != u'\n') {
            ++p;
            continue;
        }
        // Blank lines are kept as empty views, so that index + 1 remains the line number in the
        // file, as linesHolding and readPrimusLines count it.
        lines.append(QStringView(start, p));
        ++p;
        if (c == u'\r' && p != end && p->unicode() == u'\n')
            ++p;
        start = p;
    }
    if (start != end)
        lines.append(QStringView(start, end));
    return lines;
}

QStringView fieldAt(QStringView line, qsizetype from, qsizetype width)
{
    const qsizetype first = from - 1;
    const qsizetype reach = qMin(line.size(), first + width);
    // Without surrogates up to the field's end, characters and code units are the same and the
    // field is cut directly. From 14 with width 103, a line of 100 gives its last 87 units and a
    // line of 10 gives nothing. `from` must be at least 1.
    if (std::none_of(line.begin(), line.begin() + reach, isSurrogate)) {
        if (first >= line.size())
            return {};
        return line.sliced(first, reach - first);
    }
    // Here characters have to be counted from the line's start: after a leading emoji, position 2
    // begins at code unit 2.
    const qsizetype start = advanceCharacters(line, 0, first);
    return line.sliced(start, advanceCharacters(line, start, width) - start);
}

qsizetype characterCount(QStringView text)
{
    qsizetype count = text.size();
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) {
            --count;
            ++i;
        }
    }
    return count;
}

QStringView leftCharacters(QStringView text, qsizetype count)
{
    // A count beyond the text gives the whole text.
    return text.left(advanceCharacters(text, 0, count));
}

QStringView trimSpaces(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    // On a text of spaces alone the first loop has already brought first up to last, so this one
    // does not run and the result is empty.
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.sliced(first, last - first);
}

} // namespace masterdata
