/*
 * Checks the earning lines: slot amounts read by KAZDEGERAL and then scaled by scaleSlots by kind
 * and day count, wage with seniority and insurable wage, family allowances paid monthly or
 * prorated by paid days, and the meal allowance by unit. Slot tests set one earning type and read
 * back the first slot, so each case isolates one combination of codes.
 */
#include "engine/earnings.h"
#include "fixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace fixtures;
using engine::EarningType;
using engine::EarningTypes;
using engine::Worker;

// cg and ig are added as paid days: 25 + 4 pays 29 days in the first slot case.
Worker daysWorker(Money cg, Money ig)
{
    Worker w;
    w.cg = cg;
    w.ig = ig;
    return w;
}

// One slot (slot 1, HNO 5) of the given kind, scaled for the worker.
Money slotAmount(const EarningType& t, const Worker& w)
{
    EarningTypes types;
    types.hno(5) = t;
    return engine::scaleSlots(engine::KAZDEGERAL(types, w), w)[0];
}

// The three codes are set as the case names use them: tur 'D' variable or 'S' fixed, ag 'A', 'G'
// or 'S' for monthly, daily or hourly, gt 'C', 'D' or 'Y' for paid, own or meal days.
EarningType slotType(char tur, char ag, char gt, Money kaz1 = {})
{
    EarningType t;
    t.tur = tur;
    t.ag = ag;
    t.gt = gt;
    t.kaz1 = kaz1;
    return t;
}

struct SlotCase {
    const char* name;
    EarningType type;
    Worker worker;
    Money expected;
};

// Takes the worker by value, applies the change and returns the copy, so each case row can build
// its worker inline.
Worker with(Worker w, auto&& change)
{
    change(w);
    return w;
}

