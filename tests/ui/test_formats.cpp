// The screens' amount and rate texts: what is typed is read exactly, what is shown is rounded once.
#include "ui/definitions/rate_screen.h"
#include "ui/toolkit/formats.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Amounts are held in ten-thousandths, so "1.234,56" reads as 1234,56 × 10000 = 12'345'600. A
// point is accepted only as a thousands separator in groups of three before the comma. At most
// four digits may follow the comma, and fourteen whole digits are the most that are read.
TEST(AmountText, TypedAmountsReadExactlyWithPointsOnlyBetweenGroups)
{
    const struct {
        const char* text;
        std::optional<std::int64_t> units;
    } cases[] = {
        { "1.234,56", 12'345'600 },
        { "1234,5678", 12'345'678 },
        { " -1.500 ", -15'000'000 },
        { ",5", 5'000 },
        { "-,5", -5'000 },
        { "12,", 120'000 },
        { "12345678901234", 123'456'789'012'340'000 },
        { "123456789012345", std::nullopt }, // fifteen whole digits
        { "12.5", std::nullopt }, // was read as 125
        { "1.2.3,4", std::nullopt }, // was read as 123,4
        { "1234.", std::nullopt },
        { "1,23456", std::nullopt },
        { ",", std::nullopt },
        { "", std::nullopt },
        { "- 5", std::nullopt },
        { "+5", std::nullopt },
        { "１２", std::nullopt }, // full-width digits were taken as digits
    };
    for (const auto& c : cases) {
        // -7 is a start value no case produces, so a refused text that still wrote into the amount
        // would show up.
        core::Money m = core::Money::fromUnits(-7);
        const bool read = ui::parseAmountText(QString::fromUtf8(c.text), m);
        EXPECT_EQ(read, c.units.has_value()) << c.text;
        // Comparing as optionals prints the expected and the read value side by side when a case
        // fails.
        EXPECT_EQ(read ? std::optional(m.units()) : std::nullopt, c.units) << c.text;
        if (!read) {
            EXPECT_EQ(m.units(), -7) << c.text; // a refused text leaves the amount alone
        }
    }
}

TEST(AmountText, ShownTextsRoundHalvesAwayAndReadBack)
{
    // -1.234,5650 has a half in the third decimal; rounding away from zero gives -1.234,57, not
    // -1.234,56.
    EXPECT_EQ(ui::moneyText(core::Money::fromUnits(-12'345'650)), QStringLiteral("-1.234,57"));
    // The editable text keeps a third or fourth decimal when it is not zero (1'250 units is 0,125)
    // and pads to two decimals otherwise, as 1234,00 on the next line shows.
    EXPECT_EQ(ui::editableAmountText(core::Money::fromUnits(1'250)), QStringLiteral("0,125"));
    EXPECT_EQ(ui::editableAmountText(core::Money::lira(1234)), QStringLiteral("1234,00"));
    EXPECT_EQ(ui::percentText(engine::Rate::fromUnits(14'500'000), 0), QStringLiteral("15"));
    // A rate unit is a hundred-millionth (14'500'000 is 14,5 percent, rounded to 15 above), so
    // -4'999 units is -0,004999 percent; rounded to two digits it is zero and is shown without a
    // minus sign.
    EXPECT_EQ(ui::percentText(engine::Rate::fromUnits(-4'999), 2), QStringLiteral("0,00"));
    EXPECT_EQ(ui::fractionText(engine::Rate::fromUnits(14'000'000), 4), QStringLiteral("0,1400"));
    // Each amount, down to a single unit, must come back unchanged after being turned into
    // editable text and parsed again.
    for (const std::int64_t units : { std::int64_t { 1 }, std::int64_t { -9'876'543'210 }, std::int64_t { 10'000 } }) {
        core::Money back;
        ASSERT_TRUE(ui::parseAmountText(ui::editableAmountText(core::Money::fromUnits(units)), back));
        EXPECT_EQ(back.units(), units);
    }
}

// The rate screens' fields: points group thousands in threes, or one point is the decimal separator.
TEST(RateFieldText, GroupsOfThreeOrOnePointAsTheDecimalSeparator)
{
    // Here a point followed by exactly three digits groups thousands ("1.234" is 1234); otherwise
    // a single point is the decimal separator ("20.75"). A point after a comma, or in uneven
    // groups, is refused.
    const struct {
        const char* text;
        std::optional<std::int64_t> units;
    } numbers[] = {
        { "1.234", 12'340'000 }, { "20.75", 207'500 }, { "297.270,5", 2'972'705'000 }, { " 7,59 ", 75'900 },
        { "1.2.3", std::nullopt }, { "12.5,3", std::nullopt }, { "1,5.3", std::nullopt }, { ".5", std::nullopt },
        { "5.", std::nullopt }, { "-5", std::nullopt }, { "20,12345", std::nullopt }, { "99999999999999", std::nullopt },
    };
    for (const auto& c : numbers) {
        core::Money m;
        const bool read = ui::rateFieldNumber(QString::fromLatin1(c.text), m);
        EXPECT_EQ(read ? std::optional(m.units()) : std::nullopt, c.units) << c.text;
    }
    core::Factor f;
    // A factor has six decimals: 1'000'906'347 units is 1000,906347, so the seven decimals of
    // "0,1234567" are refused.
    EXPECT_TRUE(ui::rateFieldFactor(QStringLiteral("1.000,906347"), f));
    EXPECT_EQ(f, core::Factor::fromUnits(1'000'906'347));
    EXPECT_TRUE(ui::rateFieldFactor(QStringLiteral("0.906347"), f));
    EXPECT_EQ(f, core::Factor::fromUnits(906'347));
    EXPECT_FALSE(ui::rateFieldFactor(QStringLiteral("0,1234567"), f));
}

} // namespace
