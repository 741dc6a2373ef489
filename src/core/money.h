#pragma once
// Money as a signed count of ten-thousandths of a lira. Day counts, hours and fixed-point factors of the
// payroll share this representation: they are four-decimal amounts in the tables as well.
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace core {

class Money {
public:
    static constexpr std::int64_t scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(std::int64_t tenThousandths) { return Money(tenThousandths); }
    static constexpr Money lira(std::int64_t whole) { return Money(whole * scale); }
    // Database boundary: DOUBLE PRECISION columns hold lira.
    static Money fromDouble(double lira);
    double toDouble() const;
    // Products and quotients are evaluated in long double and come back here, to the nearest ten-thousandth.
    static Money fromLongDouble(long double lira);
    long double toLongDouble() const { return static_cast<long double>(units_) / scale; }

    constexpr std::int64_t units() const { return units_; }
    constexpr bool isZero() const { return units_ == 0; }

    constexpr Money operator-() const { return Money(-units_); }
    constexpr Money& operator+=(Money o)
    {
        units_ += o.units_;
        return *this;
    }
    constexpr Money& operator-=(Money o)
    {
        units_ -= o.units_;
        return *this;
    }
    friend constexpr Money operator+(Money a, Money b) { return a += b; }
    friend constexpr Money operator-(Money a, Money b) { return a -= b; }
    friend constexpr bool operator==(Money, Money) = default;
    friend constexpr std::strong_ordering operator<=>(Money a, Money b) { return a.units_ <=> b.units_; }

private:
    constexpr explicit Money(std::int64_t u)
        : units_(u)
    {
    }
    std::int64_t units_ = 0;
};

// Each product or quotient is held to four decimals, as one assignment of the calculation.
Money operator*(Money a, long double factor);
Money operator*(Money a, Money b);
Money operator/(Money a, long double divisor);

constexpr Money min(Money a, Money b) { return b < a ? b : a; }
constexpr Money max(Money a, Money b) { return a < b ? b : a; }

// Round to kuruş, halves away from zero, on the integer itself.
constexpr Money YUVARLA1(Money m)
{
    const std::int64_t u = m.units();
    const std::int64_t q = (u >= 0 ? u + 50 : u - 50) / 100;
    return Money::fromUnits(q * 100);
}

// Round to whole lira, halves away from zero.
constexpr Money YUVARLA(Money m)
{
    const std::int64_t u = m.units();
    const std::int64_t q = (u >= 0 ? u + Money::scale / 2 : u - Money::scale / 2) / Money::scale;
    return Money::fromUnits(q * Money::scale);
}

// "#,0.00" in Turkish: 1.234,56 (kuruş rounded as YUVARLA1 does).
std::string toTurkishText(Money m);
// Plain decimal text with four places, for messages and test output: -1234.5600.
std::string toDecimalText(Money m);
std::ostream& operator<<(std::ostream& os, Money m);

namespace money_literals {
    // Exact decimal literal: 1850.93_tl, 20'002.50_tl. At most four decimals.
    consteval Money operator""_tl(const char* text)
    {
        std::int64_t units = 0;
        int decimals = -1;
        for (const char* p = text; *p != '\0'; ++p) {
            if (*p == '\'') {
                continue;
            }
            if (*p == '.') {
                decimals = 0;
                continue;
            }
            if (*p < '0' || *p > '9' || decimals >= 4) {
                throw "bad money literal";
            }
            units = units * 10 + (*p - '0');
            if (decimals >= 0) {
                ++decimals;
            }
        }
        for (int d = decimals < 0 ? 0 : decimals; d < 4; ++d) {
            units *= 10;
        }
        return Money::fromUnits(units);
    }
} // namespace money_literals

} // namespace core
