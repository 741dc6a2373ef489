#pragma once
// Age in whole calendar years: one more on each birthday, not a day or two after it. A child born on
// 29 February turns a year older on 1 March in a common year.
namespace core {

struct CalendarDate {
    int year = 0;
    int month = 0; // 1..12
    int day = 0; // 1..31
};

// True when the date exists in the Gregorian calendar.
bool validDate(const CalendarDate& d);

// Whole years from `birth` to `on`; 0 for an invalid date or a birth after `on`.
int ageInYears(const CalendarDate& birth, const CalendarDate& on);

} // namespace core