TEST(Slots, AmountsByKindAndDays)
{
    const EarningType dailyOnPaidDays = slotType('D', 'G', 'C');
    const auto rate100 = [](Worker& w) { w.kazd[0] = 100_tl; };
    // Daily on paid days pays rate x days, with 31 or 29.5 days paying 30; 33.335 x 29 = 966.715
    // is rounded half up. A fixed slot pays kaz1 only when kazs is set and ignores kazd; a
    // variable slot pays kazd and ignores kaz1. Own days use kg (50 x 12 = 600), meal days use yg
    // (45.5 x 22 = 1,001). Hourly on paid days returns kazd unscaled.
    const SlotCase cases[] = {
        { "29 paid days", dailyOnPaidDays, with(daysWorker(25_tl, 4_tl), rate100), 2'900_tl },
        { "30 paid days", dailyOnPaidDays, with(daysWorker(30_tl, 0_tl), rate100), 3'000_tl },
        { "31 paid days pay 30", dailyOnPaidDays, with(daysWorker(31_tl, 0_tl), rate100), 3'000_tl },
        { "29.5 paid days pay 30", dailyOnPaidDays, with(daysWorker(29.5_tl, 0_tl), rate100), 3'000_tl },
        // 33.335 x 29 = 966.715
        { "rounded to kurus", dailyOnPaidDays,
            with(daysWorker(29_tl, 0_tl), [](Worker& w) { w.kazd[0] = 33.335_tl; }), 966.72_tl },
        { "monthly ignores days", slotType('D', 'A', 'C'),
            with(daysWorker(15_tl, 0_tl), [](Worker& w) { w.kazd[0] = 1'000_tl; }), 1'000_tl },
        { "fixed slot switched on", slotType('S', 'A', 'C', 250_tl),
            with(daysWorker(30_tl, 0_tl), [](Worker& w) { w.kazs[0] = true; }), 250_tl },
        { "fixed slot switched off", slotType('S', 'A', 'C', 250_tl),
            with(daysWorker(30_tl, 0_tl), [](Worker& w) { w.kazd[0] = 99_tl; }), 0_tl },
        { "variable slot ignores the switch", slotType('D', 'A', 'C', 250_tl),
            with(daysWorker(30_tl, 0_tl), [](Worker& w) { w.kazd[0] = 75.5_tl; }), 75.5_tl },
        { "daily on own days", slotType('D', 'G', 'D'), with(daysWorker(30_tl, 0_tl), [](Worker& w) {
             w.kazd[0] = 50_tl;
             w.kg[0] = 12_tl;
         }),
            600_tl },
        { "daily on meal days", slotType('D', 'G', 'Y'), with(daysWorker(30_tl, 0_tl), [](Worker& w) {
             w.kazd[0] = 45.5_tl;
             w.yg = 22_tl;
         }),
            1'001_tl },
        // 20 x (800 / 8) / 10; the slot's own amount is not used
        { "hourly on own count", slotType('D', 'S', 'D'), with(daysWorker(30_tl, 0_tl), [](Worker& w) {
             w.kazd[0] = 999_tl;
             w.kg[0] = 20_tl;
             w.yevmiye = 800_tl;
         }),
            200_tl },
        { "hourly on paid days is not scaled", slotType('D', 'S', 'C'),
            with(daysWorker(30_tl, 0_tl), [](Worker& w) { w.kazd[0] = 150_tl; }), 150_tl },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(slotAmount(c.type, c.worker), c.expected) << c.name;
    }
}

TEST(Slots, MissingTypePaysNothing)
{
    Worker w = daysWorker(30_tl, 0_tl);
    w.kazd.fill(100_tl);
    EarningTypes types;
    types.hno(7) = slotType('D', 'A', 'C'); // slot 3 only
    // Every slot has a value of 100 but only HNO 7 has a type, so only the third slot may pay.
    const auto amounts = engine::scaleSlots(engine::KAZDEGERAL(types, w), w);
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        EXPECT_EQ(amounts[i], i == 2 ? 100_tl : 0_tl) << "slot " << i + 1;
    }
}

TEST(Wage, WageSeniorityAndInsurableWage)
{
    Worker w = daysWorker(28_tl, 2_tl);
    w.sg = 28_tl;
    w.yevmiye = 666.6767_tl;
    w.kidoran = 2.5_tl;
    w.kidem = 7_tl;
    // yevtut uses cg + ig (30 days) while the insurable wage uses sg (28 days) plus seniority;
    // seniority is kidoran x kidem x 30 days.
    const auto wage = engine::wageAndSeniority(w);
    EXPECT_EQ(wage.yevtut, 20'000.30_tl); // 30 x 666.6767 = 20,000.301
    EXPECT_EQ(wage.kidtut, 525_tl); // 2.5 x 7 x 30
    EXPECT_EQ(wage.insurableWage, 19'191.95_tl); // 28 x 666.6767 = 18,666.9476 + 525

    // A zero rate gives no seniority whatever the years.
    w.kidoran = 0_tl;
    w.kidem = 10_tl;
    EXPECT_EQ(engine::wageAndSeniority(w).kidtut, 0_tl);
}

struct FamilyCase {
    char mhali;
    char esi;
    bool acocyrd;
    bool daily;
    Money paidDays;
    Money aileyrd, cocyrd, cocyrd1;
};

TEST(FamilyAllowances, ByMaritalStateAndDays)
{
    engine::LegalRates legal;
    legal.ayrdp = 500_tl;
    legal.cyrdp1 = 100_tl;
    legal.cyrdp2 = 50_tl;
    // The spouse allowance needs 'E' with spouse 'H'; child allowances need 'E' or 'D' and acocyrd
    // set, paying 2 x 100 and 1 x 50. Daily mode multiplies each by paid days over 30: 15 days
    // halves them.
    const FamilyCase cases[] = {
        { 'E', 'H', true, false, 30_tl, 500_tl, 200_tl, 50_tl },
        { 'E', '.', true, false, 30_tl, 0_tl, 200_tl, 50_tl }, // retired spouse: children only
        { 'E', 'E', true, false, 30_tl, 0_tl, 200_tl, 50_tl },
        { 'D', 'H', true, false, 30_tl, 0_tl, 200_tl, 50_tl },
        { 'B', 'H', true, false, 30_tl, 0_tl, 0_tl, 0_tl },
        { 'E', 'H', false, false, 30_tl, 0_tl, 0_tl, 0_tl }, // ACOCYRD "H"
        { 'E', 'H', true, true, 15_tl, 250_tl, 100_tl, 25_tl }, // halved by 15 paid days
        // 500/30x20 = 333.333, 200/30x20 = 133.333, 50/30x20 = 33.333
        { 'E', 'H', true, true, 20_tl, 333.33_tl, 133.33_tl, 33.33_tl },
    };
    for (const auto& c : cases) {
        Worker w = daysWorker(c.paidDays, 0_tl);
        w.mhali = c.mhali;
        w.esi = c.esi;
        w.acocyrd = c.acocyrd;
        // Two children at cyrdp1 and one at cyrdp2.
        w.coc1 = 2;
        w.coc2 = 1;
        const auto f = engine::familyAllowances(w, legal, c.daily);
        const std::string name = std::string { c.mhali, c.esi } + (c.daily ? " daily" : "");
        EXPECT_EQ(f.aileyrd, c.aileyrd) << name;
        EXPECT_EQ(f.cocyrd, c.cocyrd) << name;
        EXPECT_EQ(f.cocyrd1, c.cocyrd1) << name;
        EXPECT_EQ(f.total, c.aileyrd + c.cocyrd + c.cocyrd1) << name;
    }
}

// amount / 30 x paid days is one quotient: a daily amount held to four decimals first would be
// multiplied back into a different kuruş.
TEST(FamilyAllowances, DailyAmountsProratedInOneStep)
{
    engine::LegalRates legal;
    legal.ayrdp = 1'000.07_tl;
    legal.cyrdp1 = 500.315_tl;
    legal.cyrdp2 = 100.03_tl;
    Worker w = daysWorker(29_tl, 0_tl);
    w.mhali = 'E';
    w.esi = 'H';
    w.coc1 = 2;
    w.coc2 = 1;
    // cocyrd is 2 x 500.315 = 1,000.63 before proration; each expected value is the single
    // quotient, and the per-day route would land a kuruş lower.
    const auto f = engine::familyAllowances(w, legal, true);
    EXPECT_EQ(f.aileyrd, 966.73_tl); // 966.7343; 33.3357 x 29 = 966.7353
    EXPECT_EQ(f.cocyrd, 967.28_tl); // 1,000.63 / 30 x 29 = 967.2757; 33.3543 x 29 = 967.2747
    EXPECT_EQ(f.cocyrd1, 96.70_tl); // 96.6957; 3.3343 x 29 = 96.6947
}

TEST(FamilyAllowances, DailyWhenTypeThreeOrFourIsDaily)
{
    EarningTypes types = generalTypes();
    EXPECT_FALSE(engine::dailyFamilyAllowances(types));
    types.hno(4)->ag = 'G';
    EXPECT_TRUE(engine::dailyFamilyAllowances(types));
    // With type 4 removed, type 3 alone must decide.
    types.hno(4).reset();
    types.hno(3)->ag = 'G';
    EXPECT_TRUE(engine::dailyFamilyAllowances(types));
}

// The meal allowance is days times the daily rate: 22 x 80.25 = 1,765.50 on a normal unit, 22 x
// 60.125 = 1,322.75 on a contracted unit 'S', which reads yemek1; the rate is returned as set,
// unrounded.
TEST(Meal, ContractedUnitsUseTheirOwnRate)
{
    engine::LegalRates legal;
    legal.yemek = 80.25_tl;
    legal.yemek1 = 60.125_tl;
    Worker w;
    w.yg = 22_tl;
    const auto normal = engine::mealAllowance(w, legal, engine::Unit { 'N', false });
    EXPECT_EQ(normal.yemtut, 1'765.50_tl);
    EXPECT_EQ(normal.rate, 80.25_tl);
    const auto contracted = engine::mealAllowance(w, legal, engine::Unit { 'S', false });
    EXPECT_EQ(contracted.yemtut, 1'322.75_tl);
    EXPECT_EQ(contracted.rate, 60.125_tl);
}

} // namespace
