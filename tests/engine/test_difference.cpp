// The difference payroll's line: premiums without ceiling on the unrounded pay, the tax base without the
// employee's premiums, stamp tax on the gross pay, union dues in kuruş; and the allowance list's base and
// rate by the monthly rule.
#include "engine/allowance.h"
#include "engine/difference.h"
#include "fixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace core::money_literals;
using core::Money;
using engine::DifferenceUnion;
using engine::Rate;

// One difference line with its switches and context, and the values the line must produce.
struct DifferenceCase {
    const char* name;
    engine::DifferenceInputs in;
    engine::DifferenceSwitches switches;
    bool issig;
    Money exemptionLeft; // of the month's income-tax exemption; 0 and not applied when zero
    // Expected:
    Money sskmatrah, yemtut, sendika, geltop, gvmat, dvmat, gelverkes, net;
};

// Fills only the fields the cases vary; kaz[0] is the first earning slot, kes1 a deduction,
// ownUnion the row's own dues.
engine::DifferenceInputs inputs(int days, Money w, int mealDays = 0, Money m = {}, Money k1 = {}, Money kes1 = {}, Money own = {})
{
    engine::DifferenceInputs in;
    in.days = days;
    in.yevmiye = w;
    in.mealDays = mealDays;
    in.yemek = m;
    in.kaz[0] = k1;
    in.kes1 = kes1;
    in.ownUnion = own;
    return in;
}

engine::DifferenceSwitches switches(bool insurance, DifferenceUnion dues = DifferenceUnion::Off, bool byDays = false)
{
    return { insurance, dues, byDays };
}

