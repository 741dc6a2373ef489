#pragma once
// HESAPLA: one worker's monthly salary line, the steps in the program's order.
#include "engine/earning_types.h"
#include "engine/institution.h"
#include "engine/month_inputs.h"
#include "engine/payroll_line.h"
#include "engine/rate_set.h"
#include "engine/worker.h"

namespace engine {

// The same for every worker of a run.
struct RunContext {
    RateSet rates;
    InstitutionSwitches institution;
    SpecialDeductionSlots deductionSlots {};
};

// types: the active earning types of the unit's personnel kind ("N" for normal units, else "S").
PayrollLine HESAPLA(const RunContext& run, const EarningTypes& types, const Unit& unit, const Worker& worker,
    const MonthInputs& month);

} // namespace engine
