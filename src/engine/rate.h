#pragma once
// A rate held exactly as a whole number of millionths of a percent: 14 % is 14'000'000, the stamp tax of
// 7.59 per mille is 0.759 % or 759'000. The legal tables give rates with at most a few decimals, so every
// table rate is exact here and amount x rate is decided by integers alone.
//
// amount x rate follows the rounding rule of core/money.h: the exact product is held to four decimals,
// halves away from zero; callers then round to kuruş or lira as the payroll does.
#include "core/money.h"

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>

namespace engine {

class Rate {
public:
    static constexpr std::int64_t unitsPerPercent = 1'000'000;
    // A fraction of one is a hundred percent.
    static constexpr std::int64_t unitsPerWhole = 100 * unitsPerPercent;

    constexpr Rate() = default;
    static constexpr Rate fromUnits(std::int64_t millionthsOfPercent) { return Rate(millionthsOfPercent); }
    // Percent and per-mille values as the DOUBLE PRECISION columns give them (20.5, 7.59): to the nearest
    // millionth of a percent, halves away from zero, which undoes the binary error of the column.
    static constexpr Rate percent(long double p) { return Rate(nearest(p * 1'000'000.0L)); }
    static constexpr Rate perMille(long double p) { return Rate(nearest(p * 100'000.0L)); }

    constexpr std::int64_t units() const { return units_; }
    // GVOR and GVOR1 are stored in percent; for storage and display only.
    constexpr long double asPercent() const
    {
        return static_cast<long double>(units_) / static_cast<long double>(unitsPerPercent);
    }
    constexpr bool isZero() const { return units_ == 0; }
    friend constexpr Rate operator+(Rate a, Rate b) { return Rate(a.units_ + b.units_); }
    friend constexpr Rate operator-(Rate a, Rate b) { return Rate(a.units_ - b.units_); }
    friend constexpr bool operator==(Rate, Rate) = default;

private:
    constexpr explicit Rate(std::int64_t units)
        : units_(units)
    {
    }

    // x is already in millionths of a percent. The subtraction of the whole part is exact, so halves
    // are decided on x itself.
    static constexpr std::int64_t nearest(long double x)
    {
        constexpr long double limit = 9.2e18L;
        if (!(x > -limit && x < limit)) {
            throw std::out_of_range("rate out of range");
        }
        const auto whole = static_cast<std::int64_t>(x);
        const long double rest = x - static_cast<long double>(whole);
        if (rest >= 0.5L) {
            return whole + 1;
        }
        if (rest <= -0.5L) {
            return whole - 1;
        }
        return whole;
    }

    std::int64_t units_ = 0;
};

constexpr core::Money operator*(core::Money m, Rate r)
{
    return core::roundedQuotient(core::Wide { m.units() } * r.units(), Rate::unitsPerWhole);
}
constexpr core::Money operator*(Rate r, core::Money m) { return m * r; }

// Plain decimal percent with "." and no trailing zeros: "20.5", "0.759", "-1", "0".
std::string toDecimalText(Rate r);
std::ostream& operator<<(std::ostream& os, Rate r);

} // namespace engine
