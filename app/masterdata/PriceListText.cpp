#include "PriceListText.h"

#include <PlatformError.h>

#include <QStringDecoder>

namespace masterdata {

namespace {

constexpr auto decoderFlags = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

bool startsWith(const QByteArray &bytes, std::initializer_list<unsigned char> mark)
{
    if (bytes.size() < qsizetype(mark.size()))
        return false;
    qsizetype i = 0;
    for (unsigned char b : mark) {
        if (static_cast<unsigned char>(bytes[i++]) != b)
            return false;
    }
    return true;
}

QString decodeAs(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(encoding, decoderFlags);
    return decoder.decode(bytes);
}

} // namespace

QString decodePriceListText(const QByteArray &bytes)
{
    const QByteArrayView all(bytes);
    if (startsWith(bytes, {0xEF, 0xBB, 0xBF}))
        return decodeAs(QStringConverter::Utf8, all.sliced(3));
    if (startsWith(bytes, {0xFF, 0xFE}))
        return decodeAs(QStringConverter::Utf16LE, all.sliced(2));
    if (startsWith(bytes, {0xFE, 0xFF}))
        return decodeAs(QStringConverter::Utf16BE, all.sliced(2));

    QStringDecoder utf8(QStringConverter::Utf8, decoderFlags);
    QString text = utf8.decode(all);
    if (!utf8.hasError())
        return text;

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