TEST(DifferenceLine, Cases)
{
    const engine::RateSet rates = fixtures::rates2024(); // 14 / 20.5 / 1 / 2 %, 15 % first bracket, 7.59 ‰
    // In the first row net is 3,250 - 414.38 tax - 24.67 stamp (3,250 x 7.59 ‰) - 10 deduction -
    // 455 - 32.50 = 2,313.45, and GELTOP is 3,250 plus the employer's 666.25 + 65. Union dues by
    // days are 30 x 10 / 30 = 10 and 29 x 10 / 30 = 9.67, rounded to the kuruş. In the negative
    // row net equals the tax base, so neither tax nor stamp is taken. With 50 of exemption left,
    // tax drops to 364.38 and net rises by 50. In the last row 26.66 x 15 % = 3.999 gives tax 4
    // and stamp is on the rounded 31.
    const DifferenceCase cases[] = {
        // 3,250.00 insured: 455.00 + 666.25 and 32.50 + 65.00; tax on 3,250 − 455 − 32.50; stamp on 3,250.
        { "insured with meal, slot and deduction", inputs(30, 100_tl, 22, 50_tl, 200_tl, 10_tl), switches(true), true, {}, 3'250_tl, 50_tl,
            {}, 3'981.25_tl, 2'762.50_tl, 3'250_tl, 414.38_tl, 2'313.45_tl },
        { "\"Yok\": no premiums, the gross is GELTOP", inputs(30, 100_tl, 22, 50_tl, 200_tl, 10_tl), switches(false), true, {}, {}, 50_tl, {},
            3'250_tl, 3'250_tl, 3'250_tl, 487.50_tl, 2'727.83_tl },
        { "union \"Var\": 30 x 10.00 / 30", inputs(30, 10_tl), switches(false, DifferenceUnion::ByDays), false, {}, {}, {}, 10_tl, 300_tl,
            300_tl, 300_tl, 45_tl, 242.72_tl },
        { "union \"Var\" for 29 days in kuruş", inputs(29, 10_tl), switches(false, DifferenceUnion::ByDays), false, {}, {}, {}, 9.67_tl,
            290_tl, 290_tl, 290_tl, 43.50_tl, 234.63_tl },
        { "union \"Diğer\": the row's own dues", inputs(0, {}, 0, {}, {}, {}, 12.34_tl), switches(false, DifferenceUnion::Own), false, {}, {},
            {}, 12.34_tl, {}, {}, {}, {}, -12.34_tl },
        { "meal by days when ticked", inputs(0, {}, 22, 10_tl), switches(false, DifferenceUnion::Off, true), false, {}, {}, 220_tl, {},
            220_tl, 220_tl, 220_tl, 33_tl, 185.33_tl },
        { "meal paid once when unticked", inputs(0, {}, 22, 10_tl), switches(false), false, {}, {}, 10_tl, {}, 10_tl, 10_tl, 10_tl, 1.50_tl,
            8.42_tl },
        // Only month 1: everything negative, no tax deducted, premiums given back.
        { "negative wage and meal", inputs(30, -100_tl, 0, -50_tl), switches(true), true, {}, -3'050_tl, -50_tl, {}, -3'736.25_tl,
            -2'592.50_tl, -3'050_tl, {}, -2'592.50_tl },
        { "the exemption the month's salary left", inputs(30, 100_tl, 22, 50_tl, 200_tl, 10_tl), switches(true), true, 50_tl, 3'250_tl,
            50_tl, {}, 3'981.25_tl, 2'762.50_tl, 3'250_tl, 364.38_tl, 2'363.45_tl },
        // The base takes the pay before it is rounded: 3 x 10.3333 = 30.9999.
        { "base before rounding", inputs(3, 10.3333_tl), switches(true), false, {}, 30.9999_tl, {}, {}, 37.36_tl, 26.66_tl, 31_tl, 4_tl,
            22.42_tl },
    };
    for (const DifferenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SpecialContext context;
        context.unemploymentInsured = c.issig;
        // An exemption is set up only when some is left: 300 of tax with all but exemptionLeft
        // used, and the stamp part fully used so stamp is always charged in full.
        if (!c.exemptionLeft.isZero()) {
            context.exemption.applies = true;
            context.exemption.monthTax = 300_tl;
            context.exemption.usedTax = 300_tl - c.exemptionLeft;
            context.exemption.monthStamp = 151.82_tl;
            context.exemption.usedStamp = 151.82_tl;
        }
        const engine::SpecialLine l = engine::differenceLine(c.in, context, c.switches, rates);
        EXPECT_EQ(l.sskmatrah, c.sskmatrah);
        EXPECT_EQ(l.yemtut, c.yemtut);
        EXPECT_EQ(l.sendika, c.sendika);
        EXPECT_EQ(l.geltop, c.geltop);
        EXPECT_EQ(l.gvmat, c.gvmat);
        EXPECT_EQ(l.dvmat, c.dvmat);
        EXPECT_EQ(l.exemption.gelverkes, c.gelverkes);
        EXPECT_EQ(l.net, c.net);
        EXPECT_EQ(l.net, core::YUVARLA1(l.net)); // no fraction of a kuruş
        // Total deductions must be exactly the sum of the line's parts, so no deduction can be
        // taken without showing up in kestop.
        EXPECT_EQ(l.kestop,
            l.exemption.gelverkes + l.exemption.damverkes + c.in.kes1 + l.premiums.sigh + l.premiums.issiz + l.sendika);
        // With insurance off, neither the employee's premium nor the unemployment premium may be
        // charged.
        if (!c.switches.insurance) {
            EXPECT_TRUE(l.premiums.sigh.isZero() && l.premiums.issiz.isZero());
        }
    }
}

TEST(DifferenceLine, TaxOnTopOfTheYearsBase)
{
    const engine::RateSet rates = fixtures::rates2024();
    engine::SpecialContext context;
    // The 110,000 first bracket has 1,000 left, so the uninsured 3,000 line is taxed 1,000 at 15 %
    // and 2,000 at 20 %, and gvor reports the higher bracket the line reaches.
    context.cumulativeTaxBase = 109'000_tl; // 1,000.00 left in the first bracket
    const engine::SpecialLine l = engine::differenceLine(inputs(30, 100_tl), context, switches(false), rates);
    EXPECT_EQ(l.gvor, Rate::percent(20));
    EXPECT_EQ(l.gelver, 1'000_tl * Rate::percent(15) + 2'000_tl * Rate::percent(20));
}

TEST(AllowanceBasis, BaseAndRateFollowTheMonthlyRule)
{
    engine::TaxRates tax = fixtures::tax2024();
    tax.bekor = Rate::percent(50);
    tax.ev1or = Rate::percent(50);
    tax.ev2or = Rate::percent(10);
    // Unlike the allowance tests, both of the first two children use 7.5 % here.
    tax.cocOr = { Rate::percent(7.5L), Rate::percent(7.5L), Rate::percent(10), Rate::percent(5), Rate::percent(5), Rate::percent(5) };
    struct Case {
        char mhali, esi;
        int children;
        Rate rate;
    };
    // The rate is 50 % for self, 10 % more for a spouse coded 'H' or '.', then 7.5, 7.5, 10, 5, 5,
    // 5 % per child: 'E','H' with six children gives 60 + 40 = 100 %, 'E','E' with five gives 50 +
    // 35 = 85 %.
    const Case cases[] = {
        { 'B', 'H', 0, Rate::percent(50) },
        { 'B', 'H', 2, Rate::percent(65) },
        { 'E', 'E', 0, Rate::percent(50) }, // spouse working
        { 'E', 'H', 0, Rate::percent(60) }, // spouse not working
        { 'E', '.', 1, Rate::percent(67.5L) }, // spouse retired
        { 'E', 'H', 3, Rate::percent(85) },
        { 'E', 'H', 4, Rate::percent(90) },
        { 'E', 'E', 5, Rate::percent(85) },
        { 'E', 'H', 6, Rate::percent(100) },
        { 'D', 'H', 1, Rate::percent(57.5L) }, // widowed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.mhali) + c.esi + std::to_string(c.children));
        engine::Worker w;
        w.mhali = c.mhali;
        w.esi = c.esi;
        w.digcoc = c.children;
        const engine::AllowanceBasis b = engine::allowanceBasis(w, tax);
        // The basis must agree with ASGINDMAT and be the minimum wage times the rate, rounded to
        // the kuruş.
        EXPECT_EQ(b.base, engine::ASGINDMAT(w, tax));
        EXPECT_EQ(b.rate, c.rate);
        EXPECT_EQ(b.base, core::YUVARLA1(tax.asucr * b.rate));
    }
}

} // namespace
