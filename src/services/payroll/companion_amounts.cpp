/*
 * Spreads the amounts of a worker's other payrolls over the listed rows. Each amount goes to the
 * worker's row in the same unit if there is one, otherwise to his first listed row, and amounts of
 * workers with no listed row are dropped.
 */
#include "services/payroll/companion_amounts.h"

#include <map>
#include <utility>

namespace services {

std::vector<core::Money> placeCompanionAmounts(
    const std::vector<ListedRowKey>& listed, const std::vector<CompanionAmount>& companions)
{
    std::map<std::pair<int, int>, size_t> byWorkerAndUnit;
    std::map<int, size_t> firstOfWorker;
    for (size_t i = 0; i < listed.size(); ++i) {
        // emplace keeps the first index when a key repeats, so firstOfWorker holds each worker's
        // earliest row.
        byWorkerAndUnit.emplace(std::make_pair(listed[i].pkayno, listed[i].bkod), i);
        firstOfWorker.emplace(listed[i].pkayno, i);
    }
    std::vector<core::Money> added(listed.size());
    for (const CompanionAmount& c : companions) {
        // The exact unit match is tried first. Only if it fails does the amount fall back to the
        // worker's first row.
        const auto same = byWorkerAndUnit.find({ c.pkayno, c.bkod });
        if (same != byWorkerAndUnit.end()) {
            added[same->second] += c.amount;
            continue;
        }
        const auto first = firstOfWorker.find(c.pkayno);
        if (first != firstOfWorker.end())
            added[first->second] += c.amount;
    }
    return added;
}

} // namespace services
