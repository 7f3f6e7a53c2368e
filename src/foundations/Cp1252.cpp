/*
 * Converts between QString and Windows-1252 bytes. Codes below 0x80 and from 0xA0 to 0xFF equal
 * their character, while the 32 codes 0x80..0x9F go through kAlti in both directions.
 */
#include "foundations/Cp1252.h"

namespace brelta {

namespace {
// 0x80..0x9F; the other codes equal their Latin-1 character.
constexpr char16_t kAlti[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
} // namespace

QByteArray Cp1252DaTesto(const QString& testo)
{
    QByteArray out;
    out.reserve(testo.size());
    for (const QChar c : testo) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        char b = '?';
        // Linear search of kAlti: entry i encodes as byte 0x80 + i. A character found nowhere,
        // such as U+0100, becomes "?".
        for (int i = 0; i < 32; ++i)
            if (kAlti[i] == u) {
                b = static_cast<char>(0x80 + i);
                break;
            }
        out.append(b);
    }
    return out;
}

QChar* DecodificaCp1252(QByteArrayView byte, QChar* out)
{
    for (const char ch : byte) {
        const auto b = static_cast<unsigned char>(ch);
        *out++ = b >= 0x80 && b <= 0x9F ? QChar(kAlti[b - 0x80]) : QChar(b);
    }
    return out;
}

QString TestoDaCp1252(const QByteArray& byte)
{
    // Sized in advance to one character per byte, which DecodificaCp1252 fills completely.
    QString out(byte.size(), Qt::Uninitialized);
    DecodificaCp1252(byte, out.data());
    return out;
}

} // namespace brelta
