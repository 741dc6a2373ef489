/*
 * Sums the education aid from the children counted at each school level, unless a hand amount is
 * given. It also maps a child's age to the proposed level.
 */
#include "engine/education.h"

namespace engine {

Money educationGross(const EducationCounts& counts, const EducationAmounts& amounts, std::optional<Money> hand)
{
    // A hand amount wins even when it is zero.
    if (hand)
        return *hand;
    Money gross;
    for (size_t i = 0; i < kSchoolLevels; ++i)
        gross += amounts[i] * counts[i];
    return gross;
}

std::optional<SchoolLevel> proposedLevel(int age)
{
    if (age >= 6 && age <= 9)
        return SchoolLevel::Primary;
    if (age >= 10 && age <= 13)
        return SchoolLevel::Middle;
    if (age >= 14 && age <= 17)
        return SchoolLevel::High;
    if (age >= 18 && age <= 25)
        return SchoolLevel::University;
    return std::nullopt;
}

} // namespace engine
