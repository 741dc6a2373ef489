#pragma once
// Amounts of a worker's other payrolls of the month (difference, overtime, bonus) added to his listed row:
// once, to his row of the same unit, else to his first listed row. A worker with rows in two units is
// paid each companion amount once, not once per row.
#include "core/money.h"

#include <vector>

namespace services {

struct ListedRowKey {
    int pkayno = 0;
    int bkod = 0;
};

struct CompanionAmount {
    int pkayno = 0;
    int bkod = 0;
    core::Money amount;
};

// For each listed row (in list order) the sum of the companion amounts placed on it. Amounts of workers
// without a listed row are left out: the list pays only listed workers.
std::vector<core::Money> placeCompanionAmounts(
    const std::vector<ListedRowKey>& listed, const std::vector<CompanionAmount>& companions);

} // namespace services
