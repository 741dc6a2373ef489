// The Turkish code page both ways: the six letters that differ from Latin-1, the 0x80 row, the holes,
// and characters it cannot hold.
#include "core/windows1254.h"

#include <gtest/gtest.h>

namespace {

TEST(Windows1254, EveryDefinedByteComesBackAndTheTurkishLettersSitWhereTheyShould)
{
    int defined = 0;
    for (unsigned b = 0; b <= 0xFF; ++b) {
        const char32_t c = core::fromWindows1254(static_cast<unsigned char>(b));
        if (c == 0xFFFD)
            continue;
        ++defined;
        ASSERT_EQ(core::toWindows1254(c), static_cast<unsigned char>(b)) << b;
    }
    EXPECT_EQ(defined, 249); // 0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D and 0x9E are undefined
    EXPECT_EQ(core::decodeWindows1254("\xDD\xFE\xE7\xF0\xFD \x80"), U"İşçğı €");
    EXPECT_EQ(core::toWindows1254(U'Ğ'), 0xD0);
}

TEST(Windows1254, TextsItCannotHold)
{
    EXPECT_TRUE(core::fitsWindows1254(U"ÇALIŞKAN ÖĞRETMEN İŞÇİ ı ş ğ ü ö ç — “” €"));
    for (const char32_t* text : { U"Ð", U"ý", U"Ǆ", U"中", U"😀", U"\uFFFD" })
        EXPECT_FALSE(core::fitsWindows1254(text));
}

} // namespace
