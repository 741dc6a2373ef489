/*
 * Converts Money and Factor to and from floating point and parses text into them through
 * readDecimal. It multiplies three or four amounts exactly in a wide integer and rounds the result
 * once. It also writes amounts as Turkish or plain dot text. Money carries four decimals and
 * Factor six, and both keep their value as an integer count of units.
 */
#include "core/money.h"

#include "core/decimal_text.h"

#include <cmath>
#include <ostream>

namespace core {

namespace {
    // A stored value beyond 64 bits of units (or no number) comes back as the nearest end of the range,
    // which no rule of the program accepts, rather than as whatever llround makes of it.
    std::int64_t nearestUnits(double units)
    {
        // NaN comes back as INT64_MIN, the low end of the range.
        if (std::isnan(units)) {
            return INT64_MIN;
        }
        // 9.2e18 lies just inside the int64 range, so any value that reaches llround has a
        // representable result.
        if (units >= 9.2e18) {
            return INT64_MAX;
        }
        if (units <= -9.2e18) {
            return INT64_MIN;
        }
        return std::llround(units);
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
    // The text as it stands: callers trim it themselves.
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    // Leading or trailing whitespace is refused here, although readDecimal alone would trim it.
    if (!text.empty() && (space(text.front()) || space(text.back())))
        return false;
    DecimalSyntax syntax;
    // Plain form accepts "," or "." as the separator with no grouping; places equals unitPlaces,
    // so every accepted decimal is kept exactly.
    syntax.form = DecimalForm::Plain;
    syntax.places = decimals;
    syntax.minus = allowSign;
    const std::optional<std::int64_t> value = readDecimal(text, decimals, syntax);
    if (!value)
        return false;
    units = *value;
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
        // The bound is checked only when acc uses more than 64 bits; below that, a product with a
        // 64-bit factor stays under 2^127.
        if ((a >> 64) != 0 && b != 0 && a > wideMax / b) {
            throw std::overflow_error("money: result out of range");
        }
        return acc * u;
    }
} // namespace

Money product(Money a, Money b, Money c)
{
    // Each factor carries one scale, so the triple product carries three and dividing by scale²
    // leaves one. For 2 × 3 × 0,5, the units give 20000·30000·5000 = 3e12, and dividing by 1e8
    // gives 30000, which is 3.
    const Wide scale2 = Wide { Money::scale } * Money::scale;
    // The first product of two 64-bit values always fits in Wide, so only the later
    // multiplications are checked.
    return roundedQuotient(times(Wide { a.units() } * b.units(), c.units()), scale2);
}

Money product(Money a, Money b, Money c, Money d)
{
    const Wide scale3 = Wide { Money::scale } * Money::scale * Money::scale;
    // The four-factor form divides by scale³ for the same reason, with a check after each step
    // past the first.
    return roundedQuotient(times(times(Wide { a.units() } * b.units(), c.units()), d.units()), scale3);
}

std::string toTurkishText(Money m) { return writeMoney(m, turkishMoney); }

// Always writes four decimals with a "." separator and no grouping, so the value is shown exactly:
// 1234,5 writes as "1234.5000".
std::string toDecimalText(Money m) { return writeDecimal(m.units(), 4, { '.', false, 4, 4 }); }

std::string toDecimalText(Factor f) { return writeDecimal(f.units(), 6, { '.', false, 6, 6 }); }

// Streams use the exact dot form, not the Turkish display form.
std::ostream& operator<<(std::ostream& os, Money m)
{
    return os << toDecimalText(m);
}

} // namespace core
