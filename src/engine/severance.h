#pragma once
// Severance pay (law 1475, art. 14): the service time from hiring to exit and the amounts of the
// severance screen. Pure rules; the service reads the worker, the ceiling and the leave.
#include "core/age.h"
#include "core/money.h"

#include <array>
#include <optional>

namespace engine {

using core::CalendarDate;
using core::Money;

struct ServiceTime {
    int years = 0;
    int months = 0;
    int days = 0;
    friend bool operator==(const ServiceTime&, const ServiceTime&) = default;
};

// From the hiring day to the day after the exit date (the exit day is worked): whole years and whole
// months counted from the hiring day's monthly anniversaries (a day that the month lacks falls on its
// last day), then the days left. None for an invalid date or an exit before hiring.
std::optional<ServiceTime> serviceTime(const CalendarDate& hired, const CalendarDate& exit);

// Half-year of a month: 1 for January to June, 2 for July to December.
inline int halfYearOf(int month) { return month <= 6 ? 1 : 2; }

struct SeveranceInputs {
    Money yevmiye; // daily wage of the last monthly record
    Money aileyrd, cocyrd, cocyrd1, yemtut; // family, child (two age groups) and meal payments of that month
    std::array<Money, 10> kaz {}; // extra earnings KAZ1..KAZ10
    ServiceTime service;
    Money unusedLeave; // days, four decimals; never below 0
    std::optional<Money> ceiling; // KIDTAV of the exit's half-year
};

struct SeveranceResult {
    Money monthlyWage; // "Yevmiye Tutarı": YEVMIYE x 30
    Money gross; // "TOPLAM": G
    Money base; // G capped at the ceiling: the base of the three seniority amounts
    bool capped = false;
    bool underOneYear = false; // the seniority amounts are 0
    Money yearAmount, monthAmount, dayAmount; // "Yıl Tutarı", "Ay Tutarı", "Gün Tutarı"
    Money bonusAmount; // "İkramiye Tutarı": 52 x G / 30
    Money leaveAmount; // "İzin Tutarı": YEVMIYE x unused days
    Money total; // "Toplam"
    Money stampTax; // "Damga Vergisi"
    Money payable; // "Ödenecek Tutar"
};

// The seniority amounts need the ceiling once the service reaches a year; the caller refuses before.
SeveranceResult severance(const SeveranceInputs& in);

// Unused leave: the exit year's entitlement with its carry-over, less the leave taken; never negative.
Money unusedLeave(Money entitlement, Money carriedOver, Money taken);

inline constexpr std::int64_t kSeveranceStampPerHundredThousand = 759; // 0.00759

} // namespace engine
