/*
 * Counts severance service time and the severance amounts. Dates are compared and subtracted
 * through a day number. Service time steps back over the hiring day's monthly anniversaries until
 * one falls no later than the day after exit, and the days are what remains. The amounts build a
 * gross from the last month's wage and payments, cap it for the seniority parts, then add the
 * bonus and the leave and take off stamp tax.
 */
#include "engine/severance.h"

namespace engine {

namespace {

    bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

    int daysIn(int y, int m)
    {
        static const int days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
        // m must be 1 to 12.
        return m == 2 && leap(y) ? 29 : days[m - 1];
    }

    // Days since 1 March of year 0, for differences of dates.
    long dayNumber(const CalendarDate& d)
    {
        // Counting from March puts the leap day at the year's end, so (153m+2)/5 gives each
        // month's offset. 1 March of year 0 is 0, and 1 April is 31.
        const int y = d.month <= 2 ? d.year - 1 : d.year;
        const int m = d.month <= 2 ? d.month + 9 : d.month - 3;
        return 365L * y + y / 4 - y / 100 + y / 400 + (153 * m + 2) / 5 + d.day - 1;
    }

    CalendarDate nextDay(CalendarDate d)
    {
        if (++d.day > daysIn(d.year, d.month)) {
            d.day = 1;
            if (++d.month > 12) {
                d.month = 1;
                ++d.year;
            }
        }
        return d;
    }

    // The hiring day's anniversary `months` later; a missing day is the month's last.
    CalendarDate addMonths(const CalendarDate& d, int months)
    {
        const int index = d.year * 12 + (d.month - 1) + months;
        // The day is clamped to the month's length, so 31 January plus one month in a common year
        // gives 28 February.
        CalendarDate out { index / 12, index % 12 + 1, 0 };
        out.day = d.day < daysIn(out.year, out.month) ? d.day : daysIn(out.year, out.month);
        return out;
    }

    bool notAfter(const CalendarDate& a, const CalendarDate& b) { return dayNumber(a) <= dayNumber(b); }

} // namespace

std::optional<ServiceTime> serviceTime(const CalendarDate& hired, const CalendarDate& exit)
{
    if (!core::validDate(hired) || !core::validDate(exit) || dayNumber(exit) < dayNumber(hired))
        return std::nullopt;
    // The end is exclusive, so the exit day itself is counted as worked.
    const CalendarDate end = nextDay(exit);
    // Example: hired 15 March 2020 with exit 10 April 2021 gives an end of 11 April 2021. It
    // starts at 13 months; the 15 April anniversary is past the end, so it steps back to 12. That
    // gives 1 year, 0 months and 27 days.
    int months = (end.year - hired.year) * 12 + (end.month - hired.month);
    while (months > 0 && !notAfter(addMonths(hired, months), end))
        --months;
    const CalendarDate anniversary = addMonths(hired, months);
    ServiceTime t;
    t.years = months / 12;
    t.months = months % 12;
    t.days = static_cast<int>(dayNumber(end) - dayNumber(anniversary));
    return t;
}

Money unusedLeave(Money entitlement, Money carriedOver, Money taken)
{
    const Money left = entitlement + carriedOver - taken;
    return left > Money {} ? left : Money {};
}

SeveranceResult severance(const SeveranceInputs& in)
{
    SeveranceResult r;
    r.monthlyWage = in.yevmiye * 30;
    r.gross = in.aileyrd + in.cocyrd + in.cocyrd1 + in.yemtut + r.monthlyWage;
    for (const Money k : in.kaz)
        r.gross += k;
    r.base = r.gross;
    // The cap applies only when a ceiling is given and is below the gross.
    if (in.ceiling && *in.ceiling < r.gross) {
        r.base = *in.ceiling;
        r.capped = true;
    }
    r.underOneYear = in.service.years < 1;
    if (!r.underOneYear) {
        // A month is a twelfth of the base and a day a thirtieth of that. A base of 36000 over 2
        // years, 3 months and 10 days gives 72000 + 9000 + 1000.
        const Money perMonth = r.base / 12;
        const Money perDay = perMonth / 30;
        r.yearAmount = r.base * in.service.years;
        r.monthAmount = perMonth * in.service.months;
        r.dayAmount = perDay * in.service.days;
    }
    // The bonus is computed from the uncapped gross.
    r.bonusAmount = (r.gross / 30) * 52;
    r.leaveAmount = in.yevmiye * in.unusedLeave;
    r.total = r.yearAmount + r.monthAmount + r.dayAmount + r.bonusAmount + r.leaveAmount;
    // 759 per 100000 of the total, so a total of 100000 bears a stamp tax of 759.
    r.stampTax = core::mulDiv(r.total, kSeveranceStampPerHundredThousand, 100000);
    r.payable = r.total - r.stampTax;
    return r;
}

} // namespace engine
