#pragma once
// BRUTNET: the daily wage of a worker paid by a net contract wage.
#include "engine/rate_set.h"
#include "engine/warnings.h"

#include <optional>

namespace engine {

struct NetToGrossInput {
    Money sozucrt; // the position's net contract wage
    Money cg; // the worker's working days
    Money topmat1; // the worker's cumulative exemption base of the year
    char mtur = 'N'; // the unit's personnel type
    bool asucIstisna = false;
};

struct NetToGross {
    std::optional<Money> yevmiye; // the new ISCBORBIL.YEVMIYE; absent without working days
    Warnings warnings;
};

NetToGross BRUTNET(const NetToGrossInput& in, const RateSet& rates);

} // namespace engine
