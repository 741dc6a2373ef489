#pragma once
// Money as a signed count of ten-thousandths of a lira. Day counts, hours and fixed-point factors of the
// payroll share this representation: they are four-decimal amounts in the tables as well.
//
// The rounding rule of every product and quotient: the exact result is held to four decimals, halves
// away from zero, once per assignment of the calculation. A chain such as amount / 30 x days is one
// exact rational and is rounded once at the end. Callers then round to kuruş or lira (YUVARLA1, YUVARLA)
// where the payroll does. Nothing goes through binary floating point.
#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>

namespace core {

class Money {
public:
    static constexpr std::int64_t scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(std::int64_t tenThousandths) { return Money(tenThousandths); }
    static constexpr Money lira(std::int64_t whole) { return Money(whole * scale); }
    // Database and display boundary only: DOUBLE PRECISION columns hold lira. The calculation never
    // goes through these.
    static Money fromDouble(double lira);
    double toDouble() const;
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

// Wide enough for the product of two amounts (2^63 x 2^63) without overflow.
__extension__ using Wide = __int128;

namespace detail {
    // n / d to the nearest whole number, halves away from zero; d > 0.
    template <class T>
    constexpr T roundHalfAway(T n, T d)
    {
        T q = n / d;
        const T r = n % d;
        const T absR = r < 0 ? -r : r;
        if (absR >= d - absR) {
            q += n < 0 ? -1 : 1;
        }
        return q;
    }
} // namespace detail

// The one rounding: the exact quotient numerator / denominator, a count of ten-thousandths, to the
// nearest whole ten-thousandth, halves away from zero. Throws std::domain_error on a zero denominator
// and std::overflow_error when the result does not fit in Money.
constexpr Money roundedQuotient(Wide numerator, Wide denominator)
{
    if (denominator == 0) {
        throw std::domain_error("money: division by zero");
    }
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    // Most payroll products fit in 64 bits, where division is much cheaper.
    if (numerator >= INT64_MIN && numerator <= INT64_MAX && denominator <= INT64_MAX) {
        return Money::fromUnits(detail::roundHalfAway(static_cast<std::int64_t>(numerator),
            static_cast<std::int64_t>(denominator)));
    }
    const Wide q = detail::roundHalfAway(numerator, denominator);
    if (q > INT64_MAX || q < INT64_MIN) {
        throw std::overflow_error("money: result out of range");
    }
    return Money::fromUnits(static_cast<std::int64_t>(q));
}

// a x b for four-decimal quantities: days x daily wage, hours x hourly wage.
constexpr Money product(Money a, Money b)
{
    return roundedQuotient(Wide { a.units() } * b.units(), Money::scale);
}
// Chains of three and four factors, rounded once: seniority factor x years x days,
// hours x hourly wage x multiplier x 1.75.
Money product(Money a, Money b, Money c);
Money product(Money a, Money b, Money c, Money d);
// a x num / den, rounded once: a fraction given by two whole numbers (a hundredth, 10000 / 7234).
constexpr Money mulDiv(Money a, std::int64_t num, std::int64_t den)
{
    return roundedQuotient(Wide { a.units() } * num, den);
}
// a x b / c, rounded once: amount / 30 x paid days, daily wage / hours a day x multiplier.
constexpr Money mulDiv(Money a, Money b, Money c)
{
    return roundedQuotient(Wide { a.units() } * b.units(), c.units());
}
// a / b as a four-decimal quantity: gross / days, daily wage / hours a day.
constexpr Money quotient(Money a, Money b)
{
    return roundedQuotient(Wide { a.units() } * Money::scale, b.units());
}

constexpr Money operator*(Money a, Money b) { return product(a, b); }
// Whole multiples are exact; like every result here they throw when out of range.
template <std::integral I>
constexpr Money operator*(Money a, I n)
{
    return roundedQuotient(Wide { a.units() } * static_cast<std::int64_t>(n), 1);
}
template <std::integral I>
constexpr Money operator*(I n, Money a)
{
    return a * n;
}
template <std::integral I>
constexpr Money operator/(Money a, I n)
{
    return mulDiv(a, 1, static_cast<std::int64_t>(n));
}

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

// A factor held exactly as a signed count of millionths: the base-salary factor TAK is published with
// six decimals, which Money's four would cut.
class Factor {
public:
    static constexpr std::int64_t scale = 1'000'000;

    constexpr Factor() = default;
    static constexpr Factor fromUnits(std::int64_t millionths) { return Factor(millionths); }
    // Database boundary only: the DOUBLE PRECISION column holds the factor itself.
    static Factor fromDouble(double value);
    double toDouble() const;
    constexpr std::int64_t units() const { return units_; }
    constexpr bool isZero() const { return units_ == 0; }
    friend constexpr bool operator==(Factor, Factor) = default;
    friend constexpr std::strong_ordering operator<=>(Factor a, Factor b) { return a.units_ <=> b.units_; }

private:
    constexpr explicit Factor(std::int64_t u)
        : units_(u)
    {
    }
    std::int64_t units_ = 0;
};

// amount x factor x num / den, rounded once to four decimals (TAK x 10 x rate / 100).
constexpr Money mulDiv(Factor f, std::int64_t num, std::int64_t den)
{
    return roundedQuotient(Wide { f.units() } * num, Wide { den } * (Factor::scale / Money::scale));
}

// The one reader of decimal text: digits with at most one "," or "." as the decimal separator, no
// grouping, at most `decimals` places, a leading "-" only when `allowSign`. `units` is the value times
// 10^decimals. False for anything else, and for a value beyond 64 bits.
bool parseDecimal(std::string_view text, int decimals, bool allowSign, std::int64_t& units);
// Four-decimal amounts, rates and day counts; six-decimal factors.
bool parseMoney(std::string_view text, Money& value, bool allowSign = false);
bool parseFactor(std::string_view text, Factor& value, bool allowSign = false);

// "#,0.00" in Turkish: 1.234,56 (kuruş rounded as YUVARLA1 does).
std::string toTurkishText(Money m);
// Plain decimal text with four places, for messages and test output: -1234.5600.
std::string toDecimalText(Money m);
// The same with six places: 0.906347.
std::string toDecimalText(Factor f);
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
