#pragma once
// The active earning types of one personnel kind (ISCHESTUR, DUR = 'V') and the special-deduction
// definitions (ISCKES).
#include "core/money.h"

#include <array>
#include <optional>

namespace engine {

using core::Money;

struct EarningType {
    char tur = 'D'; // 'S' fixed amount (the type's KAZ1), 'D' the worker's own amount
    char ag = 'A'; // 'A' monthly, 'G' daily, 'S' hourly
    char gt = 'C'; // days of a daily type: 'C' paid days, 'Y' meal days, 'D' the worker's own count
    Money kaz1; // the fixed amount
    bool sig = false; // part of the insurance base
    bool gv = false; // part of the income-tax base
    bool ind = false; // deducted again from the income-tax base
    bool dv = false; // part of the stamp-tax base
};

// HNO 1 wage, 2 meal, 3 family allowance, 4 child allowance, 5..14 the ten extra-earning slots.
// Only active types are present.
struct EarningTypes {
    std::array<std::optional<EarningType>, 14> byHno {};

    const std::optional<EarningType>& hno(int n) const { return byHno[static_cast<std::size_t>(n - 1)]; }
    std::optional<EarningType>& hno(int n) { return byHno[static_cast<std::size_t>(n - 1)]; }
};

// ISCKES HARNO 1..5: a slot deducts the worker's amount only while its definition exists and is active.
using SpecialDeductionSlots = std::array<bool, 5>;

} // namespace engine
