#include "Windows1252.h"

namespace win1252 {

namespace {

// 0x80..0x9F; 0 where the code page leaves the byte undefined (it is read as the C1
// control of the same number, as Windows does).
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

QString decode(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        const char16_t mapped = b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : 0;
        out += QChar(mapped ? mapped : char16_t(b));
    }
    return out;
}

std::optional<QByteArray> encode(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u < 0x100)) {
            out += char(u);
            continue;
        }
        int found = -1;
        for (int i = 0; i < 32 && found < 0; ++i) {
            if (kHigh[i] ? kHigh[i] == u : u == 0x80 + i)
                found = i;
        }
        if (found < 0)
            return std::nullopt;
        out += char(0x80 + found);
    }
    return out;
}

} // namespace win1252
