/*
 * Tests the military-service debt helpers in the order they are used. serviceDays counts the days
 * between two civil dates, both ends included, and dailyInsuranceAmount turns a monthly floor or
 * ceiling into a per-day amount. militaryDebt checks the daily wage against those bounds and
 * charges days times daily times a percentage rate. instalmentPlan then spreads the debt over
 * consecutive months. Refusals come back as enum values or an empty optional, not as amounts.
 */
#include "engine/military_debt.h"

#include <gtest/gtest.h>

namespace {

using core::Money;
using engine::CivilDate;
using engine::MilitaryDebtRefusal;

// Money holds four decimals, so a kuruş count is multiplied by 100 to reach its units; kr(100000)
// is 1,000.00.
Money kr(std::int64_t kurus) { return Money::fromUnits(kurus * 100); }

TEST(MilitaryDebt, DaysCountBothEndsOfTheService)
{
    const struct {
        const char* name;
        CivilDate from, to;
        std::optional<int> days;
    } cases[] = {
        { "one day", { 2020, 3, 1 }, { 2020, 3, 1 }, 1 },
        { "through a leap February", { 2020, 2, 1 }, { 2020, 3, 1 }, 30 },
        { "a year of service", { 2019, 7, 15 }, { 2020, 7, 14 }, 366 },
        { "across New Year", { 2021, 12, 31 }, { 2022, 1, 1 }, 2 },
        { "end before start", { 2020, 3, 2 }, { 2020, 3, 1 }, std::nullopt },
        { "no such day", { 2021, 2, 29 }, { 2021, 3, 1 }, std::nullopt },
    };
    // Both ends count, so a date paired with itself gives 1. A reversed range, or a date that does
    // not exist, gives nullopt instead of a number.
    for (const auto& c : cases)
        EXPECT_EQ(engine::serviceDays(c.from, c.to), c.days) << c.name;
}

TEST(MilitaryDebt, FloorAndCeilingAreTheMonthlyAmountsPerDayToTheKurus)
{
    const struct {
        Money monthly, daily;
    } cases[] = {
        { kr(2600550), kr(86685) }, // exact
        { kr(2600557), kr(86685) }, // 866,8523 down
        { kr(2600565), kr(86686) }, // 866,855 half away from zero
        { kr(19500000), kr(650000) },
    };
    // Each monthly amount is divided by 30; 26,005.50 / 30 gives exactly 866.85, and the other
    // cases show the rounding to kuruş.
    for (const auto& c : cases)
        EXPECT_EQ(engine::dailyInsuranceAmount(c.monthly), c.daily) << c.monthly.units();
}

TEST(MilitaryDebt, DebtIsDaysTimesDailyTimesRateRoundedOnceToTheKurus)
{
    const Money floor = kr(3000000), ceiling = kr(22500000); // 1.000,00 and 7.500,00 a day
    const struct {
        const char* name;
        int days;
        Money daily, rate;
        MilitaryDebtRefusal refusal;
        Money debt;
    } cases[] = {
        { "floor", 540, kr(100000), Money::lira(32), MilitaryDebtRefusal::None, kr(17280000) },
        { "ceiling", 1, kr(750000), Money::lira(32), MilitaryDebtRefusal::None, kr(240000) },
        { "a third of a kuruş", 3, kr(100001), Money::lira(32), MilitaryDebtRefusal::None, kr(96001) }, // 960,0096
        { "half a kuruş away from zero", 1, kr(100005), Money::lira(30), MilitaryDebtRefusal::None, kr(30002) }, // 300,015
        { "rate with decimals", 10, kr(123456), Money::fromUnits(325000), MilitaryDebtRefusal::None, kr(401232) }, // 4.012,32
        { "a kuruş below the floor", 10, kr(99999), Money::lira(32), MilitaryDebtRefusal::BelowFloor, {} },
        { "a kuruş above the ceiling", 10, kr(750001), Money::lira(32), MilitaryDebtRefusal::AboveCeiling, {} },
        { "no days", 0, kr(100000), Money::lira(32), MilitaryDebtRefusal::NoDays, {} },
        { "no rate", 10, kr(100000), Money {}, MilitaryDebtRefusal::NoRate, {} },
    };
    for (const auto& c : cases) {
        engine::MilitaryDebt d;
        // The rate is a percentage held as Money: 540 x 1,000.00 x 32 / 100 = 172,800.00, and
        // Money::fromUnits(325000) is 32.5. On any refusal, debt keeps its default, yet floor and
        // ceiling are still filled with the daily 1,000.00 and 7,500.00.
        EXPECT_EQ(engine::militaryDebt(c.days, c.daily, floor, ceiling, c.rate, d), c.refusal) << c.name;
        EXPECT_EQ(d.debt, c.debt) << c.name;
        EXPECT_EQ(d.floor, kr(100000)) << c.name;
        EXPECT_EQ(d.ceiling, kr(750000)) << c.name;
    }
}

TEST(MilitaryDebt, PlanIsWhatTheRunDeductsInExactlyTheMonthsAsked)
{
    struct Month {
        int year, month;
        Money amount;
    };
    const struct {
        const char* name;
        Money debt;
        int count;
        int year, month;
        Money monthly; // zero: refused
        std::vector<Month> months;
    } cases[] = {
        { "divides evenly", kr(100000), 4, 2026, 3, kr(25000),
            { { 2026, 3, kr(25000) }, { 2026, 4, kr(25000) }, { 2026, 5, kr(25000) }, { 2026, 6, kr(25000) } } },
        { "rounded up so the last is smaller", kr(100000), 3, 2026, 1, kr(33334),
            { { 2026, 1, kr(33334) }, { 2026, 2, kr(33334) }, { 2026, 3, kr(33332) } } },
        { "a few kuruş over many months", kr(10), 4, 2026, 1, kr(3),
            { { 2026, 1, kr(3) }, { 2026, 2, kr(3) }, { 2026, 3, kr(3) }, { 2026, 4, kr(1) } } },
        { "into the next year", kr(90001), 3, 2026, 11, kr(30001),
            { { 2026, 11, kr(30001) }, { 2026, 12, kr(30001) }, { 2027, 1, kr(29999) } } },
        { "one instalment", kr(12345), 1, 2026, 12, kr(12345), { { 2026, 12, kr(12345) } } },
        { "fewer kuruş than months", kr(3), 4, 2026, 1, {}, {} },
        { "run would finish a month early", kr(5), 4, 2026, 1, {}, {} },
        { "no instalments", kr(100000), 0, 2026, 1, {}, {} },
        { "no debt", {}, 3, 2026, 1, {}, {} },
    };
    for (const auto& c : cases) {
        // monthly is the debt divided by count, rounded up to the kuruş, and the last month takes
        // what is left. A plan is refused when that rounding would empty the debt before count
        // months: 5 kuruş over 4 gives 2, 2, 1, only three months.
        const auto plan = engine::instalmentPlan(c.debt, c.count, c.year, c.month);
        // A refused case is written with monthly zero, so a plan must exist exactly when the
        // expected monthly is positive.
        ASSERT_EQ(plan.has_value(), c.monthly > Money {}) << c.name;
        if (!plan)
            continue;
        EXPECT_EQ(plan->monthly, c.monthly) << c.name;
        ASSERT_EQ(plan->months.size(), c.months.size()) << c.name;
        // Each month's remaining must equal the debt less the amounts so far, and the last month
        // must bring it to exactly zero.
        Money left = c.debt;
        for (std::size_t i = 0; i < c.months.size(); ++i) {
            left -= c.months[i].amount;
            EXPECT_EQ(plan->months[i].year, c.months[i].year) << c.name << i;
            EXPECT_EQ(plan->months[i].month, c.months[i].month) << c.name << i;
            EXPECT_EQ(plan->months[i].amount, c.months[i].amount) << c.name << i;
            EXPECT_EQ(plan->months[i].remaining, left) << c.name << i;
        }
        EXPECT_EQ(left, Money {}) << c.name;
    }
}

} // namespace
