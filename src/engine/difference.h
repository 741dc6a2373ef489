#pragma once
// The difference payroll ("FARK"): back pay of a month, the difference between two monthly payrolls of
// the year, insured without ceiling or floor and taxed on top of the worker's other rows of the year.
#include "engine/special.h"

#include <array>

namespace engine {

// "Sendika Kesintisi": "Yok", "Var" (the daily-wage difference for the working days, by 30), "Diğer "
// (the dues entered on the row).
enum class DifferenceUnion { Off, ByDays, Own };

struct DifferenceInputs {
    int days = 0; // CG, whole days
    int mealDays = 0; // YG, whole days
    Money yevmiye; // daily-wage difference, may be negative
    Money yemek; // meal difference, may be negative
    std::array<Money, 10> kaz {}; // slot differences
    Money kes1; // the free deduction "Kesinti"
    Money ownUnion; // SENDIKA as stored, for "Diğer "
};

struct DifferenceSwitches {
    bool insurance = true; // "Sigorta Kesintisi" "Var"
    DifferenceUnion unionDues = DifferenceUnion::Off;
    bool mealByDays = false; // "Yemek Gün Hesabı": the meal difference per meal day
};

// The employee's premiums lower the income-tax base as in every other payroll, the stamp tax is on the
// gross pay (not on the employer's premiums), and the union dues are whole kuruş, so NET is too. The
// insurance base takes the wage and meal before they are rounded.
SpecialLine differenceLine(const DifferenceInputs& in, const SpecialContext& context, const DifferenceSwitches& switches,
    const RateSet& rates);

} // namespace engine
