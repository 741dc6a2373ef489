#include "core/age.h"

namespace core {

namespace {
    bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

    int daysIn(int y, int m)
    {
        static const int days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
        return m == 2 && leap(y) ? 29 : days[m - 1];
    }
} // namespace

bool validDate(const CalendarDate& d)
{
    return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= daysIn(d.year, d.month);
}

int ageInYears(const CalendarDate& birth, const CalendarDate& on)
{
    if (!validDate(birth) || !validDate(on))
        return 0;
    int age = on.year - birth.year;
    // Before this year's birthday (a 29 February birthday falls on 1 March in a common year).
    if (on.month < birth.month || (on.month == birth.month && on.day < birth.day))
        --age;
    return age < 0 ? 0 : age;
}

} // namespace core
