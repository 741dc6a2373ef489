/*
 * Checks how Period reads year and month texts, the texts and names it produces, and its ordering.
 * Period::read returns an empty optional for any refused pair, and Period::of does the same for an
 * out-of-range year. A default Period is null and gives empty texts.
 */
#include "core/period.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace {

using core::Period;

// Year and month texts in the tables' and the command line's forms, or a refusal.
TEST(Period, ReadsTheTablesFormsAndRefusesTheRest)
{
    // Accepted pairs have a four-digit year from 1900 and a month of 1 to 12 in one or two digits,
    // with surrounding spaces trimmed. A three-digit month, a five-digit year, a sign or a letter
    // is refused.
    const struct {
        const char* year;
        const char* month;
        std::optional<std::pair<int, int>> period;
    } cases[] = {
        { "2026", "3", std::pair { 2026, 3 } },
        { "2026", "03", std::pair { 2026, 3 } },
        { " 2026 ", " 12 ", std::pair { 2026, 12 } },
        { "1900", "1", std::pair { 1900, 1 } },
        { "2026", "13", std::nullopt },
        { "2026", "0", std::nullopt },
        { "2026", "003", std::nullopt },
        { "2026", "", std::nullopt },
        { "2026", "-1", std::nullopt },
        { "26", "3", std::nullopt },
        { "02026", "3", std::nullopt },
        { "1899", "3", std::nullopt },
        { "20x6", "3", std::nullopt },
        { "", "", std::nullopt },
    };
    for (const auto& c : cases) {
        const std::optional<Period> p = Period::read(c.year, c.month);
        // Both sides are turned into optional year/month pairs, so a refusal compares equal only
        // to nullopt.
        EXPECT_EQ(p ? std::optional(std::pair { p->year(), p->month() }) : std::nullopt, c.period) << c.year << '/' << c.month;
    }
}

TEST(Period, TextsAndOrder)
{
    const Period march = *Period::of(2026, 3);
    EXPECT_EQ(march.yearText(), "2026");
    EXPECT_EQ(march.monthText(), "03");
    EXPECT_EQ(march.name(), "MART 2026");
    EXPECT_EQ(Period::of(2026, 8)->name(), "AĞUSTOS 2026");
    EXPECT_TRUE(Period().isNull());
    EXPECT_EQ(Period().yearText(), "");
    EXPECT_EQ(Period().name(), "");
    // Ordering compares the year first: December of one year sorts before March of the next.
    EXPECT_LT(*Period::of(2025, 12), march);
    EXPECT_LT(march, *Period::of(2026, 4));
    EXPECT_EQ(Period::of(10000, 1), std::nullopt);
    // Month number 0 has no name and gives an empty string.
    EXPECT_EQ(core::monthName(0), "");
}

} // namespace
