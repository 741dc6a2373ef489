/*
 * Tests engine::serviceTime, which counts years, months and days from hiring to the day after the
 * exit, and gives no value for a reversed or invalid date. It also tests engine::severance, which
 * takes a SeveranceInputs, caps the seniority base at ceiling, and sums the bonus and leave
 * shares. The total then carries a 0.759% stamp tax. Last, it tests engine::unusedLeave, which
 * gives the leave days still owed.
 */
#include "engine/severance.h"

#include <gtest/gtest.h>

namespace {

using namespace core::money_literals;
using core::CalendarDate;
using core::Money;
using engine::ServiceTime;

// Worked case: hired 31 January and out 30 April, the count runs to 1 May. The monthly
// anniversaries are 28 February, 31 March and 30 April, so the result is 3 months and 1 day.
TEST(SeveranceServiceTime, CountsToTheDayAfterTheExitByMonthlyAnniversaries)
{
    const struct {
        const char* name;
        CalendarDate hired, exit;
        ServiceTime expected;
    } cases[] = {
        { "exactly a year", { 2024, 3, 1 }, { 2025, 2, 28 }, { 1, 0, 0 } },
        { "a year and a day (the old rule: 0 years 11 months 32 days)", { 2020, 1, 1 }, { 2021, 1, 1 }, { 1, 0, 1 } },
        { "a year across a leap day", { 2023, 3, 1 }, { 2024, 2, 29 }, { 1, 0, 0 } },
        { "hired on a leap day: its anniversary is the month's last day", { 2024, 2, 29 }, { 2025, 2, 27 }, { 1, 0, 0 } },
        { "hired on 31 January, out at the end of February", { 2025, 1, 31 }, { 2025, 2, 27 }, { 0, 1, 0 } },
        { "hired on 31 January, out on 30 April", { 2025, 1, 31 }, { 2025, 4, 30 }, { 0, 3, 1 } },
        { "one day", { 2025, 6, 10 }, { 2025, 6, 10 }, { 0, 0, 1 } },
        { "under one year", { 2025, 1, 15 }, { 2025, 12, 13 }, { 0, 10, 29 } },
        { "years, months and days", { 2014, 9, 1 }, { 2026, 3, 17 }, { 11, 6, 17 } },
        { "out on the last day of a month", { 2016, 5, 16 }, { 2026, 5, 31 }, { 10, 0, 16 } },
    };
    // ASSERT_TRUE stops at the first row that gives no value.
    for (const auto& c : cases) {
        const auto t = engine::serviceTime(c.hired, c.exit);
        ASSERT_TRUE(t.has_value()) << c.name;
        EXPECT_EQ(t->years, c.expected.years) << c.name;
        EXPECT_EQ(t->months, c.expected.months) << c.name;
        EXPECT_EQ(t->days, c.expected.days) << c.name;
    }
}

// An exit one day before hiring, a 30 February hiring date, and a default-built exit date each
// give an empty result.
TEST(SeveranceServiceTime, NoServiceForAnExitBeforeHiringOrAnInvalidDate)
{
    EXPECT_FALSE(engine::serviceTime({ 2025, 5, 2 }, { 2025, 5, 1 }));
    EXPECT_FALSE(engine::serviceTime({ 2025, 2, 30 }, { 2025, 5, 1 }));
    EXPECT_FALSE(engine::serviceTime({ 2025, 1, 1 }, {}));
}

// Only yevmiye, service and ceiling are set; every other field keeps its SeveranceInputs default.
engine::SeveranceInputs worker(Money yevmiye, ServiceTime service, std::optional<Money> ceiling)
{
    engine::SeveranceInputs in;
    in.yevmiye = yevmiye;
    in.service = service;
    in.ceiling = ceiling;
    return in;
}

// With yevmiye at 1,200, gross is 36,000 and base is the lower of gross and ceiling. capped is set
// only when the ceiling is strictly below gross. Worked case: 10 x 36,000 = 360,000, 6/12 x 36,000
// = 18,000, and 15 days of 36,000/12/30 = 1,500. Above the ceiling, the day rate is held at
// 83.3333, so 15 days give 1,249.9995.
TEST(SeveranceAmounts, TheSeniorityAmountsUseTheGrossCappedAtTheCeiling)
{
    const struct {
        const char* name;
        std::optional<Money> ceiling;
        Money base, year, month, day;
        bool capped;
    } cases[] = {
        // G = 36,000: 10 years 6 months 15 days
        { "below the ceiling", 40'000_tl, 36'000_tl, 360'000_tl, 18'000_tl, 1'500_tl, false },
        { "at the ceiling", 36'000_tl, 36'000_tl, 360'000_tl, 18'000_tl, 1'500_tl, false },
        // 30,000 / 12 = 2,500; / 30 = 83.3333
        { "above the ceiling", 30'000_tl, 30'000_tl, 300'000_tl, 15'000_tl, 1'249.9995_tl, true },
    };
    for (const auto& c : cases) {
        const auto r = engine::severance(worker(1'200_tl, { 10, 6, 15 }, c.ceiling));
        EXPECT_EQ(r.gross, 36'000_tl) << c.name;
        EXPECT_EQ(r.base, c.base) << c.name;
        EXPECT_EQ(r.capped, c.capped) << c.name;
        EXPECT_EQ(r.yearAmount, c.year) << c.name;
        EXPECT_EQ(r.monthAmount, c.month) << c.name;
        EXPECT_EQ(r.dayAmount, c.day) << c.name;
        // The bonus share stays on the whole gross: 52 x 1,200.
        EXPECT_EQ(r.bonusAmount, 62'400_tl) << c.name;
    }
}

// Here gross is 30,000 + 500 + 300 + 200 + 2,200 + 1,000 + 800 = 35,000. Each of aileyrd, cocyrd,
// cocyrd1, yemtut, kaz[0] and kaz[9] adds to it, and two years then give 70,000.
TEST(SeveranceAmounts, GrossTakesTheMealPaymentAndBothChildAllowances)
{
    engine::SeveranceInputs in = worker(1'000_tl, { 2, 0, 0 }, 100'000_tl);
    in.aileyrd = 500_tl;
    in.cocyrd = 300_tl;
    in.cocyrd1 = 200_tl;
    in.yemtut = 2'200_tl;
    in.kaz[0] = 1'000_tl;
    in.kaz[9] = 800_tl;
    const auto r = engine::severance(in);
    EXPECT_EQ(r.monthlyWage, 30'000_tl);
    EXPECT_EQ(r.gross, 35'000_tl);
    EXPECT_EQ(r.yearAmount, 70'000_tl);
}

// Eleven months and 29 days still count as under a year. The total is only the 52 x 1,000 bonus
// share plus 3.5 x 1,000 for leave.
TEST(SeveranceAmounts, UnderOneYearOnlyTheBonusAndTheLeaveArePaid)
{
    engine::SeveranceInputs in = worker(1'000_tl, { 0, 11, 29 }, std::nullopt);
    in.unusedLeave = 3.5_tl;
    const auto r = engine::severance(in);
    EXPECT_TRUE(r.underOneYear);
    EXPECT_EQ(r.yearAmount + r.monthAmount + r.dayAmount, 0_tl);
    EXPECT_EQ(r.bonusAmount, 52'000_tl);
    EXPECT_EQ(r.leaveAmount, 3'500_tl);
    EXPECT_EQ(r.total, 55'500_tl);
}

// The stamp tax is 0.759% of the total: 100,000 gives 759 and 112,000 gives 850.08. payable is the
// total less the stamp tax.
TEST(SeveranceAmounts, StampTaxIsSevenFiftyNinePerHundredThousand)
{
    // Under a year: the bonus share 52,000 and 48 leave days of 1,000 make T = 100,000.00.
    engine::SeveranceInputs in = worker(1'000_tl, { 0, 6, 0 }, std::nullopt);
    in.unusedLeave = 48_tl;
    auto r = engine::severance(in);
    EXPECT_EQ(r.total, 100'000_tl);
    EXPECT_EQ(r.stampTax, 759_tl);
    EXPECT_EQ(r.payable, 99'241_tl);
    // Two years of G = 30,000 and the bonus share: T = 112,000.
    in = worker(1'000_tl, { 2, 0, 0 }, 1'000'000_tl);
    r = engine::severance(in);
    EXPECT_EQ(r.total, 112'000_tl);
    EXPECT_EQ(r.stampTax, 850.08_tl);
    EXPECT_EQ(r.payable, 111'149.92_tl);
}

TEST(SeveranceLeave, UnusedLeaveOfTheExitYear)
{
    const struct {
        const char* name;
        Money gun, devir, taken, expected;
    } cases[] = {
        { "nothing taken: the entitlement with its carry-over", 20_tl, 6_tl, 0_tl, 26_tl },
        { "no carry-over", 20_tl, 0_tl, 4.5_tl, 15.5_tl },
        { "more taken than entitled pays nothing", 10_tl, 0_tl, 14_tl, 0_tl },
        { "half a day taken", 14_tl, 0_tl, 0.5_tl, 13.5_tl },
    };
    // The result is gun + devir - taken, kept at zero or above. For example, 10 - 14 gives 0.
    for (const auto& c : cases)
        EXPECT_EQ(engine::unusedLeave(c.gun, c.devir, c.taken), c.expected) << c.name;
}

} // namespace
