// Leave pay: the days' pay, premiums on the days' share of the ceiling, flat income tax, stamp tax on
// the gross pay.
#include "engine/leave_pay.h"
#include "fixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace core::money_literals;
using core::Money;
using engine::Rate;

struct LeavePayCase {
    const char* name;
    Money days, yevmiye;
    long double taxPercent;
    Money stav;
    // expected
    Money tutar, sskmatrah, sighi, issizi, sighd, issizd, gvmat, gelver, damver, geltop, kestop, net;
};

engine::LegalRates rates(Money stav)
{
    engine::LegalRates l = fixtures::legal2024();
    l.stav = stav;
    return l;
}

TEST(LeavePay, AmountsOfTheTable)
{
    const LeavePayCase cases[] = {
        // 10 days at 100.00, 14 % / 1 % employee, 20.5 % / 2 % employer, 15 % tax: stamp tax on the 1,000.00
        // gross (7.59), not on the 850.00 after premiums (6.4515).
        { "below the ceiling", 10_tl, 100_tl, 15, 150'018.90_tl, 1'000_tl, 1'000_tl, 140_tl, 10_tl, 205_tl, 20_tl,
            850_tl, 127.50_tl, 7.59_tl, 1'225_tl, 510.09_tl, 714.91_tl },
        // 10 days at 1,000.00 against a 20,000.00 ceiling: premiums on 10 x 20,000 / 30 = 6,666.67 only.
        { "above the days' ceiling", 10_tl, 1'000_tl, 20, 20'000_tl, 10'000_tl, 6'666.67_tl, 933.33_tl, 66.67_tl,
            1'366.67_tl, 133.33_tl, 9'000_tl, 1'800_tl, 75.90_tl, 11'500_tl, 4'375.90_tl, 7'124.10_tl },
        // Exactly at the ceiling: 30 days of a wage that makes the month's ceiling.
        { "at the ceiling", 30_tl, 1'000_tl, 15, 30'000_tl, 30'000_tl, 30'000_tl, 4'200_tl, 300_tl, 6'150_tl, 600_tl,
            25'500_tl, 3'825_tl, 227.70_tl, 36'750_tl, 15'302.70_tl, 21'447.30_tl },
        // No monthly record: no wage, nothing to pay.
        { "no wage", 10_tl, 0_tl, 0, 150'018.90_tl, 0_tl, 0_tl, 0_tl, 0_tl, 0_tl, 0_tl, 0_tl, 0_tl, 0_tl, 0_tl, 0_tl, 0_tl },
        // Half a day rounds the pay to the kuruş.
        { "half day", 0.5_tl, 1'234.57_tl, 15, 150'018.90_tl, 617.29_tl, 617.29_tl, 86.42_tl, 6.17_tl, 126.54_tl, 12.35_tl,
            524.70_tl, 78.71_tl, 4.69_tl, 756.18_tl, 314.88_tl, 441.30_tl },
    };
    for (const LeavePayCase& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::LeavePay p = engine::leavePay(c.days, c.yevmiye, Rate::percent(c.taxPercent), rates(c.stav));
        EXPECT_EQ(p.tutar, c.tutar);
        EXPECT_EQ(p.sskmatrah, c.sskmatrah);
        EXPECT_EQ(p.premiums.sighi, c.sighi);
        EXPECT_EQ(p.premiums.issizi, c.issizi);
        EXPECT_EQ(p.premiums.sighd, c.sighd);
        EXPECT_EQ(p.premiums.issizd, c.issizd);
        EXPECT_EQ(p.gvmat, c.gvmat);
        EXPECT_EQ(p.gelver, c.gelver);
        EXPECT_EQ(p.damver, c.damver);
        EXPECT_EQ(p.geltop, c.geltop);
        EXPECT_EQ(p.kestop, c.kestop);
        EXPECT_EQ(p.net, c.net);
        // The employer's shares are in both totals and leave the net alone.
        EXPECT_EQ(p.net, p.tutar - p.premiums.sighi - p.premiums.issizi - p.gelver - p.damver);
    }
}

} // namespace
