/*
 * Tests the education-aid helpers. educationGross multiplies each level's count by that level's
 * amount and adds them, unless a hand amount is given. proposedLevel maps an age to a school
 * level, and proposedCounts tallies birth dates into per-level counts on a given day.
 */
#include "engine/education.h"
#include "fixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace fixtures;

TEST(EducationAid, GrossFromTheLevelsOrTheHandAmount)
{
    // One amount per level, in the order of EducationCounts. The odd kuruş make a full sum easy to
    // check: 1,500 + 1,750.25 + 2,500 + 4,000.01 = 9,750.26, and three middle-school children give
    // 3 x 1,750.25 = 5,250.75.
    const engine::EducationAmounts amounts { 1500_tl, 1750.25_tl, 2500_tl, 4000.01_tl };
    const struct {
        const char* name;
        engine::EducationCounts counts;
        std::optional<Money> hand;
        Money gross;
    } cases[] = {
        { "no children", { 0, 0, 0, 0 }, std::nullopt, 0_tl },
        { "one of each", { 1, 1, 1, 1 }, std::nullopt, 9'750.26_tl },
        { "three at middle school", { 0, 3, 0, 0 }, std::nullopt, 5'250.75_tl },
        { "the hand amount wins", { 2, 0, 0, 0 }, 1234.56_tl, 1234.56_tl },
        { "a hand amount of zero pays nothing", { 2, 0, 0, 0 }, 0_tl, 0_tl },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A hand amount that is present replaces the level sum even when it is zero; only nullopt
        // falls back to the counts.
        EXPECT_EQ(engine::educationGross(c.counts, amounts, c.hand), c.gross);
    }
}

TEST(EducationAid, LevelsByAgeAndCountsOnADate)
{
    using L = engine::SchoolLevel;
    const struct {
        int age;
        std::optional<L> level;
    } ages[] = { { 5, std::nullopt }, { 6, L::Primary }, { 9, L::Primary }, { 10, L::Middle }, { 13, L::Middle }, { 14, L::High },
        { 17, L::High }, { 18, L::University }, { 25, L::University }, { 26, std::nullopt }, { -1, std::nullopt } };
    // The bands run 6-9, 10-13, 14-17 and 18-25; every age outside them, negative ones included,
    // gets no level.
    for (const auto& a : ages)
        EXPECT_EQ(engine::proposedLevel(a.age), a.level) << a.age;
    // Born on 29 February: 6 on 1 March of a common year, not on 28 February; the one born on
    // 1 March 2000 is 26 that day; an impossible date counts nowhere.
    const std::vector<core::CalendarDate> births { { 2020, 2, 29 }, { 2020, 2, 30 }, { 2000, 3, 1 } };
    EXPECT_EQ(engine::proposedCounts(births, { 2026, 2, 28 }), (engine::EducationCounts { 0, 0, 0, 1 }));
    EXPECT_EQ(engine::proposedCounts(births, { 2026, 3, 1 }), (engine::EducationCounts { 1, 0, 0, 0 }));
}

} // namespace
