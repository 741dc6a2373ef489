#include "core/money.h"

#include <cmath>
#include <ostream>

namespace core {

Money Money::fromDouble(double lira)
{
    return Money(std::llround(lira * static_cast<double>(scale)));
}

double Money::toDouble() const
{
    return static_cast<double>(units_) / static_cast<double>(scale);
}

Money Money::fromLongDouble(long double lira)
{
    return Money(std::llroundl(lira * static_cast<long double>(scale)));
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
    const std::uint64_t abs = kurus < 0 ? static_cast<std::uint64_t>(-kurus) : static_cast<std::uint64_t>(kurus);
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

std::string toDecimalText(Money m)
{
    const std::int64_t u = m.units();
    const std::uint64_t abs = u < 0 ? static_cast<std::uint64_t>(-u) : static_cast<std::uint64_t>(u);
    std::string frac = std::to_string(abs % static_cast<std::uint64_t>(Money::scale));
    frac.insert(0, 4 - frac.size(), '0');
    std::string out = u < 0 ? "-" : "";
    out.append(std::to_string(abs / static_cast<std::uint64_t>(Money::scale))).append(".").append(frac);
    return out;
}

std::ostream& operator<<(std::ostream& os, Money m)
{
    return os << toDecimalText(m);
}

} // namespace core
