/*
 * Tests the pieces of a special payroll line. overtimePayrollAmounts prices four kinds of overtime
 * hours by legal.fmDur, premiumRoom limits a base to what is left under stav, and exemptionShare
 * splits the month's tax exemption with rows already run. overtimeLine and bonusLine then build a
 * SpecialLine of premiums, taxes, deductions and net from the fixture rate set. Each test builds
 * its own inputs, so none depends on another.
 */
#include "engine/special.h"
#include "fixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace fixtures;
using engine::OvertimeHours;

// The four multipliers are set once, and each case changes only fmDur.
TEST(SpecialPayroll, OvertimeAmountsByMethod)
{
    engine::LegalRates legal;
    legal.fmHiYev = 1.5_tl;
    legal.fmCtYev = 1.75_tl;
    legal.fmHsYev = 1.5_tl;
    legal.fmByYev = 2_tl;
    struct Case {
        const char* name;
        char method;
        Money wage, hoursPerDay;
        OvertimeHours hours;
        Money fmhi, fmct, fmpz, fmby;
        bool withoutHours;
    };
    // Worked case, D all: 3 x 125 x 1.5 = 562.50 and 2 x 125 x 1.75 = 437.50 are hourly, while 1 x
    // 1,000 x 1.5 and 1 x 1,000 x 2 are daily. Under S, Sunday and holiday go hourly too: 187.50
    // and 250. An unknown method pays zero without setting the flag, while S with no hours a day
    // pays zero and sets hourlyWithoutHours.
    const Case cases[] = {
        // Sunday on the daily wage: 2 x 1000 x 1.5
        { "D Sunday only", 'D', 1000_tl, 8_tl, { 0_tl, 0_tl, 2_tl, 0_tl }, 0_tl, 0_tl, 3'000_tl, 0_tl, false },
        // weekday and Saturday hourly (1000/8 = 125), Sunday and holiday daily
        { "D all", 'D', 1000_tl, 8_tl, { 3_tl, 2_tl, 1_tl, 1_tl }, 562.50_tl, 437.50_tl, 1'500_tl, 2'000_tl, false },
        // every hour at 125, each multiplier once
        { "S all hourly", 'S', 1000_tl, 8_tl, { 3_tl, 2_tl, 1_tl, 1_tl }, 562.50_tl, 437.50_tl, 187.50_tl, 250_tl, false },
        { "G all daily", 'G', 1000_tl, 8_tl, { 1_tl, 1_tl, 1_tl, 1_tl }, 1'500_tl, 1'750_tl, 1'500_tl, 2'000_tl, false },
        // 333.33 / 7.5 = 44.444; 1 x 44.444 x 1.5 = 66.666 -> 66.67
        { "S rounding", 'S', 333.33_tl, 7.5_tl, { 1_tl, 0_tl, 0_tl, 0_tl }, 66.67_tl, 0_tl, 0_tl, 0_tl, false },
        { "unknown method pays nothing", 'M', 1000_tl, 8_tl, { 1_tl, 1_tl, 1_tl, 1_tl }, 0_tl, 0_tl, 0_tl, 0_tl, false },
        { "hourly without hours a day", 'S', 1000_tl, 0_tl, { 1_tl, 0_tl, 0_tl, 0_tl }, 0_tl, 0_tl, 0_tl, 0_tl, true },
        // the daily method needs no hours a day
        { "daily without hours a day", 'G', 1000_tl, 0_tl, { 1_tl, 0_tl, 0_tl, 0_tl }, 1'500_tl, 0_tl, 0_tl, 0_tl, false },
    };
    // SCOPED_TRACE labels every failure in the loop with the case name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        legal.fmDur = c.method;
        const engine::OvertimeAmounts a = engine::overtimePayrollAmounts(c.hours, c.wage, c.hoursPerDay, legal);
        EXPECT_EQ(a.fmhi, c.fmhi);
        EXPECT_EQ(a.fmct, c.fmct);
        EXPECT_EQ(a.fmpz, c.fmpz);
        EXPECT_EQ(a.fmby, c.fmby);
        EXPECT_EQ(a.hourlyWithoutHours, c.withoutHours);
    }
}

TEST(SpecialPayroll, PremiumRoomUnderTheCeiling)
{
    struct Case {
        const char* name;
        Money base, insuredBefore, stav, expected;
    };
    const Case cases[] = {
        { "under the ceiling", 600_tl, 5'000_tl, 10'000_tl, 600_tl },
        { "over: only the room left", 600_tl, 9'700_tl, 10'000_tl, 300_tl },
        { "salary at the ceiling", 600_tl, 10'000_tl, 10'000_tl, 0_tl },
        { "no salary row", 600_tl, 0_tl, 10'000_tl, 600_tl },
        { "a bonus alone above the ceiling", 12'000_tl, 0_tl, 10'000_tl, 10'000_tl },
        { "other rows above the ceiling", 600_tl, 11'000_tl, 10'000_tl, 0_tl },
    };
    // The result is the lower of base and the room left below stav, never negative. For example,
    // 10,000 - 9,700 leaves 300, and a 12,000 bonus alone is cut to 10,000.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::premiumRoom(c.base, c.insuredBefore, c.stav), c.expected);
    }
}

// The row's own taxes are 1,000 and 100. gelver1 is the exemption left after the used amounts, and
// gelverkes is the row tax above it, floored at zero. For example, 3,000 - 2,500 leaves 500, and
// 1,000 - 500 = 500. When applies is false, gelver1 is zero and the whole tax stays, whatever was
// used.
TEST(SpecialPayroll, ExemptionShareAfterTheOtherRows)
{
    struct Case {
        const char* name;
        bool applies;
        Money usedTax, usedStamp;
        Money gelver1, gelverkes, damver1, damverkes;
    };
    // The month's exemption: 3,000.00 income tax, 150.00 stamp tax; the row's own taxes 1,000.00 and 100.00.
    const Case cases[] = {
        { "salary used all", true, 3'000_tl, 150_tl, 0_tl, 1'000_tl, 0_tl, 100_tl },
        { "salary used part", true, 2'500_tl, 120_tl, 500_tl, 500_tl, 30_tl, 70_tl },
        { "no salary row", true, 0_tl, 0_tl, 3'000_tl, 0_tl, 150_tl, 0_tl },
        { "another special row used some", true, 2'900_tl, 150_tl, 100_tl, 900_tl, 0_tl, 100_tl },
        { "part-time worker", false, 0_tl, 0_tl, 0_tl, 1'000_tl, 0_tl, 100_tl },
        { "setting H", false, 2'500_tl, 120_tl, 0_tl, 1'000_tl, 0_tl, 100_tl },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::ExemptionShare s = engine::exemptionShare(1'000_tl, 100_tl,
            { c.applies, 3'000_tl, 150_tl, c.usedTax, c.usedStamp });
        EXPECT_EQ(s.gelver1, c.gelver1);
        EXPECT_EQ(s.gelverkes, c.gelverkes);
        EXPECT_EQ(s.damver1, c.damver1);
        EXPECT_EQ(s.damverkes, c.damverkes);
    }
}

// On 3,000 the premiums come to 14%, 20.5%, 1% and 2%. geltop adds the employer shares: 3,000 +
// 615 + 60 = 3,675. gvmat takes off the worker shares: 3,000 - 420 - 30 = 2,550, taxed at 15% to
// give 382.50. kestop takes off both shares of both premiums.
TEST(SpecialPayroll, OvertimeLineWithAndWithoutInsurance)
{
    const engine::RateSet rates = rates2024();
    engine::OvertimeAmounts a;
    a.fmpz = 3'000_tl;
    engine::SpecialContext c;
    c.unemploymentInsured = true;
    const engine::SpecialLine on = engine::overtimeLine(a, 0_tl, c, {}, rates);
    EXPECT_EQ(on.sskmatrah, 3'000_tl);
    EXPECT_EQ(on.premiums.sighi, 420_tl);
    EXPECT_EQ(on.premiums.sighd, 615_tl);
    EXPECT_EQ(on.premiums.issizi, 30_tl);
    EXPECT_EQ(on.premiums.issizd, 60_tl);
    EXPECT_EQ(on.geltop, 3'675_tl);
    EXPECT_EQ(on.gvmat, 2'550_tl);
    EXPECT_EQ(on.gelver, 382.50_tl);
    // stamp tax on the pay only: 3000 x 7.59 per mille
    EXPECT_EQ(on.dvmat, 3'000_tl);
    EXPECT_EQ(on.damver, 22.77_tl);
    EXPECT_EQ(on.kestop, 382.50_tl + 22.77_tl + 90_tl + 1'035_tl);
    EXPECT_EQ(on.net, on.geltop - on.kestop);

    // With insurance off there is no base and there are no premiums, so the whole 3,000 is both
    // taxable and gross.
    engine::SpecialSwitches off;
    off.insurance = false;
    const engine::SpecialLine none = engine::overtimeLine(a, 0_tl, c, off, rates);
    EXPECT_EQ(none.sskmatrah, 0_tl);
    EXPECT_EQ(none.premiums.sigh + none.premiums.issiz, 0_tl);
    EXPECT_EQ(none.gvmat, 3'000_tl);
    EXPECT_EQ(none.geltop, 3'000_tl);

    // the unemployment switch only turns the worker's own insurance off
    engine::SpecialContext notInsured = c;
    notInsured.unemploymentInsured = false;
    EXPECT_EQ(engine::overtimeLine(a, 0_tl, notInsured, {}, rates).premiums.issiz, 0_tl);
}

// 30 x 500.25 = 15,007.50, and 15% of it is 2,251.125, rounded to 2,251.13. kestop also carries
// the third argument, 100, as an extra deduction.
TEST(SpecialPayroll, BonusLine)
{
    const engine::RateSet rates = rates2024();
    engine::SpecialContext c;
    engine::SpecialSwitches s;
    s.insurance = false;
    // 30 days at 500.25
    const engine::SpecialLine b = engine::bonusLine(30_tl, 500.25_tl, 100_tl, 0_tl, c, s, rates);
    EXPECT_EQ(b.yevtut, 15'007.50_tl);
    EXPECT_EQ(b.saktut, 0_tl);
    EXPECT_EQ(b.gelver, 2'251.13_tl); // 15007.50 x 15 % = 2251.125
    EXPECT_EQ(b.kestop, b.gelver + b.damver + 100_tl);

    // a disability deduction lowers the base; its tax value at the rate reached
    const engine::SpecialLine d = engine::bonusLine(30_tl, 500.25_tl, 0_tl, 1'000_tl, c, s, rates);
    EXPECT_EQ(d.gvmat, 14'007.50_tl);
    EXPECT_EQ(d.saktut, 150_tl);

    // a deduction above the bonus gives no negative tax
    const engine::SpecialLine neg = engine::bonusLine(1_tl, 100_tl, 0_tl, 1'000_tl, c, s, rates);
    EXPECT_EQ(neg.gelver, 0_tl);

    // the year's earlier bases move the bonus into a higher bracket
    c.cumulativeTaxBase = 105'000_tl;
    // The expected 750 + 1,000 implies a bracket edge at 110,000: 105,000 + 5,000 reaches it, and
    // the remaining 5,000 is taxed at 20%.
    const engine::SpecialLine high = engine::bonusLine(20_tl, 500_tl, 0_tl, 0_tl, c, s, rates);
    EXPECT_EQ(high.gelver, 750_tl + 1'000_tl); // 5000 at 15 %, 5000 at 20 %
}

} // namespace
