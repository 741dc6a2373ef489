#pragma once
// Minimum-living allowance (AGİ): its base from marital state and children, and the amount paid.
#include "engine/institution.h"
#include "engine/rate_set.h"
#include "engine/worker.h"

namespace engine {

Money ASGINDMAT(const Worker& w, const TaxRates& tax);

// The monthly base with the rate it stands for: the sum of the family shares in percent of the minimum
// wage, counted by the same rule as ASGINDMAT (the allowance list shows both).
struct AllowanceBasis {
    Money base; // ASGINDMAT
    Rate rate; // base / ASUCR, before the base is rounded
};
AllowanceBasis allowanceBasis(const Worker& w, const TaxRates& tax);

// The smaller of the income-tax base and the allowance base at the first rate; temporary personnel by
// paid days; at most AGIUST.
Money VIADE(Money gvmat, Money asgindmat, const Worker& w, const Unit& unit, const TaxRates& tax);
// The allowance as calculated, before the AGIUST cap: what "A.G.I. Hesaplanan" shows beside the paid one.
Money calculatedAllowance(Money gvmat, Money asgindmat, const Worker& w, const Unit& unit, const TaxRates& tax);

} // namespace engine
