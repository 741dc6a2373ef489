#include "core/money.h"

#include <gtest/gtest.h>

namespace {

using core::Money;
using namespace core::money_literals;

TEST(Money, LiteralIsExact)
{
    EXPECT_EQ((20'002.50_tl).units(), 200'025'000);
    EXPECT_EQ((0.0001_tl).units(), 1);
    EXPECT_EQ((7_tl).units(), 70'000);
    EXPECT_EQ(-(1.5_tl), Money::fromUnits(-15'000));
}

struct RoundCase {
    Money in;
    Money kurus; // YUVARLA1
    Money lira; // YUVARLA
};

TEST(Money, RoundsHalvesAwayFromZero)
{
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
    EXPECT_EQ(5'002.50_tl * 0.37L, 1'850.925_tl);
    EXPECT_EQ(20'002.50_tl * 0.01L, 200.025_tl);
    EXPECT_EQ(1'000_tl / 30, 33.3333_tl); // 33.33333...
    EXPECT_EQ(2'000_tl / 3, 666.6667_tl); // 666.66666...
    EXPECT_EQ(-(2'000_tl) / 3, -(666.6667_tl));
    EXPECT_EQ(29.5_tl * 100.01_tl, 2'950.295_tl);
}

TEST(Money, DatabaseBoundary)
{
    EXPECT_EQ(Money::fromDouble(0.1 + 0.2), 0.3_tl); // 0.30000000000000004
    EXPECT_EQ(Money::fromDouble(1'850.93), 1'850.93_tl);
    EXPECT_EQ(Money::fromDouble(-1'500.0), -(1'500_tl));
    EXPECT_DOUBLE_EQ((17'002.12_tl).toDouble(), 17'002.12);
}

TEST(Money, TurkishText)
{
    EXPECT_EQ(core::toTurkishText(1'234.56_tl), "1.234,56");
    EXPECT_EQ(core::toTurkishText(0_tl), "0,00");
    EXPECT_EQ(core::toTurkishText(-(1'500_tl)), "-1.500,00");
    EXPECT_EQ(core::toTurkishText(999.999_tl), "1.000,00");
    EXPECT_EQ(core::toTurkishText(1'234'567.895_tl), "1.234.567,90");
    EXPECT_EQ(core::toTurkishText(100_tl), "100,00");
    EXPECT_EQ(core::toDecimalText(-(0.0001_tl)), "-0.0001");
}

} // namespace
