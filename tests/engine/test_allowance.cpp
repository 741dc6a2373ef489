/*
 * Checks the minimum living allowance in two steps: ASGINDMAT builds the base from marital state,
 * spouse code and child count, and VIADE turns a base into the amount paid. Both tests read
 * allowanceRates, the 2024 tax figures with allowance shares and a cap added.
 */
#include "engine/allowance.h"
#include "fixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace fixtures;
using engine::Worker;

// Copies tax2024 and adds the allowance shares and agiust, the cap on the paid amount; PaidAmount
// replaces agiust for each case.
engine::TaxRates allowanceRates()
{
    engine::TaxRates t = tax2024();
    t.bekor = Rate::percent(50);
    t.ev1or = Rate::percent(50);
    t.ev2or = Rate::percent(10);
    // Two children add 3,000.375, twice the first child's 7.5 %, so the first rate covers both of
    // the first two children; reading the second entry's 99 % would break the two-child row.
    t.cocOr = { Rate::percent(7.5L), Rate::percent(99), Rate::percent(10), Rate::percent(5), Rate::percent(5),
        Rate::percent(5) }; // the second child's rate is never used
    t.agiust = 5'000_tl;
    return t;
}

struct BaseCase {
    char mhali;
    char esi;
    int children;
    Money asgindmat;
};

// Minimum wage 20,002.50: half is 10,001.25, a tenth 2,000.25, 7.5 % is 1,500.1875.
TEST(MinimumLivingAllowance, BaseByMaritalStateAndChildren)
{
    // Spouse 'H' or '.' adds a tenth (12,001.50), 'E' adds nothing, 'D' has no spouse part; seven
    // children add the same 40 % as six would, so children beyond the sixth add nothing.
    const BaseCase cases[] = {
        { 'B', 'H', 0, 10'001.25_tl },
        { 'E', 'H', 0, 12'001.50_tl }, // self and spouse
        { 'E', '.', 0, 12'001.50_tl },
        { 'E', 'E', 0, 10'001.25_tl },
        { 'D', 'H', 0, 10'001.25_tl },
        { 'B', 'H', 1, 11'501.44_tl }, // + 1,500.1875
        { 'B', 'H', 2, 13'001.63_tl }, // + 3,000.375
        { 'B', 'H', 3, 15'001.88_tl }, // + 3,000.375 + 2,000.25
        { 'B', 'H', 4, 16'002_tl }, // + 3,000.375 + 3,000.375
        { 'B', 'H', 5, 17'002.13_tl }, // + 3,000.375 + 4,000.50
        { 'B', 'H', 7, 18'002.25_tl }, // + 3,000.375 + 5,000.625
        { 'E', 'H', 3, 17'002.13_tl }, // 12,001.50 + 3,000.375 + 2,000.25
    };
    for (const auto& c : cases) {
        Worker w;
        w.mhali = c.mhali;
        w.esi = c.esi;
        w.digcoc = c.children;
        EXPECT_EQ(engine::ASGINDMAT(w, allowanceRates()), c.asgindmat) << c.mhali << c.esi << c.children;
    }
}

// agiust is the cap that case writes into the table; viade is the expected paid amount.
struct PaidCase {
    const char* name;
    char mtur;
    Money paidDays;
    Money gvmat;
    Money agiust;
    Money viade;
};

TEST(MinimumLivingAllowance, PaidAmount)
{
    // Income-tax base 8,000 x 15 % = 1,200 is below 1,500.1875, so the smaller tax base limits the
    // amount; a zero cap pays nothing.
    const PaidCase cases[] = {
        // 10,001.25 x 0.15 = 1,500.1875
        { "single", 'N', 30_tl, 17'000_tl, 5'000_tl, 1'500.19_tl },
        { "capped", 'N', 30_tl, 17'000_tl, 1'200_tl, 1'200_tl },
        { "income-tax base smaller", 'N', 30_tl, 8'000_tl, 5'000_tl, 1'200_tl },
        // 1,500.1875 / 30 x 15 = 750.09375, halved before the cap
        { "temporary personnel, 15 days", 'G', 15_tl, 17'000_tl, 5'000_tl, 750.09_tl },
        { "temporary personnel, capped after halving", 'G', 15_tl, 17'000_tl, 1'000_tl, 750.09_tl },
        { "no cap in the table", 'N', 30_tl, 17'000_tl, 0_tl, 0_tl },
    };
    for (const auto& c : cases) {
        engine::TaxRates t = allowanceRates();
        t.agiust = c.agiust;
        Worker w;
        w.cg = c.paidDays;
        // The base is passed in directly, so these cases do not depend on ASGINDMAT.
        EXPECT_EQ(engine::VIADE(c.gvmat, 10'001.25_tl, w, engine::Unit { c.mtur, false }, t), c.viade) << c.name;
    }
}

} // namespace
