#pragma once
// Overtime merged into the monthly payroll (PTANIM.FMDUR = "M").
#include "engine/institution.h"
#include "engine/month_inputs.h"
#include "engine/rate_set.h"
#include "engine/warnings.h"

namespace engine {

struct Overtime {
    OvertimeHours hours; // written to FMHI1, FMCT1, FMPZ1, FMBY1
    Money yevsaat; // hourly rate of the methods "S" and "D"
    Money hitut, cttut, pztut, bytut; // weekday, Saturday, Sunday, holiday
    Money fazmes;
};

// Zero unless the institution merges overtime and the worker has hours for the month.
Overtime FMHESABI(const std::optional<OvertimeHours>& hours, Money yevmiye, const LegalRates& legal,
    const InstitutionSwitches& institution, Warnings& warnings);

} // namespace engine
