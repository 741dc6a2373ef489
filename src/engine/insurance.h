#pragma once
// Insurance base, its floor and ceiling by the worker's status, and the premiums.
#include "engine/earnings.h"
#include "engine/institution.h"
#include "engine/rate_set.h"
#include "engine/worker.h"

namespace engine {

struct ExemptParts {
    Money insurableMeal;
    Money exemptChild;
    Money exemptFamily;
};
ExemptParts insuranceExemptParts(char sdur, const Meal& meal, Money yg, const FamilyAllowances& family, Money stab);

// Base before floor and ceiling: merged overtime (unless FMSSKMAT is "H") plus the insurable items.
Money SSKMATRAHHESAPLA(const EarningTypes& types, const Unit& unit, const InstitutionSwitches& institution,
    Money fazmes, const Wage& wage, const ExemptParts& exempt, const FamilyAllowances& family,
    const SlotAmounts& slotList);

// The income-tax reduction: the general deduction plus the disability deduction of the degree.
struct TaxReduction {
    Money reduction;
    Money disability;
};
TaxReduction taxReduction(const Worker& w, const LegalRates& legal);

struct InsuranceBase {
    Money sskmatrah;
    Money kanek; // premium on the shortfall to the floor (status "1")
    Money fark; // premium difference (status "2"), zero or negative
    Money reduction; // the tax-base reduction, prorated with sick days
};
// Ceiling, floor and status in this order, then the proration of a month with sick days.
InsuranceBase applyStatus(Money base, const Worker& w, const LegalRates& legal, Money reduction);

struct Premiums {
    Money sighi, sighd, sigh;
    Money issizi, issizd, issiz;
};
Premiums premiums(Money base, const Worker& w, const LegalRates& legal, const Unit& unit);

} // namespace engine
