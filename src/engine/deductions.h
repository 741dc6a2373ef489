#pragma once
// Deductions that are not taxes or premiums: garnishment, service debt, union dues, private pension and
// the special-deduction slots.
#include "engine/earning_types.h"
#include "engine/institution.h"
#include "engine/month_inputs.h"
#include "engine/rate_set.h"
#include "engine/worker.h"

#include <optional>
#include <string>

namespace engine {

struct Garnishment {
    Money amount; // ICRAKES, not rounded
    std::optional<int> orderServed; // ICRANO
    std::optional<Money> storeIcra; // new ISCBORBIL.ICRA of the worker (every unit)
    bool writePayment = false; // replace the month's IODEME row: order served, amount
};
// Automatic: the open order with the lowest number, its instalment up to what remains of its total.
Garnishment ICRAHESAPLA(const std::vector<GarnishmentOrder>& openOrders);
Garnishment garnishment(const Worker& w, const InstitutionSwitches& institution,
    const std::vector<GarnishmentOrder>& openOrders);

struct ServiceDebt {
    Money amount; // HBORC
    std::optional<Money> storeHizbor; // new ISCBORBIL.HIZBOR, also when zero
};
// Automatic: all open orders together, their instalments up to what remains after this year's deductions.
ServiceDebt HBORHESAPLA(const std::vector<ServiceDebtOrder>& openOrders, Money deductedThisYear);
ServiceDebt serviceDebt(const Worker& w, const InstitutionSwitches& institution,
    const std::vector<ServiceDebtOrder>& openOrders, Money deductedThisYear);

struct UnionDues {
    Money sentut;
    std::string senad;
};
UnionDues unionDues(const Worker& w, const std::optional<UnionRow>& row, const Unit& unit, const LegalRates& legal);

// BESORAN percent of the final insurance base, to whole lira.
Money BESHESAPLA(const Worker& w, Money sskmatrah);

struct SpecialDeductions {
    std::array<Money, 5> amounts {}; // zero in inactive slots
    Money total; // OZELKES before rounding
};
SpecialDeductions specialDeductions(const Worker& w, const SpecialDeductionSlots& slotList);

} // namespace engine
