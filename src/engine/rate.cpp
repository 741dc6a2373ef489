/*
 * Writes a Rate as plain decimal percent text, and to streams with " %" after it.
 */
#include "engine/rate.h"

#include <ostream>

namespace engine {

std::string toDecimalText(Rate r)
{
    const std::int64_t u = r.units();
    // The magnitude is taken as unsigned so that negating the most negative value cannot overflow.
    const std::uint64_t abs = u < 0 ? 0 - static_cast<std::uint64_t>(u) : static_cast<std::uint64_t>(u);
    constexpr auto perPercent = static_cast<std::uint64_t>(Rate::unitsPerPercent);
    std::string out = u < 0 ? "-" : "";
    out += std::to_string(abs / perPercent);
    std::string frac = std::to_string(abs % perPercent);
    // Zero-pads to six digits, so 1 unit becomes "000001", and 759000 units trims to "0.759".
    frac.insert(0, 6 - frac.size(), '0');
    while (!frac.empty() && frac.back() == '0') {
        frac.pop_back();
    }
    if (!frac.empty()) {
        out.append(".").append(frac);
    }
    return out;
}

std::ostream& operator<<(std::ostream& os, Rate r)
{
    return os << toDecimalText(r) << " %";
}

} // namespace engine
