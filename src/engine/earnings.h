#pragma once
// The earnings side of a payroll line: extra-earning slots, wage and seniority, family and child
// allowances, meal allowance.
#include "engine/earning_types.h"
#include "engine/institution.h"
#include "engine/rate_set.h"
#include "engine/worker.h"

#include <array>

namespace engine {

using SlotAmounts = std::array<Money, 10>;

struct Slot {
    Money amount;
    char dayKind = ' '; // 'G' daily, 'S' hourly, ' ' monthly
    char dayBasis = ' '; // 'C' paid days, 'Y' meal days, 'D' the worker's own count
};
using Slots = std::array<Slot, 10>;

// Slot n belongs to earning type HNO n + 4.
Slots KAZDEGERAL(const EarningTypes& types, const Worker& w);

// Family and child allowances are paid by days when type 3 or 4 is daily.
bool dailyFamilyAllowances(const EarningTypes& types);

// Four passes by day kind and basis, each slot changed by the first that matches, then kuruş.
SlotAmounts scaleSlots(const Slots& slotList, const Worker& w);

struct Wage {
    Money yevtut;
    Money kidtut;
    Money insurableWage; // SG x YEVMIYE + KIDTUT: insurance days, not paid days
};
Wage wageAndSeniority(const Worker& w);

struct FamilyAllowances {
    Money aileyrd;
    Money cocyrd; // children 0-6
    Money cocyrd1; // children over 6
    Money total; // ACOCYRD
    Money children() const { return cocyrd + cocyrd1; }
};
FamilyAllowances familyAllowances(const Worker& w, const LegalRates& legal, bool daily);

struct Meal {
    Money rate; // the daily rate applied (ISCMAAS.YEMEK)
    Money yemtut;
};
Meal mealAllowance(const Worker& w, const LegalRates& legal, const Unit& unit);

// The amounts of earning types 1..14 that the bases pick by their flags.
struct EarningItems {
    Money wage; // HNO 1
    Money meal; // HNO 2
    Money family; // HNO 3
    Money child; // HNO 4
    SlotAmounts kaz {}; // HNO 5..14
};

// Sum of the items whose type is active with the given flag on.
Money sumFlagged(const EarningTypes& types, bool EarningType::*flag, const EarningItems& items);

} // namespace engine
