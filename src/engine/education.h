#pragma once
// The education aid: a yearly amount per school level, paid per child at that level, or an amount the
// clerk enters for the worker in place of the levels' sum. Taxed and insured as a bonus (special.h).
#include "core/age.h"
#include "core/money.h"

#include <array>
#include <optional>

namespace engine {

using core::Money;

enum class SchoolLevel { Primary, Middle, High, University }; // İlkokul, Ortaokul, Lise, Üniversite
inline constexpr size_t kSchoolLevels = 4;

using EducationAmounts = std::array<Money, kSchoolLevels>; // EGTTUTAR, by level
using EducationCounts = std::array<int, kSchoolLevels>; // ISCEGITIM, children by level

// Σ count × the level's amount, or the hand amount when there is one.
Money educationGross(const EducationCounts& counts, const EducationAmounts& amounts, std::optional<Money> hand);

// The level a child of `age` whole years is proposed at: 6–9 primary, 10–13 middle, 14–17 high school,
// 18–25 university; none outside.
std::optional<SchoolLevel> proposedLevel(int age);

// A worker's children counted by proposed level on `on`; a child without a valid birth date counts at
// no level.
template <typename BirthDates>
EducationCounts proposedCounts(const BirthDates& births, const core::CalendarDate& on)
{
    EducationCounts counts {};
    for (const core::CalendarDate& birth : births) {
        if (!core::validDate(birth))
            continue;
        if (const std::optional<SchoolLevel> level = proposedLevel(core::ageInYears(birth, on)))
            ++counts[size_t(*level)];
    }
    return counts;
}

} // namespace engine
