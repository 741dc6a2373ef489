/*
 * Tests the insurance side of a pay line. applyStatus turns a gross base into the insured base
 * using the worker's status code, the floor in stab and the ceiling from legal2024, and prorates
 * it for sick days. premiums splits that base into employee and employer shares, while
 * insuranceExemptParts and SSKMATRAHHESAPLA decide which allowances enter the base. taxReduction
 * adds the disability amount. Every expected value is an exact Money figure, so the cases also fix
 * the rounding.
 */
#include "engine/insurance.h"
#include "fixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace fixtures;
using engine::Worker;

// One applyStatus scenario: durum picks the rule and stab sets the floor used; the last three
// fields are the expected sskmatrah, kanek and fark.
struct StatusCase {
    const char* name;
    char durum;
    bool gazi;
    Money stab;
    Money base;
    Money sskmatrah, kanek, fark;
};

TEST(InsuranceBase, CeilingFloorAndStatus)
{
    // Status 1 lifts a base below stab up to stab and charges 0.37 of the gap as kanek. Status 2
    // keeps the base and records a negative fark of (0.01 + 0.14) times the excess over stab, or
    // (0.01 + 0.10) for a veteran, and zero below stab. Status 3 always gives stab, 4 the
    // 150,018.90 ceiling, 5 nothing, and 0 the base capped at the ceiling.
    const StatusCase cases[] = {
        // (20,002.50 - 15,000) x 0.37 = 1,850.925
        { "minimum wage below floor", '1', false, 20'002.50_tl, 15'000_tl, 20'002.50_tl, 1'850.93_tl, 0_tl },
        { "minimum wage above floor", '1', false, 20'002.50_tl, 25'000_tl, 25'000_tl, 0_tl, 0_tl },
        { "minimum wage above ceiling", '1', false, 20'002.50_tl, 200'000_tl, 150'018.90_tl, 0_tl, 0_tl },
        // (0.01 + 0.14) x (20,000 - 30,000)
        { "difference", '2', false, 20'000_tl, 30'000_tl, 30'000_tl, 0_tl, -(1'500_tl) },
        // (0.01 + 0.10) x (20,000 - 30,000)
        { "difference, veteran", '2', true, 20'000_tl, 30'000_tl, 30'000_tl, 0_tl, -(1'100_tl) },
        { "difference below floor", '2', false, 20'000_tl, 15'000_tl, 15'000_tl, 0_tl, 0_tl },
        { "floor from below", '3', false, 20'002.50_tl, 15'000_tl, 20'002.50_tl, 0_tl, 0_tl },
        { "floor from above", '3', false, 20'002.50_tl, 30'000_tl, 20'002.50_tl, 0_tl, 0_tl },
        { "ceiling", '4', false, 20'002.50_tl, 15'000_tl, 150'018.90_tl, 0_tl, 0_tl },
        { "none", '5', false, 20'002.50_tl, 15'000_tl, 0_tl, 0_tl, 0_tl },
        { "normal", '0', false, 20'002.50_tl, 15'000_tl, 15'000_tl, 0_tl, 0_tl },
        { "normal above ceiling", '0', false, 20'002.50_tl, 200'000_tl, 150'018.90_tl, 0_tl, 0_tl },
    };
    for (const auto& c : cases) {
        engine::LegalRates legal = legal2024();
        legal.stab = c.stab;
        Worker w;
        w.cg = 30_tl;
        w.durum = c.durum;
        w.gazi = c.gazi;
        // The 1,000 reduction comes back unchanged because cg is 30 and rg is unset; compare it
        // with the prorated 666.67 in the next test.
        const auto r = engine::applyStatus(c.base, w, legal, 1'000_tl);
        EXPECT_EQ(r.sskmatrah, c.sskmatrah) << c.name;
        EXPECT_EQ(r.kanek, c.kanek) << c.name;
        EXPECT_EQ(r.fark, c.fark) << c.name;
        EXPECT_EQ(r.reduction, 1'000_tl) << c.name;
    }
}

TEST(InsuranceBase, SickDaysProrateByPaidDays)
{
    Worker w;
    w.cg = 20_tl;
    w.rg = 10_tl;
    w.durum = '1';
    // With rg set, the base, kanek and reduction are all scaled by 20/30. kanek and reduction land
    // on kuruş, while the status-0 base below keeps four decimals.
    const auto r = engine::applyStatus(15'000_tl, w, legal2024(), 1'000_tl);
    EXPECT_EQ(r.sskmatrah, 13'335_tl); // 20,002.50 / 30 x 20
    EXPECT_EQ(r.kanek, 1'233.95_tl); // 1,850.93 / 30 x 20 = 1,233.9533
    EXPECT_EQ(r.reduction, 666.67_tl); // 1,000 / 30 x 20

    w.durum = '0';
    // 25,555.55 / 30 x 20 = 17,037.0333..., held to four decimals, not to kuruş
    EXPECT_EQ(engine::applyStatus(25'555.55_tl, w, legal2024(), 0_tl).sskmatrah, 17'037.0333_tl);
    // With rg back at zero, the same base passes through unscaled.
    w.rg = 0_tl;
    EXPECT_EQ(engine::applyStatus(25'555.55_tl, w, legal2024(), 0_tl).sskmatrah, 25'555.55_tl);
}

struct PremiumCase {
    const char* name;
    bool support;
    bool gazi;
    bool issig;
    Money sighi, sighd, issizi, issizd;
};

TEST(Premiums, SharesBySupportVeteranAndUnemployment)
{
    const PremiumCase cases[] = {
        // 20,002.50 x 0.14 = 2,800.35; x 0.205 = 4,100.5125; x 0.01 = 200.025; x 0.02 = 400.05
        { "plain", false, false, true, 2'800.35_tl, 4'100.51_tl, 200.03_tl, 400.05_tl },
        // x (0.205 - 0.05) = 3,100.3875
        { "support", true, false, true, 2'800.35_tl, 3'100.39_tl, 200.03_tl, 400.05_tl },
        // x 0.10; the employer share stays the ordinary one
        { "veteran", false, true, true, 2'000.25_tl, 4'100.51_tl, 200.03_tl, 400.05_tl },
        { "no unemployment insurance", false, false, false, 2'800.35_tl, 4'100.51_tl, 0_tl, 0_tl },
    };
    for (const auto& c : cases) {
        Worker w;
        w.gazi = c.gazi;
        w.issig = c.issig;
        // The second Unit field is the support switch, which cuts the employer health share by
        // five points. Veteran status lowers only the employee share, to 10 %, and issig off
        // zeroes both unemployment shares.
        const auto p = engine::premiums(20'002.50_tl, w, legal2024(), engine::Unit { 'N', c.support });
        EXPECT_EQ(p.sighi, c.sighi) << c.name;
        EXPECT_EQ(p.sighd, c.sighd) << c.name;
        EXPECT_EQ(p.sigh, c.sighi + c.sighd) << c.name;
        EXPECT_EQ(p.issizi, c.issizi) << c.name;
        EXPECT_EQ(p.issizd, c.issizd) << c.name;
        EXPECT_EQ(p.issiz, c.issizi + c.issizd) << c.name;
    }
}

// Products that land exactly on half a ten-thousandth go up, and with them the kuruş.
TEST(Premiums, HalfWayProductsRoundUp)
{
    Worker w;
    w.issig = true;
    const auto p = engine::premiums(1'255.39_tl, w, legal2024(), engine::Unit { 'N', false });
    // Rounding happens in two steps, first to four decimals and then to kuruş. So 257.35495
    // becomes 257.3550 and then 257.36, where rounding straight to kuruş would give 257.35.
    EXPECT_EQ(p.sighd, 257.36_tl); // x 0.205 = 257.35495
    EXPECT_EQ(p.sighi, 175.75_tl); // x 0.14 = 175.7546
    EXPECT_EQ(p.issizi, 12.55_tl); // x 0.01 = 12.5539
    EXPECT_EQ(p.issizd, 25.11_tl); // x 0.02 = 25.1078
    w.gazi = true;
    // x 0.10 = 102.48925
    EXPECT_EQ(engine::premiums(1'024.8925_tl, w, legal2024(), engine::Unit { 'N', false }).sighi, 102.49_tl);
}

struct ExemptCase {
    const char* name;
    char sdur;
    Money yemtut, aileyrd, cocyrd, cocyrd1;
    Money insurableMeal, exemptChild, exemptFamily;
};

TEST(InsuranceBase, ExemptPartsOfAllowances)
{
    // Method '1' derives the exempt parts from the 20,002.50 base. The meal part is 0.2365 of it,
    // rounded to kuruş, then taken per day over the 22 days passed; the child part is 0.02 and the
    // family part 0.1. An allowance below its exempt part yields zero. Method '2' applies the
    // shares to the amounts themselves, and '0' yields nothing.
    const ExemptCase cases[] = {
        // exempt meal (20,002.50 x 0.2365 = 4,730.59125 -> 4,730.59) / 30 x 22 = 3,469.0993;
        // child 20,002.50 x 0.02 = 400.05; family x 0.1 = 2,000.25
        { "floor method", '1', 4'400_tl, 2'500_tl, 400_tl, 100_tl, 930.9007_tl, 400.05_tl, 2'000.25_tl },
        // meal below its exempt part; exempt child part above the allowance and family below its part drop
        { "floor method, small amounts", '1', 3'000_tl, 1'500_tl, 300_tl, 0_tl, 0_tl, 0_tl, 0_tl },
        // 4,400 x 0.2365 = 1,040.60; 333.33 x 0.02 + 66.67 x 0.02 = 8.00; 2,500.55 x 0.1 = 250.055
        { "share method", '2', 4'400_tl, 2'500.55_tl, 333.33_tl, 66.67_tl, 1'040.60_tl, 8_tl, 250.06_tl },
        { "no method", '0', 4'400_tl, 2'500_tl, 400_tl, 100_tl, 0_tl, 0_tl, 0_tl },
    };
    for (const auto& c : cases) {
        engine::FamilyAllowances f;
        f.aileyrd = c.aileyrd;
        f.cocyrd = c.cocyrd;
        f.cocyrd1 = c.cocyrd1;
        const auto e = engine::insuranceExemptParts(c.sdur, engine::Meal { 200_tl, c.yemtut }, 22_tl, f, 20'002.50_tl);
        EXPECT_EQ(e.insurableMeal, c.insurableMeal) << c.name;
        EXPECT_EQ(e.exemptChild, c.exemptChild) << c.name;
        EXPECT_EQ(e.exemptFamily, c.exemptFamily) << c.name;
    }
}

TEST(InsuranceBase, SskmatrahPicksTheInsurableItems)
{
    engine::EarningTypes types = generalTypes();
    types.hno(5) = type(true, false, false); // slot 1 insurable
    types.hno(6) = type(false, true, true); // slot 2 not
    engine::Wage wage { 20'000_tl, 500_tl, 20'525.30_tl };
    engine::FamilyAllowances family;
    family.aileyrd = 2'500_tl;
    family.cocyrd = 400_tl;
    family.cocyrd1 = 100_tl;
    const engine::ExemptParts exempt { 930.9007_tl, 400.05_tl, 2'000.25_tl };
    // The slots start at zero, so only the two set entries can count. Slot 1 enters the base
    // because hno(5) is insurable; slot 2's 500 stays out.
    engine::SlotAmounts slotList {};
    slotList[0] = 1'000_tl;
    slotList[1] = 500_tl;
    engine::InstitutionSwitches inst;
    const engine::Unit normal { 'N', false };
    // 300 + 20,525.30 + 930.9007 + (2,500 - 2,000.25) + (500 - 400.05) + 1,000
    EXPECT_EQ(engine::SSKMATRAHHESAPLA(types, normal, inst, 300_tl, wage, exempt, family, slotList), 23'355.9007_tl);
    // Turning fmSskMat off drops exactly the 300 passed as the first amount: 23,355.9007 -
    // 23,055.9007.
    inst.fmSskMat = false;
    EXPECT_EQ(engine::SSKMATRAHHESAPLA(types, normal, inst, 300_tl, wage, exempt, family, slotList), 23'055.9007_tl);
    // With fmSskMat back on, the contracted case differs only by unit. Its 22,425 is 23,355.9007
    // less the 930.9007 insurable meal.
    inst.fmSskMat = true;
    // contracted personnel: no meal part
    EXPECT_EQ(engine::SSKMATRAHHESAPLA(types, engine::Unit { 'S', false }, inst, 300_tl, wage, exempt, family, slotList),
        22'425_tl);
}

TEST(TaxReduction, DisabilityDegree)
{
    engine::LegalRates legal;
    legal.indirim = 100_tl;
    legal.sakder = { 4'000_tl, 2'300_tl, 1'000_tl };
    const struct {
        int degree;
        Money disability;
    } cases[] = { { 0, 0_tl }, { 1, 4'000_tl }, { 2, 2'300_tl }, { 3, 1'000_tl }, { 4, 0_tl } };
    for (const auto& c : cases) {
        Worker w;
        w.sakder = c.degree;
        // Degrees 1 to 3 index sakder; 0 and 4 fall outside and add nothing. In every case
        // reduction is indirim plus that amount.
        const auto r = engine::taxReduction(w, legal);
        EXPECT_EQ(r.disability, c.disability) << c.degree;
        EXPECT_EQ(r.reduction, 100_tl + c.disability) << c.degree;
    }
}

} // namespace
