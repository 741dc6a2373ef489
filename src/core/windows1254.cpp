/*
 * Maps single Windows-1254 bytes to Unicode characters and back with a fixed in-program table: a
 * byte below 0x80 is its own character, 0x80..0x9F come from kHigh and the rest from
 * latinOrTurkish, and encoding searches that same mapping backwards.
 */
#include "core/windows1254.h"

namespace core {

namespace {

    // 0x80..0x9F; 0xFFFD where the code page defines nothing.
    constexpr char32_t kHigh[32] = { 0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
        0x0160, 0x2039, 0x0152, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0xFFFD, 0x0178 };

    // 0xA0..0xFF follow Latin-1 except the six Turkish letters.
    char32_t latinOrTurkish(unsigned char b)
    {
        switch (b) {
        case 0xD0: return 0x011E; // Ğ
        case 0xDD: return 0x0130; // İ
        case 0xDE: return 0x015E; // Ş
        case 0xF0: return 0x011F; // ğ
        case 0xFD: return 0x0131; // ı
        case 0xFE: return 0x015F; // ş
        default: return b;
        }
    }

} // namespace

char32_t fromWindows1254(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte < 0xA0)
        return kHigh[byte - 0x80];
    return latinOrTurkish(byte);
}

std::optional<unsigned char> toWindows1254(char32_t c)
{
    if (c < 0x80)
        return static_cast<unsigned char>(c);
    // Excluded first so that an undefined byte, which decodes to U+FFFD, is never returned as an
    // encoding.
    if (c == 0xFFFD)
        return std::nullopt;
    // A linear search over the 128 high bytes through fromWindows1254 keeps decoding and encoding
    // in agreement; U+00D0 has no byte, because 0xD0 decodes to a Turkish letter instead.
    for (unsigned b = 0x80; b <= 0xFF; ++b)
        if (fromWindows1254(static_cast<unsigned char>(b)) == c)
            return static_cast<unsigned char>(b);
    return std::nullopt;
}

bool fitsWindows1254(std::u32string_view text)
{
    for (char32_t c : text)
        if (!toWindows1254(c))
            return false;
    return true;
}

std::u32string decodeWindows1254(std::string_view bytes)
{
    std::u32string out;
    out.reserve(bytes.size());
    for (char b : bytes)
        out.push_back(fromWindows1254(static_cast<unsigned char>(b)));
    return out;
}

} // namespace core
