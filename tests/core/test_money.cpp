/*
 * Exercises the fixed-point money type. Amounts are integer units of 0.0001, built from literals
 * without floating error and rounded halves away from zero. Products and quotients go through a
 * wide intermediate and are rounded once back to four decimals. Amounts also convert to doubles,
 * to Turkish display text and from decimal text. Out-of-range results throw overflow_error, and a
 * zero divisor throws domain_error.
 */
#include "core/money.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

namespace {

using core::Money;
using namespace core::money_literals;

TEST(Money, LiteralIsExact)
{
    EXPECT_EQ((20'002.50_tl).units(), 200'025'000);
    EXPECT_EQ((0.0001_tl).units(), 1);
    EXPECT_EQ((7_tl).units(), 70'000);
    // Negation works on the integer units: 1.5 is 15,000 units, so its negative must equal
    // fromUnits(-15,000).
    EXPECT_EQ(-(1.5_tl), Money::fromUnits(-15'000));
}

struct RoundCase {
    Money in;
    Money kurus; // YUVARLA1
    Money lira; // YUVARLA
};

TEST(Money, RoundsHalvesAwayFromZero)
{
    // Each row is rounded to two decimals and to whole units, each time from the unrounded input.
    // For example 12.4999 gives 12.50 at two places but 12 at whole units; rounding the 12.50
    // again would have given 13.
    const RoundCase cases[] = {
        { 0.125_tl, 0.13_tl, 0_tl },
        { 0.124_tl, 0.12_tl, 0_tl },
        { -(0.125_tl), -(0.13_tl), 0_tl },
        { 12.5_tl, 12.5_tl, 13_tl },
        { -(12.5_tl), -(12.5_tl), -(13_tl) },
        { 12.4999_tl, 12.5_tl, 12_tl },
        { 600.075_tl, 600.08_tl, 600_tl },
        { 1'850.925_tl, 1'850.93_tl, 1'851_tl },
        { 0.0049_tl, 0_tl, 0_tl },
        { 0_tl, 0_tl, 0_tl },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::YUVARLA1(c.in), c.kurus) << c.in;
        EXPECT_EQ(core::YUVARLA(c.in), c.lira) << c.in;
    }
}

TEST(Money, ProductsAndQuotientsComeBackToFourDecimals)
{
    // mulDiv scales by a ratio of integers: 5,002.50 × 37 / 100 is exactly 1,850.925, which fits
    // in four decimals and comes back unrounded.
    EXPECT_EQ(core::mulDiv(5'002.50_tl, 37, 100), 1'850.925_tl);
    EXPECT_EQ(core::mulDiv(20'002.50_tl, 1, 100), 200.025_tl);
    // Division by an integer rounds the fourth decimal half away from zero, and the same way for
    // negatives: 666.66666… becomes 666.6667 and its negation becomes -666.6667.
    EXPECT_EQ(1'000_tl / 30, 33.3333_tl); // 33.33333...
    EXPECT_EQ(2'000_tl / 3, 666.6667_tl); // 666.66666...
    EXPECT_EQ(-(2'000_tl) / 3, -(666.6667_tl));
    // Multiplying two amounts gives an amount: 29.5 × 100.01 = 2,950.295 exactly, so nothing is
    // rounded.
    EXPECT_EQ(29.5_tl * 100.01_tl, 2'950.295_tl);
}

struct ExactCase {
    const char* name;
    Money result;
    Money expected;
};

// Every product and quotient is the exact rational held to four decimals, halves away from zero,
// whatever its size and however many factors it has.
TEST(Money, ExactProductsAndQuotientsRoundOnce)
{
    // mulDiv also accepts amounts as its numerator and denominator, so 29/30 of an amount is taken
    // in one step with a single rounding.
    const Money thirty = 30_tl;
    // Half-unit cases pin the rounding: 0.0001 × 0.5 is 0.00005, which rounds to 0.0001 and to
    // -0.0001 for its negative. 0.0001 × 0.4999 falls just below half and gives zero. product
    // takes two, three or four factors.
    const ExactCase cases[] = {
        { "half a unit up", core::product(0.0001_tl, 0.5_tl), 0.0001_tl },
        { "half a unit down", core::product(-(0.0001_tl), 0.5_tl), -(0.0001_tl) },
        { "just below half", core::product(0.0001_tl, 0.4999_tl), 0_tl },
        // 922,337,203.6854 x 9,999.9999: the product of the units needs 128 bits
        { "wide product", core::product(922'337'203.6854_tl, 9'999.9999_tl), 9'223'371'944'620.2796_tl },
        { "negative divisor", core::mulDiv(1_tl, 1, -8), -(0.125_tl) },
        { "half by a negative divisor", core::mulDiv(0.0001_tl, 1, -2), -(0.0001_tl) },
        // 30,000 / 0.7234 = 41,470.83218...
        { "whole-number ratio", core::mulDiv(30'000_tl, 10'000, 7'234), 41'470.8322_tl },
        // 1,000.07 / 30 x 29 = 966.7343...; 33.3357 x 29 would give 966.7353
        { "proration", core::mulDiv(1'000.07_tl, 29_tl, thirty), 966.7343_tl },
        { "proration, half", core::mulDiv(0.0003_tl, 5_tl, thirty), 0.0001_tl }, // 0.00005
        { "quotient", core::quotient(777.77_tl, 7.5_tl), 103.7027_tl }, // 103.702666...
        { "quotient, half", core::quotient(0.0001_tl, 2_tl), 0.0001_tl },
        { "quotient, negative half", core::quotient(-(0.0001_tl), 2_tl), -(0.0001_tl) },
        // 0.5 x 0.0001 x 0.5 = 0.000025; rounding after the first product would give 0.0001
        { "three factors", core::product(0.5_tl, 0.0001_tl, 0.5_tl), 0_tl },
        { "three factors, half", core::product(0.5_tl, 0.0001_tl, 1_tl), 0.0001_tl },
        { "four factors", core::product(4_tl, 160_tl, 1.25_tl, 1.75_tl), 1'400_tl },
        // 0.0000375; rounding after any product on the way would give 0.0001
        { "four factors, one rounding", core::product(0.0003_tl, 0.5_tl, 0.5_tl, 0.5_tl), 0_tl },
        { "whole multiple", 1'850.9251_tl * 3, 5'552.7753_tl },
        { "whole multiple, left", -2 * 0.0001_tl, -(0.0002_tl) },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result, c.expected) << c.name;
    }
}

TEST(Money, ResultsOutsideTheRangeThrow)
{
    // INT64_MAX units is 922,337,203,685,477.5807, the largest amount; doubling it or squaring it
    // cannot fit back into 64 bits.
    const Money largest = Money::fromUnits(INT64_MAX);
    EXPECT_THROW(largest * 2, std::overflow_error);
    EXPECT_THROW(core::product(largest, largest), std::overflow_error);
    EXPECT_THROW(core::product(largest, largest, largest), std::overflow_error);
    // One negated factor among four still overflows, so a negative intermediate is range-checked
    // as well.
    EXPECT_THROW(core::product(largest, -largest, largest, largest), std::overflow_error);
    EXPECT_THROW(core::quotient(1_tl, 0_tl), std::domain_error);
    EXPECT_THROW(core::mulDiv(1_tl, 1, 0), std::domain_error);
    // Large but in range: the 128-bit intermediate comes back.
    EXPECT_EQ(core::product(largest, 1_tl), largest);
    // largest × largest / largest comes back only if the product is held wider than 64 bits until
    // the division.
    EXPECT_EQ(core::mulDiv(largest, largest, largest), largest);
    EXPECT_EQ(core::product(largest, 1_tl, 1_tl, -(1_tl)), -largest);
}

TEST(Money, DatabaseBoundary)
{
    // The double's tiny binary error after 0.1 + 0.2 must vanish when the value becomes units,
    // giving exactly 3,000 units.
    EXPECT_EQ(Money::fromDouble(0.1 + 0.2), 0.3_tl); // 0.30000000000000004
    EXPECT_EQ(Money::fromDouble(1'850.93), 1'850.93_tl);
    EXPECT_EQ(Money::fromDouble(-1'500.0), -(1'500_tl));
    EXPECT_DOUBLE_EQ((17'002.12_tl).toDouble(), 17'002.12);
}

TEST(Money, TurkishText)
{
    // Display text groups thousands with dots and uses a comma before two decimals rounded half
    // away from zero. For example 999.999 carries over into 1.000,00.
    EXPECT_EQ(core::toTurkishText(1'234.56_tl), "1.234,56");
    EXPECT_EQ(core::toTurkishText(0_tl), "0,00");
    EXPECT_EQ(core::toTurkishText(-(1'500_tl)), "-1.500,00");
    EXPECT_EQ(core::toTurkishText(999.999_tl), "1.000,00");
    EXPECT_EQ(core::toTurkishText(1'234'567.895_tl), "1.234.567,90");
    EXPECT_EQ(core::toTurkishText(100_tl), "100,00");
    // Decimal text keeps all four places, a dot separator and no grouping, and shows the sign even
    // for one unit.
    EXPECT_EQ(core::toDecimalText(-(0.0001_tl)), "-0.0001");
}

// The one reader of decimal text: amounts keep four places, factors six, and nothing else gets in.
TEST(DecimalText, AmountsFourPlacesFactorsSixNothingElse)
{
    // The units scale with the allowed places: with six, 5,2686 is 5,268,600; with four, 1850,93
    // is 18,509,300. Either comma or dot may separate the decimals. Grouping dots, exponents, a
    // bare sign, missing digits on either side of the separator and values beyond INT64_MAX units
    // are refused.
    const struct {
        const char* text;
        int decimals;
        bool allowSign;
        bool ok;
        std::int64_t units;
    } cases[] = {
        { "0,906347", 6, false, true, 906'347 },
        { "0.906347", 6, false, true, 906'347 },
        { "5,2686", 6, false, true, 5'268'600 },
        { "0,1234567", 6, false, false, 0 },
        { "0,906347", 4, false, false, 0 },
        { "1850,93", 4, false, true, 18'509'300 },
        { "-12,5", 4, true, true, -125'000 },
        { "-12,5", 4, false, false, 0 },
        { "1e23", 4, true, false, 0 },
        { "1.234,56", 4, false, false, 0 },
        { "12,", 4, false, false, 0 },
        { ",5", 4, false, false, 0 },
        { "", 4, false, false, 0 },
        { "-", 4, true, false, 0 },
        { "922337203685478", 4, false, false, 0 },
        { "922337203685477", 4, false, true, 9'223'372'036'854'770'000 },
        { "100000000000000000000000", 4, false, false, 0 },
    };
    // units is compared only for accepted texts; for refused ones only the false result is
    // checked.
    for (const auto& c : cases) {
        std::int64_t units = 0;
        EXPECT_EQ(core::parseDecimal(c.text, c.decimals, c.allowSign, units), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(units, c.units) << c.text;
        }
    }
    core::Factor f;
    // parseFactor reads six decimals into a Factor, which keeps the extra two places an amount
    // would refuse.
    ASSERT_TRUE(core::parseFactor("0,906347", f));
    EXPECT_EQ(core::toDecimalText(f), "0.906347");
    // A Factor sent to double and back must land on the same six-decimal value.
    EXPECT_EQ(core::Factor::fromDouble(f.toDouble()), f);
    // TAK x 10 x 2 / 100 with all six decimals: 0.906347 x 20 / 100 = 0.1812694, to four places.
    EXPECT_EQ(core::mulDiv(f, 20, 100), Money::fromUnits(1'813));
}

} // namespace
