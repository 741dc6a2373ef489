/*
 * Exercises Rate, which holds an integer count of millionths of a percent. Its factories round a
 * floating value to the nearest unit and throw std::out_of_range for values that will not fit or
 * are not finite. Because sums are done on the integer units, they are exact. Also covered are
 * toDecimalText, asPercent, and Money times Rate: that product is kept to four decimals, with
 * half-way values rounding away from zero, and core::YUVARLA1 then takes it to two.
 */
#include "engine/rate.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace {

using namespace fixtures;

// One unit is a millionth of a percent, so 14% is 14,000,000 and 7.59 per mille, being 0.759%, is
// 759,000.
struct RateFromCase {
    const char* name;
    Rate rate;
    std::int64_t units; // millionths of a percent
};

TEST(Rate, FactoriesGiveTheNearestMillionthOfAPercent)
{
    // Rows built from double inputs land a hair off the decimal value, yet still round to the same
    // unit. For example, 0.1 + 0.2 as a double is slightly above 0.3 and still gives 300,000.
    const RateFromCase cases[] = {
        { "whole percent", Rate::percent(14), 14'000'000 },
        { "half percent", Rate::percent(20.5L), 20'500'000 },
        { "stamp tax per mille", Rate::perMille(7.59L), 759'000 },
        // DOUBLE PRECISION columns: 7.59 is 7.589999999999999857... there
        { "per mille from a column", Rate::perMille(7.59), 759'000 },
        { "percent from a column", Rate::percent(0.759), 759'000 },
        { "sum of binary tenths", Rate::percent(0.1 + 0.2), 300'000 },
        { "more decimals than kept", Rate::percent(33.3333333L), 33'333'333 },
        { "rounded up", Rate::percent(12.3456789L), 12'345'679 },
        { "below half a unit", Rate::percent(0.00000049L), 0 },
        { "above half a unit", Rate::percent(0.00000051L), 1 },
        { "negative, away from zero", Rate::percent(-0.00000051L), -1 },
        { "negative", Rate::percent(-20.5L), -20'500'000 },
        { "units", Rate::fromUnits(23'650'000), 23'650'000 },
        { "zero", Rate {}, 0 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.rate.units(), c.units) << c.name;
    }
}

// 1e13 percent would be 1e19 units and -1e14 per mille would be -1e19 units, both past the int64
// range of about 9.22e18.
TEST(Rate, OutOfRangeValuesThrow)
{
    EXPECT_THROW(Rate::percent(1e13L), std::out_of_range);
    EXPECT_THROW(Rate::perMille(-1e14L), std::out_of_range);
    EXPECT_THROW(Rate::percent(std::numeric_limits<long double>::quiet_NaN()), std::out_of_range);
    EXPECT_THROW(Rate::percent(std::numeric_limits<double>::infinity()), std::out_of_range);
}

// 0.0000004% is 0.4 of a unit, which rounds to zero, so isZero holds. A single unit is not zero.
TEST(Rate, ArithmeticIsExact)
{
    EXPECT_EQ(Rate::percent(20.5L) - Rate::percent(5), Rate::percent(15.5L));
    EXPECT_EQ(Rate::percent(0.1L) + Rate::percent(0.2L), Rate::percent(0.3L));
    EXPECT_EQ(Rate::percent(1) + Rate::percent(14), Rate::fromUnits(15'000'000));
    EXPECT_TRUE(Rate::percent(0.0000004L).isZero());
    EXPECT_FALSE(Rate::fromUnits(1).isZero());
}

struct RateTextCase {
    Rate rate;
    const char* text;
    long double percent;
};

// toDecimalText drops trailing zeros, so fromUnits(10) prints as "0.00001" and a whole rate such
// as 100 prints with no decimal point.
TEST(Rate, TextAndPercent)
{
    const RateTextCase cases[] = {
        { Rate::percent(20.5L), "20.5", 20.5L },
        { Rate::perMille(7.59L), "0.759", 0.759L },
        { Rate::percent(100), "100", 100.0L },
        { Rate::percent(-1), "-1", -1.0L },
        { Rate::percent(-0.25L), "-0.25", -0.25L },
        { Rate::fromUnits(1), "0.000001", 0.000001L },
        { Rate::fromUnits(10), "0.00001", 0.00001L },
        { Rate {}, "0", 0.0L },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::toDecimalText(c.rate), c.text);
        // Storage and display take it as a double.
        EXPECT_EQ(static_cast<double>(c.rate.asPercent()), static_cast<double>(c.percent)) << c.text;
    }
}

// Each row also gives product, the four-decimal Money result, and kurus, that product rounded by
// YUVARLA1.
struct ProductCase {
    const char* name;
    Money amount;
    Rate rate;
    Money product; // held to four decimals
    Money kurus; // YUVARLA1 of the product
};

// Half-way products round up exactly: a rate in binary floating point put them a hair below.
TEST(Rate, AmountTimesRateAtHalfWayPoints)
{
    // Worked case: 1,255.39 x 20.5% = 257.35495, which is kept as 257.355 and then becomes 257.36.
    // The negative rows mirror this to -257.355 and -257.36. The smallest rate gives 0.000000005,
    // which rounds to zero.
    const ProductCase cases[] = {
        // 257.35495
        { "employer share", 1'255.39_tl, Rate::percent(20.5L), 257.355_tl, 257.36_tl },
        // 143.48495
        { "employee share", 1'024.8925_tl, Rate::percent(14), 143.485_tl, 143.49_tl },
        { "negative amount", -(1'255.39_tl), Rate::percent(20.5L), -(257.355_tl), -(257.36_tl) },
        { "negative rate", 1'255.39_tl, Rate::percent(-20.5L), -(257.355_tl), -(257.36_tl) },
        { "zero amount", 0_tl, Rate::percent(14), 0_tl, 0_tl },
        { "zero rate", 1'255.39_tl, Rate {}, 0_tl, 0_tl },
        // 0.03795
        { "stamp tax", 5_tl, Rate::perMille(7.59L), 0.038_tl, 0.04_tl },
        // 151.818975
        { "stamp tax on the minimum wage", 20'002.50_tl, Rate::perMille(7.59L), 151.819_tl, 151.82_tl },
        // 34,999,999.999965: the product of the units needs 128 bits
        { "large amount", 99'999'999.9999_tl, Rate::percent(35), 35'000'000_tl, 35'000'000_tl },
        // 34,999,999.99965
        { "large amount, half", 99'999'999.999_tl, Rate::percent(35), 34'999'999.9997_tl, 35'000'000_tl },
        { "smallest rate", 0.5_tl, Rate::fromUnits(1), 0_tl, 0_tl }, // 0.000000005
    };
    // Both operand orders must give the same product, and YUVARLA1 is applied to the four-decimal
    // product, not to the exact value.
    for (const auto& c : cases) {
        const Money p = c.amount * c.rate;
        EXPECT_EQ(p, c.product) << c.name;
        EXPECT_EQ(c.rate * c.amount, p) << c.name;
        EXPECT_EQ(core::YUVARLA1(p), c.kurus) << c.name;
    }
}

} // namespace
