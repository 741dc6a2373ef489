/*
 * Checks the payroll deductions: garnishment and service debt, taken from open orders when the
 * institution's switch is on and from the worker's entered amount otherwise, then union dues, the
 * private pension and the special deduction slots. The garnishment and service-debt results also
 * say what to store back on the worker and whether to write a payment, so each case checks those
 * beside the amount.
 */
#include "engine/deductions.h"
#include "fixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace fixtures;
using engine::GarnishmentOrder;
using engine::ServiceDebtOrder;
using engine::Worker;

// Orders are listed as number, debt, instalment and amount deducted so far; served, store and
// payment are empty when no order is open.
struct GarnishmentCase {
    const char* name;
    std::vector<GarnishmentOrder> orders;
    Money amount;
    std::optional<int> served;
    std::optional<Money> store;
    bool payment;
};

TEST(Garnishment, AutomaticServesTheLowestOpenOrder)
{
    // The lowest open number wins even when listed second; the amount is the instalment, limited
    // to debt minus deducted. A zero instalment or an overpaid debt still serves the order but
    // pays nothing and writes no payment; a zero debt is not open at all.
    const GarnishmentCase cases[] = {
        // 10,000 - 9,000 remains, below the instalment
        { "last instalment", { { 1, 10'000_tl, 1'500_tl, 9'000_tl } }, 1'000_tl, 1, 1'000_tl, true },
        { "the month after", { { 1, 10'000_tl, 1'500_tl, 10'000_tl } }, 0_tl, 1, 0_tl, false },
        { "two open orders", { { 2, 5'000_tl, 700_tl, 0_tl }, { 1, 3'000_tl, 400_tl, 0_tl } }, 400_tl, 1, 400_tl, true },
        { "no instalment", { { 3, 5'000_tl, 0_tl, 0_tl } }, 0_tl, 3, 0_tl, false },
        { "no debt", { { 1, 0_tl, 500_tl, 0_tl } }, 0_tl, std::nullopt, std::nullopt, false },
        { "no open order", {}, 0_tl, std::nullopt, std::nullopt, false },
        { "more deducted than the debt", { { 1, 10'000_tl, 1'500_tl, 10'500_tl } }, 0_tl, 1, 0_tl, false },
    };
    engine::InstitutionSwitches inst;
    inst.garnishmentAutomatic = true;
    for (const auto& c : cases) {
        Worker w;
        // Automatic mode must ignore this entered value.
        w.icra = 123_tl; // not used
        const auto g = engine::garnishment(w, inst, c.orders);
        EXPECT_EQ(g.amount, c.amount) << c.name;
        EXPECT_EQ(g.orderServed, c.served) << c.name;
        EXPECT_EQ(g.storeIcra, c.store) << c.name;
        EXPECT_EQ(g.writePayment, c.payment) << c.name;
    }
}

TEST(Garnishment, ManualTakesTheWorkersAmountAsEntered)
{
    Worker w;
    w.icra = 750.555_tl;
    // Default switches mean manual mode: the entered 750.555 comes back unrounded, no order is
    // served and nothing is stored or written.
    const auto g = engine::garnishment(w, engine::InstitutionSwitches {}, { { 1, 10'000_tl, 1'500_tl, 0_tl } });
    EXPECT_EQ(g.amount, 750.555_tl);
    EXPECT_FALSE(g.orderServed);
    EXPECT_FALSE(g.storeIcra);
    EXPECT_FALSE(g.writePayment);
}

// deducted is the total already taken across the orders; amount is the expected instalment.
struct ServiceDebtCase {
    const char* name;
    std::vector<ServiceDebtOrder> orders;
    Money deducted;
    Money amount;
};

TEST(ServiceDebt, AutomaticSumsTheOpenOrders)
{
    // The instalments are summed (300 + 200 = 500) but limited to what remains of the total debt:
    // 10,000 - 9,800 leaves 200.
    const ServiceDebtCase cases[] = {
        { "two orders", { { 6'000_tl, 300_tl }, { 4'000_tl, 200_tl } }, 0_tl, 500_tl },
        { "near the end", { { 6'000_tl, 300_tl }, { 4'000_tl, 200_tl } }, 9'800_tl, 200_tl },
        { "paid off", { { 6'000_tl, 300_tl }, { 4'000_tl, 200_tl } }, 10'000_tl, 0_tl },
        { "no instalment", { { 6'000_tl, 0_tl } }, 0_tl, 0_tl },
        { "no order", {}, 0_tl, 0_tl },
    };
    engine::InstitutionSwitches inst;
    inst.serviceDebtAutomatic = true;
    for (const auto& c : cases) {
        const auto s = engine::serviceDebt(Worker {}, inst, c.orders, c.deducted);
        EXPECT_EQ(s.amount, c.amount) << c.name;
        EXPECT_EQ(s.storeHizbor, c.amount) << c.name; // stored also when zero
    }
    // In manual mode hizbor is used as entered and nothing is stored.
    Worker w;
    w.hizbor = 123.45_tl;
    const auto manual = engine::serviceDebt(w, engine::InstitutionSwitches {}, { { 6'000_tl, 300_tl } }, 0_tl);
    EXPECT_EQ(manual.amount, 123.45_tl);
    EXPECT_FALSE(manual.storeHizbor);
}

struct UnionCase {
    const char* name;
    bool member;
    std::optional<engine::UnionRow> row;
    char mtur;
    Money paidDays;
    Money sentut;
};

// Daily wage 800, TAK 1,000: dues 2 % of the daily wage = 16, or 1,000 x 10 x 2 / 100 = 200.
TEST(UnionDues, ByAccountingAndKind)
{
    // Each row is a rate in percent, two kind codes and the union name; "S" in the second field
    // marks a contracted union, "G" in the third daily accounting.
    const engine::UnionRow monthly { 2, 'N', 'A', "TES-İŞ" };
    const engine::UnionRow daily { 2, 'N', 'G', "TES-İŞ" };
    const engine::UnionRow contracted { 2, 'S', 'A', "TES-İŞ" };
    const engine::UnionRow contractedDaily { 2, 'S', 'G', "TES-İŞ" };
    // Daily accounting prorates 16 by paid days over 30, with days above 30 paying 30. A
    // contracted union, a contracted unit 'S' or unit 'B' switch to TAK x 10 x rate / 100 = 200,
    // which is also prorated: 200 / 30 x 15 = 100. A rate of 1.6 is rounded to 2 before use.
    const UnionCase cases[] = {
        { "monthly", true, monthly, 'N', 30_tl, 16_tl },
        { "daily, 20 days", true, daily, 'N', 20_tl, 10.67_tl }, // 16 / 30 x 20 = 10.6667
        { "daily, 30 days", true, daily, 'N', 30_tl, 16_tl },
        { "daily, 31 days", true, daily, 'N', 31_tl, 16_tl },
        { "contracted union on a normal unit", true, contracted, 'N', 30_tl, 200_tl },
        { "contracted unit", true, monthly, 'S', 30_tl, 200_tl },
        { "deputy mayor", true, monthly, 'B', 30_tl, 200_tl },
        { "contracted, daily, 15 days", true, contractedDaily, 'N', 15_tl, 100_tl },
        { "rate rounded to a whole number", true, engine::UnionRow { 1.6L, 'N', 'A', "X" }, 'N', 30_tl, 16_tl },
        { "not a member", false, monthly, 'N', 30_tl, 0_tl },
        { "no union row", true, std::nullopt, 'N', 30_tl, 0_tl },
    };
    engine::LegalRates legal;
    // Built from raw units so that TAK holds exactly 1,000.
    legal.tak = core::Factor::fromUnits(1'000 * core::Factor::scale);
    for (const auto& c : cases) {
        Worker w;
        w.sendika = c.member;
        w.yevmiye = 800_tl;
        w.cg = c.paidDays;
        const auto d = engine::unionDues(w, c.row, engine::Unit { c.mtur, false }, legal);
        EXPECT_EQ(d.sentut, c.sentut) << c.name;
        // The union name is reported only when dues apply; otherwise it is empty.
        EXPECT_EQ(d.senad, c.member && c.row ? c.row->name : "") << c.name;
    }
}

// besoran is a percent of the insurance base, rounded to the nearest lira: 600.075 gives 600,
// 600.501 gives 601; with bes off the result is zero.
TEST(PrivatePension, PercentOfTheInsuranceBaseToWholeLira)
{
    Worker w;
    w.bes = true;
    w.besoran = 3_tl;
    EXPECT_EQ(engine::BESHESAPLA(w, 20'002.50_tl), 600_tl); // 600.075
    EXPECT_EQ(engine::BESHESAPLA(w, 20'016.70_tl), 601_tl); // 600.501
    w.besoran = 2.5_tl;
    EXPECT_EQ(engine::BESHESAPLA(w, 20'002.50_tl), 500_tl); // 500.0625
    w.bes = false;
    EXPECT_EQ(engine::BESHESAPLA(w, 20'002.50_tl), 0_tl);
}

TEST(SpecialDeductions, InactiveSlotIsNotDeducted)
{
    Worker w;
    w.kes = { 10_tl, 20_tl, 30_tl, 40.005_tl, 0_tl };
    // The second switch is off, so slot 2's 20 is skipped; the total 10 + 30 + 40.005 + 0 = 80.005
    // keeps the fraction of a kuruş.
    const auto s = engine::specialDeductions(w, { true, false, true, true, true });
    EXPECT_EQ(s.amounts[1], 0_tl);
    EXPECT_EQ(s.amounts[3], 40.005_tl);
    EXPECT_EQ(s.total, 80.005_tl);
}

} // namespace
