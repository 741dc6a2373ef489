/*
 * Builds and reads payroll periods: of() checks the range, read() turns the tables' year and month
 * texts into a period through of(), and the text methods turn one back into zero-padded forms and
 * a heading, giving empty text for the null period.
 */
#include "core/period.h"

namespace core {

namespace {
    std::string_view trimmed(std::string_view t)
    {
        while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
            t.remove_prefix(1);
        while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
            t.remove_suffix(1);
        return t;
    }

    // The digits as a number; nothing when there are none or anything else is there.
    std::optional<int> digits(std::string_view t, std::size_t least, std::size_t most)
    {
        // The length is checked before any digit is read, so at most four digits are accumulated
        // and n cannot overflow.
        if (t.size() < least || t.size() > most)
            return std::nullopt;
        int n = 0;
        for (const char c : t) {
            if (c < '0' || c > '9')
                return std::nullopt;
            n = n * 10 + (c - '0');
        }
        return n;
    }

    std::string padded(int n, std::size_t width)
    {
        std::string s = std::to_string(n);
        // Pads on the left: padded(3, 2) gives "03", while a number already as wide as width is
        // left as it is.
        if (s.size() < width)
            s.insert(0, width - s.size(), '0');
        return s;
    }
} // namespace

std::optional<Period> Period::of(int year, int month)
{
    if (year < firstYear || year > lastYear || month < 1 || month > 12)
        return std::nullopt;
    return Period(year, month);
}

std::optional<Period> Period::read(std::string_view year, std::string_view month)
{
    // " 2026" with "3" or "03 " gives a period; "26" fails the length check, and a month "0" or
    // "13" passes here but of() rejects it.
    const std::optional<int> y = digits(trimmed(year), 4, 4);
    const std::optional<int> m = digits(trimmed(month), 1, 2);
    if (!y || !m)
        return std::nullopt;
    return of(*y, *m);
}

std::string Period::yearText() const { return isNull() ? std::string() : padded(year_, 4); }

std::string Period::monthText() const { return isNull() ? std::string() : padded(month_, 2); }

std::string Period::name() const
{
    return isNull() ? std::string() : std::string(monthName(month_)) + ' ' + yearText();
}

std::string_view monthName(int month)
{
    static constexpr std::string_view names[] = { "OCAK", "ŞUBAT", "MART", "NİSAN", "MAYIS", "HAZİRAN", "TEMMUZ",
        "AĞUSTOS", "EYLÜL", "EKİM", "KASIM", "ARALIK" };
    return month >= 1 && month <= 12 ? names[month - 1] : std::string_view();
}

} // namespace core
