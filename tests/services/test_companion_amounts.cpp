// A worker's difference, overtime and bonus amounts are added to exactly one of his listed rows.
#include "services/payroll/companion_amounts.h"

#include <gtest/gtest.h>

namespace {

using core::Money;
using services::CompanionAmount;
using services::ListedRowKey;

// 10000 Money units per lira, as in the other money tests.
Money lira(int l) { return Money::fromUnits(static_cast<std::int64_t>(l) * 10000); }

// placeCompanionAmounts returns one added amount per listed row, in listed order. A worker's
// amount goes to his row on the same unit, or else to his first listed row. A worker with no
// listed row gets nothing, and an empty listing gives an empty result. Two amounts for the same
// row are added together, as 200 + 50 = 250 shows.
TEST(CompanionAmounts, EachAmountLandsOnceOnTheSameUnitElseTheFirstRow)
{
    struct Case {
        const char* name;
        std::vector<ListedRowKey> listed;
        std::vector<CompanionAmount> companions;
        std::vector<int> expected; // lira per listed row
    } cases[] = {
        { "same unit", { { 1, 10 } }, { { 1, 10, lira(200) }, { 1, 10, lira(50) } }, { 250 } },
        { "other unit goes to the first row", { { 1, 10 }, { 1, 20 } }, { { 1, 30, lira(200) } }, { 200, 0 } },
        { "rows in two units, amount of the second", { { 1, 10 }, { 1, 20 } }, { { 1, 20, lira(200) } }, { 0, 200 } },
        { "worker not listed is left out", { { 1, 10 } }, { { 2, 10, lira(200) } }, { 0 } },
        { "two workers", { { 1, 10 }, { 2, 10 } }, { { 2, 10, lira(7) }, { 1, 10, lira(3) } }, { 3, 7 } },
        { "nothing listed", {}, { { 1, 10, lira(5) } }, {} },
    };
    for (const Case& c : cases) {
        const std::vector<Money> added = services::placeCompanionAmounts(c.listed, c.companions);
        ASSERT_EQ(added.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < added.size(); ++i)
            EXPECT_EQ(added[i], lira(c.expected[i])) << c.name << " row " << i;
    }
}

} // namespace
