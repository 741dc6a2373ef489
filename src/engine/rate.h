#pragma once
// A rate held as a fraction (14 % is 0.14). Rates are not money: they stay in long double, and only the
// product with an amount comes back to four decimals.
#include "core/money.h"

namespace engine {

class Rate {
public:
    constexpr Rate() = default;
    static constexpr Rate fraction(long double f) { return Rate(f); }
    static constexpr Rate percent(long double p) { return Rate(p / 100.0L); }
    static constexpr Rate perMille(long double p) { return Rate(p / 1000.0L); }

    constexpr long double value() const { return f_; }
    // GVOR and GVOR1 are stored in percent.
    constexpr long double asPercent() const { return f_ * 100.0L; }
    constexpr bool isZero() const { return f_ == 0.0L; }
    friend constexpr Rate operator+(Rate a, Rate b) { return Rate(a.f_ + b.f_); }
    friend constexpr Rate operator-(Rate a, Rate b) { return Rate(a.f_ - b.f_); }
    friend constexpr bool operator==(Rate, Rate) = default;

private:
    constexpr explicit Rate(long double f)
        : f_(f)
    {
    }
    long double f_ = 0.0L;
};

inline core::Money operator*(core::Money m, Rate r) { return m * r.value(); }
inline core::Money operator*(Rate r, core::Money m) { return m * r.value(); }

} // namespace engine
