/*
 * Works out the days of a military service, the debt bought for them and the monthly instalments
 * that pay it off. serviceDays counts the days through std::chrono. militaryDebt checks the daily
 * earning against the half-year's daily floor and ceiling before it forms the debt. instalmentPlan
 * works in whole kuruş: it picks an instalment, then replays the monthly run's deductions to build
 * the schedule and to prove that the schedule takes exactly `count` months.
 */
#include "engine/military_debt.h"

#include <chrono>

namespace engine {

namespace {
    // Money units per kuruş. The instalment arithmetic runs in whole kuruş, so a debt with a
    // fraction of a kuruş is refused.
    constexpr std::int64_t kKurus = Money::scale / 100;
}

std::optional<int> serviceDays(CivilDate from, CivilDate to)
{
    using namespace std::chrono;
    const year_month_day a { year { from.year }, month { unsigned(from.month) }, day { unsigned(from.day) } };
    const year_month_day b { year { to.year }, month { unsigned(to.month) }, day { unsigned(to.day) } };
    // ok() rejects days the month lacks, such as 31 April.
    if (!a.ok() || !b.ok() || from.month < 1 || to.month < 1 || from.day < 1 || to.day < 1)
        return std::nullopt;
    const auto days = (sys_days { b } - sys_days { a }).count();
    if (days < 0)
        return std::nullopt;
    // Both ends count, so a service that starts and ends on the same day is 1 day.
    return int(days + 1);
}

// The monthly amount over 30 is held exactly and rounded only once, to the kuruş.
Money dailyInsuranceAmount(Money monthly) { return core::YUVARLA1(core::mulDiv(monthly, 1, 30)); }

MilitaryDebtRefusal militaryDebt(int days, Money daily, Money monthlyFloor, Money monthlyCeiling, Money ratePercent,
    MilitaryDebt& out)
{
    // The result is reset first, and the floor and ceiling are filled before any refusal, so a
    // refused call still reports the daily bounds.
    out = {};
    out.floor = dailyInsuranceAmount(monthlyFloor);
    out.ceiling = dailyInsuranceAmount(monthlyCeiling);
    if (days < 1)
        return MilitaryDebtRefusal::NoDays;
    if (ratePercent <= Money {})
        return MilitaryDebtRefusal::NoRate;
    if (daily < out.floor)
        return MilitaryDebtRefusal::BelowFloor;
    if (daily > out.ceiling)
        return MilitaryDebtRefusal::AboveCeiling;
    // One exact rational (days × daily × rate / 100), rounded once.
    out.debt = core::YUVARLA1(core::mulDiv(daily, std::int64_t(days) * ratePercent.units(), 100 * Money::scale));
    return MilitaryDebtRefusal::None;
}

std::optional<InstalmentPlan> instalmentPlan(Money debt, int count, int startYear, int startMonth)
{
    if (count < 1 || debt <= Money {} || startMonth < 1 || startMonth > 12 || debt.units() % kKurus != 0)
        return std::nullopt;
    const std::int64_t kurus = debt.units() / kKurus;
    // Example: 1000 kuruş over 3 gives 333, which leaves a last instalment of 334. That is above
    // 333, so the instalment becomes 334 and the months are 334, 334 and 332. With 10 kuruş over
    // 4, the months are 3, 3, 3 and 1.
    std::int64_t each = kurus / count;
    if (kurus - each * (count - 1) > each)
        each = (kurus + count - 1) / count;
    if (each < 1)
        return std::nullopt;
    InstalmentPlan plan;
    plan.monthly = Money::fromUnits(each * kKurus);
    Money remaining = debt;
    int y = startYear, m = startMonth;
    // Each month deducts min(instalment, remaining), just as the monthly run does, and records
    // what is left after it.
    while (remaining > Money {}) {
        const Money amount = core::min(plan.monthly, remaining);
        remaining -= amount;
        plan.months.push_back({ y, m, amount, remaining });
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
    // Rounding up can finish early. For example, 2 kuruş over 3 months becomes 1 and 1, which is
    // two months, so it is refused.
    if (int(plan.months.size()) != count)
        return std::nullopt;
    return plan;
}

} // namespace engine
