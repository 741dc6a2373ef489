/*
 * Checks engine::BRUTNET, which turns a net amount of 30,000 and a day count into r.yevmiye under
 * the fixture rate set, and engine::ORANLAR, which builds a RateSet from legal and tax rows. The
 * worked comments divide by cg, so cg acts as the day divisor. Warnings are expected only for zero
 * days or a missing row set.
 */
#include "engine/net_to_gross.h"
#include "fixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace fixtures;

// One table row: asucIstisna turns the exemption on, and topmat1 and cg go into the input in the
// order shown in the call. yevmiye is the expected result, compared exactly.
struct NetToGrossCase {
    const char* name;
    bool asucIstisna;
    Money topmat1;
    Money cg;
    Money yevmiye;
};

TEST(Brutnet, DailyWageFromTheNetContractWage)
{
    const NetToGrossCase cases[] = {
        // 30,000 / 0.7234 = 41,470.8322; / 30 = 1,382.361
        { "no exemption", false, 0_tl, 30_tl, 1'382.36_tl },
        // 30,000 - 2,550.318 (17,002.12 x 0.15) - 151.819 (20,002.50 x 0.00759) = 27,297.863;
        // / 0.7234 = 37,735.5032; / 30 = 1,257.850
        { "exempted", true, 0_tl, 30_tl, 1'257.85_tl },
        { "exempted, 26 days", true, 0_tl, 26_tl, 1'451.37_tl }, // 37,735.5032 / 26 = 1,451.3655
        // exemption 1,198.092 + 1,802.968 = 3,001.06; 26,847.121 / 0.7234 = 37,112.415; / 30 = 1,237.0805
        { "exemption crossing the first limit", true, 102'012.72_tl, 30_tl, 1'237.08_tl },
    };
    // ASSERT_TRUE ends the test at the first case with no result, so later rows go unchecked.
    for (const auto& c : cases) {
        const auto r = engine::BRUTNET({ 30'000_tl, c.cg, c.topmat1, 'N', c.asucIstisna }, rates2024());
        ASSERT_TRUE(r.yevmiye) << c.name;
        EXPECT_EQ(*r.yevmiye, c.yevmiye) << c.name;
        EXPECT_TRUE(r.warnings.empty()) << c.name;
    }
}

// With cg at zero, the division by days cannot happen, so no yevmiye is given and exactly one
// NoWorkingDays warning is raised.
TEST(Brutnet, NoWorkingDaysGivesNoWage)
{
    const auto r = engine::BRUTNET({ 30'000_tl, 0_tl, 0_tl, 'N', false }, rates2024());
    EXPECT_FALSE(r.yevmiye);
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_EQ(r.warnings[0], engine::Warning::NoWorkingDays);
}

// A missing legal set keeps the previous set's legal values and net minimum wage. A missing tax
// set, with no previous set passed, leaves tax.asucr and netMinimumWage at zero.
TEST(Oranlar, MissingRows)
{
    const engine::RateSet previous = rates2024();
    const auto noLegal = engine::ORANLAR(std::nullopt, tax2024(), previous);
    EXPECT_EQ(noLegal.warnings, engine::Warnings { engine::Warning::NoLegalRates });
    EXPECT_EQ(noLegal.rates.legal.stab, 20'002.50_tl); // the earlier load stays
    EXPECT_EQ(noLegal.rates.netMinimumWage, 17'002.12_tl);

    const auto noTax = engine::ORANLAR(legal2024(), std::nullopt);
    EXPECT_EQ(noTax.warnings, engine::Warnings { engine::Warning::NoTaxRates });
    EXPECT_EQ(noTax.rates.tax.asucr, 0_tl);
    EXPECT_EQ(noTax.rates.netMinimumWage, 0_tl);
}

} // namespace
