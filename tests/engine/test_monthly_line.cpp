/*
 * Tests HESAPLA, which turns a RunContext (rates and institution switches), the earning types, a
 * unit, a worker and that month's inputs into one full pay line. The fixture and the single tests
 * pin every value of hand-worked lines. The year test feeds each month's income-tax bases back
 * into yearToDate, so its calls depend on running in month order. The last test draws 2,000
 * workers from a fixed seed and checks only identities between the line's fields, plus its
 * rounding.
 */
#include "engine/monthly_line.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace fixtures;
using engine::Worker;

// A normal unit paying a married worker with two children, seniority, meal, extra compensation,
// a monthly and a daily slot, merged overtime, union, pension, disability, garnishment and rent.
class RichLine : public ::testing::Test {
protected:
    // ayrdp, cyrdp1 and cyrdp2 come back unchanged as the three family allowances, and yemek times
    // the 22 yg days gives the 1,760 meal.
    RichLine()
    {
        run.rates = rates2024();
        auto& l = run.rates.legal;
        l.ayrdp = 500_tl;
        l.cyrdp1 = 100_tl;
        l.cyrdp2 = 50_tl;
        l.yemek = 80_tl;
        l.sakder = { 4'000_tl, 2'300_tl, 1'000_tl };
        // With fmDur 'G', the 10 in the first overtime field is priced at the full yevmiye times
        // fmHiYev: 10 x 900 x 1.5 = 13,500.
        l.fmDur = 'G';
        l.fmHiYev = 1.5_tl;
        auto& i = run.institution;
        // sdur '2' is the share method of insuranceExemptParts. It yields the 416.24 insurable
        // meal and the 50 (500 x 0.1) and 3 (150 x 0.02) exempt family and child parts behind
        // sskmatrah.
        i.sdur = '2';
        i.asucIstisna = true;
        i.overtimeMerged = true;
        i.gunSaat = 8_tl;
        i.garnishmentAutomatic = true;
        // Only the first deduction slot is active, so ozelkes takes kes[0] = 100 and ignores the
        // 70 in kes[1].
        run.deductionSlots = { true, false, false, false, false };

        types = generalTypes();
        types.hno(5) = type(true, true, true); // slot 1: monthly, variable
        // The fourth argument marks slot 2 exempt from income tax. At kaz1 50 a day it is paid
        // 1,500 and then taken out of the income-tax base again, as the trailing - 1,500.
        engine::EarningType daily = type(false, true, true, true); // slot 2: daily fixed, exempt from income tax
        daily.tur = 'S';
        daily.ag = 'G';
        daily.gt = 'C';
        daily.kaz1 = 50_tl;
        types.hno(6) = daily;

        w.cg = 28_tl;
        w.ig = 2_tl;
        w.yg = 22_tl;
        w.sg = 30_tl;
        w.yevmiye = 900_tl;
        w.kidem = 10_tl;
        w.kidoran = 1.5_tl;
        w.mhali = 'E';
        w.esi = 'H';
        w.coc1 = 1;
        w.coc2 = 1;
        w.ektaz = 250_tl;
        w.issig = true;
        w.sendika = true;
        // Degree 2 picks 2,300 from sakder. That amount is deducted from the income-tax base and
        // gives saktut = 2,300 x 0.15 = 345.
        w.sakder = 2;
        w.kazd[0] = 1'000_tl;
        w.kazs[1] = true;
        w.kes[0] = 100_tl;
        w.kes[1] = 70_tl; // inactive slot
        // bes at 3 % of the 42,963.24 insured base is 1,288.8972, which becomes bestut 1,289 as a
        // whole-lira amount.
        w.bes = true;
        w.besoran = 3_tl;
        w.kira = 150_tl;
        w.ozin = 50_tl;
        w.hizbor = 40_tl;

        month.overtime = engine::OvertimeHours { 10_tl, 0_tl, 0_tl, 0_tl };
        month.unionRow = engine::UnionRow { 2, 'N', 'A', "TES-İŞ" };
        // One garnishment order; the line reports 1,000 taken and order 1 served.
        month.garnishmentOrders = { { 1, 10'000_tl, 1'500_tl, 9'000_tl } };
    }

    engine::RunContext run;
    engine::EarningTypes types;
    Worker w;
    engine::MonthInputs month;
};

TEST_F(RichLine, EveryValueOfTheLine)
{
    const auto line = engine::HESAPLA(run, types, engine::Unit { 'N', false }, w, month);
    EXPECT_EQ(line.kaz[0], 1'000_tl);
    EXPECT_EQ(line.kaz[1], 1'500_tl); // 50 x 30
    EXPECT_EQ(line.wage.yevtut, 27'000_tl);
    EXPECT_EQ(line.wage.kidtut, 450_tl); // 1.5 x 10 x 30
    EXPECT_EQ(line.family.aileyrd, 500_tl);
    EXPECT_EQ(line.family.cocyrd, 100_tl);
    EXPECT_EQ(line.family.cocyrd1, 50_tl);
    EXPECT_EQ(line.family.total, 650_tl);
    EXPECT_EQ(line.meal.yemtut, 1'760_tl);
    EXPECT_EQ(line.overtime.hitut, 13'500_tl); // 10 x 900 x 1.5
    EXPECT_EQ(line.overtime.fazmes, 13'500_tl);
    // 13,500 + 27,450 + 416.24 (meal x 0.2365) + 450 (500 - 50) + 147 (150 - 3) + 1,000
    EXPECT_EQ(line.insurance.sskmatrah, 42'963.24_tl);
    EXPECT_EQ(line.insurance.kanek, 0_tl);
    // Premiums are taken on 42,963.24: 20.5 % and 14 % give the shares shown, and 1 % and 2 % give
    // 429.6324 and 859.2648, each rounded to kuruş.
    EXPECT_EQ(line.premiums.sighd, 8'807.46_tl); // 8,807.4642
    EXPECT_EQ(line.premiums.sighi, 6'014.85_tl); // 6,014.8536
    EXPECT_EQ(line.premiums.issizi, 429.63_tl);
    EXPECT_EQ(line.premiums.issizd, 859.26_tl);
    // 27,000 + 450 + 650 + 250 + 1,760 + 859.26 + 8,807.46 + 1,000 + 1,500 + 13,500
    EXPECT_EQ(line.geltop, 55'776.72_tl);
    EXPECT_EQ(line.unionDues.sentut, 18_tl); // 2 % of 900
    EXPECT_EQ(line.unionDues.senad, "TES-İŞ");
    EXPECT_EQ(line.bestut, 1'289_tl); // 1,288.8972
    // 45,410 - (6,014.85 + 2,300 + 40 + 50 + 429.63 + 18) - 1,500
    EXPECT_EQ(line.incomeTax.gvmat, 35'057.52_tl);
    EXPECT_EQ(line.incomeTax.gver, 5'258.63_tl); // 5,258.628
    EXPECT_EQ(line.incomeTax.gvor, Rate::percent(15));
    EXPECT_EQ(line.incomeTax.gver1, 2'550.32_tl);
    EXPECT_EQ(line.incomeTax.gelverkes, 2'708.31_tl);
    EXPECT_EQ(line.saktut, 345_tl); // 2,300 x 0.15
    EXPECT_EQ(line.viade, 0_tl);
    EXPECT_EQ(line.stampTax.dvmat, 45'660_tl); // 45,410 + 250
    EXPECT_EQ(line.stampTax.dver, 346.56_tl); // 346.5594
    // damverkes is dver less the exempt stamp tax dver1, so dver1 here is 346.56 - 194.74 =
    // 151.82; dver itself is 45,660 x 0.00759.
    EXPECT_EQ(line.stampTax.damverkes, 194.74_tl);
    EXPECT_EQ(line.garnishment.amount, 1'000_tl);
    EXPECT_EQ(line.garnishment.orderServed, 1);
    EXPECT_EQ(line.serviceDebt.amount, 40_tl);
    EXPECT_EQ(line.ozelkes, 100_tl);
    // 2,708.31 + 194.74 + 18 + 1,288.89 + 14,822.31 + 100 + 1,000 + 150 + 1,289
    EXPECT_EQ(line.kestop, 21'571.25_tl);
    EXPECT_EQ(line.net, 34'205.47_tl);
    EXPECT_TRUE(line.warnings.empty());
}

TEST_F(RichLine, WithoutTaxRatesNoTaxAndNoBracketWarning)
{
    // ORANLAR receives the fixture's legal rates but no tax table, and only the resulting rates
    // are kept.
    run.rates = engine::ORANLAR(run.rates.legal, std::nullopt).rates;
    const auto line = engine::HESAPLA(run, types, engine::Unit { 'N', false }, w, month);
    EXPECT_EQ(line.incomeTax.gver, 0_tl);
    EXPECT_EQ(line.stampTax.dver, 0_tl);
    EXPECT_EQ(line.viade, 0_tl);
    // An empty tax table taxes nothing and has no brackets to exceed, so no top-bracket warning
    // appears.
    EXPECT_TRUE(line.warnings.empty());
}

// Contracted unit, minimum-wage status with sick days, single, daily union, no exemption setting.
TEST(MonthlyLine, ContractedMinimumWageWithSickDays)
{
    engine::RunContext run;
    run.rates = rates2024();
    run.rates.legal.yemek = 80_tl;
    run.rates.legal.yemek1 = 60_tl;
    run.rates.legal.tak = core::Factor::fromUnits(1'000 * core::Factor::scale);
    // With sozPerVor set, unit 'S' pays the flat first rate even though yearToDate.topmat lies in
    // the second bracket: 6,733.08 x 0.15 = 1,009.962.
    run.rates.tax.bekor = Rate::percent(50);
    run.rates.tax.agiust = 5'000_tl;
    run.rates.tax.sozPerVor = true;
    run.institution.sdur = '1';
    engine::EarningTypes types;
    types.hno(1) = type(true, true, true);
    // The meal is flagged exempt from income tax. Unit 'S' never adds it to the base but still
    // deducts it, which leaves the - 1,200 in gvmat.
    types.hno(2) = type(true, true, true, true); // meal: exempt from income tax
    Worker w;
    w.cg = 20_tl;
    w.rg = 10_tl;
    w.sg = 20_tl;
    w.yg = 20_tl;
    w.durum = '1';
    w.yevmiye = 500_tl;
    w.issig = true;
    w.sendika = true;
    w.icra = 300_tl;
    engine::MonthInputs month;
    month.unionRow = engine::UnionRow { 1, 'N', 'G', "X" };
    month.yearToDate.topmat = 200'000_tl; // would be the second bracket without the flat rule

    const auto line = engine::HESAPLA(run, types, engine::Unit { 'S', false }, w, month);
    // For the contracted unit the meal is priced at yemek1's 60, not yemek's 80.
    EXPECT_EQ(line.meal.yemtut, 1'200_tl); // 20 x 60
    // meal 1,200 lies below its exempt part and is not insurable for contracted personnel anyway
    // base 10,000 -> floor 20,002.50 -> x 20 / 30
    EXPECT_EQ(line.insurance.sskmatrah, 13'335_tl);
    EXPECT_EQ(line.insurance.kanek, 2'467.29_tl); // 10,002.50 x 0.37 = 3,700.93; x 20 / 30
    EXPECT_EQ(line.premiums.sighd, 2'733.68_tl); // 2,733.675
    EXPECT_EQ(line.premiums.sighi, 1'866.90_tl);
    EXPECT_EQ(line.geltop, 16'667.67_tl); // 10,000 + 1,200 + 266.70 + 2,733.68 + 2,467.29
    EXPECT_EQ(line.unionDues.sentut, 66.67_tl); // 1,000 x 10 x 1 / 100 = 100, x 20 / 30
    // 10,000 (no meal) - 1,866.90 - 133.35 - 66.67 - 1,200 (meal deducted again)
    EXPECT_EQ(line.incomeTax.gvmat, 6'733.08_tl);
    EXPECT_EQ(line.incomeTax.gver, 1'009.96_tl); // flat first rate
    EXPECT_EQ(line.incomeTax.gver1, 0_tl);
    EXPECT_EQ(line.asgindmat, 10'001.25_tl);
    EXPECT_EQ(line.viade, 1'009.96_tl); // the smaller base 6,733.08 x 0.15
    EXPECT_EQ(line.stampTax.dvmat, 11'200_tl); // meal stays in the stamp base
    EXPECT_EQ(line.stampTax.dver, 85.01_tl); // 85.008
    // without the exemption setting the full taxes: 1,009.96 + 85.01 + 66.67 + 400.05 + 4,600.58 + 300 + 2,467.29
    EXPECT_EQ(line.kestop, 8'929.56_tl);
    // net adds viade back: 16,667.67 - 8,929.56 + 1,009.96.
    EXPECT_EQ(line.net, 8'748.07_tl);
}

// A service debt above the month's taxable pay: the base counts as zero, so no tax and no allowance turn
// negative and the deductions never add to the pay.
TEST(MonthlyLine, AServiceDebtAboveTheTaxablePayLeavesNoNegativeTax)
{
    engine::RunContext run;
    run.rates = rates2024();
    run.rates.tax.agiust = 5'000_tl;
    engine::EarningTypes types;
    types.hno(1) = type(true, true, true);
    Worker w;
    w.sg = 30_tl;
    w.yevmiye = 10_tl;
    w.issig = true;
    w.hizbor = 2'000_tl;
    // The month's pay at yevmiye 10 is far below the 2,000 hizbor, so gvmat clamps at zero and
    // every tax built on it stays zero.
    const auto line = engine::HESAPLA(run, types, engine::Unit { 'N', false }, w, engine::MonthInputs {});
    EXPECT_EQ(line.serviceDebt.amount, 2'000_tl);
    EXPECT_EQ(line.incomeTax.gvmat, 0_tl);
    EXPECT_EQ(line.incomeTax.gver, 0_tl);
    EXPECT_EQ(line.viade, 0_tl);
    EXPECT_GE(line.kestop, 0_tl);
    EXPECT_LE(line.net, line.geltop);
}

// A minimum-wage worker through one year: each month's bases feed the next month's cumulative sums.
TEST(MonthlyLine, YearOfMinimumWageExemptions)
{
    engine::RunContext run;
    run.rates = rates2024();
    // With asucIstisna on, gver1 equals gver each month, so gelverkes and damverkes are zero and
    // net equals the income-tax base.
    run.institution.asucIstisna = true;
    engine::EarningTypes types;
    types.hno(1) = type(true, true, true);
    Worker w;
    w.cg = 30_tl;
    w.sg = 30_tl;
    w.yevmiye = 666.75_tl; // 20,002.50 / 30
    w.issig = true;
    engine::MonthInputs month;
    // 17,002.12 x 0.15 for six months; July: 110,000 - 102,012.72 = 7,987.28 x 0.15 + 9,014.84 x 0.20;
    // then 17,002.12 x 0.20 = 3,400.424
    const Money expected[12] = { 2'550.32_tl, 2'550.32_tl, 2'550.32_tl, 2'550.32_tl, 2'550.32_tl, 2'550.32_tl,
        3'001.06_tl, 3'400.42_tl, 3'400.42_tl, 3'400.42_tl, 3'400.42_tl, 3'400.42_tl };
    // month is changed between calls, so the twelve calls must run in order for the July split to
    // land where expected.
    for (int m = 0; m < 12; ++m) {
        const auto line = engine::HESAPLA(run, types, engine::Unit { 'N', false }, w, month);
        EXPECT_EQ(line.incomeTax.gvmat, 17'002.12_tl) << m + 1; // 20,002.50 - 2,800.35 - 200.03
        EXPECT_EQ(line.incomeTax.gvmat1, 17'002.12_tl) << m + 1;
        EXPECT_EQ(line.incomeTax.gver1, expected[m]) << m + 1;
        EXPECT_EQ(line.incomeTax.gver, expected[m]) << m + 1;
        EXPECT_EQ(line.incomeTax.gelverkes, 0_tl) << m + 1;
        EXPECT_EQ(line.stampTax.damverkes, 0_tl) << m + 1;
        EXPECT_EQ(line.net, 17'002.12_tl) << m + 1;
        // Both cumulative bases are fed back from the line. After six months topmat1 is
        // 102,012.72, 7,987.28 below the 110,000 limit, which splits July's exemption across two
        // rates.
        month.yearToDate.topmat += line.incomeTax.gvmat;
        month.yearToDate.topmat1 += line.incomeTax.gvmat1;
    }
    EXPECT_EQ(month.yearToDate.topmat1, 204'025.44_tl); // 12 x 17,002.12
}

// Generated workers with random days, statuses, family, slots and switches: the row invariants hold.
TEST(MonthlyLine, InvariantsOverGeneratedWorkers)
{
    // The fixed seed keeps all 2,000 draws identical from run to run, so the n in a failure
    // message points to one reproducible worker.
    std::mt19937 rng(4);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // Money has 10,000 units per lira, so amount draws up to maxLira lira with four random
    // decimals; rounding to kuruş is left to the engine.
    const auto amount = [&](int maxLira) { return Money::fromUnits(std::int64_t { pick(0, maxLira) } * 10'000 + pick(0, 9'999)); };
    const auto flag = [&] { return pick(0, 1) == 1; };
    const char* statuses = "012345";
    const char* kinds = "NSGDB";

    engine::RunContext run;
    run.rates = rates2024();
    auto& l = run.rates.legal;
    l.ayrdp = 512.37_tl;
    l.cyrdp1 = 101.11_tl;
    l.cyrdp2 = 51.05_tl;
    l.yemek = 83.33_tl;
    l.yemek1 = 61.17_tl;
    l.tak = core::Factor::fromUnits(1'234'567'800);
    l.indirim = 111.11_tl;
    l.sakder = { 4'000_tl, 2'300_tl, 1'000_tl };
    l.fmHiYev = 1.5_tl;
    l.fmCtYev = 1.5_tl;
    l.fmHsYev = 2_tl;
    l.fmByYev = 2_tl;
    run.rates.tax.bekor = Rate::percent(50);
    run.rates.tax.cocOr = { Rate::percent(7.5L), Rate::percent(7.5L), Rate::percent(10), Rate::percent(5),
        Rate::percent(5), Rate::percent(5) };
    run.rates.tax.agiust = 2'000_tl;

    for (int n = 0; n < 2'000; ++n) {
        l.fmDur = "GSD"[pick(0, 2)];
        auto& i = run.institution;
        i.sdur = "012"[pick(0, 2)];
        i.fmSskMat = flag();
        i.senGver = flag();
        i.asucIstisna = flag();
        i.overtimeMerged = flag();
        i.tur = flag() ? 'T' : 'K';
        i.gunSaat = Money::lira(pick(7, 9));
        i.garnishmentAutomatic = flag();
        i.serviceDebtAutomatic = flag();
        for (auto& slot : run.deductionSlots) {
            slot = flag();
        }
        engine::EarningTypes types;
        for (int hno = 1; hno <= 14; ++hno) {
            // Type 1 is always defined; each of types 2 to 14 is skipped with odds of one in four.
            if (hno > 1 && pick(0, 3) == 0) {
                continue;
            }
            engine::EarningType t = type(flag(), flag(), flag(), pick(0, 4) == 0);
            t.tur = flag() ? 'S' : 'D';
            t.ag = "AGS"[pick(0, 2)];
            t.gt = "CYD"[pick(0, 2)];
            t.kaz1 = amount(500);
            types.hno(hno) = t;
        }
        Worker w;
        // cg ranges from 0 to 31.0 in steps of 0.1, and sg copies it.
        w.cg = Money::fromUnits(pick(0, 310) * 1'000);
        w.ig = Money::lira(pick(0, 3));
        w.yg = Money::lira(pick(0, 26));
        w.rg = flag() ? Money::lira(pick(1, 10)) : Money {};
        w.sg = w.cg;
        w.durum = statuses[pick(0, 5)];
        w.yevmiye = amount(3'000);
        w.kidem = Money::lira(pick(0, 30));
        w.kidoran = flag() ? amount(3) : Money {};
        w.coc1 = pick(0, 3);
        w.coc2 = pick(0, 3);
        w.digcoc = pick(0, 7);
        w.mhali = "EBD"[pick(0, 2)];
        w.esi = "EH."[pick(0, 2)];
        w.acocyrd = flag();
        w.ektaz = amount(500);
        w.gazi = pick(0, 9) == 0;
        w.issig = flag();
        w.sendika = flag();
        w.sakder = pick(0, 3);
        for (std::size_t s = 0; s < 10; ++s) {
            w.kazs[s] = flag();
            w.kazd[s] = amount(1'000);
            w.kg[s] = Money::lira(pick(0, 30));
        }
        for (auto& k : w.kes) {
            k = amount(200);
        }
        w.bes = flag();
        w.besoran = Money::lira(pick(1, 5));
        w.kiszaman = pick(0, 5) == 0;
        w.icra = amount(1'000);
        w.kira = amount(500);
        w.ozin = amount(100);
        w.hizbor = amount(300);
        engine::MonthInputs month;
        if (flag()) {
            month.overtime = engine::OvertimeHours { Money::lira(pick(0, 20)), Money::lira(pick(0, 8)),
                Money::lira(pick(0, 8)), Money::lira(pick(0, 8)) };
        }
        month.unionRow = engine::UnionRow { static_cast<long double>(pick(0, 3)), flag() ? 'S' : 'N',
            flag() ? 'G' : 'A', "U" };
        month.yearToDate.topmat = amount(400'000);
        month.yearToDate.topmat1 = amount(200'000);
        month.garnishmentOrders = { { pick(1, 3), amount(20'000), amount(2'000), amount(20'000) } };
        month.serviceDebtOrders = { { amount(5'000), amount(500) } };

        const auto line = engine::HESAPLA(run, types, engine::Unit { kinds[pick(0, 4)], flag() }, w, month);
        const auto& f = line.family;
        const auto& o = line.overtime;
        EXPECT_EQ(f.total, f.aileyrd + f.cocyrd + f.cocyrd1) << n;
        Money geltop = line.wage.yevtut + line.wage.kidtut + f.total + line.ektazm + line.meal.yemtut
            + line.premiums.issizd + line.premiums.sighd + line.insurance.kanek + line.insurance.fark + o.fazmes;
        for (const Money& k : line.kaz) {
            geltop += k;
        }
        // geltop must equal the sum of every earning part, the employer premium shares, kanek,
        // fark and the merged overtime.
        EXPECT_EQ(line.geltop, geltop) << n;
        // net is geltop - kestop + viade passed through YUVARLA1, and both exemption differences
        // are clamped at zero.
        EXPECT_EQ(line.net, core::YUVARLA1(line.geltop - line.kestop + line.viade)) << n;
        EXPECT_EQ(line.incomeTax.gelverkes, core::max(Money {}, line.incomeTax.gver - line.incomeTax.gver1)) << n;
        EXPECT_EQ(line.stampTax.damverkes, core::max(Money {}, line.stampTax.dver - line.stampTax.dver1)) << n;
        EXPECT_EQ(o.fazmes, o.hitut + o.cttut + o.pztut + o.bytut) << n;
        if (w.paidDays() <= 30_tl) { // sick-day proration of a 31-day month may pass the ceiling
            EXPECT_LE(line.insurance.sskmatrah, l.stav) << n;
        }
        // fark can only lower the gross, garnishment is never negative, and viade never exceeds
        // agiust.
        EXPECT_LE(line.insurance.fark, Money {}) << n;
        EXPECT_GE(line.garnishment.amount, Money {}) << n;
        EXPECT_LE(line.viade, run.rates.tax.agiust) << n;
        // the pay items are whole kuruş
        for (const Money m : { line.wage.yevtut, line.wage.kidtut, f.aileyrd, f.cocyrd, f.cocyrd1, line.meal.yemtut,
                 line.premiums.sighi, line.premiums.sighd, line.premiums.issizi, line.premiums.issizd,
                 line.insurance.kanek, line.insurance.fark, line.incomeTax.gver, line.incomeTax.gver1,
                 line.stampTax.dver, line.stampTax.dver1, line.viade, line.unionDues.sentut, line.saktut, line.net,
                 line.ozelkes, o.hitut, o.cttut, o.pztut, o.bytut }) {
            // Money keeps four decimals, so units divisible by 100 mean whole kuruş; bestut must
            // be whole lira, which is 10,000 units.
            EXPECT_EQ(m.units() % 100, 0) << n << " " << m;
        }
        EXPECT_EQ(line.bestut.units() % 10'000, 0) << n;
    }
}

} // namespace
