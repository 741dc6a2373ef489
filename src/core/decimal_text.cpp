/*
 * Converts decimal text to a signed count of 10^-n units and writes such counts back as text,
 * using unsigned 128-bit intermediates. readDecimal trims the text and takes an optional sign. It
 * then picks the decimal and group separators from the form, splits the text into whole and
 * fraction parts, and checks grouping and digit counts. Last, it builds the scaled integer digit
 * by digit against INT64_MAX. readMoney, readFactor and readDays call it with four or six unit
 * places, and writeDecimal rounds halves away from zero before formatting.
 */
#include "core/decimal_text.h"

namespace core {

namespace {
    __extension__ using UWide = unsigned __int128;

    constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
    constexpr bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

    std::string_view trimmed(std::string_view t)
    {
        while (!t.empty() && isSpace(t.front()))
            t.remove_prefix(1);
        while (!t.empty() && isSpace(t.back()))
            t.remove_suffix(1);
        return t;
    }

    bool allDigits(std::string_view t)
    {
        for (const char c : t)
            if (!isDigit(c))
                return false;
        return true;
    }

    UWide power10(int n)
    {
        UWide p = 1;
        for (int i = 0; i < n; ++i)
            p *= 10;
        return p;
    }

    // The digits of the whole part without its group separators; false when a group is misplaced:
    // the first group has one to three digits, every later one exactly three.
    bool ungrouped(std::string_view whole, char group, std::string& digits)
    {
        digits.clear();
        // With no group character in the form or in the text, the whole part must be plain digits.
        if (group == '\0' || whole.find(group) == std::string_view::npos) {
            digits.assign(whole);
            return allDigits(whole);
        }
        std::size_t start = 0;
        bool first = true;
        while (true) {
            const std::size_t end = whole.find(group, start);
            const std::string_view part = whole.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
            // "1.234.567" splits into "1", "234" and "567" and passes; "12.34" fails because a
            // later group has two digits, and "1..234" fails on its empty group.
            if (!allDigits(part) || (first ? part.empty() || part.size() > 3 : part.size() != 3))
                return false;
            digits.append(part);
            if (end == std::string_view::npos)
                return true;
            start = end + 1;
            first = false;
        }
    }

