#pragma once
// The debt a worker buys for his military service: the days of the service times the daily earning he
// chooses (between the insurance floor and ceiling of the half-year he applies in) times the pension and
// health insurance rates together, and the monthly instalments the payroll deducts it by.
#include "core/money.h"

#include <optional>
#include <vector>

namespace engine {

using core::Money;

struct CivilDate {
    int year = 0, month = 0, day = 0;
};

// Calendar days from `from` to `to`, both included; none when a date is not a real day or `to` is before `from`.
std::optional<int> serviceDays(CivilDate from, CivilDate to);

// A monthly insurance floor or ceiling as a daily amount: ÷ 30, to the kuruş, halves away from zero.
Money dailyInsuranceAmount(Money monthly);

struct MilitaryDebt {
    Money floor, ceiling; // daily amounts of the half-year
    Money debt; // to the kuruş
};

enum class MilitaryDebtRefusal { None, NoDays, BelowFloor, AboveCeiling, NoRate };

// days × daily × ratePercent / 100, one exact product rounded once to the kuruş.
MilitaryDebtRefusal militaryDebt(int days, Money daily, Money monthlyFloor, Money monthlyCeiling, Money ratePercent,
    MilitaryDebt& out);

struct Instalment {
    int year = 0, month = 0;
    Money amount, remaining; // deducted that month, left after it
};

struct InstalmentPlan {
    Money monthly; // the instalment stored on the item
    std::vector<Instalment> months; // as the monthly run deducts it: min(monthly, remaining)
};

// The debt in `count` monthly instalments from the month given. The instalment is the debt ÷ count to
// the kuruş, the last one taking the remainder; when rounding down would leave a last instalment above
// the others (the run deducts no more than the instalment, so it would need a month more) the
// instalment is rounded up instead and the last one is smaller. None when the run could not deduct the
// debt in exactly `count` months (a debt of fewer kuruş than months, count < 1, no debt).
std::optional<InstalmentPlan> instalmentPlan(Money debt, int count, int startYear, int startMonth);

} // namespace engine
