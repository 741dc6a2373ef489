/*
 * Checks the tckn eleven-digit checksum and IBAN check digits. Each table case goes through the
 * validator. Completion from nine digits must append both check digits, or return empty when it
 * cannot. An IBAN built from a country code and a BBAN must pass the same validator.
 */
#include "core/identity.h"

#include <gtest/gtest.h>

namespace {

struct TcknCase {
    const char* number;
    bool valid;
};

TEST(Identity, TcknChecksum)
{
    const TcknCase cases[] = {
        // 123456789: odd 1+3+5+7+9=25, even 2+4+6+8=20, d10=(175-20)%10=5, d11=(45+5)%10=0
        { "12345678950", true },
        { "12345678951", false }, // last digit wrong
        { "12345678940", false }, // tenth digit wrong
        { "02345678950", false }, // leading zero
        { "1234567895", false }, // ten digits
        { "1234567895A", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::tcknValid(c.number), c.valid) << c.number;
    // Completion appends the tenth and eleventh digits worked out in the case comment above, so
    // the nine-digit stem 123456789 becomes the one valid number in the table.
    EXPECT_EQ(core::tcknComplete("123456789"), "12345678950");
    // A leading zero makes the stem unusable, so completion gives an empty string rather than a
    // number.
    EXPECT_EQ(core::tcknComplete("023456789"), "");
}

TEST(Identity, Iban)
{
    // A published Turkish example IBAN.
    EXPECT_TRUE(core::ibanValid("TR330006100519786457841326"));
    EXPECT_FALSE(core::ibanValid("TR330006100519786457841327"));
    EXPECT_FALSE(core::ibanValid("TR33000610051978645784132")); // 25 characters
    // Lower-case country letters are refused even though the digits match the valid case above.
    EXPECT_FALSE(core::ibanValid("tr330006100519786457841326"));
    const std::string built = core::ibanFromBban("TR", "0006100519786457841326");
    EXPECT_EQ(built, "TR330006100519786457841326");
    EXPECT_TRUE(core::ibanValid(core::ibanFromBban("TR", "0001000000000000000012")));
}

} // namespace