    std::string wideText(UWide v)
    {
        std::string out;
        // A do-while, so a zero value still writes "0".
        do {
            out.insert(out.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
            v /= 10;
        } while (v != 0);
        return out;
    }
} // namespace

std::optional<std::int64_t> readDecimal(std::string_view text, int unitPlaces, const DecimalSyntax& syntax)
{
    // Each accepted decimal must land on a whole unit, so places may not exceed unitPlaces, and
    // unitPlaces is capped at 18.
    if (syntax.places < 0 || unitPlaces < syntax.places || unitPlaces > 18)
        return std::nullopt;
    std::string_view t = trimmed(text);
    bool negative = false;
    // A sign is taken only when the syntax allows it; "+" is stripped and the value stays
    // positive.
    if (!t.empty() && ((t.front() == '-' && syntax.minus) || (t.front() == '+' && syntax.plus))) {
        negative = t.front() == '-';
        t.remove_prefix(1);
        if (syntax.spaceAfterSign)
            t = trimmed(t);
    }
    char separator = ',';
    char group = '\0';
    switch (syntax.form) {
    case DecimalForm::Turkish:
        group = '.';
        break;
    case DecimalForm::Dot:
        separator = '.';
        break;
    // The first "," or "." becomes the separator, so under Plain "1.234,5" splits at "." and fails
    // because its fraction "234,5" is not all digits.
    case DecimalForm::Plain: {
        const std::size_t at = t.find_first_of(",.");
        separator = at == std::string_view::npos ? ',' : t[at];
        break;
    }
    case DecimalForm::TurkishOrDot:
        if (t.find(',') == std::string_view::npos)
            separator = '.';
        else
            group = '.';
        break;
    }
    const std::size_t at = t.find(separator);
    const bool hasSeparator = at != std::string_view::npos;
    const std::string_view whole = t.substr(0, at);
    const std::string_view fraction = hasSeparator ? t.substr(at + 1) : std::string_view();
    // An empty whole part passes only with bareSeparatorFirst and digits after the separator: ",5"
    // can pass, but "," and an empty text never do.
    if (whole.empty() && (!hasSeparator || !syntax.bareSeparatorFirst || fraction.empty()))
        return std::nullopt;
    if (hasSeparator && fraction.empty() && !syntax.bareSeparatorLast)
        return std::nullopt;
    std::string digits;
    if (!ungrouped(whole, group, digits) || !allDigits(fraction))
        return std::nullopt;
    // wholeDigits counts the digits after group separators are removed, leading zeros included.
    if (digits.size() > static_cast<std::size_t>(syntax.wholeDigits) || fraction.size() > static_cast<std::size_t>(syntax.places))
        return std::nullopt;
    // Checked digit by digit, so that no length of leading zeros or digits can overflow the accumulator.
    UWide value = 0;
    constexpr UWide limit = static_cast<UWide>(INT64_MAX);
    for (const char c : digits) {
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > limit)
            return std::nullopt;
    }
    // Missing decimals are filled with zeros up to unitPlaces: "12,5" at four places builds 12,
    // 125, 1250, 12500 and then 125000.
    for (int d = 0; d < unitPlaces; ++d) {
        const std::size_t i = static_cast<std::size_t>(d);
        value = value * 10 + static_cast<unsigned>(i < fraction.size() ? fraction[i] - '0' : 0);
        if (value > limit)
            return std::nullopt;
    }
    const auto units = static_cast<std::int64_t>(value);
    // The value never exceeds INT64_MAX, so its negation fits; INT64_MIN itself can never be read.
    return negative ? -units : units;
}

std::optional<Money> readMoney(std::string_view text, const DecimalSyntax& syntax)
{
    const auto units = readDecimal(text, 4, syntax);
    if (!units)
        return std::nullopt;
    return Money::fromUnits(*units);
}

std::optional<Factor> readFactor(std::string_view text, const DecimalSyntax& syntax)
{
    const auto units = readDecimal(text, 6, syntax);
    if (!units)
        return std::nullopt;
    return Factor::fromUnits(*units);
}

std::optional<Money> readDays(std::string_view text, const DecimalSyntax& syntax, DayStep step)
{
    const std::optional<Money> days = readMoney(text, syntax);
    if (!days)
        return std::nullopt;
    // Day counts use Money units, so 1,5 days is 15000 units. That is a multiple of scale/2 but
    // not of scale, so Half accepts it and Whole rejects it.
    const std::int64_t stepUnits = step == DayStep::Whole ? Money::scale : step == DayStep::Half ? Money::scale / 2 : 1;
    if (days->units() % stepUnits != 0)
        return std::nullopt;
    return days;
}

std::string writeDecimal(std::int64_t units, int unitPlaces, const DecimalLayout& layout)
{
    // A negative maxPlaces counts as zero decimals.
    const int places = layout.maxPlaces < 0 ? 0 : layout.maxPlaces;
    // The magnitude is taken in a wider type, so INT64_MIN negates without overflow.
    const UWide magnitude = static_cast<UWide>(units < 0 ? -Wide { units } : Wide { units });
    UWide rounded = magnitude;
    if (places < unitPlaces) {
        const UWide d = power10(unitPlaces - places);
        // Adding half the divisor before dividing the magnitude rounds halves away from zero. At 4
        // unit places and 2 decimals, 12345 gives (12345+50)/100 = 123, or "1,23", while 12350
        // gives 124.
        rounded = (magnitude + d / 2) / d;
    } else {
        rounded = magnitude * power10(places - unitPlaces);
    }
    const UWide scale = power10(places);
    const std::string whole = wideText(rounded / scale);
    std::string out;
    // A value that rounds to zero, such as -0,004 at two places, prints "0,00" with no minus sign.
    if (units < 0 && rounded != 0)
        out += '-';
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A dot goes before each digit that has a multiple of three digits after it, so "1234567"
        // becomes "1.234.567".
        if (layout.grouped && i > 0 && (whole.size() - i) % 3 == 0)
            out += '.';
        out += whole[i];
    }
    if (places > 0) {
        std::string frac = wideText(rounded % scale);
        // Left-pads the decimals to the full place count, so a remainder of 5 at two places
        // becomes "05".
        frac.insert(0, static_cast<std::size_t>(places) - frac.size(), '0');
        const std::size_t keep = static_cast<std::size_t>(layout.minPlaces < 0 ? 0 : layout.minPlaces);
        // Trailing zeros are dropped down to minPlaces, so editableMoney writes 1234,5000 as
        // "1234,50" and 1234,5678 in full.
        while (frac.size() > keep && frac.back() == '0')
            frac.pop_back();
        if (!frac.empty())
            out.append(1, layout.separator).append(frac);
    }
    return out;
}

std::string writeMoney(Money m, const DecimalLayout& layout) { return writeDecimal(m.units(), 4, layout); }

std::string writeFactor(Factor f, const DecimalLayout& layout) { return writeDecimal(f.units(), 6, layout); }

} // namespace core
