#include "core/money.h"

#include <cmath>
#include <ostream>

namespace core {

namespace {
    // A stored value beyond 64 bits of units (or no number) comes back as the nearest end of the range,
    // which no rule of the program accepts, rather than as whatever llround makes of it.
    std::int64_t nearestUnits(double units)
    {
        if (std::isnan(units)) {
            return INT64_MIN;
        }
        if (units >= 9.2e18) {
            return INT64_MAX;
        }
        if (units <= -9.2e18) {
            return INT64_MIN;
        }
        return std::llround(units);
    }

    std::uint64_t magnitudeOf(std::int64_t u)
    {
        return u < 0 ? 0 - static_cast<std::uint64_t>(u) : static_cast<std::uint64_t>(u);
    }

    // Units of `scale` (10^places) as plain decimal text with all the places.
    std::string decimalText(std::int64_t u, std::int64_t scale, std::size_t places)
    {
        const std::uint64_t abs = magnitudeOf(u);
        std::string frac = std::to_string(abs % static_cast<std::uint64_t>(scale));
        frac.insert(0, places - frac.size(), '0');
        std::string out = u < 0 ? "-" : "";
        out.append(std::to_string(abs / static_cast<std::uint64_t>(scale))).append(".").append(frac);
        return out;
    }
} // namespace

Money Money::fromDouble(double lira)
{
    return Money(nearestUnits(lira * static_cast<double>(scale)));
}

double Money::toDouble() const
{
    return static_cast<double>(units_) / static_cast<double>(scale);
}

Money Money::fromLongDouble(long double lira)
{
    return Money(std::llroundl(lira * static_cast<long double>(scale)));
}

Factor Factor::fromDouble(double value)
{
    return Factor(nearestUnits(value * static_cast<double>(scale)));
}

double Factor::toDouble() const
{
    return static_cast<double>(units_) / static_cast<double>(scale);
}

bool parseDecimal(std::string_view text, int decimals, bool allowSign, std::int64_t& units)
{
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        if (!allowSign) {
            return false;
        }
        negative = true;
        text.remove_prefix(1);
    }
    const std::size_t separator = text.find_first_of(",.");
    const std::string_view whole = text.substr(0, separator);
    const std::string_view fraction
        = separator == std::string_view::npos ? std::string_view() : text.substr(separator + 1);
    if (whole.empty() || (separator != std::string_view::npos && fraction.empty())
        || fraction.size() > static_cast<std::size_t>(decimals)) {
        return false;
    }
    Wide value = 0;
    constexpr Wide limit = INT64_MAX;
    const auto take = [&value](char c) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
        return value <= limit;
    };
    for (const char c : whole) {
        if (!take(c)) {
            return false;
        }
    }
    for (int d = 0; d < decimals; ++d) {
        if (!take(static_cast<std::size_t>(d) < fraction.size() ? fraction[static_cast<std::size_t>(d)]
                                                                : '0')) {
            return false;
        }
    }
    units = static_cast<std::int64_t>(negative ? -value : value);
    return true;
}

bool parseMoney(std::string_view text, Money& value, bool allowSign)
{
    std::int64_t units = 0;
    if (!parseDecimal(text, 4, allowSign, units)) {
        return false;
    }
    value = Money::fromUnits(units);
    return true;
}

bool parseFactor(std::string_view text, Factor& value, bool allowSign)
{
    std::int64_t units = 0;
    if (!parseDecimal(text, 6, allowSign, units)) {
        return false;
    }
    value = Factor::fromUnits(units);
    return true;
}

namespace {
    __extension__ using UWide = unsigned __int128;

    UWide magnitude(Wide x) { return x < 0 ? 0 - static_cast<UWide>(x) : static_cast<UWide>(x); }

    // acc x u; a numerator beyond 128 bits means a result far beyond Money's range.
    Wide times(Wide acc, std::int64_t u)
    {
        const UWide a = magnitude(acc);
        const UWide b = magnitude(u);
        constexpr UWide wideMax = (UWide { 1 } << 127) - 1;
        if ((a >> 64) != 0 && b != 0 && a > wideMax / b) {
            throw std::overflow_error("money: result out of range");
        }
        return acc * u;
    }
} // namespace

Money product(Money a, Money b, Money c)
{
    const Wide scale2 = Wide { Money::scale } * Money::scale;
    return roundedQuotient(times(Wide { a.units() } * b.units(), c.units()), scale2);
}

Money product(Money a, Money b, Money c, Money d)
{
    const Wide scale3 = Wide { Money::scale } * Money::scale * Money::scale;
    return roundedQuotient(times(times(Wide { a.units() } * b.units(), c.units()), d.units()), scale3);
}

std::string toTurkishText(Money m)
{
    const std::int64_t kurus = YUVARLA1(m).units() / 100;
    const std::uint64_t abs = magnitudeOf(kurus);
    const std::string whole = std::to_string(abs / 100);
    std::string out;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) {
            out += '.';
        }
        out += whole[i];
    }
    const std::uint64_t frac = abs % 100;
    out += ',';
    out += static_cast<char>('0' + frac / 10);
    out += static_cast<char>('0' + frac % 10);
    if (kurus < 0) {
        out.insert(out.begin(), '-');
    }
    return out;
}

std::string toDecimalText(Money m) { return decimalText(m.units(), Money::scale, 4); }

std::string toDecimalText(Factor f) { return decimalText(f.units(), Factor::scale, 6); }

std::ostream& operator<<(std::ostream& os, Money m)
{
    return os << toDecimalText(m);
}

} // namespace core
