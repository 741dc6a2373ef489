#pragma once
// A payroll period: a working year and one of its months, as one value. The tables keep the year as four
// characters and the month as a number; the texts below are those forms and the printouts' heading.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace core {

class Period {
public:
    static constexpr int firstYear = 1900;
    static constexpr int lastYear = 9999;

    constexpr Period() = default; // no period
    // Nothing for a year outside firstYear..lastYear or a month outside 1..12.
    static std::optional<Period> of(int year, int month);
    // The year as four digits ("2026") and the month as one or two ("3", "03"), spaces around allowed.
    static std::optional<Period> read(std::string_view year, std::string_view month);

    constexpr int year() const { return year_; }
    constexpr int month() const { return month_; }
    constexpr bool isNull() const { return month_ == 0; }

    std::string yearText() const; // "2026"
    std::string monthText() const; // "03"
    std::string name() const; // "MART 2026"

    friend constexpr bool operator==(Period, Period) = default;
    friend constexpr std::strong_ordering operator<=>(Period a, Period b)
    {
        return a.year_ != b.year_ ? a.year_ <=> b.year_ : a.month_ <=> b.month_;
    }

private:
    constexpr Period(int year, int month)
        : year_(year)
        , month_(month)
    {
    }
    int year_ = 0;
    int month_ = 0;
};

// The month's name as the printouts write it (OCAK .. ARALIK, UTF-8); empty outside 1..12.
std::string_view monthName(int month);

} // namespace core
