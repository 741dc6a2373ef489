/*
 * Checks core::ageInYears against a table. It counts whole calendar years and reaches a new year
 * on the birthday itself. A 29 February birth ages on 1 March in common years. A birth after the
 * given date gives 0, and so does a birth date that does not exist.
 */
#include "core/age.h"

#include <gtest/gtest.h>

namespace {

struct AgeCase {
    core::CalendarDate birth, on;
    int age;
    const char* what;
};

TEST(Age, WholeCalendarYears)
{
    const AgeCase cases[] = {
        { { 2019, 5, 14 }, { 2025, 5, 14 }, 6, "exactly six" },
        { { 2019, 5, 14 }, { 2026, 5, 13 }, 6, "the day before the seventh birthday" },
        { { 2019, 5, 14 }, { 2026, 5, 14 }, 7, "on the seventh birthday" },
        { { 2018, 12, 31 }, { 2025, 1, 1 }, 6, "across New Year" },
        { { 2020, 2, 29 }, { 2025, 2, 28 }, 4, "29 February: not yet in a common year" },
        { { 2020, 2, 29 }, { 2025, 3, 1 }, 5, "29 February: on 1 March" },
        { { 2020, 2, 29 }, { 2024, 2, 29 }, 4, "29 February in a leap year" },
        { { 2025, 6, 1 }, { 2025, 6, 1 }, 0, "born today" },
        { { 2026, 1, 1 }, { 2025, 6, 1 }, 0, "born later: never negative" },
        { { 2019, 0, 14 }, { 2025, 6, 1 }, 0, "month 0" },
        { { 2019, 2, 30 }, { 2025, 6, 1 }, 0, "no such day" },
        { { 2019, 4, 0 }, { 2025, 6, 1 }, 0, "day 0" },
    };
    // The description of each case is printed with any failure.
    for (const AgeCase& c : cases)
        EXPECT_EQ(core::ageInYears(c.birth, c.on), c.age) << c.what;
}

} // namespace
