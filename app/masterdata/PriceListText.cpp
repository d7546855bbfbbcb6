#include "PriceListText.h"

#include <PlatformError.h>

#include <QStringDecoder>

#include <optional>

namespace masterdata {

namespace {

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

} // namespace

QString decodePriceListText(const QByteArray &bytes)
{
    const QByteArrayView all(bytes);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decodeAs(QStringConverter::Utf8, all.sliced(3));
    if (bytes.startsWith("\xFF\xFE"))
        return decodeAs(QStringConverter::Utf16LE, all.sliced(2));
    if (bytes.startsWith("\xFE\xFF"))
        return decodeAs(QStringConverter::Utf16BE, all.sliced(2));

    if (std::optional<QString> text = validUtf8(all))
        return std::move(*text);

    // Qt's Windows-1252 (through ICU) maps the unassigned bytes to the C1 controls.
    QStringDecoder ansi("windows-1252", decoderFlags);
    if (!ansi.isValid())
        throw zelmor::PlatformError(75, QStringLiteral("Codifica Windows-1252 non disponibile"));
    return ansi.decode(all);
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
    if (first >= line.size())
        return {};
    return line.sliced(first, qMin(width, line.size() - first));
}

QStringView trimSpaces(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.sliced(first, last - first);
}

} // namespace masterdata
