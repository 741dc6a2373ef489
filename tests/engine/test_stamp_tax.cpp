/*
 * Checks the stamp tax result over a table of cases and the base that DVMATRAHHESAPLA adds up.
 * Each case sets only the asucIstisna switch and the part-time flag and then compares all four
 * result fields; the second test changes the general earning types so that some items drop out of
 * the base.
 */
#include "engine/stamp_tax.h"
#include "fixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace fixtures;

// One row of the table: asucIstisna, partTime and dvmat are inputs, and the last three fields are
// the expected dver, dver1 and damverkes.
struct StampCase {
    const char* name;
    bool asucIstisna;
    bool partTime;
    Money dvmat;
    Money dver, dver1, damverkes;
};

// 7.59 per mille; the exemption is the tax on the minimum wage: 20,002.50 x 0.00759 = 151.818975
TEST(StampTax, MinimumWageExemption)
{
    // The exemption never yields a refund: at 10,000 damverkes is 0, not 75.90 - 151.82 = -75.92.
    const StampCase cases[] = {
        { "exempted", true, false, 30'000_tl, 227.70_tl, 151.82_tl, 75.88_tl },
        { "part-time", true, true, 30'000_tl, 227.70_tl, 0_tl, 227.70_tl },
        { "no exemption", false, false, 30'000_tl, 227.70_tl, 0_tl, 227.70_tl },
        // 10,000 x 0.00759 = 75.90, below the exemption
        { "below the exemption", true, false, 10'000_tl, 75.90_tl, 151.82_tl, 0_tl },
    };
    for (const auto& c : cases) {
        engine::InstitutionSwitches inst;
        inst.asucIstisna = c.asucIstisna;
        const auto s = engine::stampTax(c.dvmat, c.partTime, inst, tax2024());
        // dvmat1 is expected to be 20,002.50 in every case, whatever the switch, the flag or the
        // base.
        EXPECT_EQ(s.dvmat1, 20'002.50_tl) << c.name;
        EXPECT_EQ(s.dver, c.dver) << c.name;
        EXPECT_EQ(s.dver1, c.dver1) << c.name;
        EXPECT_EQ(s.damverkes, c.damverkes) << c.name;
    }
}

TEST(StampTax, BaseTakesTheStampItemsAndExtraCompensation)
{
    engine::EarningTypes types = generalTypes();
    // Of the items set below, family (500) and kaz[1] (300) are the ones left out of the expected
    // 22,200.
    types.hno(3)->dv = false;
    types.hno(5) = type(false, false, true);
    engine::EarningItems items;
    items.wage = 20'000_tl;
    items.meal = 1'000_tl;
    items.family = 500_tl;
    items.child = 150_tl;
    items.kaz[0] = 700_tl;
    items.kaz[1] = 300_tl; // no type
    // 100 + 20,000 + 1,000 + 150 + 700 + 250
    EXPECT_EQ(engine::DVMATRAHHESAPLA(types, 100_tl, items, 250_tl), 22'200_tl);
}

} // namespace
