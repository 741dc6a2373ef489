#include "engine/income_tax.h"
#include "fixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace fixtures;

struct BracketCase {
    const char* name;
    char mtur;
    Money topmat;
    Money base;
    Money tax; // before rounding to kuruş
    long double ratePercent;
    bool above;
};

// Limits 110,000 / 230,000 / 870,000 / 3,000,000 at 15 / 20 / 27 / 35 %.
TEST(GelirVergisi, Brackets)
{
    const BracketCase cases[] = {
        { "below the first limit", 'N', 50'000_tl, 30'000_tl, 4'500_tl, 15, false },
        // 10,000 x 0.15 + 20,000 x 0.20
        { "crossing one limit", 'N', 100'000_tl, 30'000_tl, 5'500_tl, 20, false },
        // K = UST1: all at 0.15, the rate reached is the next one
        { "reaching the limit exactly", 'N', 80'000_tl, 30'000_tl, 4'500_tl, 20, false },
        { "inside the second bracket", 'N', 150'000_tl, 30'000_tl, 6'000_tl, 20, false },
        { "starting on a limit", 'N', 110'000_tl, 30'000_tl, 6'000_tl, 20, false },
        // 0.01 x 0.15 = 0.0015; 17,002.115 x 0.20 = 3,400.423: each product to four decimals
        { "products held to four decimals", 'N', 109'999.99_tl, 17'002.125_tl, 3'400.4245_tl, 20, false },
        { "negative base below the first limit", 'N', 100'000_tl, -(1'000_tl), -(150_tl), 15, false },
        { "negative base in the second bracket", 'N', 200'000_tl, -(1'000_tl), -(200_tl), 20, false },
        { "contracted personnel without the flat rule", 'S', 500'000_tl, 30'000_tl, 8'100_tl, 27, false },
    };
    const engine::TaxRates tax = tax2024();
    for (const auto& c : cases) {
        const auto r = engine::GELIRVERGISI(c.base, c.topmat, c.mtur, tax);
        EXPECT_EQ(r.tax, c.tax) << c.name;
        EXPECT_EQ(r.rate, Rate::percent(c.ratePercent)) << c.name;
        EXPECT_EQ(r.aboveTopBracket, c.above) << c.name;
    }
}

TEST(GelirVergisi, FirstRateOnlyForContractedPersonnelAndDeputyMayors)
{
    engine::TaxRates tax = tax2024();
    tax.sozPerVor = true;
    tax.bskYrdVor = true;
    for (const char mtur : { 'S', 'B' }) {
        const auto r = engine::GELIRVERGISI(30'000_tl, 500'000_tl, mtur, tax);
        EXPECT_EQ(r.tax, 4'500_tl) << mtur;
        EXPECT_EQ(r.rate, Rate::percent(15)) << mtur;
    }
    EXPECT_EQ(engine::GELIRVERGISI(30'000_tl, 500'000_tl, 'N', tax).tax, 8'100_tl);
}

// Splitting only at the highest limit crossed would tax everything below it at the
// rate above the lower limit; each part pays the rate of its own bracket.
TEST(GelirVergisi, SeveralLimitsTaxedBracketByBracket)
{
    const BracketCase cases[] = {
        // 10,000 x 0.15 + 120,000 x 0.20 + 20,000 x 0.27 (the split at UST2 alone gave 31,400)
        { "two limits", 'N', 100'000_tl, 150'000_tl, 30'900_tl, 27, false },
        // 1,500 + 24,000 + 640,000 x 0.27 + 30,000 x 0.35
        { "three limits", 'N', 100'000_tl, 800'000_tl, 208'800_tl, 35, false },
        // crossing UST1 and ending on UST2: 10,000 x 0.15 + 120,000 x 0.20 (the split gave 26,000)
        { "one limit crossed, the next reached", 'N', 100'000_tl, 130'000_tl, 25'500_tl, 27, false },
    };
    for (const auto& c : cases) {
        const auto r = engine::GELIRVERGISI(c.base, c.topmat, c.mtur, tax2024());
        EXPECT_EQ(r.tax, c.tax) << c.name;
        EXPECT_EQ(r.rate, Rate::percent(c.ratePercent)) << c.name;
    }
}

TEST(GelirVergisi, AboveTheTopLimitGoesOnAtTheLastRateAndWarns)
{
    const BracketCase cases[] = {
        // 10,000 x 0.35 below UST4 + 10,000 x 0.35 above
        { "crossing UST4", 'N', 2'990'000_tl, 20'000_tl, 7'000_tl, 35, true },
        { "beyond UST4", 'N', 3'100'000_tl, 10'000_tl, 3'500_tl, 35, true },
        { "exactly UST4", 'N', 2'990'000_tl, 10'000_tl, 3'500_tl, 35, true },
        // 70,000 x 0.27 up to UST3, 2,130,000 x 0.35 up to UST4, 10,000 x 0.35 above
        { "from the third bracket", 'N', 800'000_tl, 2'210'000_tl, 18'900_tl + 745'500_tl + 3'500_tl, 35, true },
    };
    for (const auto& c : cases) {
        const auto r = engine::GELIRVERGISI(c.base, c.topmat, c.mtur, tax2024());
        EXPECT_EQ(r.tax, c.tax) << c.name;
        EXPECT_EQ(r.rate, Rate::percent(c.ratePercent)) << c.name;
        EXPECT_EQ(r.aboveTopBracket, c.above) << c.name;
    }
}

TEST(GelirVergisi, NoTaxTableTaxesNothing)
{
    const auto r = engine::GELIRVERGISI(30'000_tl, 100'000_tl, 'N', engine::TaxRates {});
    EXPECT_EQ(r.tax, 0_tl);
    EXPECT_FALSE(r.aboveTopBracket);
}

struct ExemptionCase {
    const char* name;
    bool asucIstisna;
    bool partTime;
    Money gvmat, topmat, topmat1;
    Money gver, gver1, topmat1Out, gelverkes;
    long double gvor1;
};

TEST(IncomeTax, MinimumWageExemption)
{
    const ExemptionCase cases[] = {
        // 30,000 x 0.15 = 4,500; 17,002.12 x 0.15 = 2,550.318
        { "exempted", true, false, 30'000_tl, 0_tl, 0_tl, 4'500_tl, 2'550.32_tl, 0_tl, 1'949.68_tl, 15 },
        // the cumulative exemption base is still reported
        { "part-time", true, true, 30'000_tl, 0_tl, 50'000_tl, 4'500_tl, 0_tl, 50'000_tl, 4'500_tl, 0 },
        { "no exemption", false, false, 30'000_tl, 0_tl, 50'000_tl, 4'500_tl, 0_tl, 0_tl, 4'500_tl, 0 },
        // 10,000 x 0.15 = 1,500 below the exemption: nothing deducted
        { "tax below the exemption", true, false, 10'000_tl, 0_tl, 0_tl, 1'500_tl, 2'550.32_tl, 0_tl, 0_tl, 15 },
        // negative base: negative tax, nothing deducted
        { "negative base", true, false, -(100_tl), 0_tl, 0_tl, -(15_tl), 2'550.32_tl, 0_tl, 0_tl, 15 },
        // exemption crossing UST1: 7,987.28 x 0.15 + 9,014.84 x 0.20 = 1,198.092 + 1,802.968
        { "exemption crossing the first limit", true, false, 30'000_tl, 0_tl, 102'012.72_tl, 4'500_tl, 3'001.06_tl,
            102'012.72_tl, 1'498.94_tl, 20 },
    };
    const engine::RateSet rates = rates2024();
    for (const auto& c : cases) {
        engine::InstitutionSwitches inst;
        inst.asucIstisna = c.asucIstisna;
        engine::Warnings warnings;
        const auto t = engine::incomeTax(c.gvmat, c.topmat, c.topmat1, c.partTime, 'N', inst, rates, warnings);
        EXPECT_EQ(t.gvmat1, 17'002.12_tl) << c.name;
        EXPECT_EQ(t.gver, c.gver) << c.name;
        EXPECT_EQ(t.gver1, c.gver1) << c.name;
        EXPECT_EQ(t.topmat1, c.topmat1Out) << c.name;
        EXPECT_EQ(t.gvor1, Rate::percent(c.gvor1)) << c.name;
        EXPECT_EQ(t.gelverkes, c.gelverkes) << c.name;
        EXPECT_TRUE(warnings.empty()) << c.name;
    }
}

// The exemption base deducts the premiums as a minimum-wage worker's pay does, rounded to kuruş:
// 20,002.50 - 200.03 - 2,800.35 = 17,002.12, not 17,002.125. In the 20 % bracket that is
// 3,400.424 -> 3,400.42, where the four-decimal base gave 3,400.425 -> 3,400.43.
TEST(IncomeTax, ExemptionBaseUsesKurusPremiums)
{
    const engine::RateSet rates = rates2024();
    EXPECT_EQ(rates.netMinimumWage, 17'002.12_tl);
    engine::InstitutionSwitches inst;
    inst.asucIstisna = true;
    engine::Warnings warnings;
    const auto t = engine::incomeTax(30'000_tl, 150'000_tl, 119'014.84_tl, false, 'N', inst, rates, warnings);
    EXPECT_EQ(t.gver1, 3'400.42_tl);
    EXPECT_EQ(t.gver, 6'000_tl);
    EXPECT_EQ(t.gelverkes, 2'599.58_tl);
}

TEST(IncomeTax, WarnsAboveTheTopLimit)
{
    engine::Warnings warnings;
    engine::incomeTax(50'000_tl, 3'100'000_tl, 0_tl, false, 'N', engine::InstitutionSwitches {}, rates2024(), warnings);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], engine::Warning::AboveTopBracket);
}

TEST(IncomeTax, TaxBaseDeductsPremiumsDuesAndExemptItems)
{
    engine::EarningTypes types = generalTypes();
    types.hno(5) = type(false, true, true, true); // slot 1 taxed, then deducted again
    types.hno(6) = type(false, false, true); // slot 2 not in the base
    engine::EarningItems items;
    items.wage = 20'000_tl;
    items.meal = 1'000_tl;
    items.family = 500_tl;
    items.child = 150_tl;
    items.kaz[0] = 700_tl;
    items.kaz[1] = 300_tl;
    const engine::TaxBaseDeductions d { 2'800.35_tl, 200.03_tl, 100_tl, 40_tl, 50_tl, 18_tl };
    engine::InstitutionSwitches inst;
    const engine::Unit normal { 'N', false };
    // 200 + 20,000 + 1,000 + 500 + 150 + 700 - (2,800.35 + 200.03 + 100 + 40 + 50 + 18) - 700
    EXPECT_EQ(engine::GVMATRAHHESAPLA(types, normal, inst, 200_tl, items, d), 18'641.62_tl);
    inst.senGver = false; // dues stay in the base
    EXPECT_EQ(engine::GVMATRAHHESAPLA(types, normal, inst, 200_tl, items, d), 18'659.62_tl);
    inst.senGver = true;
    // contracted personnel: meal not added; with IND it is still deducted
    types.hno(2)->ind = true;
    EXPECT_EQ(engine::GVMATRAHHESAPLA(types, engine::Unit { 'S', false }, inst, 200_tl, items, d), 16'641.62_tl);
}

TEST(IncomeTax, DisabilityTaxValue)
{
    EXPECT_EQ(engine::SAKTUT(2'300_tl, Rate::percent(15)), 345_tl);
    EXPECT_EQ(engine::SAKTUT(1'111.11_tl, Rate::percent(27)), 300_tl); // 299.9997
}

} // namespace
